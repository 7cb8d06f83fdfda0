// Debian's Firefox ESR driven over WebDriver BiDi with puppeteer-core (the
// version in tests/web/package-lock.json; it downloads no browser), with
// the driver interface of driver.mjs and its fingers. BiDi has no phone
// mode, forced colours or installability to ask for. Firefox headless has
// no WebGL here, so it runs headed, on the X server in DISPLAY (a window
// manager there gives its window the focus), with software GL forced on.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { keyActions, mouseActions, touchActions, wheelActions } from './actions.mjs';
import { Driver } from './driver.mjs';

export const capabilities = ['fingers', 'right-drag', 'screen-reader'];

// Its background services off: it talks to no host but the page's (the
// web tests' network trace found it asking for its settings server's name
// with these alone).
const kQuietPrefs = {
    'app.update.auto': false, 'app.update.enabled': false, 'app.normandy.enabled': false,
    'browser.safebrowsing.malware.enabled': false, 'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false, 'browser.safebrowsing.blockedURIs.enabled': false,
    'browser.safebrowsing.provider.mozilla.updateURL': '', 'browser.safebrowsing.provider.google4.updateURL': '',
    'browser.search.update': false, 'browser.region.update.enabled': false, 'browser.region.network.url': '',
    'browser.newtabpage.enabled': false, 'browser.startup.page': 0, 'browser.discovery.enabled': false,
    'browser.ping-centre.telemetry': false, 'browser.contentblocking.report.lockwise.enabled': false,
    'datareporting.healthreport.uploadEnabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.enabled': false, 'toolkit.telemetry.unified': false, 'toolkit.telemetry.server': '',
    'extensions.update.enabled': false, 'extensions.getAddons.cache.enabled': false, 'extensions.blocklist.enabled': false,
    'extensions.systemAddon.update.enabled': false, 'services.settings.server': 'http://127.0.0.1:9/',
    'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
    'network.dns.disablePrefetch': true, 'network.prefetch-next': false, 'network.http.speculative-parallel-limit': 0,
    'network.trr.mode': 5, 'geo.enabled': false, 'media.gmp-manager.url': '', 'media.gmp-gmpopenh264.enabled': false,
    'identity.fxaccounts.enabled': false, 'messaging-system.rsexperimentloader.enabled': false,
    'browser.shell.checkDefaultBrowser': false, 'signon.management.page.breach-alerts.enabled': false,
    'security.remote_settings.crlite_filters.enabled': false, 'security.remote_settings.intermediates.enabled': false,
    // And what still would (a release build keeps its own remote settings
    // server) goes to a proxy that is not there: the page, on 127.0.0.1, is
    // never proxied.
    'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': 9, 'network.proxy.socks_remote_dns': true,
    // Nor does it ask the system's DNS for any name.
    'network.dns.forceResolve': '127.0.0.1',
};

// puppeteer-core wants the browser's whole path.
function onPath(name) {
    const found = (process.env.PATH || '').split(':').map((dir) => join(dir, name)).find((file) => existsSync(file));
    if (!found) throw new Error(`no ${name} on PATH (Debian's firefox-esr package)`);
    return found;
}

export async function launch({ width = 1280, height = 1024, webgl = true } = {}) {
    const { default: puppeteer } = await import('puppeteer-core');
    const profile = mkdtempSync(join(tmpdir(), 'handview-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: process.env.FIREFOX || onPath('firefox-esr'), headless: false, userDataDir: profile,
        args: [`--width=${width + 40}`, `--height=${height + 200}`],
        extraPrefsFirefox: {
            ...kQuietPrefs,
            'webgl.force-enabled': webgl, 'webgl.disabled': !webgl,
            // The window's focus is the window manager's, as a user's is (not a pretended one).
            'focusmanager.testmode': false,
            // Touch events, for the fingers the driver gives.
            'dom.w3c_touch_events.enabled': 1,
        },
    });
    const [page] = await browser.pages();
    // Its document has the focus only once the user has clicked into it
    // (before, a focused button takes no Return): a click of the X server's
    // mouse near the foot of the blank page it opens with.
    const pid = String(browser.process().pid);
    const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--pid', pid]).toString().split('\n')[0];
    execFileSync('xdotool', ['windowactivate', '--sync', window, 'mousemove', '--window', window, '200', String(height + 150), 'click', '1']);
    return new Firefox(browser, page, profile);
}

class Firefox extends Driver {
    constructor(browser, page, profile) {
        super('firefox', capabilities, 'llvmpipe');  // Mesa's, with no GPU
        this.browser = browser;
        this.page = page;
        this.profile = profile;
        this.fingersDown = new Map();  // finger id -> [x, y], for each finger down
    }

    evaluate(expression) {
        return this.page.evaluate(expression);
    }

    // BiDi gives a page's size and density, but no phone's metrics (a
    // mobile mode) and no touch emulation: the fingers are Firefox's own.
    async setPage({ width = 1280, height = 1024, scale = 1 } = {}) {
        await this.page.setViewport({ width, height, deviceScaleFactor: scale });
    }

    async resize(width, height) {
        await this.page.setViewport({ width, height, deviceScaleFactor: 1 });
    }

    async open(url) {
        if (url.includes('#')) await this.page.goto('about:blank');
        await this.page.goto(url, { waitUntil: 'load' });
    }

    async reload() {
        await this.page.reload({ waitUntil: 'load' });
    }

    async addScript(source) {
        await this.page.evaluateOnNewDocument(source);
    }

    onConsole(listener) {
        this.page.on('console', (m) => { if (m.type() === 'log') listener(m.text()); });
    }

    watchConsole(listener) {
        this.page.on('console', (m) => listener(`${m.type() === 'warn' ? 'warning' : m.type()}: ${m.text()}`));
        this.page.on('pageerror', (e) => listener(`exception: ${e.message}`));
    }

    // Input goes as one WebDriver BiDi command a call. In a view from
    // queued(), it goes without waiting for each answer (BiDi performs a
    // session's actions in the order they came), the answers kept in its list.
    perform(sources) {
        const done = this.page.mainFrame().browsingContext.performActions(sources);
        if (!this.queue) return done;
        this.queue.push(done);
        return Promise.resolve();
    }

    queued(list) {
        return Object.create(this, { queue: { value: list } });
    }

    key(k, ctrl = false) {
        return this.perform(keyActions(k, ctrl));
    }

    mouse(type, point, button = 'left') {
        return this.perform(mouseActions(type, point, button));
    }

    wheel(point, deltaY) {
        return this.perform(wheelActions(point, deltaY));
    }

    touch(type, points) {
        const { sources, down } = touchActions(this.fingersDown, points);
        this.fingersDown = down;
        return sources.length ? this.perform(sources) : Promise.resolve();
    }

    async screenshot(clip) {
        return Buffer.from(await this.page.screenshot({ clip, type: 'png' }));
    }

    async close() {
        try {
            await this.browser.close();
        } finally {
            rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        }
    }
}
