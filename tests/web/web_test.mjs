// The page in headless Chromium, served from build-web/ alone and driven with
// real input through the DevTools protocol, against the desktop build given
// the same input in Xvfb (handview-desktop-steps): the same silhouettes and
// shading, the same console lines, and the page's own rules (placement,
// title, keys kept from the browser, ending, what it loads).
//   HANDVIEW_WEB_DIR        the page's folder (build-web/)
//   HANDVIEW_DESKTOP_STEPS  the desktop tool;  HANDVIEW_STEPS  tests/web/steps.txt
//   HANDVIEW_ARTIFACT_DIR   where a differing picture pair is left
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveFolder, launchBrowser, readPng, canvasRect, captureCanvas } from './browser.mjs';
import { loadPage, settle, runStep, pressKey, parseSteps, compare } from './page_input.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;
const steps = parseSteps(readFileSync(process.env.HANDVIEW_STEPS, 'utf8'));
const artifacts = process.env.HANDVIEW_ARTIFACT_DIR || tmpdir();

// What a correct page gives: silhouettes overlapping by 0.998 to 1.000 and
// shading within a few grey levels (SwiftShader and llvmpipe rasterise edges
// and interpolate a little differently). A far clip of 11.9 in place of 12
// drops the overlap to about 0.96.
const kMinOverlap = 0.99;
const kMaxMeanShading = 4;   // grey levels, over the pixels both silhouettes cover
const kMaxShadingOutliers = 0.01;  // share of those pixels more than 24 grey levels apart

let server, browser;
before(async () => {
    server = await serveFolder(webDir);
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    server?.close();
});

test('the page is its own six files and weighs at most 400 kB', () => {
    const files = readdirSync(webDir).sort();
    assert.deepEqual(files, ['handview.js', 'handview.png', 'handview.wasm', 'index.html', 'page.css', 'page.js']);
    const weight = files.reduce((sum, f) => sum + statSync(join(webDir, f)).size, 0);
    assert.ok(weight <= 400 * 1024, `${weight} bytes`);
    const html = readFileSync(join(webDir, 'index.html'), 'utf8');
    assert.match(html, /<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'">/);
    assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, 'an inline script');
    assert.doesNotMatch(html, /\son[a-z]+=/, 'an inline event handler');
});

test('the same input gives the desktop build\'s pictures and console lines', async () => {
    const desktop = mkdtempSync(join(tmpdir(), 'handview-desktop-'));
    execFileSync(process.env.HANDVIEW_DESKTOP_STEPS, [process.env.HANDVIEW_STEPS, desktop], { stdio: 'inherit' });
    const page = await loadPage(browser, server.url);
    const pictures = [await captureCanvas(browser)];
    for (const step of steps) {
        await runStep(browser, step);
        pictures.push(await captureCanvas(browser));
    }
    const worst = { overlap: 1, mean: 0, outliers: 0 };
    const faults = [];
    for (let i = 0; i < pictures.length; i++) {
        const file = join(desktop, String(i).padStart(3, '0') + '.png');
        const expected = readPng(readFileSync(file));
        const seen = pictures[i];
        const what = i === 0 ? 'the first picture' : `after step ${i}: ${steps[i - 1].line}`;
        assert.equal(seen.width, expected.width, what);
        assert.equal(seen.height, expected.height, what);
        const c = compare(seen, expected);
        worst.overlap = Math.min(worst.overlap, c.overlap);
        worst.mean = Math.max(worst.mean, c.mean);
        worst.outliers = Math.max(worst.outliers, c.outliers);
        const said = `${what}: overlap ${c.overlap.toFixed(4)}, shading ${c.mean.toFixed(2)} grey levels apart on ` +
            `average, ${(100 * c.outliers).toFixed(2)} % of pixels more than 24 apart`;
        if (process.env.HANDVIEW_WEB_VERBOSE) console.log('# ' + said);
        if (c.overlap < kMinOverlap || c.mean > kMaxMeanShading || c.outliers > kMaxShadingOutliers) {
            mkdirSync(artifacts, { recursive: true });
            const base = join(artifacts, `web-step${i}`);
            writeFileSync(base + '-desktop.png', readFileSync(file));
            writeFileSync(base + '-page.png', seen.png);
            faults.push(`${said} (pictures: ${base}-{desktop,page}.png)`);
        }
    }
    console.log(`# worst of ${pictures.length} pictures: overlap ${worst.overlap.toFixed(4)}, ` +
        `shading ${worst.mean.toFixed(2)} grey levels apart on average, ${(100 * worst.outliers).toFixed(2)} % more than 24`);
    assert.deepEqual(faults, []);
    const desktopLines = readFileSync(join(desktop, 'output.txt'), 'utf8').split('\n').filter(Boolean);
    assert.deepEqual(page.console(), desktopLines);
    assert.deepEqual(await page.violations(), []);
    assert.deepEqual([...new Set(server.requests)].sort(), ['/', '/handview.js', '/handview.png', '/handview.wasm', '/page.css', '/page.js']);
});
