// The driver interface: what the web tests and the benchmark ask of a
// browser, whichever engine it is (chromium.mjs, firefox.mjs, webkit.mjs
// extend Driver). Points are CSS pixels of the page (the viewport); a key
// is page_input.mjs's keyFor record. What a browser or its protocol gets
// wrong, its driver works around in its own file and says why there; a test
// sees the page as a person would.
//
// Every driver gives the methods below that throw "gives no". What a
// driver or its browser may not give is a capability (kCapabilities), named
// in the driver's `capabilities`; a row of the table of cases (engines.mjs)
// that needs one says so, and a test asks `browser.can(name)` before it
// leans on one.
import { execFileSync } from 'node:child_process';
import { serveFolder } from '../../scripts/serve-web.mjs';
import { sleep } from './helpers.mjs';

// Each capability, and what a test cannot do where the driver lacks it (a
// row's reason for its skip).
export const kCapabilities = {
    // Methods of the driver.
    fingers: 'its driver gives no fingers: pointer actions of type touch arrive as mouse events (touch())',
    'forced-colors': 'its driver cannot emulate forced colours, Windows\' high contrast (forcedColors())',
    installability: 'its driver cannot ask whether the browser would install the page (installabilityErrors())',
    phone: 'its driver has no phone mode: a page of a phone\'s size, but not a phone\'s metrics or its coarse pointer',
    'right-drag': 'its driver needs a browser of its own for each right or middle drag',
    // What the browser itself does.
    'layout-shift': 'the browser reports no layout shift',
    lighthouse: 'Lighthouse audits a page in its own browser, and this is not it',
    'screen-reader': 'not yet proven: whether Orca hears the browser its driver starts has not been tried here',
    // What Orca makes of the browser.
    'address-bar-quiet': 'Orca 48 says the address bar\'s new text after Up or Down (it takes it for the key\'s doing)',
    'dialog-named': 'Orca 43 moves unsaid into a dialog the browser adds, and names no dialog it is already in',
};

export class Driver {
    constructor(engine, capabilities, rasteriser) {
        this.engine = engine;                           // 'chromium', 'firefox' or 'webkit'
        for (const c of capabilities) if (!kCapabilities[c]) throw new Error(`${engine}'s driver claims ${c}, which is no capability of driver.mjs's`);
        this.capabilities = new Set(capabilities);
        this.rasteriser = rasteriser;  // what draws its WebGL: 'swiftshader' or 'llvmpipe' (pictures.mjs)
    }

    can(capability) {
        return this.capabilities.has(capability);
    }

    missing(what) {
        return new Error(`${this.engine}'s driver gives no ${what}`);
    }

    // The page width x height at `scale` device pixels a CSS pixel; `phone`
    // a phone's metrics, `touch` a touch screen, where the driver has them.
    async setPage() { throw this.missing('setPage'); }

    // The page resized in place (the phone turned, or a window resized).
    async resize() { throw this.missing('resize'); }

    // Loads `url` afresh (an address with a fragment too, not only scrolled to).
    async open() { throw this.missing('open'); }

    async reload() { throw this.missing('reload'); }

    // The expression's value (a promise it gives is waited for), as JSON gives it.
    async evaluate() { throw this.missing('evaluate'); }

    // A script run in every document before the page's own (and outside its policy).
    async addScript() { throw this.missing('addScript'); }

    // Calls `listener(line)` for each line the page logs with console.log.
    onConsole() { throw this.missing('onConsole'); }

    // Calls `listener("type: text")` for every console line, each exception
    // ("exception: ...") and each policy violation or browser's own warning.
    watchConsole() { throw this.missing('watchConsole'); }

    // Once this resolves, every line the page has logged so far has reached the listeners.
    async flushConsole() {
        await this.evaluate('0');
    }

    // Input as a user gives it, one call an event and waited for: a key
    // (Ctrl and Shift down first and up last), the mouse (`type` 'move',
    // 'down' or 'up' at `point`, `button` 'left', 'middle' or 'right' held
    // from its 'down' to its 'up'), the wheel.
    async key() { throw this.missing('key'); }
    async mouse() { throw this.missing('mouse'); }
    async wheel() { throw this.missing('wheel'); }

    // Fingers on a touch screen ('fingers'): `type` 'start', 'move' or 'end',
    // with the fingers then down as { x, y, id } (none at the end of the last).
    async touch() { throw this.missing('fingers'); }

    // A view of the driver whose input goes without waiting for each answer,
    // the answers kept in `list` (a driver that must wait gives itself).
    queued() {
        return this;
    }

    // What the browser shows of the page rectangle `clip`, as a PNG of
    // `scale` times its device pixels.
    async screenshot() { throw this.missing('screenshot'); }

    // The clipboard: the page at `origin` may write it, and what it holds.
    // A headed browser's is the X server's in DISPLAY.
    async allowClipboard() { /* the X server's clipboard asks no leave */ }

    async readClipboard() {
        return execFileSync('xclip', ['-o', '-selection', 'clipboard']).toString();
    }

    async forcedColors() { throw this.missing('forced-colors'); }
    async installabilityErrors() { throw this.missing('installability'); }

    // What the page's server answers for this driver in place of the
    // folder's file at `path` (`file`, inside the folder, or null): null for
    // the file itself, else { status, type, body }, and `extra` when the
    // answer is the driver's own, not one of the page's files. `served` is
    // what that server keeps (servePage).
    route() {
        return null;
    }

    // The page's server that this browser loads the page from: `served`,
    // what the server keeps for every browser it serves (servePage).
    servedBy() { /* a driver that injects its scripts itself keeps nothing there */ }

    async close() { throw this.missing('close'); }
}

// The page's folder `dir` served for `browser` (its route before the files),
// `refuse` its paths answered 404 (a page without its viewer, say) and
// `isolated` cross-origin isolated. The server's `served` is what it keeps
// for the browsers of its engine that load the page from it (launchEngine's
// `besides`): the scripts to run before the page's own, for a driver that
// serves them (webkit.mjs).
export async function servePage(browser, dir, { refuse = [], isolated = false } = {}) {
    const served = { scripts: [] };
    browser.servedBy(served);
    const route = (path, file) => (refuse.includes(path) ? { status: 404 } : browser.route(path, file, served));
    return { ...(await serveFolder(dir, 0, { isolated, route })), served };
}

// Ends the process group `pid` leads (a browser started detached, with its
// helpers) and waits until none of it is left, for at most five seconds.
export async function endProcessGroup(pid) {
    const left = () => { try { process.kill(-pid, 0); return true; } catch { return false; } };
    if (left()) process.kill(-pid, 'SIGKILL');
    for (let i = 0; i < 200 && left(); i++) await sleep(25);
}
