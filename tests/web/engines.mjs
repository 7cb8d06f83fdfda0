// The web tests in each of the three engines: which engine a run drives
// (HANDVIEW_ENGINE: chromium, the default, firefox or webkit), its browser
// with the page's folder served, and the table of cases, one row for each
// test, with what each engine does with it. Chromium runs every row; a row
// an engine's driver cannot drive says why, and its test is reported as
// skipped with that reason, never left out; a row it drives only in part
// says how, in its test's name.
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
    const server = await serveFolder(dir, 0, engine === 'webkit' ? { observer: [] } : {});
    try {
        const browser = await launchEngine(options);
        // WebKit's driver runs no script before the page's own: its server does.
        browser.observerScripts = server.observer;
        return { server, browser };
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
const kNoTouch = 'its driver gives pointer actions of type touch as mouse events, so no finger can be driven';
const kNoForcedColors = 'its driver cannot emulate forced colours (high contrast)';
const kNoPhone = { partly: 'at the phone\'s size, not with its metrics: WebDriver BiDi has no phone mode' };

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
    'context-lost': { webkit: { partly: 'the control is clicked, not tapped' } },
    'console-silent': { webkit: { partly: 'without the tap and the two fingers on the phone-sized page' } },
    'keyboard-on-controls': {},
    'shader-fails': {},
    'no-webgl': {},
    // phone_test.mjs
    'controls-tapped': { firefox: kNoPhone, webkit: kNoTouch },
    'control-held': { webkit: kNoTouch },
    'two-fingers': { webkit: kNoTouch },
    'density-drag': {},
    'reach': { firefox: kNoPhone, webkit: { partly: 'at each size, not with a phone\'s metrics: classic WebDriver has no phone mode' } },
    'reflow': { firefox: kNoPhone, webkit: { partly: 'at each size, not with a phone\'s metrics: classic WebDriver has no phone mode' } },
    'offline': {},
    'soak': { webkit: kNoTouch + ', and each right or middle drag needs a browser of its own (see webkit.mjs): the soak\'s random input is mostly those' },
    // address_test.mjs
    'address-round-trip': { webkit: { partly: 'the control clicked, and the camera turned with the left button, not a finger' } },
    'address-hostile': {},
    'address-long-drag': {},
    'link': {},
    // access_test.mjs
    'keyboard-journey': {},
    'pointer-journey': { firefox: kNoPhone, webkit: { partly: 'at the phone\'s size, the controls clicked, not tapped' } },
    'steps-leave-the-drag': {},
    'words-said': {},
    'focus-shown': {},
    'forced-colors': { firefox: kNoForcedColors, webkit: kNoForcedColors },
    'axe': {},
    // audit_test.mjs
    'lighthouse': { firefox: 'Lighthouse audits the page in Chromium alone', webkit: 'Lighthouse audits the page in Chromium alone' },
};

// test(title, fn) for the row `id`: run, or skipped with the row's reason,
// or run as the row says where it runs only partly.
export function caseTest(id, title, fn) {
    const row = kCases[id];
    if (!row) throw new Error(`${id}: no row of the table of cases in engines.mjs`);
    const entry = row[engine];
    if (typeof entry === 'string') return test(title, { skip: `not drivable in ${engine}: ${entry}` }, fn);
    return test(entry?.partly ? `${title} (in ${engine}, ${entry.partly})` : title, fn);
}

