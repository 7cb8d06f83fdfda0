// Each engine's driver by the engine's name, the one place that maps
// them: the module that launches its browser (its `launch`, and its
// `capabilities`, driver.mjs's interface), for the table of cases
// (engines.mjs) and the benchmark.
const kDriverModules = { chromium: './chromium.mjs', firefox: './firefox.mjs', webkit: './webkit.mjs' };

// The engines, the first the one a run drives unless HANDVIEW_ENGINE says.
export const kEngines = Object.keys(kDriverModules);

export async function loadDriver(engine) {
    if (!kDriverModules[engine]) throw new Error(`${engine}: not one of ${kEngines.join(', ')}`);
    return import(kDriverModules[engine]);
}
