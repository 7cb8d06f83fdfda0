// The page for every person, in the engine the run drives (engines.mjs), as
// a person uses it: with the keyboard alone, with single clicks and taps
// alone, through what a screen reader is told, and by the focus they see;
// and axe-core's WCAG A and AA rules and best practices over the page in
// each of its states. The camera's steps give the desktop build's pictures
// of the same drags (handview-desktop-steps).
//   HANDVIEW_WEB_DIR, HANDVIEW_DESKTOP_STEPS, HANDVIEW_ARTIFACT_DIR as for page_test.mjs
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openServedBrowser, closeServedBrowser, caseTest } from './engines.mjs';
import { loadPage, settle, pressKey, drag, press, click, centreOf, shownAngles, captureCanvas, canvasRect } from './page_input.mjs';
import { pictureFault } from './pictures.mjs';
import { readPng } from './png.mjs';
import { sleep, waitFor, waitForPage, kLoadMs, kPhone, kPhonePage, kPageSizes } from './helpers.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;
const artifacts = process.env.HANDVIEW_ARTIFACT_DIR || tmpdir();

let server, browser;
before(async () => ({ server, browser } = await openServedBrowser(webDir)));
after(() => closeServedBrowser({ server, browser }));

// The camera's steps as the desktop's drags: 15 px of left drag a turn or
// tip, 5 px of right drag nearer (down) or farther (up).
const kStepDrags = {
    right: 'drag left 100,100 115,100', left: 'drag left 100,100 85,100', down: 'drag left 100,100 100,115',
    up: 'drag left 100,100 100,85', nearer: 'drag right 100,100 100,105', farther: 'drag right 100,100 100,95',
};

// The desktop's pictures after `steps`, on a screen of `size`: [rest, after step 1, ...].
function desktopPictures(steps, size) {
    const dir = mkdtempSync(join(tmpdir(), 'handview-access-desktop-'));
    writeFileSync(join(dir, 'steps.txt'), steps.join('\n') + '\n');
    execFileSync(process.env.HANDVIEW_DESKTOP_STEPS, [join(dir, 'steps.txt'), dir, ...(size ? [size] : [])], { stdio: 'inherit' });
    return steps.map((_, i) => readPng(readFileSync(join(dir, String(i + 1).padStart(3, '0') + '.png'))));
}

function expectDesktop(seen, expected, what, name) {
    const fault = pictureFault(seen, expected, what, artifacts, name);
    if (fault) assert.fail(fault);
}

const focused = () => browser.evaluate('document.activeElement.id || document.activeElement.getAttribute("aria-label") || document.activeElement.tagName');
const shiftTab = () => browser.key({ key: 'Tab', code: 'Tab', vk: 9, shift: true });
const state = () => browser.evaluate('Module.viewerState()');

// Every control a person can reach with Tab, in the page's order, as `focused` names them.
const kControls = `['canvas', ...[...document.querySelectorAll('#controls button, #controls .spin')].filter((e) => e.tabIndex >= 0)
    .map((b) => b.id || b.getAttribute('aria-label'))]`;

