// A headless Chromium driven through the DevTools protocol over a pipe
// (--remote-debugging-pipe: JSON messages, each ended by a NUL byte), and
// the small pieces the web tests and the benchmark share: the page's folder
// served with a browser, a PNG reader and the page's canvas as pictures.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

// Chromium on PATH (or CHROMIUM), headless, its software WebGL, a new
// profile; `flags` are more of its command line (--disable-webgl, say).
export async function launchBrowser({ width = 1280, height = 1024, flags = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'handview-chromium-'));
    const args = [
        '--headless', '--remote-debugging-pipe', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
        '--disable-quic', '--no-default-browser-check', `--user-data-dir=${profile}`,
        // What it would still fetch of its own (its sign-in, autofill and
        // update services, and a secure DNS server's probe, as a trace of its
        // sockets shows) finds no name and goes to a proxy that is not there:
        // it contacts no host but 127.0.0.1, which is never proxied.
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--proxy-server=127.0.0.1:9',
        '--disable-features=DnsOverHttps',
        `--window-size=${width},${height}`, '--hide-scrollbars', ...flags, 'about:blank',
    ];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    // Its own process group, which its helper processes share, so that close()
    // can end them all.
    const child = spawn(process.env.CHROMIUM || 'chromium', args, {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true,
    });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr += d; });
    const browser = new Browser(child, child.stdio[3], child.stdio[4], () => stderr);
    browser.profile = profile;
    const { targetInfos } = await browser.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    return browser;
}

class Browser {
    constructor(child, toBrowser, fromBrowser, stderr) {
        this.engine = 'chromium';
        this.fingers = true;  // a touch screen's fingers can be driven
        this.child = child;
        this.stderr = stderr;
        this.ended = null;
        this.toBrowser = toBrowser;
        this.nextId = 1;
        this.pending = new Map();
        this.listeners = [];
        let buffered = Buffer.alloc(0);
        fromBrowser.on('data', (chunk) => {
            buffered = Buffer.concat([buffered, chunk]);
            for (let end; (end = buffered.indexOf(0)) >= 0; buffered = buffered.subarray(end + 1)) {
                this.receive(JSON.parse(buffered.subarray(0, end).toString('utf8')));
            }
        });
        // A browser that ends answers nothing more: what waits for an answer
        // fails then, with what it said, in place of waiting for ever.
        toBrowser.on('error', () => { /* a pipe to an ended browser: the exit below says why */ });
        this.exited = new Promise((resolve) => child.on('exit', (code, signal) => {
            this.ended = new Error(`Chromium ended (${signal || `status ${code}`}): ${this.stderr().trim().slice(-2000)}`);
            for (const { reject } of this.pending.values()) reject(this.ended);
            this.pending.clear();
            resolve();
        }));
    }

    receive(message) {
        if (message.id && this.pending.has(message.id)) {
            const { resolve, reject, method } = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (message.error) reject(new Error(`${method}: ${message.error.message}`));
            else resolve(message.result);
            return;
        }
        for (const listener of this.listeners) listener(message);
    }

    // A command to the browser, or to the page when `toPage` (the default).
    send(method, params = {}, toPage = method.split('.')[0] !== 'Target') {
        const id = this.nextId++;
        const message = { id, method, params };
        if (toPage && this.session) message.sessionId = this.session;
        return new Promise((resolve, reject) => {
            if (this.ended) { reject(this.ended); return; }
            this.pending.set(id, { resolve, reject, method });
            this.toBrowser.write(JSON.stringify(message) + '\0');
        });
    }

    // Calls `listener(params)` for every event of that name from the page.
    on(method, listener) {
        this.listeners.push((m) => { if (m.method === method) listener(m.params); });
    }

    async evaluate(expression) {
        const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
        if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
        return result.value;
    }

    // The driver's interface, which Firefox's and WebKit's drivers give too
    // (engines.mjs): the page's size, loading, the console, and input as a
    // user gives it, in CSS pixels of the page.

