// The page in the browsers people really have, in the engine the run drives
// (engines.mjs) with real input: a WebGL context lost and given
// back (as a GPU reset or a phone reclaiming memory does), a browser with no
// WebGL at all, a console that stays silent, and the keyboard on the page's
// controls.
//   HANDVIEW_WEB_DIR  the page's folder (build-web/)
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openServedBrowser, closeServedBrowser, caseTest } from './engines.mjs';
import { loadPage, settle, pressKey, drag, tap, press, click, touches, shownAngles as angles, statusLine as status, centreOf, captureCanvas } from './page_input.mjs';
import { compare } from './pictures.mjs';
import { sleep, waitForPage, kPhonePage } from './helpers.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;

let served;
before(async () => { served = await openServedBrowser(webDir); });
after(() => closeServedBrowser(served));

// WEBGL_lose_context on the page's own context: lose() takes it away, restore() gives it back.
const loseContext = `(() => { window.__lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    __lose.loseContext(); return true; })()`;

caseTest('context-lost', 'a lost WebGL context comes back: the same picture as with no loss, keys and taps given meanwhile included, and a line says so meanwhile', async () => {
    const { browser, server } = served;
    // A turned camera and a bent finger before, two keys and a tap on a control while the context is gone.
    const turnAndBend = async () => {
        await drag(browser, 'left', [[100, 100], [130, 90], [150, 85]]);
        await drag(browser, 'right', [[100, 100], [100, 120]]);
        await pressKey(browser, 'j');
        await settle(browser);
    };
    const meanwhile = async () => {
        await pressKey(browser, 'k');
        await pressKey(browser, 'm');
        await press(browser, await centreOf(browser, '#controls button[data-key="102"]'));  // f: the thumb's base joint up
    };
    await loadPage(browser, server.url, kPhonePage);
    await turnAndBend();
    await meanwhile();
    await settle(browser);
    const unbroken = await captureCanvas(browser);

    await loadPage(browser, server.url, kPhonePage);
    assert.equal(await status(browser), null, 'a line over the picture before anything was lost');
    await turnAndBend();
    const framesBefore = await browser.evaluate('Module.framesDrawn');
    await browser.evaluate(loseContext);
    await waitForPage(browser, 'document.getElementById("canvas").getContext("webgl").isContextLost()', 'the context was not lost');
    await waitForPage(browser, '!!document.getElementById("status").textContent', 'nothing said the picture was lost');
    assert.match(await status(browser), /picture is lost for a moment.*comes back/);
    await meanwhile();
    await settle(browser);
    assert.equal(await browser.evaluate('Module.framesDrawn'), framesBefore, 'frames were drawn on a lost context');
    assert.deepEqual((await angles(browser)).slice(0, 5), ['5°', '0°', '5°', '5°', '5°'], 'the keys and the tap did not reach the viewer');
    await browser.evaluate('__lose.restoreContext(), true');
    await waitForPage(browser, '!document.getElementById("status").textContent', 'the line stayed after the picture came back');
    assert.ok((await settle(browser)) > framesBefore, 'no frame after the context came back');
    const restored = await captureCanvas(browser);
    if (!restored.png.equals(unbroken.png)) {
        let differ = 0;
        for (let y = 0; y < restored.height; y++) {
            for (let x = 0; x < restored.width; x++) differ += restored.pixel(x, y) !== unbroken.pixel(x, y);
        }
        assert.fail(`the picture after the loss differs from the same input with no loss in ${differ} of ` +
            `${restored.width * restored.height} pixels (silhouettes overlapping by ${compare(restored, unbroken).overlap.toFixed(4)})`);
    }
    // And it goes on working: a key after it draws as before.
    await pressKey(browser, 'l');
    await settle(browser);
    assert.ok(!(await captureCanvas(browser)).png.equals(restored.png), 'a key after the restore changed nothing');
});

