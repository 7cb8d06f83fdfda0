// How the page draws the hand, as its web layer records the calls the
// viewer makes, against the desktop's call stream for the same state (the
// tests' GL recorder, through handview-gl-stream): the same calls in the same
// order with the same values, for a table of poses and cameras, the start's
// and the reshape's calls apart from the frame's, and each call's depth on
// the modelview stack as the test's own count of the pushes and pops gives it.
//   HANDVIEW_WEB_DIR, HANDVIEW_GL_STREAM (the desktop's stream) as page_test.mjs has them
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { openServedBrowser, closeServedBrowser, caseTest } from './engines.mjs';
import { loadPage, settle, captureCanvas, pressKey, press, centreOf } from './page_input.mjs';
import { sleep, waitForPage } from './helpers.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;

let server, browser;
before(async () => ({ server, browser } = await openServedBrowser(webDir)));
after(() => closeServedBrowser({ server, browser }));

// The desktop's calls for the page's window and state.
function desktopStream([width, height], state) {
    const args = [width, height, ...state.camera.slice(0, 3), ...state.angles].map(String);
    return JSON.parse(execFileSync(process.env.HANDVIEW_GL_STREAM, args, { encoding: 'utf8' }));
}

// Where two streams part: null, or what differs first. Numbers are equal
// within a part in 10^12 of their size (a float widened to a double is
// exact on both sides; -0 equals 0).
function streamFault(seen, expected, what) {
    const close = (a, b) => Math.abs(a - b) <= 1e-12 * Math.max(1, Math.abs(b));
    for (let i = 0; i < Math.max(seen.length, expected.length); i++) {
        const s = seen[i], e = expected[i];
        const text = (c) => (c ? `${c.name}(${c.args.join(', ')})` : 'nothing');
        const same = s && e && s.name === e.name && s.args.length === e.args.length &&
            s.args.every((a, k) => close(a, e.args[k]));
        if (!same) {
            return `${what}, call ${i + 1}: the page's is ${text(s)}, the desktop's ${text(e)}`;
        }
    }
    return null;
}

// The modelview stack's depth as each call is made, counted by the test from
// the pushes and pops before it.
function depths(calls) {
    let depth = 0;
    return calls.map((c) => {
        const at = depth;
        if (c.name === 'glPushMatrix') depth++;
        if (c.name === 'glPopMatrix') depth--;
        return at;
    });
}

// Poses (the joint table's order) and cameras (distance, azimuth, tilt):
// the rest, every joint bent either way, whole turns, and the camera turned,
// tipped past straight down and brought to its nearest.
const kStates = [
    ['at rest', [0, 0, 0, 0, 0, 0, 0, 0], [7.5, 0, 0]],
    ['each joint bent its own way', [5, -10, 15, -20, 25, -30, 35, -40], [7.5, 0, 0]],
    ['the largest angles', [355, -355, 180, -180, 90, -90, 270, -270], [7.5, 0, 0]],
    ['the camera turned and tipped', [30, 45, 0, 60, 0, 0, 90, 10], [6.5, 37.5, -52.5]],
    ['tipped past straight down, nearest', [0, 0, 20, 20, 0, 0, 0, 0], [3.1, -200, 135]],
];

