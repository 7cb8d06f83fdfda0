// The page's figures beside the desktop build's: the page in headless
// Chromium (served from build-web/ on 127.0.0.1) and the desktop viewer in
// Xvfb (build/bench/handview-bench; HANDVIEW_WEB_DIR and
// HANDVIEW_DESKTOP_BENCH name others). Its figures are not part of the test
// run; with --short it runs there (web_bench_short) as a check that it still
// works: a few presses in Chromium alone, without Lighthouse or the peer.
//   node bench/web_bench.mjs [--short | --beside] [--presses N]     (240 presses unless given, 6 with --short)
// For the page: the time from a key event (its timeStamp) to the end of the
// animation frame that drew the new pose, over N presses alternating k and
// Ctrl+K, each sent as soon as the last frame is drawn, then again with each
// sent at a random moment within the display frame; the page's own work in
// each animation frame that draws (the time inside its callback), and both
// again with the view of how it is drawn open; on a
// phone's page, the time from a tap on a control (its pointerdown) to its
// frame; the time from navigation to the first frame; the page's weight;
// and Lighthouse's performance score with its metrics (first and largest
// contentful paint, total blocking time, layout shift), mobile and desktop.
// Then the page beside its peer, the same scene drawn by three.js
// (bench/peer/, `npm ci --prefix bench/peer` installs it), both served
// cross-origin isolated so that the clocks read to microseconds, in rounds
// that take turns: each round loads one of them afresh, draws 10 frames to
// warm it up, then 30 frames, each turning one joint, and records the work
// inside each frame's callback and the GPU's time to finish it, the page
// taking its turns twice, with the view of how it is drawn closed and open
// (gl.finish() and a one-pixel read, which waits for it); with their medians and the page's over three.js's, the time
// from navigation to the first frame and the weight of each. That last
// part runs in Firefox ESR and WebKitGTK too (tests/web/engines.mjs's
// drivers, each headed: give DISPLAY an X server with a window manager, see
// docs/benchmark.md), with their clocks' step and the mean beside the
// median: a clock that steps 1 ms times a 0.25 ms frame as 0 or 1, and only
// the mean of many such readings (their phase is random) keeps its length.
// With HANDVIEW_WEB_BEFORE naming another built page (the page as it was
// before the view of how it is drawn, say: build it from that commit with
// scripts/build-web.sh), that page takes its turns in the rounds too, and the
// table gives this page's work over its: the A/B of a change's cost. With
// --beside, the rounds beside three.js alone, in each engine.
// Prints a table, then one JSON line with the figures.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage } from '../tests/web/driver.mjs';
import { loadDriver, kEngines } from '../tests/web/engine_drivers.mjs';
import { loadPage, pressKey, settle, tap } from '../tests/web/page_input.mjs';
import { seededRandom, sleep, waitForPage } from '../tests/web/helpers.mjs';
import { audit } from '../tests/web/lighthouse/audit.mjs';

const top = join(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const short = args[0] === '--short';
if (short) args.shift();
const besideOnly = args[0] === '--beside';
if (besideOnly) args.shift();
const presses = args[0] === '--presses' && /^[1-9][0-9]*$/.test(args[1] || '') ? Number(args[1]) : args.length ? NaN : short ? 6 : 240;
if (Number.isNaN(presses)) {
    console.error('usage: node bench/web_bench.mjs [--short | --beside] [--presses N]');
    process.exit(2);
}
const webDir = process.env.HANDVIEW_WEB_DIR || join(top, 'build-web');
const beforeDir = process.env.HANDVIEW_WEB_BEFORE || '';
const desktopBench = process.env.HANDVIEW_DESKTOP_BENCH || join(top, 'build/bench/handview-bench');
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];

const peerDir = join(top, 'bench', 'peer');
if (!short && !existsSync(join(peerDir, 'node_modules', 'three', 'build', 'three.module.min.js'))) {
    console.error('bench/web_bench.mjs: three.js is not installed for the peer page: run  npm ci --prefix bench/peer');
    process.exit(1);
}
// The first engine's browser for all of it; the rounds beside three.js in every engine.
const browser = await (await loadDriver(kEngines[0])).launch();
const server = await servePage(browser, webDir, { isolated: true });
const kFrameMs = 1000 / 60;
const random = seededRandom(7);  // the same moments every run
const summary = (list) => {
    const sorted = list.slice().sort((a, b) => a - b);
    return { p50: percentile(sorted, 50), p99: percentile(sorted, 99), max: sorted.at(-1) };
};