caseTest('console-silent', 'the console stays silent while the page starts and is used, but for the viewer\'s own line for a drag with no mode', async () => {
    const { browser, server } = served;
    const said = [];
    const record = (what) => { if (watching) said.push(what); };
    let watching = true;
    await browser.watchConsole(record);
    try {
        for (const options of [kPhonePage, { width: 1280, height: 1024 }]) {
            await loadPage(browser, server.url, options);
            for (const key of ['f', 'D', 'comma', 'less', 'Tab', 'Return', 'a', 'space', '5']) await pressKey(browser, key);
            for (const key of ['f', 'k', 'o', 'q']) await pressKey(browser, key, true);
            await drag(browser, 'left', [[50, 50], [80, 70], [120, 60]]);
            await drag(browser, 'right', [[50, 50], [50, 90]]);
            if (options.phone && browser.can('fingers')) {
                await tap(browser, await centreOf(browser, '#controls button[data-key="106"]'));
                await touches(browser, [[[150, 300]], [[150, 300], [250, 300]], [[130, 300], [270, 300]]]);
            }
            await settle(browser);
        }
        // A middle-button drag arrives with no drag mode: the viewer says so,
        // as on the desktop, once a motion.
        await browser.mouse('down', [600, 500], 'middle');
        await browser.mouse('move', [610, 505], 'middle');
        await browser.mouse('up', [610, 505], 'middle');
        await settle(browser);
        await browser.flushConsole();
    } finally {
        watching = false;
    }
    assert.deepEqual(said, ['log: unknown action 3']);
});

caseTest('no-shift-at-load', 'nothing on the page moves as it loads, at a desktop\'s and a phone\'s size and with an address it cannot read', async () => {
    const { browser, server } = served;
    const shifted = [];
    for (const [width, height, hash] of [[1350, 940, ''], [412, 823, ''], [412, 823, '#v=1&pose=x'], [1280, 1024, '#v=1&pose=x']]) {
        await loadPage(browser, server.url + hash, { width, height, phone: width < 1280, focus: false });
        await sleep(1000);  // past the page's last frame of the start
        const shifts = await browser.evaluate('__shifts');
        assert.notEqual(shifts, null, 'this engine reports no layout shift');
        if (shifts.length) shifted.push(`${width} x ${height}${hash}: ${shifts.map((v) => v.toFixed(4)).join(' + ')}`);
    }
    assert.deepEqual(shifted, [], 'the page shifted as it loaded');
});

// The line that says how to give the picture the focus: beside the picture,
// never over it, wholly on the page and its text whole, at 4.5 : 1 or more
// against the page's black.
const kHintFaults = `(() => {
    const faults = [], line = document.getElementById('status');
    const r = line.getBoundingClientRect(), c = document.getElementById('canvas').getBoundingClientRect();
    if (r.left < c.right && r.right > c.left && r.top < c.bottom && r.bottom > c.top) faults.push('over the picture');
    if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) faults.push('off the page');
    if (line.scrollHeight > line.clientHeight || line.scrollWidth > line.clientWidth) faults.push('its text cut');
    const luminance = (css) => { const [r, g, b] = css.match(/[0-9.]+/g).slice(0, 3).map((v) => { const c = v / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; }); return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
    const contrast = (luminance(getComputedStyle(line).color) + 0.05) / (luminance(getComputedStyle(document.body).backgroundColor) + 0.05);
    if (contrast < 4.5) faults.push('a contrast of ' + contrast.toFixed(2));
    return faults;
})()`;

