// The page's controls, which pose the joints and move the camera without a
// keyboard or a drag: made once the viewer runs, from the joints it has
// (Module.joints()) and the camera's steps (Module.cameraSteps()). For each joint, its
// name, a lower and a raise button that type its keys through the viewer's
// own key entry point, and its angle, which follows every frame; held, a
// button repeats as a held key does. The buttons are for pointers and
// fingers; the keyboard's control of a joint, and the one Tab stop it has,
// is its angle: a spin button (the one screen readers switch to their focus
// mode for by themselves), whose keys go through the same keys of the
// viewer (makeSpinButton); it has no bounds (the angle wraps at a whole
// turn). The camera's steps are buttons for the keyboard too.
import { layOut, followText } from './layout.js';
import { takeCameraKeys } from './camera.js';
import { makeKeysButton, keyLabel, keyShortcut } from './keyhelp.js';
import { jointValue, jointName, degrees } from './words.js';
import { message, word } from './catalogue.js';

const kRepeatDelay = 500;     // ms from a press to its first repeat
const kRepeatInterval = 50;   // ms between repeats

const controls = {
    angles: [],   // the angles' spin buttons, joint by joint
    numbers: [],  // and the number each shows
    shown: [],    // what each shows now
    texts: new Map(),  // an angle's number and words, written once each (the language is the page's for its life)
    repeat: null, // the held button's timer
    ended: false, // the viewer has ended
};

// A press at once, then again and again while the button stays held.
function hold(press) {
    release();
    press();
    controls.repeat = setTimeout(function again() {
        press();
        controls.repeat = setTimeout(again, kRepeatInterval);
    }, kRepeatDelay);
}

export function release() {
    if (controls.repeat !== null) clearTimeout(controls.repeat);
    controls.repeat = null;
}

// A button whose accessible name begins with what it shows (`shown`, its
// key) and says what it does (`does`): "Ctrl+F: lower the thumb's base
// joint". `shortcut` is its key as aria-keyshortcuts names it.
function makeButton(className, shown, does, shortcut, press) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    button.setAttribute('aria-label', message('button.named', { shown, does }));
    button.setAttribute('aria-keyshortcuts', shortcut);
    const keyName = document.createElement('span');
    keyName.className = 'key';
    keyName.textContent = shown;
    button.append(keyName);
    button.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        // The keyboard focus stays where it was, so that keys go on reaching the viewer.
        e.preventDefault();
        // A finger is held to its button until it lifts; freed, it leaves the button when it moves off.
        if (button.hasPointerCapture(e.pointerId)) button.releasePointerCapture(e.pointerId);
        if (!controls.ended) hold(press);
    });
    ['pointerup', 'pointerleave', 'pointercancel'].forEach((type) => {
        button.addEventListener(type, release);
    });
    // A finger the browser keeps to the button (not all let go of it) leaves it all the same.
    button.addEventListener('pointermove', (e) => {
        const r = button.getBoundingClientRect();
        if (e.clientX < r.left || e.clientX >= r.right || e.clientY < r.top || e.clientY >= r.bottom) release();
    });
    // Pressed without a pointer (a screen reader, the keyboard): one press.
    button.addEventListener('click', (e) => {
        if (e.detail === 0 && !controls.ended) press();
    });
    return button;
}

// `direction` is "lower" or "raise", the button's class and the message of what it does.
function jointButton(direction, joint, key) {
    const button = makeButton(direction, keyLabel(key), message('joint.' + direction, { joint: jointName(joint.id) }), keyShortcut(key),
        () => { Module.pressKey(key); });
    button.dataset.key = String(key);
    button.tabIndex = -1;  // the keyboard has the spin button
    return button;
}

// A spin button named `name`, its value shown and said in words
// (showValue). Its keys are the Authoring Practices' for a spin button, each
// through the joint's own keys, so that the angle wraps as the viewer wraps
// it: Up and Right raise it a step and Down and Left lower it one, Page Up
// and Page Down six (30°), Home sets it straight (0°) and End bent a right
// angle toward the palm (90°, a joint of a fist), the shorter way where
// there are two. No bounds are given: a screen reader would read them as
// limits, and a joint has none.
function makeSpinButton(className, name, joint) {
    const spin = document.createElement('span');
    spin.className = 'spin ' + className;
    spin.setAttribute('role', 'spinbutton');
    spin.tabIndex = 0;
    spin.setAttribute('aria-label', name);
    // What it shows is said as its value, in words: hidden from the
    // accessibility tree, so that a screen reader reads the value, not the text.
    const number = document.createElement('span');
    number.className = 'number';
    number.setAttribute('aria-hidden', 'true');
    spin.append(number);
    const to = (target) => () => stepsTo(Module.jointAngle(joint.index), target, Module.angleStep);
    const runs = {
        ArrowUp: () => [1], ArrowRight: () => [1], ArrowDown: () => [-1], ArrowLeft: () => [-1],
        PageUp: () => [kPageSteps], PageDown: () => [-kPageSteps], Home: to(0), End: to(90),
    };
    spin.addEventListener('keydown', (e) => {
        if (e.altKey || e.ctrlKey || e.metaKey || controls.ended || !runs[e.key]) return;
        e.preventDefault();
        for (const n of runs[e.key]()) {
            for (let i = Math.abs(n); i > 0; i--) Module.pressKey(n > 0 ? joint.raiseKey : joint.lowerKey);
        }
    });
    return spin;
}

