// The page in the engine the run drives (engines.mjs: Chromium unless
// HANDVIEW_ENGINE says), served from build-web/ alone and driven with
// real input, against the desktop build given
// the same input in Xvfb (handview-desktop-steps): the same silhouettes and
// shading, the same console lines, and the page's own rules (placement,
// title, keys kept from the browser, ending, what it loads).
//   HANDVIEW_WEB_DIR        the page's folder (build-web/)
//   HANDVIEW_DESKTOP_STEPS  the desktop tool;  HANDVIEW_STEPS  tests/e2e/steps.txt
//   HANDVIEW_ARTIFACT_DIR   where a differing picture pair is left
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { servePage } from './driver.mjs';
import { openServedBrowser, closeServedBrowser, caseTest } from './engines.mjs';
import { loadPage, settle, runStep, pressKey, drag, touchDrag, resizePage, parseSteps, click, centreOf, captureCanvas } from './page_input.mjs';
import { compare, comparisonText, pictureFault } from './pictures.mjs';
import { readPng } from './png.mjs';
import { waitFor, waitForPage, workerFiles, pageFiles } from './helpers.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;
const steps = parseSteps(readFileSync(process.env.HANDVIEW_STEPS, 'utf8'));
const artifacts = process.env.HANDVIEW_ARTIFACT_DIR || tmpdir();

let server, browser;
before(async () => ({ server, browser } = await openServedBrowser(webDir)));
after(() => closeServedBrowser({ server, browser }));

// The page's files, as the build lists them for its worker to keep: the
// viewer, its icons, the page and its parts; and the worker.
const kPageFiles = [...workerFiles(webDir).slice(1), 'sw.js'].sort();
// What a page that opens asks for at once: the viewer, its style and every script.
const kLoaded = ['/', ...kPageFiles.filter((f) => /\.(js|wasm|css)$/.test(f) && f !== 'sw.js').map((f) => '/' + f)];

caseTest('files', `the page is the ${kPageFiles.length} files its build lists, and weighs at most 400 kB`, () => {
    const files = pageFiles(webDir);
    assert.deepEqual(files, kPageFiles);
    assert.ok(['handview.js', 'handview.wasm', 'index.html', 'page.js'].every((f) => files.includes(f)), 'the viewer or the page is missing');
    const weight = files.reduce((sum, f) => sum + statSync(join(webDir, f)).size, 0);
    assert.ok(weight <= 400 * 1024, `${weight} bytes`);
    const html = readFileSync(join(webDir, 'index.html'), 'utf8');
    assert.match(html, /<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'">/);
    assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, 'an inline script');
    assert.doesNotMatch(html, /\son[a-z]+=/, 'an inline event handler');
});

caseTest('pictures', 'the same input gives the desktop build\'s pictures and console lines', async () => {
    const desktop = mkdtempSync(join(tmpdir(), 'handview-desktop-'));
    execFileSync(process.env.HANDVIEW_DESKTOP_STEPS, [process.env.HANDVIEW_STEPS, desktop], { stdio: 'inherit' });
    const page = await loadPage(browser, server.url);
    const pictures = [await captureCanvas(browser)];
    for (const step of steps) {
        await runStep(browser, step);
        pictures.push(await captureCanvas(browser));
    }
    const worst = { overlap: 1, mean: 0, signed: 0, outliers: 0 };
    const faults = [];
    for (let i = 0; i < pictures.length; i++) {
        const bytes = readFileSync(join(desktop, String(i).padStart(3, '0') + '.png'));
        const expected = { ...readPng(bytes), png: bytes };
        const seen = pictures[i];
        const what = i === 0 ? 'the first picture' : `after step ${i}: ${steps[i - 1].line}`;
        const c = compare(seen, expected);
        worst.overlap = Math.min(worst.overlap, c.overlap);
        worst.mean = Math.max(worst.mean, c.mean);
        if (Math.abs(c.signed) > Math.abs(worst.signed)) worst.signed = c.signed;
        worst.outliers = Math.max(worst.outliers, c.outliers);
        if (process.env.HANDVIEW_WEB_VERBOSE) console.log(`# ${what}: ${comparisonText(c)}`);
        const fault = pictureFault(seen, expected, what, artifacts, `web-step${i}`);
        if (fault) faults.push(fault);
    }
    console.log(`# worst of ${pictures.length} pictures: ${comparisonText(worst)}`);
    assert.deepEqual(faults, []);
    const desktopLines = readFileSync(join(desktop, 'output.txt'), 'utf8').split('\n').filter(Boolean);
    assert.deepEqual(await page.console(), desktopLines);
    assert.deepEqual(await page.violations(), []);
    // Its own files and nothing else (the service worker fetches the rest of them in its own time)
    const asked = new Set(server.requests);
    for (const path of asked) assert.ok(path === '/' || kPageFiles.includes(path.slice(1)), `asked for ${path}`);
    for (const path of kLoaded) assert.ok(asked.has(path), `never asked for ${path}`);
});

const rectOf = (id) => `(() => { const r = document.getElementById('${id}').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height]; })()`;
const backingStore = '[document.getElementById("canvas").width, document.getElementById("canvas").height]';

