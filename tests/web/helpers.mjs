// What the web tests and the benchmark share beyond the page's input: a
// pause, waiting for a condition with a bound that only a fault reaches,
// and the phone's sizes.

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

// The same for an expression evaluated in the page.
export const waitForPage = (browser, expression, what, timeout) =>
    waitFor(() => browser.evaluate(expression), what, timeout);

// A 390 x 844 phone: kPhone is its whole screen, as a phone's browser in full
// screen (or an installed page) leaves it; kPhonePage what its browser leaves
// the page upright under its toolbars.
export const kPhone = { width: 390, height: 844, phone: true };
export const kPhonePage = { width: 390, height: 664, phone: true };
