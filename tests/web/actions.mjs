// Input as W3C WebDriver actions, which WebDriver BiDi's input.performActions
// (Firefox) and classic WebDriver's Perform Actions (WebKit) both take: a
// list of input sources, each with its actions, tick by tick. Points are
// CSS pixels of the page (the viewport), rounded to whole pixels as the
// protocols want them.

// The keys the tests press that are not characters, as WebDriver codes them.
const kKeyValues = { Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Backspace: '\uE003', Control: '\uE009', Shift: '\uE008',
    PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015' };
const keyValue = (key) => kKeyValues[key] || key;

// A key (page_input's keyFor record): Ctrl and Shift go down first and up last.
export function keyActions(k, ctrl = false) {
    const held = [...(ctrl ? ['Control'] : []), ...(k.shift ? ['Shift'] : [])].map(keyValue);
    const actions = [...held.map((value) => ({ type: 'keyDown', value })),
        { type: 'keyDown', value: keyValue(k.key) }, { type: 'keyUp', value: keyValue(k.key) },
        ...held.reverse().map((value) => ({ type: 'keyUp', value }))];
    return [{ type: 'key', id: 'keyboard', actions }];
}

const kButtonNumbers = { left: 0, middle: 1, right: 2 };
const move = ([x, y]) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 });

// The mouse: to the point (a move to where it is already gives no event),
// then the button pressed or released when `type` is 'down' or 'up'.
export function mouseActions(type, point, button = 'left') {
    const actions = [move(point)];
    if (type === 'down') actions.push({ type: 'pointerDown', button: kButtonNumbers[button] });
    if (type === 'up') actions.push({ type: 'pointerUp', button: kButtonNumbers[button] });
    return [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }];
}

export function wheelActions([x, y], deltaY) {
    return [{ type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY, origin: 'viewport' }] }];
}

// Fingers: from those down (`down`, id -> [x, y]) to `points` ({ x, y, id }):
// the new ones land, the moved ones move, the missing ones lift, one
// source a finger, one finger after another (Firefox performs only the first
// of two touch sources' actions in one tick). Gives the actions and the
// fingers then down.
export function touchActions(down, points) {
    const next = new Map(points.map((p, i) => [p.id ?? i, [p.x, p.y]]));
    const changes = [];
    for (const id of new Set([...down.keys(), ...next.keys()])) {
        const was = down.get(id), now = next.get(id);
        if (!was) changes.push([id, [move(now), { type: 'pointerDown', button: 0 }]]);
        else if (!now) changes.push([id, [{ type: 'pointerUp', button: 0 }]]);
        else if (was[0] !== now[0] || was[1] !== now[1]) changes.push([id, [move(now)]]);
    }
    const ticks = changes.reduce((n, [, actions]) => n + actions.length, 0);
    let tick = 0;
    const sources = changes.map(([id, actions]) => {
        const all = Array.from({ length: ticks }, () => ({ type: 'pause', duration: 0 }));
        all.splice(tick, actions.length, ...actions);
        tick += actions.length;
        return { type: 'pointer', id: `finger${id}`, parameters: { pointerType: 'touch' }, actions: all };
    });
    return { sources, down: next };
}
