// The page's side of the web test and benchmark: loading it, real input
// through the driver's interface as a user gives it (keys with their modifier
// presses, buttons, the wheel, touch, a resize of the page), waiting for it
// to settle, and taking its pictures (pictures.mjs compares them).
import { waitFor, waitForPage, kLoadMs } from './helpers.mjs';
import { readPng } from './png.mjs';

const kWatched = new WeakMap();  // a browser -> the log lines of the page it last loaded

// Opens the page at `url` on a page of width x height CSS pixels, and waits
// for its first frame. The returned record gives the console's log lines and
// what the page recorded of itself since.
// With `phone`, the browser is a phone's: its metrics, and touch in place of
// a mouse; with `touch` alone, a desktop's with a touch screen. The page
// gives the picture no focus; with `focus` (the default) it is then given
// it, as a person does who clicks it or Tabs to it before its keys.
export async function loadPage(browser, url, {
    width = 1280, height = 1024, scale = 1, phone = false, touch = phone, focus = true,
} = {}) {
    await browser.setPage({ width, height, scale, phone, touch });
    const lines = [];
    if (!kWatched.has(browser)) {
        browser.onConsole((line) => kWatched.get(browser).push(line));
        // Seen before the page's own scripts run (and outside its policy): any policy violation.
        // And every layout shift, where the engine reports them (Chromium).
        await browser.addScript(`window.__violations = [];
                document.addEventListener('securitypolicyviolation', (e) => __violations.push(e.violatedDirective + ' ' + e.blockedURI));
                window.__shifts = PerformanceObserver.supportedEntryTypes.includes('layout-shift') ? [] : null;
                if (__shifts) new PerformanceObserver((list) => { for (const e of list.getEntries()) if (!e.hadRecentInput) __shifts.push(e.value); })
                    .observe({ type: 'layout-shift', buffered: true });`);
    }
    kWatched.set(browser, lines);
    await browser.open(url);
    await waitForPage(browser, '(window.Module && Module.framesDrawn) || 0', `the page drew no frame in ${kLoadMs / 1000} s`, kLoadMs);
    // Registered after the viewer's own listeners, so these see what they did.
    await browser.evaluate(`(() => {
        window.__keys = [];
        window.addEventListener('keydown', (e) => __keys.push({ key: e.key, ctrl: e.ctrlKey, prevented: e.defaultPrevented }));
        window.__menus = [];
        document.getElementById('canvas').addEventListener('contextmenu', (e) => __menus.push(e.defaultPrevented));
        // When the page replaced its address: the address's own signal.
        window.__replaced = [];
        const replace = history.replaceState.bind(history);
        history.replaceState = (...args) => { __replaced.push(performance.now()); return replace(...args); };
    })()`);
    if (focus) await browser.evaluate('document.getElementById("canvas").focus()');
    await settle(browser);
    return {
        // What it logged.
        console: async () => { await browser.flushConsole(); return lines.slice(); },
        violations: () => browser.evaluate('__violations'),
        keys: () => browser.evaluate('__keys'),
        menus: () => browser.evaluate('__menus'),
    };
}

