// WebKitGTK driven through WebKitWebDriver (Debian's webkit2gtk-driver),
// which speaks classic WebDriver over HTTP and opens MiniBrowser in its
// automation mode, with the driver interface of driver.mjs as far as
// classic WebDriver reaches. It has no console and runs no script before
// the page's own: the page's server (this driver's route) loads
// observer.js first, with the scripts given after it, and the observer
// keeps the console for the driver to read. A device scale is set only as
// MiniBrowser starts (GDK_SCALE: a page at another scale is a browser of its
// own); there is no phone mode and no finger. The page is MiniBrowser's
// window less its toolbar, sized by the window; it runs headed on the X
// server in DISPLAY.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { keyActions, mouseActions } from './actions.mjs';
import { Driver, endProcessGroup } from './driver.mjs';
import { sleep, waitFor, kLoadMs } from './helpers.mjs';
import { readPng, writePng } from './png.mjs';

export const capabilities = [];

const kObserver = new URL('./observer.js', import.meta.url);

// What this driver must know of the page it serves, in one place: that it
// has drawn, the middle of its canvas, and how long its address may lag the
// hand (location.js replaces it at most every kAddressInterval ms: read
// from there, with a frame's margin).
const kAddressInterval = Number(readFileSync(new URL('../../src/web/page/location.js', import.meta.url), 'utf8')
    .match(/const kAddressInterval = (\d+);/)[1]);
const kPage = {
    drawn: '!!(window.Module && Module.framesDrawn)',
    canvasCentre: `(() => { const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2]; })()`,
    addressLagMs: kAddressInterval + 50,
};

// MiniBrowser's toolbar keeps its window at least 447 px wide; slimmed, a
// window as narrow as a phone's opens.
const kSlimToolbar = `* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 6px; }
entry { min-width: 20px; }
`;

