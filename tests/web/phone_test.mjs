// The page for everyone who opens it, in the engine the run drives
// (engines.mjs) with real input: its controls on a phone against the desktop
// build given the same keys on a screen of the phone's size
// (handview-desktop-steps), holding a control, two fingers, drags at any
// display density, every control within reach at the page sizes phones'
// browsers leave (fresh and turned in place), installing it and using it
// offline, and a soak of random input.
//   HANDVIEW_WEB_DIR, HANDVIEW_DESKTOP_STEPS, HANDVIEW_ARTIFACT_DIR as for page_test.mjs;
//   HANDVIEW_VERSION  the version the page's cache is named after
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveFolder } from '../../scripts/serve-web.mjs';
import { openServedBrowser, closeServedBrowser, caseTest } from './engines.mjs';
import { loadPage, settle, pressKey, drag, touches, tap, resizePage, wheel, shownAngles as readAngles, captureCanvas, canvasRect } from './page_input.mjs';
import { compare, comparisonText, pictureFault } from './pictures.mjs';
import { sleep, waitFor, waitForPage, seededRandom, workerFiles, pageFiles, kPhone, kPageSizes } from './helpers.mjs';
import { readPng } from './png.mjs';
import { kPseudo } from '../../src/web/page/catalogue.js';

const webDir = process.env.HANDVIEW_WEB_DIR;
const artifacts = process.env.HANDVIEW_ARTIFACT_DIR || tmpdir();

let server, browser;
before(async () => ({ server, browser } = await openServedBrowser(webDir)));
after(() => closeServedBrowser({ server, browser }));

// The joints' controls as the page shows them: each button's key,
// accessible name and centre, and the angle shown beside it.
const readControls = (b) => b.evaluate(`[...document.querySelectorAll('#controls .joint button')].map((button) => {
    const r = button.getBoundingClientRect();
    return { key: Number(button.dataset.key), label: button.getAttribute('aria-label'),
        joint: button.closest('.joint').querySelector('.name').textContent,
        centre: [r.left + r.width / 2, r.top + r.height / 2] };
})`);

// A key code as the desktop steps name it: Ctrl with a letter for a control code.
function stepFor(code) {
    if (code < 32) return 'key ctrl+' + String.fromCharCode(code + 96);
    return 'key ' + ({ 44: 'comma', 46: 'period' }[code] || String.fromCharCode(code));
}

function expectSamePicture(seen, expected, what, name) {
    const fault = pictureFault(seen, expected, what, artifacts, name);
    if (process.env.HANDVIEW_WEB_VERBOSE) console.log(`# ${what}: ${comparisonText(compare(seen, expected))}`);
    if (fault) assert.fail(fault);
}

caseTest('controls-tapped', 'each of the 16 controls, tapped on a phone, gives the desktop\'s picture for its key, and its angle follows', async () => {
    await loadPage(browser, server.url, kPhone);
    const controls = await readControls(browser);
    const names = ['the thumb\'s base joint', 'the thumb\'s middle joint', 'the base joint of the finger next to the thumb',
        'the middle joint of the finger next to the thumb', 'the middle finger\'s base joint', 'the middle finger\'s middle joint',
        'the outer finger\'s base joint', 'the outer finger\'s middle joint'];
    // Lower, then raise, joint by joint: Ctrl+F and f, Ctrl+D and d, ..., Ctrl+M (Return) and m, Ctrl+I (Tab) and ','.
    const keys = [6, 102, 4, 100, 10, 106, 13, 109, 11, 107, 9, 44, 12, 108, 15, 46];
    assert.deepEqual(controls.map((c) => c.key), keys);
    controls.forEach((c, i) => {
        assert.equal(c.joint, names[i >> 1]);
        // The name begins with what the button shows, its key.
        const shown = c.key < 32 ? `Ctrl+${String.fromCharCode(c.key + 64)}` : String.fromCharCode(c.key);
        assert.equal(c.label, `${shown}: ${i % 2 ? 'raise' : 'lower'} ${names[i >> 1]}`);
    });
    assert.deepEqual(await readAngles(browser), names.map(() => '0°'));
    // Every raise, then every lower: each tap a new pose, and back to rest.
    const order = [...controls.keys()].filter((i) => i % 2).concat([...controls.keys()].filter((i) => i % 2 === 0));
    const desktop = mkdtempSync(join(tmpdir(), 'handview-phone-desktop-'));
    writeFileSync(join(desktop, 'steps.txt'), order.map((i) => stepFor(controls[i].key)).join('\n') + '\n');
    execFileSync(process.env.HANDVIEW_DESKTOP_STEPS, [join(desktop, 'steps.txt'), desktop, '390x844'], { stdio: 'inherit' });
    expectSamePicture(await captureCanvas(browser), readPng(readFileSync(join(desktop, '000.png'))), 'at rest', 'phone-rest');
    const angles = names.map(() => 0);
    for (const [n, i] of order.entries()) {
        await tap(browser, controls[i].centre);
        await settle(browser);
        angles[i >> 1] += i % 2 ? 5 : -5;
        const what = `after a tap on "${controls[i].label}"`;
        assert.deepEqual(await readAngles(browser), angles.map((a) => `${a}°`), what);
        const file = join(desktop, String(n + 1).padStart(3, '0') + '.png');
        expectSamePicture(await captureCanvas(browser), readPng(readFileSync(file)), what, `phone-tap${n + 1}`);
    }
});