// The canvas's rectangle on the page, in CSS pixels.
export async function canvasRect(browser) {
    return browser.evaluate(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
}

// What the browser shows of the canvas, as a picture, with the rasteriser that drew it.
export async function captureCanvas(browser) {
    const png = await browser.screenshot(await canvasRect(browser));
    return { ...readPng(png), png, rasteriser: browser.rasteriser };
}

export const framesDrawn = (browser) => browser.evaluate('Module.framesDrawn');

// How often the page has replaced its address since it was loaded.
export const addressReplacements = (browser) => browser.evaluate('__replaced.length');

// The angles the page's controls show, joint by joint ("5°").
export const shownAngles = (browser) => browser.evaluate(`[...document.querySelectorAll('#controls .angle .number')].map((o) => o.textContent)`);

// The line the page shows in the canvas's place, or null.
export const statusLine = (browser) => browser.evaluate(`document.getElementById('status').textContent || null`);

// The centre of the element `selector` finds, in CSS pixels of the page.
export const centreOf = (browser, selector) => browser.evaluate(`(() => {
    const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2]; })()`);

// Waits for the frame that follows the input given so far, and gives the
// frames drawn by then. The browser has handled each input event by the time
// the protocol answers for it (and runs the ones that come with the display's
// frames before that frame's animation callbacks), so a redisplay the input
// asked for is an animation callback asked before this one's: two animation
// frames from now, it has been drawn. Input that draws nothing is over then too.
export async function settle(browser) {
    await browser.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
    return framesDrawn(browser);
}

// The keys the steps name (X keysym names), as the browser's keyboard reports them.
function keyFor(name) {
    const named = {
        comma: [',', 'Comma', 188], less: ['<', 'Comma', 188, true], period: ['.', 'Period', 190],
        greater: ['>', 'Period', 190, true], Return: ['Enter', 'Enter', 13], Tab: ['Tab', 'Tab', 9],
        BackSpace: ['Backspace', 'Backspace', 8], space: [' ', 'Space', 32], Escape: ['Escape', 'Escape', 27],
        Left: ['ArrowLeft', 'ArrowLeft', 37], Up: ['ArrowUp', 'ArrowUp', 38], Right: ['ArrowRight', 'ArrowRight', 39],
        Down: ['ArrowDown', 'ArrowDown', 40], Prior: ['PageUp', 'PageUp', 33], Next: ['PageDown', 'PageDown', 34], Home: ['Home', 'Home', 36],
        End: ['End', 'End', 35],
    };
    if (named[name]) {
        const [key, code, vk, shift = false] = named[name];
        return { key, code, vk, shift };
    }
    if (/^[a-zA-Z]$/.test(name)) {
        const upper = name.toUpperCase();
        return { key: name, code: 'Key' + upper, vk: upper.charCodeAt(0), shift: name === upper };
    }
    if (/^[0-9]$/.test(name)) return { key: name, code: 'Digit' + name, vk: name.charCodeAt(0), shift: false };
    throw new Error(`no key for ${name}`);
}

// A key as a user presses it: Ctrl and Shift go down first and up last.
export const pressKey = (browser, name, ctrl = false) => browser.key(keyFor(name), ctrl);

// A drag with one button through canvas points: press at the first, a move to each of the rest, release.
export async function drag(browser, button, points) {
    const r = await canvasRect(browser);
    const at = ([x, y]) => [r.x + x, r.y + y];
    await browser.mouse('move', at(points[0]));
    await browser.mouse('down', at(points[0]), button);
    for (const p of points.slice(1)) await browser.mouse('move', at(p), button);
    await browser.mouse('up', at(points[points.length - 1]), button);
}

// A click of the left button at a page point.
export async function click(browser, point) {
    await browser.mouse('down', point, 'left');
    await browser.mouse('up', point, 'left');
}

// The same drag with one finger on a touch screen.
export async function touchDrag(browser, points) {
    const r = await canvasRect(browser);
    const at = ([x, y]) => [{ x: r.x + x, y: r.y + y }];
    await browser.touch('start', at(points[0]));
    for (const p of points.slice(1)) await browser.touch('move', at(p));
    await browser.touch('end', []);
}

export async function wheel(browser, direction, [x, y]) {
    const r = await canvasRect(browser);
    await browser.wheel([r.x + x, r.y + y], direction === 'up' ? -120 : 120);
}

// Fingers on the page: each step is a list of [x, y] page points, one per
// finger (the first finger first); a step with fewer fingers lifts the last.
export async function touches(browser, steps) {
    let down = 0;
    for (const fingers of steps) {
        const touchPoints = fingers.map(([x, y], id) => ({ x, y, id }));
        const type = fingers.length > down ? 'start' : fingers.length < down ? 'end' : 'move';
        await browser.touch(type, touchPoints);
        down = fingers.length;
    }
    if (down) await browser.touch('end', []);
}

// A tap of one finger at a page point.
export const tap = (browser, point) => touches(browser, [[point]]);

// A control pressed as a user of the browser does: tapped where the driver
// gives fingers, else clicked.
export const press = (browser, point) => (browser.can('fingers') ? tap(browser, point) : click(browser, point));

// The page resized to width x height CSS pixels; waits for the canvas to follow.
export async function resizePage(browser, width, height, { phone = false } = {}) {
    const before = await canvasRect(browser);
    await browser.resize(width, height, { phone });
    await waitFor(async () => {
        const now = await canvasRect(browser);
        return now.width !== before.width || now.height !== before.height || now.x !== before.x;
    }, 'the canvas did not follow the resize');
}

// The steps file: one step a line, # for comments.
export function parseSteps(text) {
    return text.split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((line) => {
        const [verb, ...rest] = line.trim().split(/\s+/);
        const point = (p) => p.split(',').map(Number);
        if (verb === 'key') return { line, verb, ctrl: rest[0].startsWith('ctrl+'), name: rest[0].replace(/^ctrl\+/, '') };
        if (verb === 'drag') return { line, verb, button: rest[0], points: rest.slice(1).map(point) };
        if (verb === 'wheel') return { line, verb, direction: rest[0], point: point(rest[1]) };
        if (verb === 'page') return { line, verb, width: Number(rest[0]), height: Number(rest[1]) };
        throw new Error(`not a step: ${line}`);
    });
}

// The page's key for a key of the steps: the desktop's Tab (the code 9) is
// typed as Ctrl+I on the page, where Tab moves the focus.
const kPageKeys = { Tab: ['i', true] };

export async function runStep(browser, step) {
    if (step.verb === 'key' && !step.ctrl && kPageKeys[step.name]) await pressKey(browser, ...kPageKeys[step.name]);
    else if (step.verb === 'key') await pressKey(browser, step.name, step.ctrl);
    else if (step.verb === 'drag') await drag(browser, step.button, step.points);
    else if (step.verb === 'wheel') await wheel(browser, step.direction, step.point);
    else if (step.verb === 'page') await resizePage(browser, step.width, step.height);
    await settle(browser);
}