// Before the page's scripts: every animation frame callback that draws
// timed (and, once __gl is set, the GPU's time to finish what it drew, after it), and
// the time of each key and pointer press.
// Inside that callback, the time spent in WebGL's draw calls too: where the
// browser runs GL in the page's own thread (WebKitGTK), the rasteriser's
// work on the triangles is done there, and the rest is the page's own.
const kTimingScript = `window.__work = []; window.__inDraws = []; window.__gpu = []; window.__inputAt = []; window.__gl = null;
        let drawing = 0;
        for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
            for (const name of C ? ['drawArrays', 'drawElements'] : []) {
                const draw = C.prototype[name];
                C.prototype[name] = function (...args) {
                    const start = performance.now();
                    try { return draw.apply(this, args); } finally { drawing += performance.now() - start; }
                };
            }
        }
        const frames = () => (window.Module && Module.framesDrawn) || window.peerFramesDrawn || 0;
        const raf = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => raf((t) => {
            const before = frames(), start = performance.now(), drawn = drawing;
            try { callback(t); } finally {
                if (frames() !== before) {
                    __work.push(performance.now() - start);
                    __inDraws.push(drawing - drawn);
                    if (__gl) {
                        // Chromium's finish() returns at once; a pixel read back waits for the GPU.
                        const finish = performance.now();
                        __gl.finish();
                        __gl.readPixels(0, 0, 1, 1, __gl.RGBA, __gl.UNSIGNED_BYTE, new Uint8Array(4));
                        __gpu.push(performance.now() - finish);
                    }
                }
            }
        });
        for (const type of ['keydown', 'pointerdown']) addEventListener(type, (e) => __inputAt.push(e.timeStamp), true);
        // The page's frames beside the peer's paced as the peer's are, one a
        // display frame: each animation frame types k or Ctrl+K (through the
        // page's own entry for a key, as its controls do), drawn in the next.
        // (Frames driven as fast as they are drawn wait, in Chromium, for the
        // GPU process to finish putting the last one on the screen.)
        window.pageFrames = (n) => new Promise((done) => {
            let typed = 0;
            const next = () => raf(() => {
                if (typed === n) { done(true); return; }
                Module.pressKey(typed++ % 2 ? 11 : 107);
                next();
            });
            next();
        });`;
await browser.addScript(kTimingScript);

// N inputs from `send`, each `delay()` ms after the last one's frame: the
// time from each input event to the end of its frame.
async function toFrame(send, delay) {
    const latencies = [];
    for (let i = 0; i < presses; i++) {
        const before = await browser.evaluate('Module.framesDrawn');
        const wait = delay();
        if (wait) await sleep(wait);
        await send(i);
        for (let tries = 0; (await browser.evaluate('Module.framesDrawn')) === before; tries++) {
            if (tries > 5000) throw new Error('no frame after an input');
        }
        latencies.push(await browser.evaluate('Module.lastFrameAt - __inputAt[__inputAt.length - 1]'));
    }
    await settle(browser);
    return summary(latencies);
}

