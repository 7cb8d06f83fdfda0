// The page's part: the canvas the viewer draws on, its name as argv[0], the
// controls that pose the joints without a keyboard, and what the page says
// when the viewer has ended.
//
// The controls are made once the viewer runs, from the joints it has
// (Module.joints()): for each, its name, a lower and a raise button that
// type its keys through the viewer's own key entry point (held, they repeat
// as a held key does), and its angle, which follows every frame. They sit in
// the margins that the canvas leaves: above and below it when those are the
// larger, else beside it.
var kRepeatDelay = 500;     // ms from a press to its first repeat
var kRepeatInterval = 50;   // ms between repeats
var kPanelPadding = 4;      // CSS pixels kept free at a margin's edges

var controls = {
    angles: [],   // the angle outputs, joint by joint
    shown: [],    // what each shows now
    repeat: null, // the held button's timer
};

// A key pressed at once, then again and again while the button stays held.
function hold(button) {
    release();
    Module.pressKey(Number(button.dataset.key));
    controls.repeat = setTimeout(function again() {
        Module.pressKey(Number(button.dataset.key));
        controls.repeat = setTimeout(again, kRepeatInterval);
    }, kRepeatDelay);
}

function release() {
    if (controls.repeat !== null) clearTimeout(controls.repeat);
    controls.repeat = null;
}

function makeButton(direction, name, key, label) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = direction;
    button.dataset.key = String(key);
    button.setAttribute('aria-label', direction + ' ' + name);
    var arrow = document.createElement('span');
    arrow.className = 'arrow';
    arrow.textContent = direction === 'raise' ? '\u25B2' : '\u25BC';
    var keyName = document.createElement('span');
    keyName.className = 'key';
    keyName.textContent = label;
    button.append(arrow, keyName);
    button.addEventListener('pointerdown', function (e) {
        if (e.button !== 0) return;
        // The keyboard focus stays where it was, so that keys go on reaching the viewer.
        e.preventDefault();
        // A finger is held to its button until it lifts; freed, it leaves the button when it moves off.
        if (button.hasPointerCapture(e.pointerId)) button.releasePointerCapture(e.pointerId);
        hold(button);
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
        if (e.detail === 0) Module.pressKey(Number(button.dataset.key));
    });
    return button;
}

function keyLabel(code) {
    return code < 32 ? 'Ctrl+' + String.fromCharCode(code + 64) : String.fromCharCode(code);
}

function makeControls() {
    var joints = Module.joints();
    var panels = [document.getElementById('panel-a'), document.getElementById('panel-b')];
    joints.forEach(function (joint, i) {
        var cell = document.createElement('div');
        cell.className = 'joint';
        var name = document.createElement('span');
        name.className = 'name';
        name.textContent = joint.name;
        var angle = document.createElement('output');
        angle.textContent = Module.jointAngle(i) + '\u00B0';
        var row = document.createElement('div');
        row.className = 'row';
        row.append(makeButton('lower', joint.name, joint.lowerKey, keyLabel(joint.lowerKey)), angle,
            makeButton('raise', joint.name, joint.raiseKey, keyLabel(joint.raiseKey)));
        cell.append(name, row);
        panels[i < joints.length / 2 ? 0 : 1].append(cell);
        controls.angles.push(angle);
        controls.shown.push(Module.jointAngle(i));
    });
    document.getElementById('controls').hidden = false;
    Module.onViewerFrame = showAngles;
    window.addEventListener('resize', layOut);
    window.addEventListener('blur', release);
    layOut();
}

function showAngles() {
    for (var i = 0; i < controls.angles.length; i++) {
        var angle = Module.jointAngle(i);
        if (angle !== controls.shown[i]) {
            controls.shown[i] = angle;
            controls.angles[i].textContent = angle + '\u00B0';
        }
    }
}

// The two panels in the margins around the canvas (placed by the viewer
// before this runs): above and below it, or left and right of it.
function layOut() {
    var width = window.innerWidth, height = window.innerHeight;
    var c = document.getElementById('canvas').getBoundingClientRect();
    var top = { x: 0, y: 0, w: width, h: c.top };
    var bottom = { x: 0, y: c.bottom, w: width, h: height - c.bottom };
    var left = { x: 0, y: 0, w: c.left, h: height };
    var right = { x: c.right, y: 0, w: width - c.right, h: height };
    var bands = top.h + bottom.h >= left.w + right.w;
    var places = bands ? [top, bottom] : [left, right];
    document.body.classList.toggle('bands', bands);
    ['panel-a', 'panel-b'].forEach(function (id, i) {
        var style = document.getElementById(id).style, r = places[i];
        style.left = r.x + kPanelPadding + 'px';
        style.top = r.y + kPanelPadding + 'px';
        style.width = Math.max(0, r.w - 2 * kPanelPadding) + 'px';
        style.height = Math.max(0, r.h - 2 * kPanelPadding) + 'px';
    });
}

// Installed, the page works without a network: the service worker keeps its
// files (it can only run on https:// and on localhost).
if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('handview: no offline copy (' + e.message + ')');
    });
}

var Module = {
    canvas: document.getElementById('canvas'),
    thisProgram: 'handview',
    postRun: [makeControls],
    onViewerEnd: function (status) {
        release();
        var canvas = document.getElementById('canvas');
        canvas.style.opacity = '0.4';
        document.querySelectorAll('#controls button').forEach(function (b) { b.disabled = true; });
        document.getElementById('ended-text').textContent = 'handview has ended (status ' + status + ')';
        document.getElementById('ended').hidden = false;
    },
};
