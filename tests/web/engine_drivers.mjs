// Each engine's driver by the engine's name, the one place that maps
// them: the module that launches its browser (its `launch`, and its
// `capabilities`, driver.mjs's interface), for the table of cases
// (engines.mjs) and the benchmark.
const kDriverModules = { chromium: './chromium.mjs', firefox: './firefox.mjs', webkit: './webkit.mjs' };

export async function loadDriver(engine) {
    if (!kDriverModules[engine]) throw new Error(`${engine}: not chromium, firefox or webkit`);
    return import(kDriverModules[engine]);
}
