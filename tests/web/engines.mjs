// The web tests in each of the three engines: which engine a run drives
// (HANDVIEW_ENGINE: chromium, the default, firefox or webkit), its browser
// (a driver of driver.mjs's interface) with the page's folder served, and
// the table of cases, one row for each test, with what each engine does
// with it. Chromium runs every row; a row an engine's driver cannot drive
// says why, and its test is reported as skipped with that reason, never
// left out; a row it drives only in part says how, in its test's name.
import { test } from 'node:test';
import { servePage } from './driver.mjs';
import { loadDriver } from './engine_drivers.mjs';

export const engine = process.env.HANDVIEW_ENGINE || 'chromium';
const driver = await loadDriver(engine).catch((e) => { throw new Error(`HANDVIEW_ENGINE=${engine}: ${e.message}`); });

// What the engine's driver gives of driver.mjs's optional capabilities.
export const capabilities = new Set(driver.capabilities);

// A browser of the engine this run drives. `webgl: false` starts it with
// WebGL switched off; `besides`, a served browser ({ server, browser }) of
// the page's server that this one is to load the page from too; `accessible`,
// one that a screen reader started before it hears.
export async function launchEngine({ width = 1280, height = 1024, webgl = true, besides = null, accessible = false } = {}) {
    const browser = await driver.launch({ width, height, webgl, accessible });
    if (besides) browser.servedBy(besides.server.served);
    return browser;
}

// A browser and the page's folder served for it, for a test file's whole
// run: opened in its before hook, closed in its after hook.
export async function openServedBrowser(dir, options = {}) {
    const browser = await launchEngine(options);
    try {
        return { server: await servePage(browser, dir), browser };
    } catch (e) {
        await browser.close();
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
const kNoAtspi = 'not yet proven: whether Orca hears the MiniBrowser that WebKitWebDriver starts has not been tried here';
const kNoInstallability = { partly: 'without asking whether the browser would install it: only Chromium\'s protocol says' };

// The rows: the test's id, `uses` the driver's optional capabilities it
// asks for (driver.mjs), and for an engine that cannot drive it, why, or
// how it drives it in part. A row that uses a capability an engine's driver
// lacks says so for that engine.
export const kCases = {
    // page_test.mjs
    'files': { firefox: kOnce, webkit: kOnce },
    'pictures': {},
    'placement': {},
    'placed-before-the-viewer': {},
    'keys-kept': {},
    'touch-orbit': { uses: ['fingers'], webkit: kNoTouch },
    'escape': {},
    // browsers_test.mjs
    'context-lost': { uses: ['fingers'], webkit: { partly: 'the control is clicked, not tapped' } },
    'console-silent': { uses: ['fingers'], webkit: { partly: 'without the tap and the two fingers on the phone-sized page' } },
    'no-shift-at-load': { firefox: 'Firefox reports no layout shift', webkit: 'WebKit reports no layout shift' },
    'browser-keys-first': {},
    'keyboard-on-controls': {},
    'shader-fails': {},
    'no-webgl': {},
    // phone_test.mjs
    'help-line': { firefox: 'WebDriver BiDi has no phone mode, whose coarse pointer the line follows', webkit: 'classic WebDriver has no phone mode, whose coarse pointer the line follows' },
    'controls-tapped': { uses: ['fingers'], firefox: kNoPhone, webkit: kNoTouch },
    'control-held': { uses: ['fingers'], webkit: kNoTouch },
    'two-fingers': { uses: ['fingers'], webkit: kNoTouch },
    'density-drag': {},
    'reach': { firefox: kNoPhone, webkit: { partly: 'at each size, not with a phone\'s metrics: classic WebDriver has no phone mode' } },
    'zoomed-in-sight': { webkit: { partly: 'the wheel\'s scroll unseen: WebKitWebDriver\'s wheel scrolls no page, over a button neither' } },
    'reflow': { firefox: kNoPhone, webkit: { partly: 'at each size, not with a phone\'s metrics: classic WebDriver has no phone mode' } },
    'pseudo-language': {},
    'languages-reach': { firefox: kNoPhone, webkit: { partly: 'at each size, not with a phone\'s metrics: classic WebDriver has no phone mode' } },
    'offline': { uses: ['installability'], firefox: kNoInstallability, webkit: kNoInstallability },
    'soak': { uses: ['fingers'], webkit: kNoTouch + ', and each right or middle drag needs a browser of its own (see webkit.mjs): the soak\'s random input is mostly those' },
    // address_test.mjs
    'address-round-trip': { uses: ['fingers'], webkit: { partly: 'the control clicked, and the camera turned with the left button, not a finger' } },
    'address-hostile': {},
    'address-same-tab': {},
    'address-long-drag': {},
    'link': {},
    // access_test.mjs
    'keyboard-journey': {},
    'pointer-journey': { uses: ['fingers'], firefox: kNoPhone, webkit: { partly: 'at the phone\'s size, the controls clicked, not tapped' } },
    'steps-leave-the-drag': {},
    'words-said': { uses: ['fingers'], webkit: { partly: 'the control clicked, not tapped' } },
    'words-pictures': {},
    'focus-shown': {},
    'focus-rings-whole': { firefox: { partly: 'at each size, not with a phone\'s metrics: WebDriver BiDi has no phone mode' }, webkit: { partly: 'at each size, not with a phone\'s metrics: classic WebDriver has no phone mode' } },
    'forced-colors': { uses: ['forced-colors'], firefox: kNoForcedColors, webkit: kNoForcedColors },
    'axe': {},
    // drawn_test.mjs
    'drawn-calls': {},
    'drawn-kept': {},
    'drawn-frames': {},
    'drawn-leave-out': {},
    'drawn-tint': {},
    'drawn-view-keys': {},
    'drawn-touch': { uses: ['fingers'], firefox: { partly: 'at each size, not with a phone\'s metrics: WebDriver BiDi has no phone mode' }, webkit: { partly: 'at each size, the lines clicked, not tapped: classic WebDriver has no phone mode' } },
    // screen_reader_test.mjs
    'orca-load': { webkit: kNoAtspi },
    'orca-journey': { webkit: kNoAtspi, firefox: { partly: 'where Orca 48 also says the address bar\'s new text after Up or Down (it takes it for the key\'s doing), that left out' } },
    'orca-drawn': { webkit: kNoAtspi },
    'orca-german': { webkit: kNoAtspi },
    'orca-key-help': { webkit: kNoAtspi, firefox: { partly: 'with Orca 43, its name unheard: as Firefox adds the dialog, Orca 43 moves into it unsaid, and names no dialog it is already in' } },
    // audit_test.mjs
    'lighthouse': { firefox: 'Lighthouse audits the page in Chromium alone', webkit: 'Lighthouse audits the page in Chromium alone' },
};

// test(title, fn) for the row `id`: run, or skipped with the row's reason,
// or run as the row says where it runs only partly.
export function caseTest(id, title, fn) {
    const row = kCases[id];
    if (!row) throw new Error(`${id}: no row of the table of cases in engines.mjs`);
    const entry = row[engine];
    const lacking = (row.uses || []).filter((c) => !capabilities.has(c));
    if (lacking.length && !entry) throw new Error(`${id} uses ${lacking.join(', ')}, which ${engine}'s driver lacks: its row must say how ${engine} runs it`);
    if (typeof entry === 'string') return test(title, { skip: `not drivable in ${engine}: ${entry}` }, fn);
    return test(entry?.partly ? `${title} (in ${engine}, ${entry.partly})` : title, fn);
}

