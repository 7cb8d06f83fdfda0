// The web tests in each of the three engines: which engine a run drives
// (HANDVIEW_ENGINE: chromium, the default, firefox or webkit), its browser
// (a driver of driver.mjs's interface) with the page's folder served, and
// the table of cases, one row for each test, with what each engine does
// with it. Chromium runs every row; a row an engine's driver cannot drive
// says why, and its test is reported as skipped with that reason, never
// left out; a row it drives only in part says how, in its test's name.
import { test } from 'node:test';
import { servePage, kCapabilities } from './driver.mjs';
import { loadDriver, kEngines } from './engine_drivers.mjs';

export const engine = process.env.HANDVIEW_ENGINE || kEngines[0];
const driver = await loadDriver(engine).catch((e) => { throw new Error(`HANDVIEW_ENGINE=${engine}: ${e.message}`); });

// What the engine's driver gives of driver.mjs's optional capabilities.
export const capabilities = new Set(driver.capabilities);

// A browser of the engine this run drives. `webgl: false` starts it with
// WebGL switched off; `besides`, a served browser ({ server, browser }) of
// the page's server that this one is to load the page from too; `accessible`,
// one that a screen reader started before it hears.
export async function launchEngine({
    width = 1280, height = 1024, webgl = true, besides = null, accessible = false,
} = {}) {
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

// The rows: the test's id; `uses`, what it needs of a driver or its browser
// (driver.mjs's kCapabilities); `partly`, for a capability it can do
// without, how it runs then; `once`, a test that reads the built folder and
// no browser, the same in every engine, run in the first alone. An engine
// whose driver lacks a capability the row uses and cannot do without skips
// it, the capability's reason given. A row names what an engine lacks,
// never the engine.
const kAtEachSize = 'at each size, not with a phone\'s metrics';
export const kCases = {
    // page_test.mjs
    'files': { once: true },
    'pictures': {},
    'placement': {},
    'placed-before-the-viewer': {},
    'keys-kept': {},
    'touch-orbit': { uses: ['fingers'] },
    'escape': {},
    // browsers_test.mjs
    'context-lost': { uses: ['fingers'], partly: { fingers: 'the control is clicked, not tapped' } },
    'console-silent': { uses: ['fingers'], partly: { fingers: 'without the tap and the two fingers on the phone-sized page' } },
    'no-shift-at-load': { uses: ['layout-shift'] },
    'browser-keys-first': {},
    'keyboard-on-controls': {},
    'spin-keys': {},
    'shader-fails': {},
    'no-webgl': {},
    // phone_test.mjs
    'help-line': { uses: ['phone'] },
    'controls-tapped': { uses: ['fingers', 'phone'], partly: { phone: 'at the phone\'s size, not with its metrics' } },
    'control-held': { uses: ['fingers'] },
    'two-fingers': { uses: ['fingers'] },
    'density-drag': {},
    'reach': { uses: ['phone'], partly: { phone: kAtEachSize } },
    'zoomed-in-sight': {},
    'reflow': { uses: ['phone'], partly: { phone: kAtEachSize } },
    'pseudo-language': {},
    'languages-reach': { uses: ['phone'], partly: { phone: kAtEachSize } },
    'offline': { uses: ['installability'], partly: { installability: 'without asking whether the browser would install it' } },
    'soak': { uses: ['fingers', 'right-drag'] },
    // address_test.mjs
    'address-round-trip': { uses: ['fingers'], partly: { fingers: 'the control clicked, and the camera turned with the left button, not a finger' } },
    'address-hostile': {},
    'address-same-tab': {},
    'address-long-drag': {},
    'link': {},
    // access_test.mjs
    'keyboard-journey': {},
    'pointer-journey': { uses: ['fingers', 'phone'], partly: { phone: 'at the phone\'s size, not with its metrics', fingers: 'the controls clicked, not tapped' } },
    'steps-leave-the-drag': {},
    'words-said': { uses: ['fingers'], partly: { fingers: 'the control clicked, not tapped' } },
    'words-pictures': {},
    'focus-shown': {},
    'focus-rings-whole': { uses: ['phone'], partly: { phone: kAtEachSize } },
    'forced-colors': { uses: ['forced-colors'] },
    'axe': {},
    // drawn_test.mjs
    'drawn-calls': {},
    'drawn-kept': {},
    'drawn-frames': {},
    'drawn-leave-out': {},
    'drawn-tint': {},
    'drawn-view-keys': {},
    'drawn-touch': { uses: ['fingers', 'phone'], partly: { phone: kAtEachSize, fingers: 'the lines clicked, not tapped' } },
    // screen_reader_test.mjs
    'orca-load': { uses: ['screen-reader'] },
    'orca-journey': { uses: ['screen-reader', 'address-bar-quiet'], partly: { 'address-bar-quiet': 'where Orca 48 also says the address bar\'s new text after Up or Down (it takes it for the key\'s doing), that left out' } },
    'orca-drawn': { uses: ['screen-reader'] },
    'orca-address-bar': { uses: ['screen-reader'] },
    'orca-german': { uses: ['screen-reader'] },
    'orca-key-help': { uses: ['screen-reader', 'dialog-named'], partly: { 'dialog-named': 'with Orca 43, its name unheard: as the browser adds the dialog, Orca 43 moves into it unsaid, and names no dialog it is already in' } },
    // audit_test.mjs
    'lighthouse': { uses: ['lighthouse'] },
};

// test(title, fn) for the row `id`: run, or skipped with the reasons of the
// capabilities it lacks, or run as the row says where it runs only partly.
export function caseTest(id, title, fn) {
    const row = kCases[id];
    if (!row) throw new Error(`${id}: no row of the table of cases in engines.mjs`);
    const strange = Object.keys(row).filter((k) => !['uses', 'partly', 'once'].includes(k));
    if (strange.length) throw new Error(`${id}: its row names ${strange.join(', ')}: a row says what it uses and how it does without, never an engine`);
    for (const c of [...(row.uses || []), ...Object.keys(row.partly || {})]) {
        if (!kCapabilities[c]) throw new Error(`${id}: its row names ${c}, which is no capability of driver.mjs's`);
    }
    if (row.once && engine !== kEngines[0]) return test(title, { skip: `not run in ${engine}: the same in every engine, it reads the built folder and no browser` }, fn);
    const lacking = (row.uses || []).filter((c) => !capabilities.has(c));
    const without = lacking.filter((c) => !row.partly?.[c]);
    if (without.length) return test(title, { skip: `not drivable in ${engine}: ${without.map((c) => kCapabilities[c]).join('; ')}` }, fn);
    return test(lacking.length ? `${title} (in ${engine}, ${lacking.map((c) => row.partly[c]).join('; ')})` : title, fn);
}