caseTest('keyboard-journey', 'with the keyboard alone: every control reached with Tab and back with Shift+Tab, a joint and the camera moved as drags move them, the key help, the link, the end and a start again that keeps the pose', async () => {
    await loadPage(browser, server.url, { focus: false });
    const controls = await browser.evaluate(kControls);
    // The canvas, a spin button a joint, the link, a button a camera step, the
    // key help and the view of how it is drawn.
    const [jointCount, stepCount] = await browser.evaluate('[Module.joints().length, Module.cameraSteps().length]');
    assert.equal(controls.length, 1 + jointCount + 1 + stepCount + 2, `${controls.length} controls: ${controls.join(', ')}`);
    // Nothing has the focus at the start; one Tab gives it to the picture.
    assert.equal(await focused(), 'BODY', 'something has the focus at the start');
    const reached = [];
    for (let i = 0; i < controls.length; i++) {
        await pressKey(browser, 'Tab');
        reached.push(await focused());
    }
    assert.deepEqual(reached, controls, 'Tab does not reach every control in the page\'s order');
    for (let i = controls.length - 2; i >= 0; i--) {
        await shiftTab();
        assert.equal(await focused(), controls[i], 'Shift+Tab does not go back the same way');
    }
    assert.deepEqual(await shownAngles(browser), Array(8).fill('0°'), 'Tab or Shift+Tab turned a joint');
    // Keys on the canvas, Return and Space on a camera button: each the desktop's key or drag.
    const tabTo = async (name) => {
        while ((await focused()) !== name) await pressKey(browser, 'Tab');
    };
    const backTo = async (name) => {
        while ((await focused()) !== name) await shiftTab();
    };
    const pictures = [];
    const steps = [];
    const take = async (step) => {
        await settle(browser);
        pictures.push(await captureCanvas(browser));
        steps.push(step);
    };
    // A joint with its spin button's Up and Down, which type its keys.
    await tabTo('the thumb\'s base joint');
    await pressKey(browser, 'Up');
    await pressKey(browser, 'Right');
    await pressKey(browser, 'Down');
    await take('key f');
    const atF = pictures[0];
    // A camera button, pressed with Return and with Space.
    await tabTo(controls.find((c) => /^→: /.test(c)));
    await pressKey(browser, 'Return');
    await take(kStepDrags.right);
    await pressKey(browser, 'space');
    await take(kStepDrags.right);
    await backTo('canvas');
    for (const [key, step] of [['Down', 'down'], ['Up', 'up'], ['Left', 'left'], ['Prior', 'nearer'], ['Next', 'farther'], ['Prior', 'nearer']]) {
        await pressKey(browser, key);
        await take(kStepDrags[step]);
    }
    const expected = desktopPictures(steps);
    pictures.forEach((p, i) => expectDesktop(p, expected[i], `after ${steps[i]}`, `keyboard-step${i + 1}`));
    // Home: the camera where it starts, the pose as it was.
    await pressKey(browser, 'Home');
    await settle(browser);
    assert.ok((await captureCanvas(browser)).png.equals(atF.png), 'Home did not give the start\'s view of the posed hand');
    await pressKey(browser, 'Left');
    await settle(browser);
    // The key help: opened with Return, closed with Escape, the focus back on its button.
    await tabTo('keys');
    await pressKey(browser, 'Return');
    await waitForPage(browser, 'document.getElementById("key-help").open', 'the key help did not open');
    assert.ok(await browser.evaluate('document.getElementById("key-help").contains(document.activeElement)'), 'the focus is not in the key help');
    await pressKey(browser, 'Escape');
    await waitForPage(browser, '!document.getElementById("key-help").open', 'Escape did not close the key help');
    assert.equal(await focused(), 'keys', 'the focus did not come back to the Keys button');
    assert.equal(await browser.evaluate('!!(window.Module && Module.framesDrawn) && document.getElementById("ended").hidden'), true, 'Escape in the key help ended the viewer');
    // The link, copied (or shown, where the browser gives no clipboard).
    await backTo('link');
    await pressKey(browser, 'Return');
    const href = await browser.evaluate('location.href');
    await waitForPage(browser, 'document.getElementById("status").textContent === "Link copied" || !document.getElementById("link-field").hidden',
        'the link was neither copied nor shown');
    if (!(await browser.evaluate('document.getElementById("link-field").hidden'))) {
        assert.equal(await browser.evaluate('document.getElementById("link-field").value'), href);
        await shiftTab();
    }
    // The end, said, the focus on the way back; and back with the pose and camera kept.
    await backTo('canvas');
    const ending = await state();
    await pressKey(browser, 'Escape');
    await waitForPage(browser, 'document.activeElement.id === "start-again"', 'the focus did not go to "Start again"');
    await waitForPage(browser, 'document.getElementById("said").textContent === "handview has ended."', 'the end was not said');
    await browser.evaluate('window.__before = true');
    await pressKey(browser, 'Return');
    await waitForPage(browser, '!window.__before && !!(window.Module && Module.framesDrawn)', 'the page did not start again', kLoadMs);
    assert.deepEqual(await state(), ending, 'starting again lost the pose or the camera');
});