caseTest('drawn-calls', 'the calls the page records are the desktop\'s: the start\'s, the reshape\'s and a frame\'s, in order and with their values, for a table of poses and cameras, each with its depth on the stack', async () => {
    await loadPage(browser, server.url);
    await browser.evaluate('Module.keepCalls(true)');
    const faults = [];
    for (const [what, angles, camera] of kStates) {
        await browser.evaluate(`Module.setViewerState(${JSON.stringify({ angles, camera })})`);
        await settle(browser);
        const [seen, state] = await browser.evaluate('[Module.drawnCalls(), Module.viewerState()]');
        assert.deepEqual(state.angles, angles, `${what}: the page did not take the pose`);
        const viewport = seen.reshape.find((c) => c.name === 'glViewport');
        assert.ok(viewport, `${what}: the page recorded no glViewport in its reshape`);
        const expected = desktopStream(viewport.args.slice(2), state);
        for (const part of ['start', 'reshape', 'frame']) {
            const fault = streamFault(seen[part], expected[part], `${what}: the ${part}'s calls`);
            if (fault) faults.push(fault);
        }
        const wrongDepth = seen.frame.findIndex((c, i) => c.depth !== depths(expected.frame)[i]);
        if (wrongDepth >= 0) faults.push(`${what}: call ${wrongDepth + 1} of the frame is recorded at depth ${seen.frame[wrongDepth].depth}, not ${depths(expected.frame)[wrongDepth]}`);
        // The frame as the words see it (run again, not drawn) is the same
        // frame, and the record of the frame drawn stays as it was.
        const [rerun, frame] = await browser.evaluate('(Module.drawnSolids(), [Module.drawnCalls(["now"]).now, Module.drawnCalls(["frame"]).frame])');
        const again = streamFault(rerun, expected.frame, `${what}: the frame run again's calls`);
        if (again) faults.push(again);
        if (JSON.stringify(frame) !== JSON.stringify(seen.frame)) faults.push(`${what}: the frame run again changed the record of the frame drawn`);
    }
    assert.deepEqual(faults, []);
});

// What the capture layer keeps: while the view is closed, each frame's
// solids (the words') and none of its calls; while it is open, its calls too.
caseTest('drawn-kept', 'with the view of how it is drawn closed only the frame\'s solids are recorded, not its calls; open, its calls too; closed again, none', async () => {
    await loadPage(browser, server.url);
    const kept = async () => {
        await browser.evaluate('Module.setViewerState(Module.viewerState())');
        await settle(browser);
        return browser.evaluate('[Module.drawnRecord("frame").count, Module.drawnSolids().length, Module.drawnRecord("now").count]');
    };
    const [, solids, now] = await kept();
    assert.ok(solids > 0 && now > 0, 'the frame draws nothing');
    assert.deepEqual(await kept(), [0, solids, now], 'closed, the frame\'s calls were kept');
    await browser.evaluate('document.getElementById("drawn-open").click()');
    await waitForPage(browser, 'document.querySelectorAll("#drawn-tree [role=treeitem]").length > 0', 'the view did not open');
    assert.deepEqual(await kept(), [now, solids, now], 'open, the frame\'s calls were not kept');
    await browser.evaluate('document.getElementById("drawn-close").click()');
    assert.deepEqual(await kept(), [0, solids, now], 'closed again, the frame\'s calls were kept');
});

caseTest('drawn-frames', 'the bridge names each frame a frame pushes, and each solid is drawn in the frame its part names', async () => {
    await loadPage(browser, server.url);
    await browser.evaluate('Module.keepCalls(true)');
    await browser.evaluate(`Module.setViewerState(${JSON.stringify({ angles: [5, -10, 15, -20, 25, -30, 35, -40], camera: [7.5, 15, 30] })})`);
    await settle(browser);
    const [names, calls, solids] = await browser.evaluate('[Module.frameIds(), Module.drawnCalls().frame, Module.drawnSolids().map((s) => s.part)]');
    assert.equal(names.length, calls.filter((c) => c.name === 'glPushMatrix').length, 'a name for each push');
    assert.equal(new Set(names).size, names.length, 'two frames of one name');
    // Walked by the test's own count: the frame each solid is drawn in.
    const open = [], holds = names.map(() => []);
    let pushes = 0, solid = 0;
    for (const c of calls) {
        if (c.name === 'glPushMatrix') open.push(pushes++);
        else if (c.name === 'glPopMatrix') open.pop();
        else if (c.name.startsWith('glutSolid')) holds[open.at(-1)].push(solids[solid++]);
    }
    assert.equal(solid, solids.length, 'the solids recorded are not the solids drawn');
    const faults = [];
    names.forEach((name, i) => {
        for (const part of holds[i]) if (!name.includes(part)) faults.push(`${part} is drawn in the frame named "${name}"`);
    });
    assert.deepEqual(faults, []);
    assert.deepEqual(holds[0], [], 'the camera\'s frame draws a solid of its own');
    assert.deepEqual(holds[names.indexOf('palmFrame')], [], 'the palm\'s frame draws a solid of its own');
});