    // The page width x height at `scale` device pixels a CSS pixel; `phone`
    // a phone's metrics, `touch` a touch screen.
    async setPage({ width = 1280, height = 1024, scale = 1, phone = false, touch = phone } = {}) {
        await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: phone });
        await this.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
        // A headless page has no window to be focused: it is given the focus a
        // browser's window in front has, so that :focus and focus events are a desktop's.
        await this.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    }

    // Windows' high contrast (forced colours) on or off, as Chromium's protocol emulates it.
    async forcedColors(active) {
        await this.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: active ? 'active' : 'none' }] });
    }

    // The page resized in place (the phone turned, or a window resized).
    async resize(width, height, { phone = false } = {}) {
        await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: phone });
    }

    // Loads `url` afresh (an address with a fragment too, not only scrolled to).
    async open(url) {
        await this.send('Page.enable');
        await this.send('Runtime.enable');
        if (url.includes('#')) await this.send('Page.navigate', { url: 'about:blank' });
        await this.send('Page.navigate', { url });
    }

    async reload() {
        await this.send('Page.reload');
    }

    // A script run in every document before the page's own (and outside its policy).
    async addScript(source) {
        await this.send('Page.addScriptToEvaluateOnNewDocument', { source });
    }

    // Calls `listener(line)` for each line the page logs with console.log.
    onConsole(listener) {
        this.on('Runtime.consoleAPICalled', (p) => {
            if (p.type === 'log') listener(p.args.map((a) => a.value).join(' '));
        });
    }

    // An input event, sent. In a view from queued(), it goes without waiting
    // for its answer (a touch or a mouse event is answered only after the
    // frame that follows it), the answers kept in its list.
    input(method, params) {
        return this.send(method, params);
    }

    queued(list) {
        return Object.create(this, {
            input: { value: (method, params) => (list.push(this.send(method, params)), Promise.resolve({})) },
            evaluate: { value: (expression) => this.evaluate(expression) },
        });
    }

    // Every console line as "type: text", each exception, and the browser's
    // own log but its verbose entries (performance hints such as "[Violation]
    // handler took N ms", which a slow machine gives and a console shows only
    // when asked).
    async watchConsole(listener) {
        await this.send('Log.enable');
        this.on('Runtime.consoleAPICalled', (p) => listener(`${p.type}: ${p.args.map((a) => a.value ?? a.description).join(' ')}`));
        this.on('Runtime.exceptionThrown', (p) => listener(`exception: ${p.exceptionDetails.exception?.description || p.exceptionDetails.text}`));
        this.on('Log.entryAdded', (p) => { if (p.entry.level !== 'verbose') listener(`${p.entry.source} ${p.entry.level}: ${p.entry.text}`); });
    }

    // A key (keyFor's record) as a user presses it: Ctrl and Shift go down first and up last.
    async key(k, ctrl = false) {
        const modifiers = (ctrl ? 2 : 0) | (k.shift ? 8 : 0);
        const send = (params) => this.input('Input.dispatchKeyEvent', params);
        if (ctrl) await send({ type: 'rawKeyDown', key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, modifiers: 2 });
        if (k.shift) await send({ type: 'rawKeyDown', key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16, modifiers });
        const text = ctrl ? undefined : k.key === 'Enter' ? '\r' : k.key.length === 1 ? k.key : undefined;
        const key = { key: k.key, code: k.code, windowsVirtualKeyCode: k.vk, modifiers };
        await send({ type: text ? 'keyDown' : 'rawKeyDown', text, ...key });
        await send({ type: 'keyUp', ...key });
        if (k.shift) await send({ type: 'keyUp', key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16, modifiers: modifiers & 2 });
        if (ctrl) await send({ type: 'keyUp', key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, modifiers: 0 });
    }

    // The mouse: `type` 'move', 'down' or 'up' at page point [x, y], with
    // `button` ('left', 'middle' or 'right') held from its 'down' to its 'up'.
    async mouse(type, [x, y], button = 'none') {
        const bits = { none: 0, left: 1, right: 2, middle: 4 };
        const held = type === 'up' ? 0 : bits[button];
        const cdpType = { move: 'mouseMoved', down: 'mousePressed', up: 'mouseReleased' }[type];
        const params = { type: cdpType, x, y, button, buttons: held };
        if (type !== 'move') params.clickCount = 1;
        await this.input('Input.dispatchMouseEvent', params);
    }

    async wheel([x, y], deltaY) {
        await this.input('Input.dispatchMouseEvent', { type: 'mouseWheel', x, y, deltaX: 0, deltaY });
    }

    // Fingers on a touch screen: `type` 'start', 'move' or 'end', with the
    // fingers then down as { x, y, id } (none at the end of the last).
    async touch(type, touchPoints) {
        const cdpType = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type];
        await this.input('Input.dispatchTouchEvent', { type: cdpType, touchPoints });
    }

    // What the browser shows of the page rectangle `clip` (CSS pixels), as a
    // PNG of `scale` times its device pixels.
    async screenshot(clip, scale = 1) {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png', clip: { ...clip, scale } });
        return Buffer.from(data, 'base64');
    }

    async close() {
        try {
            await Promise.race([this.send('Browser.close', {}, false), new Promise((r) => setTimeout(r, 2000))]);
        } catch { /* already gone */ }
        // Its helpers can outlive it for a moment and still write into the
        // profile: end the whole group and wait until none is left.
        const group = -this.child.pid;
        const groupLeft = () => { try { process.kill(group, 0); return true; } catch { return false; } };
        if (groupLeft()) process.kill(group, 'SIGKILL');
        await this.exited;
        for (let i = 0; i < 200 && groupLeft(); i++) await new Promise((r) => setTimeout(r, 25));
        rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    }
}