caseTest('control-held', 'a held control repeats until the finger lifts or leaves it, a tap keeps the focus, and keys work after it', async () => {
    await loadPage(browser, server.url, kPhone);
    const controls = await readControls(browser);
    const raiseThumb = controls.find((c) => c.key === 102).centre;
    const thumbAngle = async () => parseInt((await readAngles(browser))[0], 10);
    const lift = () => browser.touch('end', []);
    try {
        // Held: a press at once, then repeats; lifted: no more.
        await browser.touch('start', [{ x: raiseThumb[0], y: raiseThumb[1], id: 0 }]);
        await waitFor(async () => (await thumbAngle()) >= 20, 'a held control did not repeat');
        await lift();
        const lifted = await thumbAngle();
        // A repeat comes every 50 ms: six of them would show in this window.
        await sleep(300);
        assert.equal(await thumbAngle(), lifted, 'it went on after the finger lifted');
        // Held, then the finger slides off it: no more either.
        await browser.touch('start', [{ x: raiseThumb[0], y: raiseThumb[1], id: 0 }]);
        await waitFor(async () => (await thumbAngle()) >= lifted + 10, 'the second hold did not repeat');
        await browser.touch('move', [{ x: raiseThumb[0] + 120, y: raiseThumb[1] + 300, id: 0 }]);
        const left = await thumbAngle();
        await sleep(300);  // the same window, for a repeat that should not come
        assert.equal(await thumbAngle(), left, 'it went on after the finger left the control');
    } finally {
        await lift();
    }
    // The keyboard's focus is where it was before a tap, and keys still reach the viewer.
    await browser.evaluate('document.getElementById("canvas").focus()');
    await tap(browser, controls.find((c) => c.key === 11).centre);  // Ctrl+K: the middle finger's base joint down
    assert.equal(await browser.evaluate('document.activeElement.id'), 'canvas', 'a tap took the focus');
    await pressKey(browser, 'k');
    await pressKey(browser, 'k');
    await settle(browser);
    assert.equal((await readAngles(browser))[4], '5°');
});

// A picture of twice the pixels at half its size, each pixel the mean of four.
function halved(p) {
    const mean = (x, y, shift) => [[0, 0], [1, 0], [0, 1], [1, 1]]
        .reduce((sum, [dx, dy]) => sum + ((p.pixel(2 * x + dx, 2 * y + dy) >> shift) & 0xff), 0) / 4;
    const pixel = (x, y) => (Math.round(mean(x, y, 16)) << 16) | (Math.round(mean(x, y, 8)) << 8) |
        Math.round(mean(x, y, 0));
    return { width: p.width >> 1, height: p.height >> 1, pixel,
        grey: (x, y) => (mean(x, y, 16) + mean(x, y, 8) + mean(x, y, 0)) / 3 };
}

// Pictures of the same page after two ways of giving it input.
async function twoWays(first, second, options = kPhone) {
    await loadPage(browser, server.url, options);
    const rest = await captureCanvas(browser);
    await first();
    await settle(browser);
    const a = await captureCanvas(browser);
    await loadPage(browser, server.url, options);
    await second();
    await settle(browser);
    return { rest, a, b: await captureCanvas(browser) };
}