// The page and three.js's peer in rounds that take turns (see the top), in
// browser `b` with the page served by `pageServer`.
async function besidePeer(b, pageServer) {
    const peerServer = await servePage(b, peerDir, { isolated: true });
    const beforeServer = beforeDir ? await servePage(b, beforeDir, { isolated: true }) : null;
    const kRounds = 8, kWarm = 10, kFrames = 30;
    const kinds = ['page', 'peer', 'open', ...(beforeServer ? ['before'] : [])];
    const seen = Object.fromEntries(kinds.map((k) => [k, { work: [], own: [], gpu: [], first: [] }]));
    let isolated = true;
    try {
        for (let round = 0; round < kinds.length * kRounds; round++) {
            const who = kinds[round % kinds.length];
            if (who !== 'peer') {
                await loadPage(b, (who === 'before' ? beforeServer : pageServer).url);
                seen[who].first.push(await b.evaluate('Module.lastFrameAt'));
                isolated &&= await b.evaluate('crossOriginIsolated');
                // The view of how it is drawn open: its tree, matrices and lists follow every frame.
                if (who === 'open') await b.evaluate('document.getElementById("drawn-open").click(), true');
                await b.evaluate('__gl = document.getElementById("canvas").getContext("webgl"), true');
                await b.evaluate(`pageFrames(${kWarm})`);
                await b.evaluate('(__work.length = 0, __inDraws.length = 0, __gpu.length = 0)');
                await b.evaluate(`pageFrames(${kFrames})`);
            } else {
                await b.open(peerServer.url);
                await waitForPage(b, 'window.peerFirstFrameAt || 0', 'the peer drew no frame in 10 s', 10000);
                seen.peer.first.push(await b.evaluate('peerFirstFrameAt'));
                isolated &&= await b.evaluate('crossOriginIsolated');
                await b.evaluate('__gl = peerGl, true');
                await b.evaluate(`peerFrames(${kWarm})`);
                await b.evaluate('(__work.length = 0, __inDraws.length = 0, __gpu.length = 0)');
                await b.evaluate(`peerFrames(${kFrames})`);
            }
            const [work, inDraws, gpu] = await b.evaluate('[__work, __inDraws, __gpu]');
            if (work.length !== kFrames) throw new Error(`${work.length} frames of ${who}'s round timed, where ${kFrames} were drawn`);
            seen[who].work.push(...work);
            seen[who].own.push(...work.map((w, i) => w - inDraws[i]));
            seen[who].gpu.push(...gpu);
        }
    } finally {
        await peerServer.close();
        await beforeServer?.close();
    }
    // The clock's step: the smallest change of performance.now() it shows.
    const clockStep = await b.evaluate(`(() => { let step = Infinity, last = performance.now();
        for (let i = 0; i < 200000 && step > 0.001; i++) { const now = performance.now(); if (now > last) { step = Math.min(step, now - last); last = now; } }
        return step; })()`);
    const median = (list) => percentile(list.slice().sort((x, y) => x - y), 50);
    const mean = (list) => list.reduce((sum, v) => sum + v, 0) / list.length;
    const peerFiles = ['index.html', 'peer.js', 'node_modules/three/build/three.module.min.js'];
    const kindFigures = (f) => ({
        work_ms: median(f.work), work_mean_ms: mean(f.work),
        work_p99_ms: percentile(f.work.slice().sort((x, y) => x - y), 99),
        outside_draws_mean_ms: mean(f.own), gpu_ms: median(f.gpu), first_frame_ms: median(f.first),
    });
    const weight = peerFiles.reduce((sum, f) => sum + statSync(join(peerDir, f)).size, 0);
    return {
        engine: b.engine, isolated, clock_step_ms: clockStep, rounds: kRounds, frames: kFrames,
        page: kindFigures(seen.page), three: { ...kindFigures(seen.peer), weight },
        open: kindFigures(seen.open),
        ratio: median(seen.page.work) / median(seen.peer.work), mean_ratio: mean(seen.page.work) / mean(seen.peer.work),
        open_ratio: median(seen.open.work) / median(seen.peer.work),
        open_mean_ratio: mean(seen.open.work) / mean(seen.peer.work),
        outside_draws_ratio: mean(seen.page.own) / mean(seen.peer.own),
        before: beforeServer ? { ...kindFigures(seen.before), ratio: median(seen.before.work) / median(seen.peer.work),
            mean_ratio: mean(seen.before.work) / mean(seen.peer.work),
            page_over_before: median(seen.page.work) / median(seen.before.work),
            page_over_before_mean: mean(seen.page.work) / mean(seen.before.work) } : null,
    };
}