// The test's own matrices (column-major, in double), as GL's calls make them.
const kIdentity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
function multiply(a, b) {
    const out = new Array(16).fill(0);
    for (let c = 0; c < 4; c++) {
        for (let r = 0; r < 4; r++) for (let k = 0; k < 4; k++) out[4 * c + r] += a[4 * k + r] * b[4 * c + k];
    }
    return out;
}
function callMatrix({ name, args: [a, b, c, d] }) {
    if (name === 'glTranslatef') return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, a, b, c, 1];
    if (name === 'glScalef') return [a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, 1];
    if (name !== 'glRotatef') return null;
    const length = Math.hypot(b, c, d), [x, y, z] = [b / length, c / length, d / length];
    const radians = (a * Math.PI) / 180, co = Math.cos(radians), si = Math.sin(radians), t = 1 - co;
    return [x * x * t + co, y * x * t + z * si, x * z * t - y * si, 0,
        x * y * t - z * si, y * y * t + co, y * z * t + x * si, 0,
        x * z * t + y * si, y * z * t - x * si, z * z * t + co, 0,
        0, 0, 0, 1];
}

// The modelview at each solid of the desktop's frame, run through the
// test's own stack, with the push number `leftOut` and its pop left out.
function matricesAtSolids(frame, leftOut = -1) {
    const stack = [kIdentity.slice()], at = [];
    let pushes = 0, leftAt = -1, depth = 0;
    for (const call of frame) {
        if (call.name === 'glPushMatrix') {
            if (pushes++ === leftOut) leftAt = depth;
            else stack.push(stack.at(-1).slice());
            depth++;
        } else if (call.name === 'glPopMatrix') {
            depth--;
            if (depth === leftAt) leftAt = -1;
            else stack.pop();
        } else if (call.name.startsWith('glutSolid')) {
            at.push(stack.at(-1));
        } else if (callMatrix(call)) {
            stack[stack.length - 1] = multiply(stack.at(-1), callMatrix(call));
        }
    }
    return at;
}

const kPosed = { angles: [30, 45, 0, 60, 0, 0, 90, 10], camera: [7.5, 37.5, -22.5] };

async function posedStream() {
    await browser.evaluate('Module.keepCalls(true)');
    await browser.evaluate(`Module.setViewerState(${JSON.stringify(kPosed)})`);
    await settle(browser);
    const [calls, state] = await browser.evaluate('[Module.drawnCalls(), Module.viewerState()]');
    return desktopStream(calls.reshape.find((c) => c.name === 'glViewport').args.slice(2), state);
}

caseTest('drawn-leave-out', 'a push and its pop left out: each later solid is drawn with the matrix the desktop\'s calls give without them, the stack is as it was for the next frame, and put back the picture is as before', async () => {
    await loadPage(browser, server.url);
    const expected = await posedStream();
    const unchanged = await captureCanvas(browser);
    const faults = [];
    const pushes = expected.frame.filter((c) => c.name === 'glPushMatrix').length;
    for (const push of [0, 1, 2, 4, 5, 6, 8, 13, pushes - 1]) {
        await browser.evaluate(`Module.leaveOutPair(${push})`);
        await settle(browser);
        // Two frames, so that a stack left leaking would show in the second.
        await browser.evaluate('Module.setViewerState(Module.viewerState())');
        await settle(browser);
        const seen = await browser.evaluate('Module.drawnSolids().map((s) => s.modelview)');
        const want = matricesAtSolids(expected.frame, push);
        seen.forEach((m, i) => {
            const worst = Math.max(...m.map((v, k) => Math.abs(v - want[i][k])));
            if (worst > 1e-4) faults.push(`push ${push} left out: solid ${i + 1}'s matrix is ${worst.toFixed(5)} off the desktop's calls without it`);
        });
    }
    await browser.evaluate('Module.leaveOutPair(-1)');
    await settle(browser);
    const whole = await browser.evaluate('Module.drawnSolids().map((s) => s.modelview)');
    matricesAtSolids(expected.frame).forEach((want, i) => {
        if (Math.max(...want.map((v, k) => Math.abs(v - whole[i][k]))) > 1e-4) faults.push(`put back, solid ${i + 1}'s matrix is not the desktop's`);
    });
    assert.deepEqual(faults, []);
    assert.ok((await captureCanvas(browser)).png.equals(unchanged.png), 'put back, the picture is not the one before');
});