caseTest('pointer-journey', 'with single clicks or taps alone, no drag and no second finger: a joint and the camera moved as drags move them, the key help and the link', async () => {
    await loadPage(browser, server.url, kPhone);
    const at = async (selector) => centreOf(browser, selector);
    const pictures = [], steps = [];
    const take = async (selector, step) => {
        await press(browser, await at(selector));
        await settle(browser);
        pictures.push(await captureCanvas(browser));
        steps.push(step);
    };
    await take('#controls button[data-key="102"]', 'key f');
    for (const step of ['right', 'down', 'nearer', 'left', 'up', 'farther', 'nearer']) await take(`#controls button[data-step="${step}"]`, kStepDrags[step]);
    const expected = desktopPictures(steps, '390x844');
    pictures.forEach((p, i) => expectDesktop(p, expected[i], `after ${steps[i]}`, `pointer-step${i + 1}`));
    await press(browser, await at('#controls button[data-step="home"]'));
    await settle(browser);
    assert.ok((await captureCanvas(browser)).png.equals(pictures[0].png), 'Home did not give the start\'s view of the posed hand');
    assert.equal(await focused(), 'canvas', 'a press on a control took the focus');
    // The key help, opened and closed.
    await press(browser, await at('#keys'));
    await waitForPage(browser, 'document.getElementById("key-help").open', 'the key help did not open');
    // Its foot scrolled into view, as a finger would scroll it, for its Close button.
    await browser.evaluate('document.getElementById("key-help-close").scrollIntoView({ block: "nearest" })');
    await press(browser, await at('#key-help-close'));
    await waitForPage(browser, '!document.getElementById("key-help").open', 'the key help did not close');
    assert.equal(await focused(), 'canvas', 'the focus did not go back where it was');
    // The link.
    await press(browser, await at('#link'));
    await waitForPage(browser, 'document.getElementById("status").textContent === "Link copied" || !document.getElementById("link-field").hidden || !!window.__shared',
        'the link was neither copied nor shown');
});

caseTest('steps-leave-the-drag', 'a camera key in the middle of a drag leaves the drag as it was: the same picture as the whole drag, then the key', async () => {
    await loadPage(browser, server.url);
    const r = await canvasRect(browser);
    const p = (y) => [r.x + 100, r.y + y];
    await browser.mouse('move', p(100));
    await browser.mouse('down', p(100), 'right');
    await browser.mouse('move', p(120), 'right');
    await pressKey(browser, 'Prior');
    await browser.mouse('move', p(140), 'right');
    await browser.mouse('up', p(140), 'right');
    await settle(browser);
    const within = await captureCanvas(browser);
    await loadPage(browser, server.url);
    await drag(browser, 'right', [[100, 100], [100, 120], [100, 140]]);
    await pressKey(browser, 'Prior');
    await settle(browser);
    assert.ok((await captureCanvas(browser)).png.equals(within.png), 'a camera key changed what the drag went on to do');
});

// What the live region says, in order, from when this is called.
const listen = () => browser.evaluate(`(() => {
    window.__said = [];
    const region = document.getElementById('said');
    new MutationObserver(() => { if (region.textContent) __said.push(region.textContent); })
        .observe(region, { childList: true, characterData: true, subtree: true });
    return true;
})()`);
const said = () => browser.evaluate('__said');