// The rounds beside three.js, engine by engine, as a table.
function besideTable(engines) {
    const first = engines.find((e) => !e.skipped);
    if (first) console.log(`\nbeside three.js, ${first.rounds} rounds each of ${first.frames} frames, taking turns, cross-origin isolated:`);
    for (const e of engines) {
        if (e.skipped) {
            console.log(`${e.engine}: not run, ${e.skipped}`);
            continue;
        }
        console.log(`${e.engine} (${e.isolated ? 'isolated' : 'not isolated'}, its clock stepping ${e.clock_step_ms.toFixed(3)} ms)`.padEnd(40) +
            'page'.padStart(12) + 'three.js'.padStart(12));
        row('work in a frame p50 (ms)', e.page.work_ms, e.three.work_ms, 3);
        row('work in a frame, mean (ms)', e.page.work_mean_ms, e.three.work_mean_ms, 3);
        row('work in a frame p99 (ms)', e.page.work_p99_ms, e.three.work_p99_ms, 3);
        row('... outside the draw calls, mean (ms)', e.page.outside_draws_mean_ms, e.three.outside_draws_mean_ms, 3);
        row('GPU to finish a frame p50 (ms)', e.page.gpu_ms, e.three.gpu_ms, 3);
        row('navigation to first frame p50 (ms)', e.page.first_frame_ms, e.three.first_frame_ms, 1);
        row('weight (kB)', pageWeight(webDir) / 1024, e.three.weight / 1024, 1);
        row('frame\'s work over three.js\'s (p50; mean)', e.ratio, e.mean_ratio, 2);
        row('... the view of how it is drawn open: p50 (ms)', e.open.work_ms, undefined, 3);
        row('... the view open: mean (ms)', e.open.work_mean_ms, undefined, 3);
        row('... the view open over three.js\'s (p50; mean)', e.open_ratio, e.open_mean_ratio, 2);
        row('page\'s own work over three.js\'s (mean)', e.outside_draws_ratio, undefined, 2);
        if (e.before) {
            row('the page before (HANDVIEW_WEB_BEFORE): p50 (ms)', e.before.work_ms, undefined, 3);
            row('... over three.js\'s (p50; mean)', e.before.ratio, e.before.mean_ratio, 2);
            row('this page over the page before (p50; mean)', e.before.page_over_before, e.before.page_over_before_mean, 2);
        }
    }
}

function besideRounded(e) {
    if (e.skipped) return e;
    return { engine: e.engine, isolated: e.isolated, clock_step_ms: +e.clock_step_ms.toFixed(4),
        rounds: e.rounds, frames: e.frames, page: rounded(e.page), three: rounded(e.three), view_open: rounded(e.open),
        ratio: +e.ratio.toFixed(3), mean_ratio: +e.mean_ratio.toFixed(3),
        view_open_ratio: +e.open_ratio.toFixed(3), view_open_mean_ratio: +e.open_mean_ratio.toFixed(3),
        outside_draws_ratio: +e.outside_draws_ratio.toFixed(3), ...(e.before ? { before: rounded(e.before) } : {}) };
}

function rounded(f) {
    return Object.fromEntries(Object.entries(f).map(([k, v]) => [k, +v.toFixed(3)]));
}

function row(name, a, b, digits) {
    console.log(name.padEnd(40) + a.toFixed(digits).padStart(12) + (b === undefined ? '' : b.toFixed(digits).padStart(12)));
}

function pageWeight(dir) {
    return readdirSync(dir).reduce((sum, f) => sum + statSync(join(dir, f)).size, 0);
}

// The same in Firefox and WebKit, each with a server of its own.
async function besidePeerIn(name) {
    if (!process.env.DISPLAY) return { engine: name, skipped: 'no X server (DISPLAY) for its headed browser' };
    let b, pageServer;
    try {
        b = await (await loadDriver(name)).launch();
        pageServer = await servePage(b, webDir, { isolated: true });
        await b.addScript(kTimingScript);
        return await besidePeer(b, pageServer);
    } finally {
        await b?.close();
        await pageServer?.close();
    }
}

if (besideOnly) {
    let chromium;
    try {
        chromium = await besidePeer(browser, server);
    } finally {
        await browser.close();
        server.close();
    }
    const all = [chromium];
    for (const name of kEngines.slice(1)) all.push(await besidePeerIn(name));
    besideTable(all);
    console.log(JSON.stringify({ beside_three: all.map(besideRounded) }));
    process.exit(0);
}