// The bounds on the canvas (device pixels) of solids `first` to `last` as drawn.
const kSolidBounds = (first, last) => `(() => {
    const c = document.getElementById('canvas'), out = [Infinity, Infinity, -Infinity, -Infinity];
    Module.drawnSolids().slice(${first}, ${last} + 1).forEach((s) => {
        const m = s.modelview, p = s.projection;
        for (let v = 0; v < s.positions.length; v += 3) {
            const [x, y, z] = [s.positions[v], s.positions[v + 1], s.positions[v + 2]];
            const e = [0, 1, 2, 3].map((r) => m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r]);
            const q = [0, 1, 3].map((r) => p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3]);
            const px = ((q[0] / q[2] + 1) / 2) * c.width, py = ((1 - q[1] / q[2]) / 2) * c.height;
            out[0] = Math.min(out[0], px); out[1] = Math.min(out[1], py); out[2] = Math.max(out[2], px); out[3] = Math.max(out[3], py);
        }
    });
    return out;
})()`;

caseTest('drawn-tint', 'solids tinted: only pixels within those solids\' bounds change, and they take the tint; untinted, the picture is as before to the byte', async () => {
    await loadPage(browser, server.url);
    await posedStream();
    const unchanged = await captureCanvas(browser);
    const faults = [];
    for (const [what, first, last] of [['the pedestal', 0, 0], ['the palm', 2, 2], ['the thumb', 3, 6], ['the middle finger\'s tip', 14, 14]]) {
        await browser.evaluate(`Module.tintSolids(${first}, ${last})`);
        await settle(browser);
        const tinted = await captureCanvas(browser);
        const [x0, y0, x1, y1] = await browser.evaluate(kSolidBounds(first, last));
        let changed = 0, outside = 0, grey = 0;
        for (let y = 0; y < tinted.height; y++) {
            for (let x = 0; x < tinted.width; x++) {
                const p = tinted.pixel(x, y);
                if (p === unchanged.pixel(x, y)) continue;
                changed++;
                if (x < x0 - 1 || x > x1 + 1 || y < y0 - 1 || y > y1 + 1) outside++;
                if ((p >> 16) === ((p >> 8) & 255) && ((p >> 8) & 255) === (p & 255)) grey++;
            }
        }
        if (!changed) faults.push(`${what}: no pixel changed`);
        if (outside) faults.push(`${what}: ${outside} of the ${changed} pixels changed lie outside its bounds`);
        if (grey) faults.push(`${what}: ${grey} of the ${changed} pixels changed are grey, untinted`);
    }
    await browser.evaluate('Module.tintSolids(0, -1)');
    await settle(browser);
    assert.deepEqual(faults, []);
    assert.ok((await captureCanvas(browser)).png.equals(unchanged.png), 'untinted, the picture is not the one before');
});

const focusedFrame = () => browser.evaluate('document.activeElement.dataset.frame === undefined ? null : Number(document.activeElement.dataset.frame)');
const chosenFrames = () => browser.evaluate(`[...document.querySelectorAll('#drawn-tree [aria-selected="true"]')].map((e) => Number(e.dataset.frame))`);
const lineWords = (frame) => browser.evaluate(`document.getElementById('drawn-node-${frame}').querySelector('.words').textContent`);
// The matrix the view shows, as its rows of numbers.
const shownMatrix = (id) => browser.evaluate(`[...document.querySelectorAll('#${id} tr')].map((r) => [...r.cells].map((c) => Number(c.textContent.replace('\u2212', '-'))))`);