caseTest('words-said', 'a screen reader is told in words: nothing at the start, a joint by name, the view after a camera step, one sentence for a held control, one after a drag and one for quick presses', async () => {
    await loadPage(browser, server.url);
    // Both regions live, and there, empty, from the start (a screen reader may
    // miss one that appears with its first words).
    assert.deepEqual(await browser.evaluate(`['said', 'status'].map((id) => { const e = document.getElementById(id);
        return [e.getAttribute('aria-live') || e.getAttribute('role'), e.getClientRects().length > 0, e.textContent]; })`),
    [['polite', true, ''], ['status', true, '']]);
    await listen();
    await sleep(500);
    assert.deepEqual(await said(), [], 'something was said at the start');
    const name = () => browser.evaluate('document.getElementById("canvas").getAttribute("aria-label")');
    const atStart = await name();
    assert.match(atStart, /^a jointed mechanical hand: The hand seen from the front, upright, 7\.5 units away, as at the start; neither turned nor tipped\. All of the hand is in the picture\. Every joint is straight/);
    await pressKey(browser, 'f');
    await waitFor(async () => (await said()).length === 1, 'nothing was said after a key');
    assert.deepEqual(await said(), ['The thumb\'s base joint: 5°, bent toward the palm.']);
    await press(browser, await centreOf(browser, '#controls button[data-step="down"]'));
    await waitFor(async () => (await said()).length === 2, 'nothing was said after a camera step');
    assert.equal((await said())[1], 'The hand seen from the front, a little from above, upright, 7.5 units away, as at the start; not turned and tipped 15° toward you. ' +
        'Part of the hand is in the picture: the finger next to the thumb, the middle finger and the outer finger reach past its edge.');
    // Held for a second: some ten presses, one sentence once it is let go.
    const raise = await centreOf(browser, '#controls button[data-key="100"]');
    await browser.mouse('move', raise);
    await browser.mouse('down', raise, 'left');
    await sleep(1000);
    assert.equal((await said()).length, 2, 'said while the control was held');
    await browser.mouse('up', raise, 'left');
    await waitFor(async () => (await said()).length === 3, 'nothing was said after the hold');
    const held = (await shownAngles(browser))[1];
    assert.ok(parseInt(held, 10) >= 30, `the hold gave only ${held}`);
    assert.equal((await said())[2], `The thumb's middle joint: ${held}, bent toward the palm.`);
    // A drag that rests half way for longer than the page waits: one sentence, after it.
    const r = await canvasRect(browser);
    const p = (x, y) => [r.x + x, r.y + y];
    await browser.mouse('move', p(300, 300));
    await browser.mouse('down', p(300, 300), 'left');
    for (let x = 305; x <= 345; x += 5) await browser.mouse('move', p(x, 300), 'left');
    await sleep(900);
    for (let x = 350; x <= 390; x += 5) await browser.mouse('move', p(x, 300), 'left');
    assert.equal((await said()).length, 3, 'said during the drag');
    await browser.mouse('up', p(390, 300), 'left');
    await waitFor(async () => (await said()).length === 4, 'nothing was said after the drag');
    await sleep(800);
    assert.equal((await said()).length, 4, 'more than one sentence for one drag');
    const sentence = (await said())[3];
    assert.match(sentence, /^The hand seen from .*, on its side, the fingers to the right, 7\.5 units away, as at the start; turned 90° clockwise and tipped 15° toward you\. (All|Part) of the hand is in the picture/);
    // The picture's name waits while it has the focus (the live region said
    // each change); once the focus has left it, it says the hand as it now stands.
    assert.equal(await name(), atStart, 'the focused picture\'s name changed');
    await browser.evaluate('document.getElementById("canvas").blur()');
    assert.equal(await name(), `a jointed mechanical hand: ${sentence} Bent: the thumb's base joint 5°, bent toward the palm and the thumb's middle joint ${held}, bent toward the palm; every other joint straight.`);
    await browser.evaluate('document.getElementById("canvas").focus()');
    // Three quick presses of a key: one sentence, once they stop.
    for (let i = 0; i < 3; i++) await pressKey(browser, 'l');
    await waitFor(async () => (await said()).length === 5, 'nothing was said after three presses');
    await sleep(800);
    assert.deepEqual((await said()).slice(4), ['The outer finger\'s base joint: 15°, bent toward the palm.'], 'not one sentence for three quick presses');
});