caseTest('help-line', 'the help line, the key help and the picture\'s description say what the person has: on a phone no key, no right button and no Escape, on a desktop all of them', async () => {
    const help = () => browser.evaluate('[document.getElementById("help").textContent, document.getElementById("help-again").textContent]');
    // What the key help and the picture's description show: the words of the
    // key help's title and its shown text, and the description.
    const keyHelp = () => browser.evaluate(`(() => { const d = document.getElementById('key-help'); d.showModal();
        const shown = [...d.querySelectorAll('h2, p, th, td')].filter((e) => e.getClientRects().length).map((e) => e.textContent).join(' ');
        d.close(); return [document.getElementById('keys').textContent, shown, document.getElementById('canvas-keys').textContent]; })()`);
    // A key a phone has not: a Ctrl key, Escape, Tab, Return, a Page key, Home or an arrow.
    const kKeys = /\bCtrl\b|Escape|\bTab\b|Return|Page (Up|Down)|\bHome\b|\b(Left|Right|Up|Down) arrow\b/;
    await loadPage(browser, server.url, kPhone);
    assert.deepEqual(await help(), Array(2).fill('Drag, or the arrow buttons, to turn; two fingers or the zoom buttons to come nearer.'));
    const [button, shown, described] = await keyHelp();
    assert.equal(button, 'Help');
    assert.doesNotMatch(shown, kKeys, 'the key help on a phone names a key');
    assert.doesNotMatch(described, kKeys, 'the picture\'s description on a phone names a key');
    assert.match(shown, /With a finger: drag the picture to turn the hand/);
    await loadPage(browser, server.url);
    assert.deepEqual(await help(), Array(2).fill('Drag, or the arrow buttons, to turn; two fingers, the right button or the zoom buttons to come nearer; Escape to end.'));
    const [deskButton, deskShown, deskDescribed] = await keyHelp();
    assert.equal(deskButton, 'Keys');
    assert.match(deskShown, /Ctrl\+F lower the thumb's base joint.*Escape end the viewer/);
    assert.match(deskDescribed, /Page Up and Down, Home and Escape/);
});

caseTest('two-fingers', 'two fingers zoom as the right button does: spread nearer, closed farther, and a second finger ends an orbit', async () => {
    // A phone's density, where a spread counted in device pixels would zoom three times as far.
    const dense = { ...kPhone, scale: 3 };
    await loadPage(browser, server.url, dense);
    const r = await canvasRect(browser);
    const at = (x, y) => [r.x + x, r.y + y];
    // Fingers 40 px apart spread to 100 (60 px nearer) and back to 70.
    const spread = [[at(60, 200)], [at(60, 200), at(100, 200)], [at(50, 200), at(110, 200)],
        [at(40, 200), at(120, 200)], [at(40, 200), at(140, 200)], [at(55, 200), at(125, 200)]];
    let seen = await twoWays(() => touches(browser, spread),
        () => drag(browser, 'right', [[80, 200], [80, 240], [80, 260], [80, 230]]), dense);
    assert.notDeepEqual(seen.a.png, seen.rest.png, 'two fingers changed nothing');
    assert.ok(seen.a.png.equals(seen.b.png), 'spreading by 60 px and closing by 30 did not give a right drag 60 down and 30 up ' +
        `(overlap ${compare(seen.a, seen.b).overlap.toFixed(4)})`);
    // One finger orbits 30 px, a second lands: the orbit ends there, the zoom begins.
    const orbitThenZoom = [[at(60, 200)], [at(75, 190)], [at(90, 180)], [at(90, 180), at(90, 230)],
        [at(90, 160), at(90, 250)]];
    seen = await twoWays(() => touches(browser, orbitThenZoom), async () => {
        await drag(browser, 'left', [[60, 200], [75, 190], [90, 180]]);
        await drag(browser, 'right', [[90, 205], [90, 245]]);
    }, dense);
    assert.ok(seen.a.png.equals(seen.b.png), 'a second finger did not end the orbit and start a zoom');
});

caseTest('density-drag', 'a drag turns the hand as far in CSS pixels at device scale 2 as at 1', async () => {
    const path = [[300, 300], [330, 290], [360, 275], [380, 262]];
    await loadPage(browser, server.url, { scale: 2 });
    await drag(browser, 'left', path);
    await settle(browser);
    const png = await browser.screenshot(await canvasRect(browser));
    const dense = halved(readPng(png));
    await loadPage(browser, server.url, { scale: 1 });
    const rest = await captureCanvas(browser);
    await drag(browser, 'left', path);
    await settle(browser);
    const plain = await captureCanvas(browser);
    assert.ok(compare(plain, rest).overlap < 0.9, 'the drag hardly turned the hand');
    // Drawn at twice the pixels and scaled down, its edges differ a little (an
    // overlap of about 0.99); a drag counted in device pixels turns it twice as far.
    const c = compare(dense, plain);
    assert.ok(c.overlap >= 0.97, `the drag at scale 2 against scale 1: overlap ${c.overlap.toFixed(4)}`);
});

// Every control, name, angle and the help line the page shows: inside the
// page the phone gives (W x H, at a scale of 1: a layout wider than the page
// makes a phone's browser widen its viewport and zoom out, every control
// then drawn smaller than it is), off the canvas, not cut off by its panel,
// the element under a button's centre the button itself; buttons at least
// 44 x 44, text at least 12 px; both buttons of every joint, the link, the view
// of how it is drawn's button, the camera's buttons and the key help's shown.
// With `scrolls`, a page that may scroll up and down (never sideways) to
// hold them: each is scrolled to first. Where the page scrolls, the help
// line must be shown (a layout that fits its margins may leave it out).
const layoutFaults = (W, H, scrolls = false) => `(() => {
    const faults = [];
    const W = ${W}, H = ${H}, scrolls = ${scrolls};
    if (innerWidth !== W || innerHeight !== H) faults.push('a viewport of ' + innerWidth + ' x ' + innerHeight);
    if (visualViewport.scale !== 1) faults.push('shown at a scale of ' + visualViewport.scale.toFixed(3));
    if (document.documentElement.scrollWidth > W) faults.push('the page scrolls sideways: ' + document.documentElement.scrollWidth + ' px wide');
    if (document.documentElement.classList.contains('scrolls') && !document.getElementById('help').getClientRects().length) faults.push('no help line');
    const items = [...document.querySelectorAll('#controls button, #controls .spin, #controls .name, #controls .short, #help')]
        .filter((e) => e.getClientRects().length);
    for (const e of items) {
        if (scrolls) e.scrollIntoView({ block: 'nearest' });
        const c = document.getElementById('canvas').getBoundingClientRect();
        const r = e.getBoundingClientRect(), panel = e.closest('.panel').getBoundingClientRect();
        const what = (e.getAttribute('aria-label') || e.textContent) + ' ' + [r.left, r.top, r.width, r.height].map(Math.round);
        if (r.left < 0 || r.top < 0 || r.right > W || r.bottom > H) faults.push('off the page: ' + what);
        if (r.left < c.right && r.right > c.left && r.top < c.bottom && r.bottom > c.top) faults.push('on the canvas: ' + what);
        if (r.left < panel.left - 0.5 || r.top < panel.top - 0.5 || r.right > panel.right + 0.5 || r.bottom > panel.bottom + 0.5)
            faults.push('cut off: ' + what);
        if (e.tagName === 'BUTTON') {
            if (r.width < 44 || r.height < 44) faults.push('smaller than 44 x 44: ' + what);
            // Its text inside its border (the key's span, or its own text where it has no span).
            const inner = [r.left + e.clientLeft, r.top + e.clientTop, r.left + e.clientLeft + e.clientWidth, r.top + e.clientTop + e.clientHeight];
            const outside = e.children.length ? [...e.children].some((s) => { const t = s.getBoundingClientRect();
                return t.left < inner[0] - 0.5 || t.top < inner[1] - 0.5 || t.right > inner[2] + 0.5 || t.bottom > inner[3] + 0.5; })
                : e.scrollWidth > e.clientWidth;
            if (outside) faults.push('its text over its edges: ' + what);
            const under = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            if (!under || !e.contains(under)) faults.push('under something else: ' + what);
        }
        if (parseFloat(getComputedStyle(e).fontSize) < 12) faults.push('text under 12 px: ' + what);
    }
    // Two buttons a joint, and a button a camera step and the key help's.
    const joints = Module.joints().length, steps = Module.cameraSteps().length;
    if (items.filter((e) => e.tagName === 'BUTTON' && e.closest('.joint')).length !== 2 * joints) faults.push('not ' + 2 * joints + ' joint buttons');
    if (items.filter((e) => e.tagName === 'BUTTON' && e.closest('.camera')).length !== steps + 1) faults.push('not ' + steps + ' camera buttons and Keys');
    if (!items.some((e) => e.id === 'link')) faults.push('no link control');
    if (!items.some((e) => e.id === 'drawn-open')) faults.push('no control to open the view of how it is drawn');
    return faults;
})()`;

caseTest('reach', 'at every size from 320 x 540 up, either way round, every control is within reach, loaded so or turned in place', async () => {
    const faults = [];
    for (const [width, height] of kPageSizes) {
        await loadPage(browser, server.url, { width, height, phone: width < 1280 });
        for (const f of await browser.evaluate(layoutFaults(width, height))) faults.push(`at ${width} x ${height}: ${f}`);
    }
    // Turned or resized in place: the layout is made afresh from the new size.
    const turns = [[664, 390, 360, 560], [390, 664, 844, 340], [320, 540, 540, 320], [1024, 600, 600, 1024],
        [390, 844, 844, 390], [768, 1024, 1280, 1024]];
    for (const [w0, h0, w1, h1] of turns) {
        await loadPage(browser, server.url, { width: w0, height: h0, phone: true });
        await resizePage(browser, w1, h1, { phone: w1 < 1280 });
        await settle(browser);
        for (const f of await browser.evaluate(layoutFaults(w1, h1))) faults.push(`turned from ${w0} x ${h0} to ${w1} x ${h1}: ${f}`);
    }
    assert.deepEqual(faults, []);
});

// WCAG's text spacing, as a person's own style sheet gives it (a constructed
// one: the page's policy refuses a <style> of the page's own).
const kTextSpacing = `(() => { const s = new CSSStyleSheet();
    s.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }');
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, s]; return true; })()`;

caseTest('reflow', 'zoomed to 200 % on a small window, at 320 x 256 and with WCAG\'s text spacing, the page scrolls up and down and loses nothing', async () => {
    const faults = [];
    // 200 % of a 1024 x 768 window and 400 % of a 1280 x 1024 one are these
    // pages; the spacing at a phone's and a desktop's.
    const pages = [[512, 384, false, false], [320, 256, false, false], [390, 664, true, true],
        [320, 540, true, true], [1280, 1024, true, false]];
    for (const [width, height, spaced, phone] of pages) {
        await loadPage(browser, server.url, { width, height, phone });
        if (spaced) {
            await browser.evaluate(kTextSpacing);
            await settle(browser);
        }
        const what = `at ${width} x ${height}${spaced ? ' with the text spaced' : ''}`;
        for (const f of await browser.evaluate(layoutFaults(width, height, true))) faults.push(`${what}: ${f}`);
    }
    assert.deepEqual(faults, []);
});

caseTest('zoomed-in-sight', 'zoomed to 200 % and 400 % (512 x 373, 320 x 235: a 1024 x 768 and a 1280 x 1024 window under a browser\'s bars), the picture and all the camera\'s controls are in the first screenful, Tab goes down the page as the controls stand, and the page scrolls as any page: the wheel over the picture, End on it; Space on it leaves the picture in sight', async () => {
    const faults = [];
    for (const [width, height] of [[512, 373], [320, 235]]) {
        const what = `at ${width} x ${height}`;
        await loadPage(browser, server.url, { width, height });
        const at = await browser.evaluate(`(() => {
            const y = (r) => [r.top + scrollY, r.bottom + scrollY];
            return { scrolls: document.documentElement.classList.contains('scrolls'), canvas: y(document.getElementById('canvas').getBoundingClientRect()),
                camera: [...document.querySelectorAll('#controls .camera button')].map((b) => y(b.getBoundingClientRect())) }; })()`);
        if (!at.scrolls) faults.push(`${what}: the page does not scroll`);
        const end = Math.max(at.canvas[1], ...at.camera.map((c) => c[1]));
        if (end > height) faults.push(`${what}: the picture and the camera's controls end at ${end} px, past the first screenful`);
        // Tab from the picture through every stop: each at or below the one
        // before, and right of it on the same row.
        const stops = [];
        for (let i = 0; i < 40; i++) {
            const stop = await browser.evaluate(`(() => { const e = document.activeElement, r = e.getBoundingClientRect();
                return { name: e.id || e.dataset.step || e.getAttribute('aria-label'), x: r.left + scrollX, y: r.top + scrollY }; })()`);
            // Back on the picture, or still on the last stop (the focus has left the page).
            if (i > 0 && (stop.name === stops[0].name || stop.name === stops[i - 1].name)) break;
            stops.push(stop);
            await pressKey(browser, 'Tab');
            if (!(await browser.evaluate('document.activeElement !== document.body'))) break;
        }
        const above = (s, t) => s.y < t.y - 1 || (Math.abs(s.y - t.y) <= 1 && s.x <= t.x);
        const outOfOrder = stops.slice(1).filter((s, i) => above(s, stops[i]));
        if (outOfOrder.length) faults.push(`${what}: Tab goes up the page or back along a row to ${outOfOrder.map((s) => s.name).join(', ')} (${stops.map((s) => `${s.name}@${Math.round(s.x)},${Math.round(s.y)}`).join(' ')})`);
        // The wheel over the picture scrolls the page, and the hand does not
        // zoom (in WebKit too, which scrolls no page whose root holds its overscroll back).
        await browser.evaluate('scrollTo(0, 0)');
        const distance = (await browser.evaluate('Module.viewerState()')).camera[0];
        await wheel(browser, 'down', [20, 20]);
        await waitFor(() => browser.evaluate('scrollY > 0'), `${what}: the wheel over the picture did not scroll the page`).catch((e) => faults.push(e.message));
        await settle(browser);
        if ((await browser.evaluate('Module.viewerState()')).camera[0] !== distance) faults.push(`${what}: the wheel zoomed the hand as it scrolled`);
        // Space on the focused picture is the viewer's key, and the picture stays
        // wholly in sight; End goes to the page's end.
        await browser.evaluate(`(() => {
            scrollTo(0, 0);
            document.getElementById('canvas').focus();
            window.__keys.length = 0;
        })()`);
        await pressKey(browser, 'space');
        await settle(browser);
        const keys = await browser.evaluate('__keys');
        if (keys.length !== 1 || keys[0].key !== ' ' || !keys[0].prevented) {
            faults.push(`${what}: Space was not the viewer's key alone: ${JSON.stringify(keys)}`);
        }
        const inSight = await browser.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return r.top >= 0 && r.bottom <= innerHeight; })()');
        if (!inSight) faults.push(`${what}: Space took the picture out of sight`);
        await pressKey(browser, 'End');
        await waitFor(() => browser.evaluate('Math.abs(scrollY + innerHeight - document.documentElement.scrollHeight) < 2'), `${what}: End did not go to the page's end`)
            .catch((e) => faults.push(e.message));
    }
    assert.deepEqual(faults, []);
});

