// A headless Chromium driven through the DevTools protocol over a pipe
// (--remote-debugging-pipe: JSON messages, each ended by a NUL byte), with
// the driver interface of driver.mjs: every capability it names.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Driver, endProcessGroup } from './driver.mjs';

export const capabilities = ['fingers', 'forced-colors', 'installability', 'phone', 'right-drag', 'layout-shift', 'lighthouse',
    'screen-reader', 'address-bar-quiet', 'dialog-named'];

// Chromium on PATH (or CHROMIUM), headless, its software WebGL (none with
// `webgl: false`), a new profile. With `accessible`, headed on the X server
// in DISPLAY, its accessibility on from the start, for a screen reader.
export async function launch({ width = 1280, height = 1024, webgl = true, accessible = false } = {}) {
    const flags = webgl ? [] : ['--disable-webgl', '--disable-3d-apis'];
    if (accessible) flags.push('--force-renderer-accessibility');
    const profile = mkdtempSync(join(tmpdir(), 'handview-chromium-'));
    const args = [
        ...(accessible ? [] : ['--headless']), '--remote-debugging-pipe', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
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
    const browser = new Chromium(child, child.stdio[3], child.stdio[4], () => stderr);
    browser.profile = profile;
    const { targetInfos } = await browser.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    browser.session = sessionId;
    browser.on('Input.dragIntercepted', ({ data }) => {
        browser.send('Input.dispatchDragEvent', { type: 'dragCancel', x: 0, y: 0, data }).catch(() => { /* the page has gone */ });
    });
    return browser;
}

class Chromium extends Driver {
    constructor(child, toBrowser, fromBrowser, stderr) {
        super('chromium', capabilities, 'swiftshader');  // --use-angle=swiftshader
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
            const { resolve, reject, method, params, caller } = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (message.error) {
                // Refused: what was sent, and from where in the test (an
                // answer's own stack holds only the pipe).
                const error = new Error(`${method}: ${message.error.message} (sent: ${JSON.stringify(params)})`);
                error.stack = `${error.message}\n${caller.stack.split('\n').slice(1).join('\n')}`;
                reject(error);
            } else {
                resolve(message.result);
            }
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
            this.pending.set(id, { resolve, reject, method, params, caller: new Error() });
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

    // The driver interface (driver.mjs).

    async setPage({ width = 1280, height = 1024, scale = 1, phone = false, touch = phone } = {}) {
        await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: phone });
        await this.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
        // A headless page has no window to be focused: it is given the focus a
        // browser's window in front has, so that :focus and focus events are a desktop's.
        await this.send('Emulation.setFocusEmulationEnabled', { enabled: true });
        // A drag of selected text starts the system's drag and drop, which
        // the driver's mouse events cannot end (they are not the system's):
        // every input after it waited for good. The browser hands the drag to
        // the driver instead, which cancels it (launch()), as a drop on
        // nothing would. (Not always in time: of soaks dragging text many
        // times, some still waited; the page's long texts are not dragged
        // at all.)
        await this.send('Input.setInterceptDrags', { enabled: true });
    }

    async forcedColors(active) {
        await this.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: active ? 'active' : 'none' }] });
    }

    async resize(width, height, { phone = false } = {}) {
        await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: phone });
    }

    async open(url) {
        await this.send('Page.enable');
        await this.send('Runtime.enable');
        if (url.includes('#')) await this.send('Page.navigate', { url: 'about:blank' });
        await this.send('Page.navigate', { url });
    }

    async reload() {
        await this.send('Page.reload');
    }

    async addScript(source) {
        await this.send('Page.addScriptToEvaluateOnNewDocument', { source });
    }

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

    // Each answer kept says what it answers (`what`) and, once it has come, `done`.
    queued(list) {
        const sent = (method, params) => {
            const answer = this.send(method, params);
            answer.what = `${method} ${JSON.stringify(params)}`;
            answer.then(() => { answer.done = true; }, () => { answer.done = true; });
            return answer;
        };
        return Object.create(this, {
            input: { value: (method, params) => (list.push(sent(method, params)), Promise.resolve({})) },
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

    async screenshot(clip, scale = 1) {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png', clip: { ...clip, scale } });
        return Buffer.from(data, 'base64');
    }

    // The page's origin may write the clipboard without a user's leave, and
    // the test reads it from the page.
    async allowClipboard(origin) {
        await this.send('Browser.grantPermissions', { origin, permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] }, false);
    }

    readClipboard() {
        return this.evaluate('navigator.clipboard.readText()');
    }

    async installabilityErrors() {
        return (await this.send('Page.getInstallabilityErrors')).installabilityErrors;
    }

    async close() {
        try {
            await Promise.race([this.send('Browser.close', {}, false), new Promise((r) => setTimeout(r, 2000))]);
        } catch { /* already gone */ }
        // Its helpers can outlive it for a moment and still write into the
        // profile: the whole group ended, and none of it left.
        await endProcessGroup(this.child.pid);
        await this.exited;
        rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    }
}