caseTest('placement', 'the page is the screen: the canvas placed and sized as the desktop window, afresh on a resize', async () => {
    await loadPage(browser, server.url);
    assert.equal(await browser.evaluate('document.title'), 'handview');
    assert.deepEqual(await browser.evaluate(rectOf('canvas')), [320, 256, 636, 512]);
    assert.deepEqual(await browser.evaluate(backingStore), [636, 512]);
    const frames = await browser.evaluate('Module.framesDrawn');
    await resizePage(browser, 1001, 803);
    assert.deepEqual(await browser.evaluate(rectOf('canvas')), [250, 200, 496, 401]);
    assert.deepEqual(await browser.evaluate(backingStore), [496, 401]);
    assert.ok((await settle(browser)) > frames, 'no frame after the resize');
    // A high-density display: the same place on the page, twice the pixels.
    await loadPage(browser, server.url, { scale: 2 });
    assert.deepEqual(await browser.evaluate(rectOf('canvas')), [320, 256, 636, 512]);
    assert.deepEqual(await browser.evaluate(backingStore), [1272, 1024]);
    const sharp = await captureCanvas(browser);
    assert.deepEqual([sharp.width, sharp.height], [1272, 1024], 'the browser showed the canvas scaled up');
});

// The page's style places the canvas before the WebAssembly runs; the viewer
// then places it by its own rule. At a size not divisible by 4 the style's
// box is fractional (250.25, 200.75, 496.5 x 401.5 at 1001 x 803) where the
// rule truncates (250, 200, 496 x 401): within a CSS pixel, nothing moves.
caseTest('placed-before-the-viewer', 'the canvas does not move when the viewer places it', async () => {
    const box = async () => browser.evaluate(rectOf('canvas'));
    // The page from a server that has no WebAssembly to give.
    const withoutViewer = await servePage(browser, webDir, { refuse: ['/handview.wasm'] });
    let styled;
    try {
        await browser.setPage({ width: 1001, height: 803 });
        await browser.open(withoutViewer.url);
        await waitForPage(browser, 'document.readyState === "complete"', 'the page did not load');
        await waitFor(() => withoutViewer.requests.includes('/handview.wasm'), 'the page never asked for the viewer');
        assert.equal(await browser.evaluate('!!(window.Module && Module.framesDrawn)'), false, 'the viewer ran');
        styled = await box();
    } finally {
        await withoutViewer.close();
    }
    await loadPage(browser, server.url, { width: 1001, height: 803 });
    const placed = await box();
    assert.deepEqual(placed, [250, 200, 496, 401]);
    styled.forEach((v, i) => assert.ok(Math.abs(v - placed[i]) <= 1, `the style puts the canvas at ${styled}, the viewer at ${placed}`));
});

caseTest('keys-kept', 'the keys the viewer takes are kept from the browser, and the canvas opens no context menu', async () => {
    const page = await loadPage(browser, server.url);
    const taken = [['f', true], ['d', true], ['j', true], ['m', true], ['k', true], ['i', true], ['l', true], ['o', true],
        ['Return', false], ['comma', false], ['greater', false]];
    for (const [name, ctrl] of taken) await pressKey(browser, name, ctrl);
    await pressKey(browser, 'r', true);  // Ctrl+R still reloads
    const keys = (await page.keys()).filter((k) => k.key !== 'Control' && k.key !== 'Shift');
    assert.equal(keys.length, taken.length + 1);
    keys.slice(0, taken.length).forEach((k, i) => assert.ok(k.prevented, `${taken[i][1] ? 'Ctrl+' : ''}${taken[i][0]}`));
    assert.equal(keys[taken.length].prevented, false, 'Ctrl+R was kept from the browser');
    const menuPage = await loadPage(browser, server.url);
    await drag(browser, 'right', [[300, 300], [300, 301]]);
    assert.deepEqual(await menuPage.menus(), [true]);
});

caseTest('touch-orbit', 'one finger on a touch screen orbits as the left button does', async () => {
    const path = [[300, 300], [310, 295], [330, 280], [345, 270]];
    await loadPage(browser, server.url, { touch: true });
    const rest = await captureCanvas(browser);
    await touchDrag(browser, path);
    await settle(browser);
    const touched = await captureCanvas(browser);
    await loadPage(browser, server.url);
    await drag(browser, 'left', path);
    await settle(browser);
    const dragged = await captureCanvas(browser);
    assert.notDeepEqual(touched.png, rest.png, 'the touch drag changed nothing');
    assert.ok(touched.png.equals(dragged.png), 'the touch drag and the left drag gave different pictures');
});

caseTest('escape', 'Escape ends the viewer: the canvas answers no more, the page says so, and a reload starts it again', async () => {
    await loadPage(browser, server.url);
    await pressKey(browser, 'Escape');
    await settle(browser);
    assert.equal(await browser.evaluate('document.getElementById("ended").hidden'), false);
    assert.equal(await browser.evaluate('document.getElementById("ended-text").textContent'), 'handview has ended.');
    // Said, and the focus on the way back.
    assert.equal(await browser.evaluate('document.activeElement.id'), 'start-again');
    await waitForPage(browser, 'document.getElementById("said").textContent === "handview has ended."', 'the end was not said');
    const frames = await browser.evaluate('Module.framesDrawn');
    // The picture without the line over its corner (whose link shows the focus or not).
    const picture = async () => {
        await browser.evaluate('document.getElementById("ended").style.visibility = "hidden"');
        const seen = await captureCanvas(browser);
        await browser.evaluate('document.getElementById("ended").style.visibility = ""');
        return seen;
    };
    const ended = await picture();
    await browser.evaluate('document.getElementById("canvas").focus()');
    await pressKey(browser, 'k');
    await drag(browser, 'left', [[300, 300], [340, 320]]);
    assert.equal(await settle(browser), frames, 'the ended viewer drew');
    assert.ok((await picture()).png.equals(ended.png), 'the picture changed after the end');
    // The page's own link starts it again.
    await click(browser, await centreOf(browser, '#ended a'));
    await waitForPage(browser, '!!(window.Module && Module.framesDrawn && document.getElementById("ended").hidden)',
        'the page did not start again', 10000);
});