caseTest('offline', 'the page installs, and with its server gone a reload still draws the hand from its own cache', async () => {
    // The page as it ships, with no driver's route: what its worker keeps is the page's own.
    const offline = await serveFolder(webDir);
    try {
        // The cache is named after the version and a digest of every other file of the page.
        const sha256 = (data) => createHash('sha256').update(data).digest('hex');
        const files = pageFiles(webDir).filter((f) => f !== 'sw.js');
        const listed = workerFiles(webDir);
        assert.deepEqual(listed.slice(1).sort(), files, 'the worker keeps not all of the page\'s files');
        assert.equal(listed[0], './');
        const digest = sha256(listed.slice(1).map((f) => `${sha256(readFileSync(join(webDir, f)))}  ${f}\n`).join(''));
        const cacheName = `handview-${process.env.HANDVIEW_VERSION}-${digest.slice(0, 12)}`;
        // An earlier release's cache and an earlier build's of this one, made
        // on the page's origin before it is first opened.
        await browser.open(offline.url + 'handview.png');
        await waitForPage(browser, 'location.pathname === "/handview.png" && !!self.caches', 'the icon did not load');
        await browser.evaluate(`Promise.all(['handview-0.9', 'handview-${process.env.HANDVIEW_VERSION}-000000000000'].map((n) => caches.open(n))).then(() => true)`);
        await loadPage(browser, offline.url, kPhone);
        // Whether the browser would install it, where its driver can ask.
        if (browser.can('installability')) assert.deepEqual(await browser.installabilityErrors(), []);
        await browser.evaluate('navigator.serviceWorker.ready.then(() => true)');
        await waitForPage(browser, '!!navigator.serviceWorker.controller', 'no service worker took the page');
        assert.deepEqual(await browser.evaluate('caches.keys()'), [cacheName]);
        const online = await captureCanvas(browser);
        await offline.close();
        await loadPage(browser, offline.url, kPhone);
        expectSamePicture(await captureCanvas(browser), online, 'reloaded with no server', 'offline');
        assert.equal((await readControls(browser)).length, 16);
    } finally {
        await offline.close();
    }
});