// What the page says of the picture against the picture drawn: on a grid of
// cameras, kept where a small move of the camera would not change the
// words (a margin from where a part meets a plane), "None of the hand" is
// said exactly where no pixel but the clear colour is drawn, and a part said
// to reach past the picture's edge exactly where the picture's border has
// a drawn pixel ("All of the hand" where it has none).
caseTest('words-pictures', 'the words of what is in the picture agree with the pixels drawn, on a grid of cameras kept a margin from the boundaries, and from the first frame', async () => {
    // The first record of a frame, made as the viewer starts (its solids made then), says what later ones say.
    await loadPage(browser, `${server.url}#v=1&pose=0,0,0,0,0,0,0,0&camera=5,0,0`);
    const first = await browser.evaluate('document.getElementById("canvas").getAttribute("aria-label")');
    const again = await browser.evaluate(`import('./words.js').then((w) => w.pictureSentence(Module.drawnSolids()))`);
    assert.ok(first.includes(again), `the first frame's words "${first}" are not the later frames' "${again}"`);
    const wordsAt = (camera) => browser.evaluate(`(async () => { const w = await import('./words.js');
        Module.setViewerState({ angles: Module.viewerState().angles, camera: ${JSON.stringify(camera)} });
        return w.pictureSentence(Module.drawnSolids()); })()`);
    const kind = (words) => [words.startsWith('None'), words.startsWith('All'), words.includes('past its edge')].join();
    const rows = [], faults = [];
    // Among them the near plane cutting the pedestal beside the picture's bottom edge, which it does
    // not reach (5, 0, 45: from the start, Up three times and Page Up five times).
    for (const distance of [1, 2.5, 3.3, 4, 5, 5.5, 7.5, 9, 11.2, 12.2, 12.9, 14, 20]) {
        for (const [azimuth, tilt] of [[0, 0], [40, 0], [0, -60], [120, 30], [180, 0], [90, 90], [0, 45]]) {
            const camera = [distance, azimuth, tilt];
            const words = await wordsAt(camera);
            const near = [];
            for (const [dd, da, dt] of [[0.15, 0, 0], [-0.15, 0, 0], [0, 2, 0], [0, -2, 0], [0, 0, 2], [0, 0, -2]]) {
                near.push(kind(await wordsAt([distance + dd, azimuth + da, tilt + dt])));
            }
            if (near.some((k) => k !== kind(words))) continue;  // too near a boundary for the pixels to judge
            const drawnBefore = await browser.evaluate('Module.framesDrawn');
            await browser.evaluate(`Module.setViewerState({ angles: Module.viewerState().angles, camera: ${JSON.stringify(camera)} })`);
            await waitForPage(browser, `Module.framesDrawn > ${drawnBefore}`, 'no frame was drawn');
            await settle(browser);
            const picture = await captureCanvas(browser);
            let lit = 0, border = 0;
            for (let y = 0; y < picture.height; y++) {
                for (let x = 0; x < picture.width; x++) {
                    if ((picture.pixel(x, y) & 0xffffff) === 0) continue;
                    lit++;
                    if (x === 0 || y === 0 || x === picture.width - 1 || y === picture.height - 1) border++;
                }
            }
            rows.push(`${camera.join(', ')}: ${lit} lit, ${border} on the border: ${words}`);
            if (words.startsWith('None') !== (lit === 0)) faults.push(`${camera}: "${words}" with ${lit} pixels lit`);
            if (words.includes('past its edge') !== (border > 0)) faults.push(`${camera}: "${words}" with ${border} lit pixels on the border`);
            if (words.startsWith('All') && border) faults.push(`${camera}: "${words}" with ${border} lit pixels on the border`);
        }
    }
    console.log(rows.map((r) => `# ${r}`).join('\n'));
    assert.deepEqual(faults, []);
    for (const [what, test] of [['None', (r) => r.includes('None of')], ['All', (r) => r.includes('All of')], ['an edge', (r) => r.includes('past its edge')], ['the near plane', (r) => r.includes('cuts through')]]) {
        assert.ok(rows.some(test), `no camera of the grid gives "${what}"`);
    }
    assert.ok(rows.length >= 40, `only ${rows.length} cameras kept a margin from the boundaries`);
    assert.ok(rows.some((r) => r.startsWith('5, 0, 45: ')), 'the near plane cutting the pedestal beside the edge was too near a boundary to judge');
});

// The canvas with the 6 px around it where its focus ring shows.
async function canvasWithRing() {
    const r = await canvasRect(browser);
    return { x: r.x - 6, y: r.y - 6, width: r.width + 12, height: r.height + 12 };
}

// Each control Tab reaches, with the 4 px around it where its focus ring shows.
const controlsWithRings = () => browser.evaluate(`[...document.querySelectorAll('#controls button, #controls .spin')].filter((e) => e.tabIndex >= 0).map((b) => {
    const r = b.getBoundingClientRect(); return { x: r.left - 4, y: r.top - 4, width: r.width + 8, height: r.height + 8 }; })`);