// MiniBrowser of WebKitGTK 4.1 (GTK 3), wherever the system keeps it.
export function miniBrowser() {
    const candidates = ['x86_64-linux-gnu', 'aarch64-linux-gnu', 'i386-linux-gnu'].map((arch) => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`);
    const found = [process.env.MINIBROWSER, ...candidates].find((f) => f && existsSync(f));
    if (!found) throw new Error('no MiniBrowser of WebKitGTK 4.1 (libwebkit2gtk-4.1-0) on this system');
    return found;
}

const freePort = () => new Promise((resolve, reject) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
        const { port } = probe.address();
        probe.close(() => resolve(port));
    }).on('error', reject);
});

export async function launch({ width = 1280, height = 1024, webgl = true } = {}) {
    const home = mkdtempSync(join(tmpdir(), 'handview-webkit-'));
    mkdirSync(join(home, 'config', 'gtk-3.0'), { recursive: true });
    writeFileSync(join(home, 'config', 'gtk-3.0', 'gtk.css'), kSlimToolbar);
    const browser = new WebKit(home, ['--automation', ...(webgl ? [] : ['--enable-webgl=false'])]);
    try {
        await browser.start(width, height);
    } catch (e) {
        await browser.close();
        throw e;
    }
    return browser;
}

class WebKit extends Driver {
    constructor(home, args) {
        super('webkit', capabilities, 'llvmpipe');  // Mesa's; pointer actions of type touch arrive as mouse events: no fingers
        this.home = home;
        this.args = args;
        this.consoleListeners = [];
        this.watchListeners = [];
        this.scripts = [];       // run before the page's own, after the observer
        this.servers = new Set();  // the `served` of each page's server it loads from
        this.scale = 1;     // device pixels a CSS pixel, as MiniBrowser was started
        this.dropped = 0;   // console lines the page gave in answer to a release sent wrong
    }

    // The observer, and each page loading it first.
    route(path, file, served) {
        if (path === '/observer.js') {
            return { type: 'text/javascript', body: [readFileSync(kObserver, 'utf8'), ...served.scripts].join('\n'), extra: true };
        }
        if (!file?.endsWith('.html') || !existsSync(file) || !statSync(file).isFile()) return null;
        return { type: 'text/html', body: readFileSync(file, 'utf8').replace('<head>', '<head><script src="observer.js"></script>') };
    }

    // Every browser on one server runs the scripts any of them added.
    servedBy(served) {
        this.servers.add(served);
        for (const source of this.scripts) this.addScript(source);
    }

    // The driver and a MiniBrowser of its own, its page width x height.
    async start(width, height) {
        const port = await freePort();
        // Its own process group, so that stop() ends MiniBrowser and WebKit's processes with it.
        const env = { ...process.env, XDG_CONFIG_HOME: join(this.home, 'config'), XDG_DATA_HOME: join(this.home, 'data'),
            XDG_CACHE_HOME: join(this.home, 'cache'), GDK_SCALE: String(this.scale) };
        this.driver = spawn(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'], detached: true, env });
        let stderr = '';
        this.driver.stderr.on('data', (d) => { stderr += d; });
        this.stderr = () => stderr;
        this.base = `http://127.0.0.1:${port}`;
        await waitFor(() => fetch(`${this.base}/status`).then((r) => r.ok), 'WebKitWebDriver did not start', 10000);
        const { sessionId } = await this.command('POST', '/session', {
            capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: this.args } } },
        }, false);
        this.session = sessionId;
        this.spoilt = false;
        await this.resize(width, height);
        // Keys reach the page only once the pointer has been on it: a click on the blank page it opens with.
        await this.perform(mouseActions('down', [5, 5]));
        await this.perform(mouseActions('up', [5, 5]));
    }

    async stop() {
        try {
            if (this.session) await Promise.race([this.command('DELETE', ''), sleep(3000)]);
        } catch { /* already gone */ }
        this.session = null;
        if (!this.driver) return;
        await endProcessGroup(this.driver.pid);
        this.driver = null;
    }

    // The driver sends a right or middle button's release as the left's:
    // the page goes on seeing that button held (a later press arrives as a
    // move, and the viewer's drag never ends). So the input after such a
    // release, or the next page, goes to a driver and a session of their own
    // (nothing of the last one's input state can reach it), opened where the
    // page was (its address keeps the pose and the camera), once what the
    // observer kept is read. The page's own state beyond its address starts
    // afresh: the viewer's drag mode too, which a left click then ends as
    // the lost release would have.
    async renewIfSpoilt(url) {
        if (!this.spoilt) return false;
        await this.readObserved();
        const [width, height] = await this.evaluate('[innerWidth, innerHeight]');
        // The address follows the last motion.
        await sleep(kPage.addressLagMs);
        const where = url === undefined ? await this.evaluate('location.href') : url;
        await this.stop();
        await this.start(width, height);
        if (where !== null) {
            await this.command('POST', '/url', { url: where });
            await waitFor(() => this.evaluate(kPage.drawn), 'the page drew no frame in its new session', kLoadMs);
            // A fresh viewer's drag mode is not the one a release leaves: a
            // left click on the canvas (it moves nothing) leaves it so.
            const centre = await this.evaluate(kPage.canvasCentre);
            await this.perform(mouseActions('down', centre));
            await this.perform(mouseActions('up', centre));
        }
        return true;
    }

    // One WebDriver command: its value, or an error with what the driver said.
    async command(method, path, body, inSession = true) {
        const url = `${this.base}${inSession ? `/session/${this.session}` : ''}${path}`;
        const response = await fetch(url, {
            method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json().catch(() => ({}));
        if (!response.ok) {
            throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error || response.status}: ${answer.value?.message || ''} ${this.stderr().slice(-500)}`);
        }
        return answer.value;
    }

    // The expression is the script's own text (the page's policy allows no
    // eval); a promise it gives is waited for.
    async evaluate(expression) {
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${expression}))
                .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e && e.stack || e) }));`;
        const answer = await this.command('POST', '/execute/async', { script, args: [] });
        if (answer?.error) throw new Error(`${expression}: ${answer.error}`);
        return answer?.value;
    }

    // The page is the window less MiniBrowser's toolbar: the window is sized
    // until the page is width x height. Classic WebDriver sets no device
    // scale (GTK's, a whole number, is set as MiniBrowser starts) and no
    // phone mode, and gives no fingers.
    async setPage({ width = 1280, height = 1024, scale = 1 } = {}) {
        if (!Number.isInteger(scale) || scale < 1) throw new Error(`MiniBrowser shows no page at a device scale of ${scale}`);
        if (scale !== this.scale) {
            await this.readObserved();
            await this.stop();
            this.scale = scale;
            await this.start(width, height);
            return;
        }
        await this.resize(width, height);
    }

    async resize(width, height) {
        for (let i = 0; i < 4; i++) {
            const [innerWidth, innerHeight] = await this.evaluate('[innerWidth, innerHeight]');
            if (innerWidth === width && innerHeight === height) return;
            const rect = await this.command('GET', '/window/rect');
            await this.command('POST', '/window/rect', { width: rect.width + width - innerWidth, height: rect.height + height - innerHeight });
            // The page follows the window a moment after the driver answers.
            await waitFor(async () => {
                const now = await this.evaluate('[innerWidth, innerHeight]');
                return now[0] !== innerWidth || now[1] !== innerHeight;
            }, 'the page did not follow its window', 2000).catch(() => { /* measured again above */ });
        }
        const shown = await this.evaluate('[innerWidth, innerHeight]');
        throw new Error(`MiniBrowser's page is ${shown.join(' x ')}, not ${width} x ${height}`);
    }

    async open(url) {
        if (!(await this.renewIfSpoilt(null))) await this.readObserved();
        if (url.includes('#')) await this.command('POST', '/url', { url: 'about:blank' });
        await this.command('POST', '/url', { url });
    }

    async reload() {
        if (await this.renewIfSpoilt()) return;
        await this.readObserved();
        await this.command('POST', '/refresh', {});
    }

    addScript(source) {
        if (!this.scripts.includes(source)) this.scripts.push(source);
        for (const served of this.servers) if (!served.scripts.includes(source)) served.scripts.push(source);
    }

    onConsole(listener) {
        this.consoleListeners.push(listener);
    }

    watchConsole(listener) {
        this.watchListeners.push(listener);
    }

    flushConsole() {
        return this.readObserved();
    }

    // What the observer kept since it was last read, given to the listeners
    // (or, with `drop`, counted and dropped).
    async readObserved({ drop = false } = {}) {
        let kept = [];
        try {
            kept = await this.evaluate(`(() => { const k = sessionStorage.getItem('__observed');
                sessionStorage.removeItem('__observed'); return JSON.parse(k || '[]'); })()`);
        } catch {
            return;  // a page of no origin (about:blank): nothing kept
        }
        if (drop) {
            if (kept.length && !this.dropped) {
                console.log(`${this.engine}'s driver sends a right or middle button's release as the left's: ` +
                    'the lines the page logs in answer to that are dropped (webkit.mjs)');
            }
            this.dropped += kept.length;
            return;
        }
        for (const { type, text } of kept) {
            if (type === 'log') for (const l of this.consoleListeners) l(text);
            for (const l of this.watchListeners) l(`${type}: ${text}`);
        }
    }

    async perform(actions) {
        await this.renewIfSpoilt();
        await this.command('POST', '/actions', { actions });
    }

    key(k, ctrl = false) {
        return this.perform(keyActions(k, ctrl));
    }

    // A right or middle release goes as the left's (see renewIfSpoilt): the
    // page takes it as one more motion with that button held, which no
    // person's release gives, and what it logs for that motion (the
    // viewer's line for a drag with no mode) is not passed on.
    async mouse(type, point, button = 'left') {
        const wrong = type === 'up' && button !== 'left';
        if (wrong) await this.readObserved();
        await this.perform(mouseActions(type, point, button));
        if (!wrong) return;
        this.spoilt = true;
        await this.evaluate('new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))');
        await this.readObserved({ drop: true });
    }

    // The wheel as a person turns it, a notch a call, up or down: XTest
    // through xdotool at the page's point on the X server's screen (the page
    // fills the browser's window under its toolbar). WebDriver's wheel
    // action scrolls a page once at most, however often it is turned.
    async wheel([x, y], deltaY) {
        const xdotool = (...args) => execFileSync('xdotool', args, { encoding: 'utf8' }).trim();
        const window = xdotool('search', '--onlyvisible', '--class', 'MiniBrowser').split('\n').pop();
        const [left, top, , height] = xdotool('getwindowgeometry', window)
            .match(/Position: (-?\d+),(-?\d+)[^]*Geometry: (\d+)x(\d+)/).slice(1).map(Number);
        const pageHeight = Math.round((await this.evaluate('innerHeight')) * this.scale);
        const at = [left + Math.round(x * this.scale), top + height - pageHeight + Math.round(y * this.scale)];
        xdotool('mousemove', String(at[0]), String(at[1]), 'click', deltaY < 0 ? '4' : '5');
    }

    // The page's viewport as the driver takes it, in device pixels, cut to `clip`.
    async screenshot(clip) {
        const shot = readPng(Buffer.from(await this.command('GET', '/screenshot'), 'base64'));
        const [x0, y0, w, h] = [clip.x, clip.y, clip.width, clip.height].map((v) => Math.round(v * this.scale));
        return writePng(w, h, (x, y) => shot.pixel(x0 + x, y0 + y));
    }

    async close() {
        await this.stop();
        rmSync(this.home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    }
}
