// The page's figures beside the desktop build's: the page in headless
// Chromium (served from build-web/ on 127.0.0.1) and the desktop viewer in
// Xvfb (build/bench/handview-bench). Not part of the test run.
//   node bench/web_bench.mjs [--presses N]     (240 unless given)
// For the page: the time from a key event (its timeStamp) to the end of the
// animation frame that drew the new pose, over N presses alternating k and
// Ctrl+K (p50, p99, max); the time from navigation to the first frame; and
// the page's weight. Prints a table, then one JSON line with the figures.
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../scripts/serve-web.mjs';
import { launchBrowser } from '../tests/web/browser.mjs';
import { loadPage, pressKey, settle } from '../tests/web/page_input.mjs';

const top = join(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const presses = args[0] === '--presses' && /^[1-9][0-9]*$/.test(args[1] || '') ? Number(args[1]) : args.length ? NaN : 240;
if (Number.isNaN(presses)) {
    console.error('usage: node bench/web_bench.mjs [--presses N]');
    process.exit(2);
}
const webDir = join(top, 'build-web');
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];

const server = await serveFolder(webDir);
const browser = await launchBrowser();
let page;
try {
    await loadPage(browser, server.url);
    const [frames, firstFrameMs] = await browser.evaluate('[Module.framesDrawn, Module.lastFrameAt]');
    if (frames !== 1) throw new Error(`${frames} frames at load, where one was expected`);
    await browser.evaluate(`window.__keyAt = []; window.addEventListener('keydown', (e) => __keyAt.push(e.timeStamp), true)`);
    const latencies = [];
    for (let i = 0; i < presses; i++) {
        const before = await browser.evaluate('Module.framesDrawn');
        await pressKey(browser, 'k', i % 2 === 1);
        for (let tries = 0; (await browser.evaluate('Module.framesDrawn')) === before; tries++) {
            if (tries > 5000) throw new Error('no frame after a key');
        }
        latencies.push(await browser.evaluate('Module.lastFrameAt - __keyAt[__keyAt.length - 1]'));
    }
    await settle(browser);
    latencies.sort((a, b) => a - b);
    const weight = readdirSync(webDir).reduce((sum, f) => sum + statSync(join(webDir, f)).size, 0);
    page = { firstFrameMs, weight, keys: { p50: percentile(latencies, 50), p99: percentile(latencies, 99), max: latencies.at(-1) } };
} finally {
    try {
        await browser.close();
    } finally {
        server.close();
    }
}

const desktopOutput = execFileSync(join(top, 'build/bench/handview-bench'), ['--presses', String(presses)], { encoding: 'utf8' });
const desktop = JSON.parse(desktopOutput.trim().split('\n').at(-1)).handview;
const row = (name, a, b, digits) => console.log(name.padEnd(40) + a.toFixed(digits).padStart(12) + (b === undefined ? '' : b.toFixed(digits).padStart(12)));
console.log(''.padEnd(40) + 'page'.padStart(12) + 'desktop'.padStart(12));
row('navigation / start-up to first frame (ms)', page.firstFrameMs, desktop.startup_ms, 1);
row('key to frame p50 (ms)', page.keys.p50, desktop.key_latency_ms.p50, 2);
row('key to frame p99 (ms)', page.keys.p99, desktop.key_latency_ms.p99, 2);
row('key to frame max (ms)', page.keys.max, desktop.key_latency_ms.max, 2);
row('page weight (kB)', page.weight / 1024, undefined, 1);
console.log(JSON.stringify({
    presses,
    page: { first_frame_ms: +page.firstFrameMs.toFixed(3), weight_bytes: page.weight,
        key_to_frame_ms: { p50: +page.keys.p50.toFixed(3), p99: +page.keys.p99.toFixed(3), max: +page.keys.max.toFixed(3) } },
    desktop: { startup_ms: desktop.startup_ms, key_latency_ms: desktop.key_latency_ms },
}));