caseTest('soak', 'a soak of 20,000 random events leaves the page answering, with no exception and its memory flat', async () => {
    const kEvents = 20000;
    // Exceptions, errors and warnings once the page is up (its start-up is
    // the browser test's business).
    const exceptions = [];
    let watching = false;
    await browser.watchConsole((line) => { if (watching && /^(exception|error|warning): /.test(line)) exceptions.push(line); });
    await loadPage(browser, server.url, kPhone);
    watching = true;
    const memory = () => browser.evaluate('[HEAP8.buffer.byteLength, Module._webHeapInUse()]');
    const atStart = await memory();
    const rnd = seededRandom(17);  // the same soak every run
    // The key help's choice of language loads the page again, as it is meant to: the random taps leave it out.
    await browser.evaluate('document.getElementById("languages").hidden = true');
    const pick = (list) => list[Math.floor(rnd() * list.length)];
    const sizes = [[390, 844], [844, 390], [768, 1024], [1280, 1024], [500, 700]];
    const keys = ['f', 'F', 'd', 'j', 'm', 'k', 'comma', 'less', 'l', 'period', 'greater', 'a', 'z', 'space', '5', 'BackSpace', 'Tab', 'Return'];
    const ctrls = ['f', 'd', 'j', 'm', 'k', 'i', 'l', 'o', 'a', 'q'];
    // Input goes out without waiting for each event's answer (it comes after
    // the frame that follows it): `fast` queues the events, and every hundred
    // or so the queue is waited for.
    const queued = [];
    const fast = browser.queued(queued);
    // Unanswered for a minute, input is stalled, and waits for good: the
    // soak fails then, saying where it was and what the page was doing.
    const kAnswerMs = 60000;
    const flush = async (limit = 0) => {
        if (queued.length <= limit) return;
        let timer;
        const late = new Promise((resolve) => { timer = setTimeout(resolve, kAnswerMs, 'late'); });
        const pending = queued.splice(0);
        const answer = await Promise.race([Promise.all(pending).then(() => 'answered'), late]);
        clearTimeout(timer);
        if (answer === 'late') {
            const page = await Promise.race([browser.evaluate(`({ view: !document.getElementById('drawn').hidden,
                layout: document.documentElement.className, focus: document.activeElement.id || document.activeElement.nodeName,
                frames: Module.framesDrawn, keyHelp: document.getElementById('key-help').open, selected: getSelection().toString().length,
                under: [...document.querySelectorAll(':hover')].map((e) => e.id || e.tagName).join(' > ') })`),
            sleep(5000).then(() => 'no answer in 5 s')]);
            // The first input that went unanswered, and the two before it, where the driver says (Chromium's does).
            const first = pending.findIndex((p) => p.what && !p.done);
            const around = first < 0 ? [] : pending.slice(Math.max(0, first - 2), first + 1).map((p) => `${p.what}${p.done ? '' : ' (unanswered)'}`);
            assert.fail(`after ${sent} events the input went unanswered for ${kAnswerMs / 1000} s; the page: ${JSON.stringify(page)}` +
                (around.length ? `; the input: ${around.join('; ')}` : ''));
        }
    };
    let controls = await readControls(browser), page = [kPhone.width, kPhone.height];
    const anywhere = () => [Math.floor(rnd() * page[0]), Math.floor(rnd() * page[1])];
    let sent = 0;
    const holds = 10;
    while (sent < kEvents) {
        const kind = rnd();
        if (kind < 0.25) {
            if (rnd() < 0.5) await pressKey(fast, pick(keys));
            else await pressKey(fast, pick(ctrls), true);
            sent += 1;
        } else if (kind < 0.45) {
            await tap(fast, rnd() < 0.7 ? pick(controls).centre : anywhere());
            sent += 2;
        } else if (kind < 0.65) {
            const points = [anywhere()];
            for (let i = Math.floor(rnd() * 6); i >= 0; i--) points.push(anywhere());
            await touches(fast, points.map((p) => [p]));
            sent += points.length + 1;
        } else if (kind < 0.75) {
            const a = anywhere(), b = anywhere(), steps = [[a], [a, b]];
            for (let i = Math.floor(rnd() * 5); i >= 0; i--) steps.push([anywhere(), anywhere()]);
            if (rnd() < 0.5) steps.push([anywhere()]);
            await touches(fast, steps);
            sent += steps.length + 1;
        } else if (kind < 0.9) {
            // A drag with any button, its points anywhere on the screen, over
            // the picture or not (a drag's helper takes them from the picture's
            // corner, which a scroll still in the queue may move off the screen).
            const points = [anywhere()];
            for (let i = Math.floor(rnd() * 6); i >= 0; i--) points.push(anywhere());
            const button = pick(['left', 'right', 'middle']);
            await fast.mouse('move', points[0]);
            await fast.mouse('down', points[0], button);
            for (const p of points.slice(1)) await fast.mouse('move', p, button);
            await fast.mouse('up', points[points.length - 1], button);
            sent += points.length + 2;
        } else if (kind < 0.98) {
            // The wheel over the picture, where the screen shows it now.
            const c = await canvasRect(browser);
            const inside = (at, size, limit) => Math.min(limit - 1, Math.max(0, Math.floor(at + rnd() * size)));
            await fast.wheel([inside(c.x, c.width, page[0]), inside(c.y, c.height, page[1])], rnd() < 0.5 ? -120 : 120);
            sent += 1;
        } else {
            const [width, height] = (page = pick(sizes));
            await flush();
            await browser.resize(width, height, { phone: true });
            await settle(browser);
            controls = await readControls(browser);
            sent += 1;
        }
        await flush(100);
    }
    await flush();
    // A few holds of a control, each long enough to repeat.
    for (let i = 0; i < holds; i++) {
        const [x, y] = pick(controls).centre;
        await browser.touch('start', [{ x, y, id: 0 }]);
        await sleep(600);
        await browser.touch('end', []);
    }
    await settle(browser);
    await browser.flushConsole();
    assert.deepEqual(exceptions, []);
    assert.deepEqual(await memory(), atStart, 'the WebAssembly memory (its size, then the heap in use) grew');
    // Still answering: a key on the canvas turns its joint, and a frame follows (a random
    // tap may have opened the key help, and a random Tab taken the focus from the canvas).
    await browser.resize(390, 844, { phone: true });
    await browser.evaluate('document.getElementById("key-help").close(), document.getElementById("canvas").focus()');
    await settle(browser);
    const angle = (await readAngles(browser))[4];
    const frames = await browser.evaluate('Module.framesDrawn');
    await pressKey(browser, 'k');
    assert.ok((await settle(browser)) > frames, 'no frame after the soak');
    assert.equal(parseInt((await readAngles(browser))[4], 10), (parseInt(angle, 10) + 5) % 360);
    watching = false;
    console.log(`# soak: ${sent} events and ${holds} holds`);
});

