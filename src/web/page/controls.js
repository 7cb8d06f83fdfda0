// The page's controls, which pose the joints and move the camera without a
// keyboard or a drag: made once the viewer runs, from the joints it has
// (Module.joints()) and the camera's steps (camera.js). For each joint, its
// name, a lower and a raise button that type its keys through the viewer's
// own key entry point, and its angle, which follows every frame; held, a
// button repeats as a held key does.
import { layOut, followText } from './layout.js';
import { kCameraControls, takeCameraKeys } from './camera.js';
import { makeKeysButton, keyLabel } from './keyhelp.js';

var kRepeatDelay = 500;     // ms from a press to its first repeat
var kRepeatInterval = 50;   // ms between repeats

var controls = {
    angles: [],   // the angle outputs, joint by joint
    shown: [],    // what each shows now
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
    var button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    button.setAttribute('aria-label', shown + ': ' + does);
    button.setAttribute('aria-keyshortcuts', shortcut);
    var keyName = document.createElement('span');
    keyName.className = 'key';
    keyName.textContent = shown;
    button.append(keyName);
    button.addEventListener('pointerdown', function (e) {
        if (e.button !== 0) return;
        // The keyboard focus stays where it was, so that keys go on reaching the viewer.
        e.preventDefault();
        // A finger is held to its button until it lifts; freed, it leaves the button when it moves off.
        if (button.hasPointerCapture(e.pointerId)) button.releasePointerCapture(e.pointerId);
        if (!controls.ended) hold(press);
    });
    ['pointerup', 'pointerleave', 'pointercancel'].forEach(function (type) {
        button.addEventListener(type, release);
    });
    // A finger the browser keeps to the button (not all let go of it) leaves it all the same.
    button.addEventListener('pointermove', function (e) {
        var r = button.getBoundingClientRect();
        if (e.clientX < r.left || e.clientX >= r.right || e.clientY < r.top || e.clientY >= r.bottom) release();
    });
    // Pressed without a pointer (a screen reader, the keyboard): one press.
    button.addEventListener('click', function (e) {
        if (e.detail === 0 && !controls.ended) press();
    });
    return button;
}

function jointButton(direction, joint, key) {
    var label = keyLabel(key);
    var button = makeButton(direction, label, direction + ' ' + joint.name, label.replace(/^Ctrl\+/, 'Control+'),
        function () { Module.pressKey(key); });
    button.dataset.key = String(key);
    return button;
}

// The joints' controls in the two panels, half in each, and `extra` (the
// link) after the joints of the first, where a row has room for it; the
// camera's in two panels of their own, its turns and tips with the key
// help's button in one, nearer, farther and home in the other.
export function makeControls(extra) {
    var joints = Module.joints();
    var panels = [document.getElementById('panel-a'), document.getElementById('panel-b')];
    joints.forEach(function (joint, i) {
        var cell = document.createElement('div');
        cell.className = 'joint';
        cell.title = joint.name;
        var name = document.createElement('span');
        name.className = 'name';
        name.textContent = joint.name;
        var short = document.createElement('span');
        short.className = 'short';
        short.setAttribute('aria-hidden', 'true');
        short.textContent = joint.shortName;
        var angle = document.createElement('output');
        angle.textContent = Module.jointAngle(i) + '\u00B0';
        cell.append(name, short, jointButton('lower', joint, joint.lowerKey), angle, jointButton('raise', joint, joint.raiseKey));
        panels[i < joints.length / 2 ? 0 : 1].append(cell);
        controls.angles.push(angle);
        controls.shown.push(Module.jointAngle(i));
    });
    panels[0].append(extra);
    var camera = [document.getElementById('panel-c'), document.getElementById('panel-d')];
    kCameraControls.forEach(function (control, i) {
        var button = makeButton('step ' + control.step, control.shown, control.does, control.key,
            function () { Module.cameraStep(control.step); });
        button.dataset.step = control.step;
        camera[i < 4 ? 0 : 1].append(button);
    });
    camera[0].append(makeKeysButton());
    camera.forEach(function (panel) {
        panel.setAttribute('role', 'group');
        panel.setAttribute('aria-label', 'the camera');
    });
    takeCameraKeys(function () { return controls.ended; });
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
    document.querySelectorAll('#controls button').forEach(function (b) { b.disabled = true; });
}

// After a frame: each angle shown follows its joint.
export function showAngles() {
    for (var i = 0; i < controls.angles.length; i++) {
        var angle = Module.jointAngle(i);
        if (angle !== controls.shown[i]) {
            controls.shown[i] = angle;
            controls.angles[i].textContent = angle + '\u00B0';
        }
    }
}
