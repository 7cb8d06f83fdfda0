// The web tests in each of the three engines: which engine a run drives
// (HANDVIEW_ENGINE: chromium, the default, firefox or webkit), its browser
// with the page's folder served, and the table of cases, one row for each
// test, with what each engine does with it. Chromium runs every row; a row
// an engine's driver cannot drive says why, and its test is reported as
// skipped with that reason, never left out.
import { test } from 'node:test';
import { serveFolder } from '../../scripts/serve-web.mjs';
import { launchBrowser } from './browser.mjs';

export const engine = process.env.HANDVIEW_ENGINE || 'chromium';

// A browser of the engine this run drives, with the driver interface of
// browser.mjs's Chromium. `webgl: false` starts it with WebGL switched off.
export async function launchEngine({ width = 1280, height = 1024, webgl = true } = {}) {
    if (engine === 'firefox') {
        const { launchFirefox } = await import('./firefox.mjs');
        return launchFirefox({ width, height, webgl });
    }
    if (engine === 'webkit') {
        const { launchWebKit } = await import('./webkit.mjs');
        return launchWebKit({ width, height, webgl });
    }
    if (engine !== 'chromium') throw new Error(`HANDVIEW_ENGINE=${engine}: not chromium, firefox or webkit`);
    return launchBrowser({ width, height, flags: webgl ? [] : ['--disable-webgl', '--disable-3d-apis'] });
}

// The page's folder served and a browser, for a test file's whole run:
// opened in its before hook, closed in its after hook.
export async function openServedBrowser(dir, options = {}) {
    const server = await serveFolder(dir, 0, engine === 'webkit' ? { observer: true } : {});
    try {
        return { server, browser: await launchEngine(options) };
    } catch (e) {
        await server.close();
        throw e;
    }
}

export async function closeServedBrowser({ server, browser }) {
    try {
        await browser?.close();
    } finally {
        await server?.close();
    }
}

const kOnce = 'the same in every engine: it reads the built folder, and no browser';
const kDevTools = (what) => `${what} only through Chromium's DevTools protocol`;
const kNoTouch = 'its driver gives pointer actions of type touch as mouse events, so no finger can be driven';
const kNoPhone = 'its driver has no phone mode (a phone\'s metrics and its visual viewport), which this row is about';

// The rows: the test's id, and for an engine that cannot drive it, why.
export const kCases = {
    // web_test.mjs
    'files': { firefox: kOnce, webkit: kOnce },
    'pictures': {},
    'placement': {},
    'placed-before-the-viewer': {},
    'keys-kept': {},
    'touch-orbit': { webkit: kNoTouch },
    'escape': {},
    // browsers_test.mjs
    'context-lost': {},
    'console-silent': {},
    'keyboard-on-controls': {},
    'shader-fails': {},
    'no-webgl': {},
    // phone_test.mjs
    'controls-tapped': { webkit: kNoTouch },
    'control-held': { webkit: kNoTouch },
    'two-fingers': { webkit: kNoTouch },
    'density-drag': {},
    'reach': {},
    'offline': {},
    'soak': {},
    // address_test.mjs
    'address-round-trip': {},
    'address-hostile': {},
    'address-long-drag': {},
    'link': {},
    // audit_test.mjs
    'lighthouse': { firefox: 'Lighthouse audits the page in Chromium alone', webkit: 'Lighthouse audits the page in Chromium alone' },
};

// test(title, fn) for the row `id`: run, or skipped with the row's reason.
export function caseTest(id, title, fn) {
    const row = kCases[id];
    if (!row) throw new Error(`${id}: no row of the table of cases in engines.mjs`);
    const reason = row[engine];
    return test(title, reason ? { skip: `not drivable in ${engine}: ${reason}` } : {}, fn);
}

export { kDevTools, kNoPhone };