// An 8-bit RGB or RGBA PNG (what Chromium and the desktop harness write) as
// { width, height, grey(x, y), pixel(x, y) } with pixels as 0xRRGGBB.
export function readPng(bytes) {
    let offset = 8, width = 0, height = 0, channels = 0;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colour = body[9], interlace = body[12];
            if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error('not an 8-bit RGB(A) PNG');
            channels = colour === 2 ? 3 : 4;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        offset += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels, out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? out[y * stride + i - channels] : 0;
            const b = y > 0 ? out[(y - 1) * stride + i] : 0;
            const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = a;
            else if (filter === 2) predicted = b;
            else if (filter === 3) predicted = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[y * stride + i] = (line[i] + predicted) & 0xff;
        }
    }
    const at = (x, y) => (y * width + x) * channels;
    return {
        width, height,
        pixel: (x, y) => (out[at(x, y)] << 16) | (out[at(x, y) + 1] << 8) | out[at(x, y) + 2],
        grey: (x, y) => (out[at(x, y)] + out[at(x, y) + 1] + out[at(x, y) + 2]) / 3,
    };
}

// A PNG of width x height 8-bit RGB pixels, pixel(x, y) giving each as 0xRRGGBB.
export function writePng(width, height, pixel) {
    const raw = Buffer.alloc((width * 3 + 1) * height);
    for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
            const p = pixel(x, y), at = y * (width * 3 + 1) + 1 + x * 3;
            raw[at] = p >> 16;
            raw[at + 1] = (p >> 8) & 0xff;
            raw[at + 2] = p & 0xff;
        }
    }
    const chunk = (type, body) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(body.length, 0);
        head.write(type, 4, 'latin1');
        const crc = Buffer.alloc(4);
        crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
        return Buffer.concat([head, body, crc]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
        chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

function crc32(bytes) {
    let c = ~0;
    for (const b of bytes) {
        c ^= b;
        for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
    }
    return ~c >>> 0;
}

// The canvas's rectangle on the page, in CSS pixels.
export async function canvasRect(browser) {
    return browser.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
}

// What the browser shows of the canvas, as a picture.
export async function captureCanvas(browser) {
    const png = await browser.screenshot(await canvasRect(browser));
    return { ...readPng(png), png };
}