caseTest('drawn-view-keys', 'the view of how it is drawn: opened from its button, a tree the keyboard moves through (arrows, Right and Left, Home and End), each line in words, the chosen one\'s matrix GL\'s own, its push and pop left out and put back, and closed, the picture as before', async () => {
    await loadPage(browser, server.url);
    await browser.evaluate(`Module.setViewerState(${JSON.stringify(kPosed)})`);
    await settle(browser);
    const closed = await captureCanvas(browser);
    await browser.evaluate('document.getElementById("drawn-open").focus()');
    await pressKey(browser, 'Return');
    await settle(browser);
    assert.equal(await browser.evaluate('document.getElementById("drawn").hidden'), false, 'Return did not open the view');
    assert.equal(await focusedFrame(), 0, 'the focus is not on the camera\'s line');
    assert.deepEqual(await chosenFrames(), [0]);
    // Down to the thumb: the camera, the pedestal, the wrist, the palm, the palm's frame, the thumb.
    for (let i = 0; i < 5; i++) await pressKey(browser, 'Down');
    await settle(browser);
    assert.equal(await focusedFrame(), 5, 'Down did not go line by line');
    assert.deepEqual(await chosenFrames(), [5], 'the line focused is not the one chosen');
    assert.equal(await lineWords(5), 'the thumb: moved 2 along \u2212x from the palm\'s frame; the thumb\'s base joint turned 30\u00B0 about (0, 90, 1); draws a sphere of radius 0.5 (31 slices, 31 stacks)');
    assert.equal(await lineWords(1), 'the pedestal: moved 4 along \u2212y; scaled by (2, 4, 1); draws a cube of side 1');
    // Live: the thumb's base joint turned with the view open, its line and its call follow it, and back.
    // (The view follows at most ten times a second: within a second, then.)
    await browser.evaluate(`Module.setViewerState(${JSON.stringify({ ...kPosed, angles: [40, ...kPosed.angles.slice(1)] })})`);
    await waitForPage(browser, `document.getElementById('drawn-node-5').querySelector('.words').textContent.includes("the thumb's base joint turned 40\u00B0 about")`,
        'the thumb\'s line did not follow its joint', 1000);
    assert.ok(await browser.evaluate(`[...document.querySelectorAll('#drawn-calls li')].some((l) => l.textContent === 'glRotatef(40, 0, 90, 1)')`),
        'the frame\'s calls did not follow the joint');
    await browser.evaluate(`Module.setViewerState(${JSON.stringify(kPosed)})`);
    await waitForPage(browser, `document.getElementById('drawn-node-5').querySelector('.words').textContent.includes("the thumb's base joint turned 30\u00B0 about")`,
        'the thumb\'s line did not follow its joint back', 1000);
    // Its matrix where it draws is GL's own at its sphere, rounded.
    // (Only its matrix comes back: WebKit's driver takes minutes over all the solids' vertices.)
    const gl = await browser.evaluate('Array.from(Module.drawnSolids()[3].modelview)');
    const rows = [0, 1, 2, 3].map((r) => [0, 1, 2, 3].map((c) => Math.round(gl[4 * c + r] * 10000) / 10000 + 0));
    assert.deepEqual(await shownMatrix('drawn-matrix'), rows, 'the matrix shown is not GL\'s at the thumb\'s sphere');
    // Left closes nothing (the thumb has a child: it closes it), Left again goes to its parent.
    await pressKey(browser, 'Left');
    assert.equal(await browser.evaluate('document.getElementById("drawn-node-5").getAttribute("aria-expanded")'), 'false', 'Left did not close the thumb\'s frame');
    await pressKey(browser, 'Down');
    assert.equal(await focusedFrame(), 9, 'Down went into a closed frame');
    await pressKey(browser, 'Up');
    await pressKey(browser, 'Right');
    assert.equal(await browser.evaluate('document.getElementById("drawn-node-5").getAttribute("aria-expanded")'), 'true', 'Right did not open it');
    await pressKey(browser, 'Right');
    assert.equal(await focusedFrame(), 6, 'Right on an open frame did not go to its first child');
    await pressKey(browser, 'Left');
    await pressKey(browser, 'Left');
    assert.equal(await focusedFrame(), 5, 'Left on a closed frame did not go to its parent');
    await pressKey(browser, 'End');
    assert.equal(await focusedFrame(), 20, 'End did not go to the last line');
    await pressKey(browser, 'Home');
    assert.equal(await focusedFrame(), 0, 'Home did not go to the first line');
    // The pedestal, hand-checked: the camera at rest moves the eye 7.5 back; the pedestal 4 down, scaled by (2, 4, 1).
    await browser.evaluate(`Module.setViewerState(${JSON.stringify({ angles: kPosed.angles, camera: [7.5, 0, 0] })})`);
    await settle(browser);
    await pressKey(browser, 'Down');
    await settle(browser);
    assert.deepEqual(await shownMatrix('drawn-matrix'), [[2, 0, 0, 0], [0, 4, 0, -4], [0, 0, 1, -7.5], [0, 0, 0, 1]]);
    assert.deepEqual(await shownMatrix('drawn-parent'), [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, -7.5], [0, 0, 0, 1]]);
    // Its push and pop left out, and put back with one press.
    const tinted = await captureCanvas(browser);
    await browser.evaluate('document.getElementById("drawn-leave").focus()');
    await pressKey(browser, 'Return');
    await settle(browser);
    assert.equal(await browser.evaluate('document.getElementById("drawn-leave").getAttribute("aria-pressed")'), 'true');
    assert.ok(!(await captureCanvas(browser)).png.equals(tinted.png), 'the pedestal\'s push and pop left out changed nothing');
    await pressKey(browser, 'Return');
    await settle(browser);
    assert.ok((await captureCanvas(browser)).png.equals(tinted.png), 'put back, the picture is not the one before');
    // Closed: the focus back on its button, the picture as it was before it opened.
    await browser.evaluate(`Module.setViewerState(${JSON.stringify(kPosed)})`);
    await browser.evaluate('document.getElementById("drawn-close").focus()');
    await pressKey(browser, 'Return');
    await settle(browser);
    assert.equal(await browser.evaluate('document.activeElement.id'), 'drawn-open', 'the focus did not go back to the view\'s button');
    assert.ok((await captureCanvas(browser)).png.equals(closed.png), 'closed, the picture is not the one before it opened');
    // Opened again on the line chosen before, and closed with Escape from the tree as a dialog closes.
    await pressKey(browser, 'Return');
    await settle(browser);
    assert.equal(await focusedFrame(), 1, 'opened again, the focus is not on the line chosen before, the pedestal\'s');
    await pressKey(browser, 'Escape');
    await settle(browser);
    // Out of sight at once, and out of the page a moment after.
    assert.equal(await browser.evaluate('getComputedStyle(document.getElementById("drawn")).opacity'), '0', 'Escape did not close the view');
    await waitForPage(browser, 'document.getElementById("drawn").hidden', 'Escape did not close the view', 2000);
    assert.equal(await browser.evaluate('document.activeElement.id'), 'drawn-open', 'after Escape the focus is not on the view\'s button');
    assert.equal(await browser.evaluate('document.getElementById("ended").hidden'), true, 'Escape in the view ended the viewer');
});