caseTest('browser-keys-first', 'until the person gives the picture the focus, the browser\'s keys are the browser\'s and the hand does not move; a letter of the hand then says how to give it the picture, and once given its keys act', async () => {
    const { browser, server } = served;
    const page = await loadPage(browser, server.url, { focus: false });
    const focused = () => browser.evaluate('document.activeElement.id || document.activeElement.tagName');
    assert.equal(await focused(), 'BODY', 'the page gave something the focus at the load');
    // The browser's own shortcuts (find, bookmark, downloads, search, the
    // address bar, open), which are lowering keys on the picture: a driver's
    // keys never reach the browser's shortcuts, so what shows is that the
    // page left their default alone and the hand did not move.
    for (const letter of ['f', 'd', 'j', 'k', 'l', 'o']) await pressKey(browser, letter, true);
    await settle(browser);
    const keys = await page.keys();
    assert.deepEqual(keys.map((k) => [k.key.toLowerCase(), k.ctrl, k.prevented]).filter(([key]) => key !== 'control'),
        ['f', 'd', 'j', 'k', 'l', 'o'].map((letter) => [letter, true, false]), 'a browser\'s shortcut was taken');
    assert.deepEqual(await angles(browser), Array(8).fill('0°'), 'a key moved the hand before the picture had the focus');
    assert.equal(await status(browser), null, 'a line for the browser\'s own keys');
    // A letter of the hand: one short line, and the hand still.
    await pressKey(browser, 'k');
    await settle(browser);
    assert.equal(await status(browser), 'The hand\'s keys work once the picture has the focus: click or tap it, or Tab to it.');
    assert.deepEqual(await angles(browser), Array(8).fill('0°'));
    assert.deepEqual(await browser.evaluate(kHintFaults), [], 'the hint line at 1280 x 1024');
    // One Tab gives the picture the focus: the line goes, and its keys act, Ctrl letters among them.
    await pressKey(browser, 'Tab');
    assert.equal(await focused(), 'canvas', 'one Tab did not give the picture the focus');
    assert.equal(await status(browser), null, 'the line stayed once the picture had the focus');
    await pressKey(browser, 'k');
    await pressKey(browser, 'l', true);
    await settle(browser);
    assert.deepEqual(await angles(browser), ['0°', '0°', '0°', '0°', '5°', '0°', '-5°', '0°'], 'the picture\'s keys did not act once it had the focus');
    // A click on the picture gives it the focus too.
    await loadPage(browser, server.url, { focus: false });
    await click(browser, await centreOf(browser, '#canvas'));
    assert.equal(await focused(), 'canvas', 'a click on the picture did not give it the focus');
    // A click between the controls leaves it there; one on the page's black
    // margins takes it away, and the browser's keys are the browser's again.
    const pointOn = (test) => browser.evaluate(`(() => {
        for (let y = 2; y < innerHeight; y += 8) for (let x = 2; x < innerWidth; x += 8) {
            const e = document.elementFromPoint(x, y);
            if (e && (${test})) return [x, y];
        }
        return null;
    })()`);
    const between = await pointOn('e.id === "controls" || e.classList.contains("panel")');
    const margin = await pointOn('e === document.documentElement || e === document.body || e.tagName === "MAIN"');
    assert.ok(between && margin, `no point between the controls (${between}) or on a margin (${margin}) at 1280 x 1024`);
    await click(browser, between);
    assert.equal(await focused(), 'canvas', 'a click between the controls took the focus from the picture');
    await click(browser, margin);
    assert.equal(await focused(), 'BODY', 'a click on the margin left the focus on the picture');
    await browser.evaluate('window.__keys.length = 0');
    await pressKey(browser, 'f', true);
    await settle(browser);
    assert.deepEqual((await page.keys()).map((k) => [k.key.toLowerCase(), k.prevented]).filter(([key]) => key !== 'control'), [['f', false]],
        'Ctrl+F after a click on the margin was taken from the browser');
    assert.deepEqual(await angles(browser), Array(8).fill('0°'), 'Ctrl+F after a click on the margin lowered the thumb');
    // At 400 % (320 x 256), the hint line whole beside the picture too.
    await loadPage(browser, server.url, { width: 320, height: 256, focus: false });
    await pressKey(browser, 'k');
    await settle(browser);
    assert.equal(await status(browser), 'The hand\'s keys work once the picture has the focus: click or tap it, or Tab to it.');
    assert.deepEqual(await browser.evaluate(kHintFaults), [], 'the hint line at 320 x 256');
});