let page;
try {
    await loadPage(browser, server.url);
    const [frames, firstFrameMs] = await browser.evaluate('[Module.framesDrawn, Module.lastFrameAt]');
    if (frames !== 1) throw new Error(`${frames} frames at load, where one was expected`);
    await browser.evaluate('__work.length = 0');
    const key = (i) => pressKey(browser, 'k', i % 2 === 1);
    const keys = await toFrame(key, () => 0);
    const work = summary(await browser.evaluate('__work'));
    const randomKeys = await toFrame(key, () => random() * kFrameMs);
    // The same presses with the view of how it is drawn open, the keys to the picture.
    await browser.evaluate('document.getElementById("drawn-open").click(), document.getElementById("canvas").focus(), true');
    await settle(browser);
    await browser.evaluate('__work.length = 0');
    const openKeys = await toFrame(key, () => 0);
    const workOpen = summary(await browser.evaluate('__work'));
    // A phone: the thumb's base joint raised and lowered by its two controls.
    await loadPage(browser, server.url, { width: 390, height: 844, phone: true });
    const centres = await browser.evaluate(`[...document.querySelectorAll('#controls button')].slice(0, 2).map((b) => {
        const r = b.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    })`);
    const taps = await toFrame((i) => tap(browser, centres[i % 2]), () => random() * kFrameMs);
    const weight = pageWeight(webDir);
    // Lighthouse's own Chromium, on the same server.
    const lighthouse = {};
    for (const [name, settings] of short ? [] : [['mobile', ['--form-factor=mobile']], ['desktop', ['--preset=desktop']]]) {
        const report = await audit(server.url, settings);
        const value = (id) => report.audits[id].numericValue;
        lighthouse[name] = { score: Math.round(report.categories.performance.score * 100), fcp_ms: value('first-contentful-paint'),
            lcp_ms: value('largest-contentful-paint'), tbt_ms: value('total-blocking-time'), cls: value('cumulative-layout-shift') };
    }
    const peer = short ? null : await besidePeer(browser, server);
    page = { firstFrameMs, weight, keys, randomKeys, work, openKeys, workOpen, taps, lighthouse, peer };
} finally {
    try {
        await browser.close();
    } finally {
        server.close();
    }
}
const engines = short ? [] : [page.peer];
for (const name of short ? [] : kEngines.slice(1)) engines.push(await besidePeerIn(name));

const desktopOutput = execFileSync(desktopBench, ['--presses', String(presses)], { encoding: 'utf8' });
const desktop = JSON.parse(desktopOutput.trim().split('\n').at(-1)).handview;
console.log(''.padEnd(40) + 'page'.padStart(12) + 'desktop'.padStart(12));
row('navigation / start-up to first frame (ms)', page.firstFrameMs, desktop.startup_ms, 1);
row('key to frame p50 (ms)', page.keys.p50, desktop.key_latency_ms.p50, 2);
row('key to frame p99 (ms)', page.keys.p99, desktop.key_latency_ms.p99, 2);
row('key to frame max (ms)', page.keys.max, desktop.key_latency_ms.max, 2);
row('key at a random moment to frame p50 (ms)', page.randomKeys.p50, undefined, 2);
row('key at a random moment to frame p99 (ms)', page.randomKeys.p99, undefined, 2);
row('page\'s work in a frame p50 (ms)', page.work.p50, undefined, 2);
row('page\'s work in a frame p99 (ms)', page.work.p99, undefined, 2);
row('... with the view of how it is drawn open p50', page.workOpen.p50, undefined, 2);
row('... with the view of how it is drawn open p99', page.workOpen.p99, undefined, 2);
row('key to frame, the view open p50 (ms)', page.openKeys.p50, undefined, 2);
row('control\'s tap to frame p50 (ms)', page.taps.p50, undefined, 2);
row('control\'s tap to frame p99 (ms)', page.taps.p99, undefined, 2);
row('page weight (kB)', page.weight / 1024, undefined, 1);
besideTable(engines);
console.log('');
for (const [name, l] of Object.entries(page.lighthouse)) {
    row(`Lighthouse ${name}: performance score`, l.score, undefined, 0);
    row(`Lighthouse ${name}: FCP / LCP (ms)`, l.fcp_ms, l.lcp_ms, 0);
    row(`Lighthouse ${name}: TBT (ms) / CLS`, l.tbt_ms, l.cls, 3);
}
console.log(JSON.stringify({
    presses,
    page: { first_frame_ms: +page.firstFrameMs.toFixed(3), weight_bytes: page.weight,
        key_to_frame_ms: rounded(page.keys), random_key_to_frame_ms: rounded(page.randomKeys),
        frame_work_ms: rounded(page.work), frame_work_view_open_ms: rounded(page.workOpen),
        key_to_frame_view_open_ms: rounded(page.openKeys),
        tap_to_frame_ms: rounded(page.taps),
        lighthouse: Object.fromEntries(Object.entries(page.lighthouse).map(([k, v]) => [k, rounded(v)])) },
    beside_three: engines.map(besideRounded),
    desktop: { startup_ms: desktop.startup_ms, key_latency_ms: desktop.key_latency_ms },
}));
