// What the web tests and the benchmark share beyond the page's input: a
// pause, waiting for a condition with a bound that only a fault reaches, a
// seeded random generator, the page's files as its build lists them, and
// the phone's sizes.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `check()` (sync or async) gives a true value, and gives it;
// throws `what` when it has not after `timeout` ms. A check that throws
// counts as not yet (a page in the middle of loading has no Module).
export async function waitFor(check, what, timeout = 5000) {
    const started = Date.now();
    for (;;) {
        const value = await Promise.resolve().then(check).catch(() => false);
        if (value) return value;
        if (Date.now() - started > timeout) throw new Error(what);
        await sleep(10);
    }
}

// How long a page may take to draw its first frame after it is opened: a
// busy machine (four browsers on two cores) takes more than ten seconds to
// start the viewer, and only a page that cannot start takes a minute.
export const kLoadMs = 60000;

// The same for an expression evaluated in the page.
export const waitForPage = (browser, expression, what, timeout) =>
    waitFor(() => browser.evaluate(expression), what, timeout);

// A small generator of numbers in [0, 1) from `seed` (a linear congruential
// one): the same sequence every run.
export function seededRandom(seed) {
    let s = seed >>> 0;
    return () => {
        s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
        return s / 4294967296;
    };
}

// The files of the page built in `dir` as its build lists them in the
// service worker, which keeps each of them for offline use: './' (the
// folder's own address) first, then each file's name.
export function workerFiles(dir) {
    const list = readFileSync(join(dir, 'sw.js'), 'utf8').match(/const kFiles = \[(.*)\];/)[1];
    return [...list.matchAll(/'([^']+)'/g)].map((m) => m[1]);
}

// The files of the page built in `dir`, each by its path there (the catalogues in lang/).
export function pageFiles(dir) {
    return readdirSync(dir, { recursive: true }).filter((f) => statSync(join(dir, f)).isFile()).sort();
}

// A 390 x 844 phone: kPhone is its whole screen, as a phone's browser in full
// screen (or an installed page) leaves it; kPhonePage what its browser leaves
// the page upright under its toolbars.
export const kPhone = { width: 390, height: 844, phone: true };
export const kPhonePage = { width: 390, height: 664, phone: true };

// The sizes that phones' browsers leave a page once their toolbars show,
// upright and on its side, and a tablet's and desktops' (a desktop from 1280 wide).
export const kPageSizes = [[320, 540], [360, 560], [375, 553], [390, 664], [360, 640], [412, 915], [390, 844],
    [540, 320], [568, 320], [640, 360], [740, 360], [844, 340], [844, 390],
    [768, 1024], [1024, 600], [1280, 1024], [2560, 1440]];