// Tab from the canvas onto each control in turn (the first Tab already
// pressed where `tabbed`): those that look focused as `unfocused` shows
// them unfocused.
async function focusUnseen(rects, unfocused, tabbed = false) {
    const same = [];
    for (let i = 0; i < rects.length; i++) {
        if (i || !tabbed) await pressKey(browser, 'Tab');
        if ((await browser.screenshot(rects[i])).equals(unfocused[i])) same.push(await focused());
    }
    return same;
}

caseTest('focus-shown', 'the focus shows: a ring outside the canvas, none of its pixels changed, and each control focused differs from its look unfocused, at 3:1 or more against the page', async () => {
    await loadPage(browser, server.url);
    const r = await canvasRect(browser);
    const around = await canvasWithRing();
    const withRing = readPng(await browser.screenshot(around));
    await pressKey(browser, 'Tab');
    const without = readPng(await browser.screenshot(around));
    let ring = 0, inside = 0;
    for (let y = 0; y < withRing.height; y++) {
        for (let x = 0; x < withRing.width; x++) {
            const differs = withRing.pixel(x, y) !== without.pixel(x, y);
            const inPicture = x >= 6 && y >= 6 && x < withRing.width - 6 && y < withRing.height - 6;
            if (differs && inPicture) inside++;
            if (differs && !inPicture) ring++;
        }
    }
    assert.equal(inside, 0, 'the focus changed pixels of the picture');
    assert.ok(ring >= 2 * (r.width + r.height), `the canvas's ring is ${ring} pixels`);
    // The ring's colour against the page's black: WCAG's contrast of relative luminances.
    const luminance = (rgb) => [16, 8, 0].map((s) => ((rgb >> s) & 255) / 255)
        .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    const mid = Math.floor(withRing.height / 2);
    const ringColour = [0, 1, 2, 3, 4, 5].map((x) => withRing.pixel(x, mid))
        .reduce((a, b) => (luminance(b) > luminance(a) ? b : a));
    assert.ok(contrast(luminance(ringColour), luminance(0)) >= 3, `the ring's colour ${ringColour.toString(16)} is below 3:1 on black`);
    // Each control, focused by Tab and not.
    const rects = await controlsWithRings();
    const unfocused = [];
    await browser.evaluate('document.getElementById("canvas").focus()');
    for (const rect of rects) unfocused.push(await browser.screenshot(rect));
    assert.deepEqual(await focusUnseen(rects, unfocused), [], 'a focused control looks as it does unfocused');
});

// The focused element's ring: none, or the first box whose hidden overflow cuts it.
const kRingCut = `(() => {
    const e = document.activeElement, s = getComputedStyle(e);
    if (s.outlineStyle === 'none' || !parseFloat(s.outlineWidth)) return 'no ring';
    const grow = parseFloat(s.outlineWidth) + parseFloat(s.outlineOffset), r = e.getBoundingClientRect();
    for (let a = e.parentElement; a; a = a.parentElement) {
        const as = getComputedStyle(a);
        if (![as.overflowX, as.overflowY].some((o) => o === 'hidden' || o === 'clip')) continue;
        const c = a.getBoundingClientRect();
        if (r.left - grow < c.left - 0.5 || r.top - grow < c.top - 0.5 || r.right + grow > c.right + 0.5 || r.bottom + grow > c.bottom + 0.5)
            return 'cut by #' + (a.id || a.className);
    }
    return null;
})()`;

caseTest('focus-rings-whole', 'every focus ring is whole, cut by no panel, at every size the reach test covers', async () => {
    const cut = [];
    for (const [width, height] of kPageSizes) {
        await loadPage(browser, server.url, { width, height, phone: width < 1280 });
        const count = await browser.evaluate(`${kControls}.length`);
        for (let i = 1; i < count; i++) {
            await pressKey(browser, 'Tab');
            const fault = await browser.evaluate(kRingCut);
            if (fault) cut.push(`${width} x ${height}, ${await focused()}: ${fault}`);
        }
    }
    assert.deepEqual(cut, [], `${cut.length} rings not whole`);
});