caseTest('keyboard-on-controls', 'Tab and Shift+Tab move the focus from the canvas and between the controls, a joint\'s focused spin button takes the arrows, and the viewer\'s keys act only on the focused canvas', async () => {
    const { browser, server } = served;
    await loadPage(browser, server.url, { width: 1280, height: 1024 });
    const focused = () => browser.evaluate('document.activeElement.id || document.activeElement.getAttribute("aria-label")');
    // On the focused canvas, Tab leaves it, and lowers no joint.
    assert.equal(await focused(), 'canvas');
    await pressKey(browser, 'Tab');
    await settle(browser);
    assert.equal(await focused(), 'the thumb\'s base joint', 'Tab did not move the focus to the first joint');
    assert.deepEqual(await angles(browser), Array(8).fill('0°'), 'Tab turned a joint');
    // Up and Right raise it, Down and Left lower it, a step each.
    for (const key of ['Up', 'Right', 'Right', 'Down', 'Left', 'Up']) await pressKey(browser, key);
    await settle(browser);
    assert.equal((await angles(browser))[0], '10°', 'the arrows on the spin button did not step its joint once each');
    await pressKey(browser, 'Tab');
    assert.equal(await focused(), 'the thumb\'s middle joint');
    await browser.key({ key: 'Tab', code: 'Tab', vk: 9, shift: true });
    assert.equal(await focused(), 'the thumb\'s base joint', 'Shift+Tab did not go back');
    await pressKey(browser, 'Down');
    await settle(browser);
    // A letter on a focused control is not the viewer's.
    await pressKey(browser, 'k');
    await settle(browser);
    assert.deepEqual(await angles(browser), ['5°', '0°', '0°', '0°', '0°', '0°', '0°', '0°'], 'a key on a focused control reached the viewer');
    // Back on the canvas: the viewer's keys, Ctrl+I the code 9 that Tab is on the desktop.
    await browser.key({ key: 'Tab', code: 'Tab', vk: 9, shift: true });
    assert.equal(await focused(), 'canvas', 'Shift+Tab did not go back to the canvas');
    await pressKey(browser, 'k');
    await pressKey(browser, 'i', true);
    await settle(browser);
    assert.deepEqual(await angles(browser), ['5°', '0°', '0°', '0°', '5°', '-5°', '0°', '0°']);
});

caseTest('spin-keys', 'a joint\'s spin button takes Page Up and Page Down as six steps and Home and End as straight and a right angle, through the joint\'s keys: the angle wraps, and each lands on its angle exactly', async () => {
    const { browser, server } = served;
    // Each joint starts at an angle of its own, the wrap's edges among them:
    // the viewer lowers 0° to −5°, and raises 355° to 0°.
    const start = [0, 95, -5, -355, 185, 355, -185, 300];
    // What each key gives from each start, as the viewer steps (its remainder keeps the sign).
    const wrap = (a) => (a % 360) || 0;
    const cases = [['Prior', (a) => wrap(a + 30)], ['Next', (a) => wrap(a - 30)], ['Home', () => 0], ['End', () => 90]];
    for (const [key, expected] of cases) {
        await loadPage(browser, `${server.url}#v=1&pose=${start.join(',')}&camera=7.5,0,0`, { width: 1280, height: 1024 });
        assert.deepEqual(await angles(browser), start.map((a) => `${a}°`), 'the pose the address gives');
        for (let i = 0; i < start.length; i++) {
            await browser.evaluate(`document.querySelectorAll("#controls .spin")[${i}].focus()`);
            const frames = await browser.evaluate('Module.framesDrawn');
            await pressKey(browser, key);
            // A joint already at the angle asked for is not pressed, and draws no frame.
            if (expected(start[i]) !== start[i]) await waitForPage(browser, `Module.framesDrawn > ${frames}`, `${key} on joint ${i} drew no frame`);
        }
        await settle(browser);
        assert.deepEqual(await angles(browser), start.map((a) => `${expected(a)}°`), `${key} on each joint`);
    }
});