// In the pseudo-language (every message marked ⟦…⟧ and a third longer), a
// word the catalogue does not give shows at once: every text the page shows
// or says (its text, each accessible name and value) is marked, but for a
// key's own character, a number's signs and what is code (translate="no").
const kUnmarked = `(() => {
    const faults = [];
    const marked = (t) => { t = t.trim(); return !t || /[\\u27E6\\u27E7]/.test(t) || /^[^\\p{L}]*$/u.test(t) || /^\\p{L}$/u.test(t); };
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
        const e = n.parentElement;
        if (e.closest('[translate="no"], noscript') || !shown(e)) continue;
        if (!marked(n.textContent)) faults.push('text: "' + n.textContent.trim().slice(0, 80) + '"');
    }
    for (const e of document.querySelectorAll('[aria-label], [aria-valuetext], [title]')) {
        if (e.closest('[translate="no"]') || (!shown(e) && e.id !== 'canvas-keys')) continue;
        for (const a of ['aria-label', 'aria-valuetext', 'title']) {
            const v = e.getAttribute(a);
            if (v !== null && !marked(v)) faults.push(a + ' of ' + (e.id || e.className) + ': "' + v.slice(0, 80) + '"');
        }
    }
    const d = document.getElementById('canvas-keys').textContent;
    if (!marked(d)) faults.push('the picture\\'s description: "' + d.slice(0, 80) + '"');
    if (document.documentElement.lang !== 'en-XA') faults.push('the document\\'s lang is ' + document.documentElement.lang);
    return faults;
})()`;