// A box on the page, and whether it is within the page or over another.
const rectOf = (selector) => browser.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })()`);
const within = (r, W, H) => r.left >= -0.5 && r.top >= -0.5 && r.right <= W + 0.5 && r.bottom <= H + 0.5;
const over = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
    a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// A control of the view pressed as a finger does: scrolled to within the
// view, then tapped (clicked where the driver has no fingers).
// The view follows the frames at most ten times a second, and a line it
// writes again can move what lies below it: the point pressed is taken once
// it has stayed put for longer than that pause (a click through WebDriver
// comes long after the point is read).
async function pressInView(selector) {
    await browser.evaluate(`document.querySelector(${JSON.stringify(selector)}).scrollIntoView({ block: 'nearest' })`);
    let at = await centreOf(browser, selector);
    for (let i = 0; i < 10; i++) {
        await sleep(150);
        const now = await centreOf(browser, selector);
        if (now[0] === at[0] && now[1] === at[1]) break;
        at = now;
    }
    await press(browser, at);
    await settle(browser);
}

// The lines chosen by touch and the solids the test expects each to tint,
// found from the parts the solids are drawn for, not from the view's tree.
const kTouchedLines = [
    [15, 'the middle finger\'s middle joint', (s) => s.part === 'finger2' && s.tip],
    [5, 'the thumb', (s) => s.part === 'thumb'],
];

caseTest('drawn-touch', 'the view of how it is drawn by touch at a desktop\'s size and the phone sizes either way round: opened with a tap, the picture wholly in sight beside it while a line is chosen, a line tapped tints its solids alone, the experiment on and off, and closed, the page as it was', async () => {
    const sizes = [[1280, 1024, false], [390, 664, true], [320, 540, true], [360, 560, true], [844, 340, true]];
    for (const [W, H, phone] of sizes) {
        const where = `${W} x ${H}`;
        await loadPage(browser, server.url, { width: W, height: H, phone });
        await browser.evaluate(`Module.setViewerState(${JSON.stringify(kPosed)})`);
        await settle(browser);
        const closed = await captureCanvas(browser), placed = await rectOf('#canvas');
        await press(browser, await centreOf(browser, '#drawn-open'));
        await settle(browser);
        assert.equal(await browser.evaluate('document.getElementById("drawn").hidden'), false, `${where}: a tap did not open the view`);
        assert.ok(await browser.evaluate('document.documentElement.scrollWidth <= innerWidth'), `${where}: the page scrolls sideways`);
        const solids = await browser.evaluate('Module.drawnSolids().map((s) => ({ part: s.part, tip: s.tip }))');
        for (const [frame, name, holds] of kTouchedLines) {
            await pressInView(`#drawn-node-${frame} > .words`);
            assert.deepEqual(await chosenFrames(), [frame], `${where}: a tap on ${name}'s line did not choose it`);
            const canvas = await rectOf('#canvas'), view = await rectOf('#drawn');
            assert.ok(within(canvas, W, H), `${where}: with ${name}'s line chosen, the picture is not wholly in sight: ${JSON.stringify(canvas)}`);
            assert.ok(within(view, W, H) && !over(canvas, view), `${where}: the view is off the page or over the picture: ${JSON.stringify(view)}`);
            // Tinted as the test's own choice of solids tints them, and no other way.
            const tinted = await captureCanvas(browser);
            const expected = solids.map((s, i) => (holds(s) ? i : -1)).filter((i) => i >= 0);
            await browser.evaluate(`Module.tintSolids(${expected[0]}, ${expected.at(-1)})`);
            await settle(browser);
            assert.ok((await captureCanvas(browser)).png.equals(tinted.png), `${where}: ${name}'s line does not tint solids ${expected[0]} to ${expected.at(-1)} alone`);
            assert.ok(!tinted.png.equals(closed.png), `${where}: ${name}'s line tints nothing`);
        }
        // The experiment on with a tap, and off with another: the thumb's moves leak into the fingers drawn after it.
        const tinted = await captureCanvas(browser);
        await pressInView('#drawn-leave');
        assert.equal(await browser.evaluate('document.getElementById("drawn-leave").getAttribute("aria-pressed")'), 'true', `${where}: a tap did not start the experiment`);
        assert.ok(!(await captureCanvas(browser)).png.equals(tinted.png), `${where}: the push and pop left out changed nothing`);
        await pressInView('#drawn-leave');
        assert.ok((await captureCanvas(browser)).png.equals(tinted.png), `${where}: put back, the picture is not the one before`);
        // Closed: the picture where it was and as it was, the controls there again.
        await pressInView('#drawn-close');
        await waitForPage(browser, 'document.getElementById("drawn").hidden', `${where}: Close did not close it`, 2000);
        assert.deepEqual(await rectOf('#canvas'), placed, `${where}: closed, the picture is not where it was`);
        assert.ok((await captureCanvas(browser)).png.equals(closed.png), `${where}: closed, the picture is not the one before it opened`);
        assert.equal(await browser.evaluate('document.getElementById("controls").inert || getComputedStyle(document.getElementById("controls")).visibility'), 'visible', `${where}: closed, the controls are not back`);
    }
});