caseTest('shader-fails', 'a shader that WebGL does not compile: one line with GL\'s log, status 1, and the page says it cannot draw here', async () => {
    const broken = await openServedBrowser(webDir);
    try {
        const { browser, server } = broken;
        const errors = [], thrown = [];
        await browser.watchConsole((line) => {
            if (line.startsWith('error: ')) errors.push(line.slice(7));
            else if (line.startsWith('exception: ')) thrown.push(line.slice(11));
        });
        // Before the page's own scripts: every shader reported as not compiled, with a log.
        await browser.addScript(`(() => { const proto = WebGLRenderingContext.prototype, parameter = proto.getShaderParameter;
                proto.getShaderParameter = function (shader, name) { return name === this.COMPILE_STATUS ? false : parameter.call(this, shader, name); };
                proto.getShaderInfoLog = () => 'ERROR: 0:1: a test\\nERROR: 0:2: its second line'; })()`);
        await browser.open(server.url);
        await waitForPage(browser, '!!document.getElementById("ended") && !document.getElementById("ended").hidden',
            'the viewer did not end');
        assert.equal(await browser.evaluate('document.getElementById("ended-text").textContent'), 'handview stopped on a fault (status 1).');
        await browser.flushConsole();
        assert.deepEqual(errors, ['handview: WebGL cannot build the vertex shader: ERROR: 0:1: a test ERROR: 0:2: its second line']);
        assert.match(await status(browser), /^This browser cannot draw the hand: .*another browser\.$/);
        assert.equal(await browser.evaluate('document.getElementById("canvas").hidden'), true, 'a black canvas in its place');
        assert.equal(await browser.evaluate('Module.framesDrawn || 0'), 0);
        assert.deepEqual(thrown, []);
    } finally {
        await closeServedBrowser(broken);
    }
});

caseTest('no-webgl', 'without WebGL the page says so in the canvas\'s place, the viewer ends with status 1, its controls stay disabled, and nothing is thrown', async () => {
    const plain = await openServedBrowser(webDir, { webgl: false });
    try {
        const { browser, server } = plain;
        const thrown = [];
        await browser.watchConsole((line) => { if (line.startsWith('exception: ')) thrown.push(line.slice(11)); });
        await browser.setPage(kPhonePage);
        await browser.open(server.url);
        await waitForPage(browser, '!!document.getElementById("ended") && !document.getElementById("ended").hidden && ' +
            'document.querySelectorAll("#controls .joint button").length === 16', 'the page did not end the viewer');
        assert.equal(await browser.evaluate('document.getElementById("ended-text").textContent'), 'handview stopped on a fault (status 1).');
        const said = await status(browser);
        assert.ok(said, 'nothing said in the canvas\'s place');
        assert.match(said, /^This browser cannot draw the hand: WebGL is switched off or missing here\. .*another browser\.$/);
        const placed = await browser.evaluate(`(() => { const r = document.getElementById('status').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height, document.getElementById('canvas').hidden]; })()`);
        assert.deepEqual(placed, [97, 166, 191, 332, true], 'the sentence is not in the canvas\'s place');
        assert.deepEqual(await browser.evaluate('[...document.querySelectorAll("#controls button")].filter((b) => !b.disabled).length'), 0);
        // A tap and a key change nothing, and nothing is thrown.
        await pressKey(browser, 'k');
        assert.deepEqual(await angles(browser), Array(8).fill('0°'));
        await browser.flushConsole();
        assert.deepEqual(thrown, []);
    } finally {
        await closeServedBrowser(plain);
    }
});