caseTest('forced-colors', 'in forced colours (Windows\' high contrast) every control keeps a border, a disabled one looks otherwise, and the focus shows on the canvas and on each control', async () => {
    try {
        await browser.forcedColors(true);
        await loadPage(browser, server.url);
        assert.equal(await browser.evaluate('matchMedia("(forced-colors: active)").matches'), true, 'forced colours are not on');
        const unbordered = await browser.evaluate(`[...document.querySelectorAll('#controls button')].filter((b) => {
            const s = getComputedStyle(b); return s.borderTopStyle === 'none' || s.borderTopColor === s.backgroundColor; })
            .map((b) => b.getAttribute('aria-label'))`);
        assert.deepEqual(unbordered, [], 'a control without a border to see it by');
        const around = await canvasWithRing();
        const withRing = await browser.screenshot(around);
        const rects = await controlsWithRings();
        const unfocused = [];
        for (const rect of rects) unfocused.push(await browser.screenshot(rect));
        await pressKey(browser, 'Tab');
        assert.ok(!(await browser.screenshot(around)).equals(withRing), 'the canvas\'s focus ring does not show');
        assert.deepEqual(await focusUnseen(rects, unfocused, true), [], 'a focused control looks as it does unfocused');
        // Ended, the controls are disabled and look it.
        await browser.evaluate('document.getElementById("canvas").focus()');
        const enabled = await browser.screenshot(rects[0]);
        await pressKey(browser, 'Escape');
        await waitForPage(browser, '!document.getElementById("ended").hidden', 'the viewer did not end');
        assert.ok(!(await browser.screenshot(rects[0])).equals(enabled), 'a disabled control looks as an enabled one');
    } finally {
        await browser.forcedColors(false);
    }
});

// axe-core's rules for WCAG 2.0, 2.1 and 2.2 at A and AA, and its best practices.
const kAxe = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
const kTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];
async function axeViolations(what) {
    if (!(await browser.evaluate('!!window.axe'))) await browser.evaluate(`(() => {\n${kAxe}\n;return true; })()`);
    const found = await browser.evaluate(`axe.run(document, { runOnly: { type: 'tag', values: ${JSON.stringify(kTags)} } })
        .then((r) => r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
    return found.map((v) => `${what}: ${v}`);
}

caseTest('axe', 'axe-core finds no violation of WCAG 2.2 A and AA nor of its best practices: at the start, with the view of how it is drawn open, with the refused address\'s line, with "Link copied", with the key help open and after the end, at a desktop\'s size and a phone\'s', async () => {
    const found = [];
    for (const [size, options] of [['1280 x 1024', {}], ['390 x 664', kPhonePage]]) {
        await loadPage(browser, server.url, options);
        found.push(...await axeViolations(`${size}, at the start`));
        await click(browser, await centreOf(browser, '#drawn-open'));
        await waitForPage(browser, '!document.getElementById("drawn").hidden', 'the view of how it is drawn did not open');
        found.push(...await axeViolations(`${size}, the view of how it is drawn open`));
        await loadPage(browser, `${server.url}#v=1&pose=x`, options);
        found.push(...await axeViolations(`${size}, the address refused`));
        await click(browser, await centreOf(browser, '#link'));
        await waitForPage(browser, 'document.getElementById("status").textContent === "Link copied" || !document.getElementById("link-field").hidden', 'no link');
        found.push(...await axeViolations(`${size}, the link pressed`));
        await browser.evaluate('document.getElementById("canvas").focus()');
        await click(browser, await centreOf(browser, '#keys'));
        await waitForPage(browser, 'document.getElementById("key-help").open', 'the key help did not open');
        found.push(...await axeViolations(`${size}, the key help open`));
        await pressKey(browser, 'Escape');
        await waitForPage(browser, '!document.getElementById("key-help").open', 'the key help did not close');
        await browser.evaluate('document.getElementById("canvas").focus()');
        await pressKey(browser, 'Escape');
        await waitForPage(browser, '!document.getElementById("ended").hidden', 'the viewer did not end');
        found.push(...await axeViolations(`${size}, after the end`));
    }
    assert.deepEqual(found, []);
});