caseTest('pseudo-language', 'in the pseudo-language every word shown or said comes from the catalogue: the page, its key help and the view of how it is drawn', async () => {
    const faults = [];
    const address = `${server.url}#v=1&pose=5,0,0,0,0,0,0,0&camera=7.5,0,0&lang=qps`;
    await loadPage(browser, address, { width: 1280, height: 1024 });
    for (const f of await browser.evaluate(kUnmarked)) faults.push(`the page: ${f}`);
    // The key help, and the view of how it is drawn, open.
    await browser.evaluate('document.getElementById("keys").click()');
    await waitForPage(browser, 'document.getElementById("key-help").open', 'the key help did not open');
    for (const f of await browser.evaluate(kUnmarked)) faults.push(`the key help: ${f}`);
    await browser.evaluate('document.getElementById("key-help").close()');
    await browser.evaluate('document.getElementById("drawn-open").click()');
    await waitForPage(browser, '!document.getElementById("drawn").hidden && document.querySelectorAll("#drawn-tree [role=treeitem]").length > 0', 'the view did not open');
    for (const f of await browser.evaluate(kUnmarked)) faults.push(`the view of how it is drawn: ${f}`);
    assert.deepEqual(faults, []);
    // A language chosen in the address: the page in it, its lang the document's, the key help's choice marking it.
    for (const [lang, hand] of [['de', 'eine mechanische Hand mit Gelenken'], ['fr', 'une main mécanique articulée'], ['es', 'una mano mecánica articulada']]) {
        await loadPage(browser, `${server.url}#v=1&pose=0,0,0,0,0,0,0,0&camera=7.5,0,0&lang=${lang}`, { width: 1280, height: 1024 });
        assert.deepEqual(await browser.evaluate(`[document.documentElement.lang, document.getElementById('canvas').getAttribute('aria-label').split(':')[0].trim(),
            document.querySelector('#languages [aria-current="true"]').dataset.lang]`), [lang, hand, lang], lang);
    }
});

// The pseudo-language's every text a third longer than English's may not fit
// the margins of a small page: the page may then scroll, up and down only,
// but no control may be cut or lie under another.
caseTest('languages-reach', 'in German, French and Spanish, at every size from 320 x 540 up, every control is within reach, as in English: no longer word cuts one or pushes the page to scroll; in the pseudo-language none is cut or covered', async () => {
    const faults = [];
    for (const lang of ['de', 'fr', 'es', kPseudo]) {
        for (const [width, height] of kPageSizes) {
            await loadPage(browser, `${server.url}#v=1&pose=0,0,0,0,0,0,0,0&camera=7.5,0,0&lang=${lang}`, { width, height, phone: width < 1280 });
            for (const f of await browser.evaluate(layoutFaults(width, height, lang === kPseudo))) faults.push(`${lang} at ${width} x ${height}: ${f}`);
        }
    }
    assert.deepEqual(faults, []);
});