// Page Up and Page Down on a joint: six steps (30°).
const kPageSteps = 6;

// The presses that take a joint from `angle` to exactly `target` (0° or
// more), the fewest there are: a list of runs, each a count of raises
// (positive) or lowers (negative). A raise from 355° comes to 0°, and a
// lower from 0° goes to −5°: so from 0° or more a joint goes straight to
// the target, or round to 0° first; from below 0° it comes to 0° first,
// up or down, then is raised.
function stepsTo(angle, target, step) {
    const toZero = angle > 0 ? [-angle, 360 - angle] : [-angle, -360 - angle];
    const zero = Math.abs(toZero[0]) <= Math.abs(toZero[1]) ? toZero[0] : toZero[1];
    const routes = [[zero / step, target / step]];
    if (angle >= 0) routes.push([(target - angle) / step]);
    const presses = (runs) => runs.reduce((sum, n) => sum + Math.abs(n), 0);
    return routes.reduce((best, r) => (presses(r) < presses(best) ? r : best));
}

// Its value: the number, and its words. Orca (43 and 48) says no change of
// value to one equal to the last it said, of whichever control: each
// control's number is its own by a ten-thousandth times its place (`nth`),
// below what any value shows (hundredths), so that no two are ever equal.
// A screen reader says the words, not the number.
function showValue(spin, nth, now, shown, words, number = spin.querySelector('.number')) {
    spin.setAttribute('aria-valuenow', String(Math.round((now + nth / 10000) * 10000) / 10000));
    spin.setAttribute('aria-valuetext', words);
    number.textContent = shown;
}

// The joints' controls in the two panels, half in each, and `extras` after
// them, the first's (the link) after the joints of the first, where a row
// has room for it, and the second's (the view of how it is drawn's) after
// those of the second; the camera's in two panels of their own, its turns
// and tips with the key help's button in one, nearer, farther and home in
// the other.
export function makeControls(extras) {
    const joints = Module.joints();
    const panels = [document.getElementById('panel-a'), document.getElementById('panel-b')];
    joints.forEach((joint, i) => {
        const cell = document.createElement('div');
        cell.className = 'joint';
        const words = jointName(joint.id);
        cell.title = words.name;
        const name = document.createElement('span');
        name.className = 'name';
        name.textContent = words.name;
        const short = document.createElement('span');
        short.className = 'short';
        short.setAttribute('aria-hidden', 'true');
        short.textContent = words.short;
        const angle = makeSpinButton('angle', words.name, { ...joint, index: i });
        angle.dataset.joint = String(i);
        showValue(angle, i + 1, Module.jointAngle(i), degrees(Module.jointAngle(i)), jointValue(Module.jointAngle(i)));
        cell.append(name, short, jointButton('lower', joint, joint.lowerKey), angle, jointButton('raise', joint, joint.raiseKey));
        panels[i < joints.length / 2 ? 0 : 1].append(cell);
        controls.angles.push(angle);
        controls.shown.push(Module.jointAngle(i));
    });
    extras.forEach((extra, i) => { panels[i].append(extra); });
    const camera = [document.getElementById('panel-c'), document.getElementById('panel-d')];
    Module.cameraSteps().forEach((step) => {
        const words = word('steps', step.name);
        const button = makeButton('step ' + step.name, words.shown, words.does, step.key, () => { Module.cameraStep(step.name); });
        button.dataset.step = step.name;
        camera[step.panel].append(button);
    });
    camera[0].append(makeKeysButton());
    camera.forEach((panel) => {
        panel.setAttribute('role', 'group');
        panel.setAttribute('aria-label', message('camera.group'));
    });
    takeCameraKeys(() => controls.ended);
    document.getElementById('controls').hidden = false;
    window.addEventListener('blur', release);
    layOut();
    followText();
    if (controls.ended) disableControls();
}

// The viewer has ended: no control answers any more.
export function endControls() {
    release();
    controls.ended = true;
    disableControls();
}

function disableControls() {
    document.querySelectorAll('#controls button').forEach((b) => { b.disabled = true; });
    document.querySelectorAll('#controls .spin').forEach((s) => { s.setAttribute('aria-disabled', 'true'); });
}

// After a frame: each angle shown follows its joint.
export function showAngles() {
    for (let i = 0; i < controls.angles.length; i++) {
        const angle = Module.jointAngle(i);
        if (angle !== controls.shown[i]) {
            controls.shown[i] = angle;
            if (!controls.texts.has(angle)) controls.texts.set(angle, [degrees(angle), jointValue(angle)]);
            const [shown, words] = controls.texts.get(angle);
            if (!controls.numbers[i]) controls.numbers[i] = controls.angles[i].querySelector('.number');
            showValue(controls.angles[i], i + 1, angle, shown, words, controls.numbers[i]);
        }
    }
}
