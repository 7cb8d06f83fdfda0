// The page's part: the canvas the viewer draws on, its name as argv[0], the
// controls that pose the joints without a keyboard, and what the page says
// while the viewer starts, when the picture is lost for a moment, where the
// browser cannot draw it, and when the viewer has ended.
//
// The controls are made once the viewer runs, from the joints it has
// (Module.joints()): for each, its name, a lower and a raise button that
// type its keys through the viewer's own key entry point (held, they repeat
// as a held key does), and its angle, which follows every frame. They sit in
// the margins that the canvas leaves, in the first arrangement that fits
// them there, tried from the roomiest: whole names, then short ones; with
// the help line, then without it; in the larger pair of margins, then in
// the other pair. They are laid out afresh whenever the page's size changes.
var kRepeatDelay = 500;     // ms from a press to its first repeat
var kRepeatInterval = 50;   // ms between repeats
var kPanelPadding = 4;      // CSS pixels kept free at a margin's edges

var controls = {
    angles: [],   // the angle outputs, joint by joint
    shown: [],    // what each shows now
    repeat: null, // the held button's timer
    ended: false, // the viewer has ended
    drawn: false, // it has drawn its first frame
    lost: false,  // the picture is lost for now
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

// A button's accessible name begins with what it shows, its key, and says
// what it does: "Ctrl+F: lower the thumb's base joint".
function makeButton(direction, name, key, label) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = direction;
    button.dataset.key = String(key);
    button.setAttribute('aria-label', label + ': ' + direction + ' ' + name);
    button.setAttribute('aria-keyshortcuts', key < 32 ? 'Control+' + String.fromCharCode(key + 64) : label);
    var keyName = document.createElement('span');
    keyName.className = 'key';
    keyName.textContent = label;
    button.append(keyName);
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
        cell.append(name, short, makeButton('lower', joint.name, joint.lowerKey, keyLabel(joint.lowerKey)), angle,
            makeButton('raise', joint.name, joint.raiseKey, keyLabel(joint.raiseKey)));
        panels[i < joints.length / 2 ? 0 : 1].append(cell);
        controls.angles.push(angle);
        controls.shown.push(Module.jointAngle(i));
    });
    document.getElementById('controls').hidden = false;
    window.addEventListener('resize', layOut);
    window.addEventListener('blur', release);
    layOut();
    if (controls.ended) disableControls();
}

function disableControls() {
    document.querySelectorAll('#controls button').forEach(function (b) { b.disabled = true; });
}

// After every frame: the starting line goes with the first, and the angles follow.
function frameDrawn() {
    if (!controls.drawn && !controls.lost) {
        controls.drawn = true;
        say('');
    }
    showAngles();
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

// The arrangements, roomiest first: the class on #controls, and whether the help line shows.
var kArrangements = [['', true], ['compact', true], ['', false], ['compact', false]];

// The two panels in the margins around the canvas (placed by the viewer
// before this runs): above and below it, or left and right of it; the
// first arrangement whose panels hold all they show wins, else the last.
function layOut() {
    var width = window.innerWidth, height = window.innerHeight;
    var c = document.getElementById('canvas').getBoundingClientRect();
    var top = { x: 0, y: 0, w: width, h: c.top };
    var bottom = { x: 0, y: c.bottom, w: width, h: height - c.bottom };
    var left = { x: 0, y: 0, w: c.left, h: height };
    var right = { x: c.right, y: 0, w: width - c.right, h: height };
    var bands = top.h + bottom.h >= left.w + right.w;
    var pairs = bands ? [[top, bottom], [left, right]] : [[left, right], [top, bottom]];
    placeStatus();
    var box = document.getElementById('controls');
    var panels = [document.getElementById('panel-a'), document.getElementById('panel-b')];
    var fits = function () {
        return panels.every(function (p) { return p.scrollWidth <= p.clientWidth && p.scrollHeight <= p.clientHeight; });
    };
    for (var a = 0; a < kArrangements.length; a++) {
        for (var p = 0; p < pairs.length; p++) {
            box.className = kArrangements[a][0] + (kArrangements[a][1] ? '' : ' no-help');
            place(panels, pairs[p]);
            if (fits()) return;
        }
    }
    place(panels, pairs[0]);
}

function place(panels, places) {
    panels.forEach(function (panel, i) {
        var style = panel.style, r = places[i];
        style.left = r.x + kPanelPadding + 'px';
        style.top = r.y + kPanelPadding + 'px';
        style.width = Math.max(0, r.w - 2 * kPanelPadding) + 'px';
        style.height = Math.max(0, r.h - 2 * kPanelPadding) + 'px';
    });
}

// A line in the canvas's place; alone, it stands for the canvas.
function say(text, alone) {
    var status = document.getElementById('status');
    status.textContent = text;
    status.className = alone ? 'alone' : '';
    status.hidden = !text;
    placeStatus();
}

// Where the viewer put the canvas (the style says it, shown or not).
function placeStatus() {
    var from = document.getElementById('canvas').style, to = document.getElementById('status').style;
    ['left', 'top', 'width', 'height'].forEach(function (side) {
        if (from[side]) to[side] = from[side];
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
    onViewerFrame: frameDrawn,
    onContextLost: function () {
        controls.lost = true;
        say('The picture is lost for a moment (the browser took the graphics away); it comes back by itself.');
    },
    onContextRestored: function () {
        controls.lost = false;
        say('');
    },
    onViewerEnd: function (status, noContext) {
        release();
        controls.ended = true;
        var canvas = document.getElementById('canvas');
        canvas.style.opacity = '0.4';
        disableControls();
        if (noContext) {
            canvas.hidden = true;
            say('This browser cannot draw the hand: WebGL is switched off or missing here. ' +
                'Switch on WebGL (or hardware acceleration) in the browser\'s settings, or open this page in another browser.', true);
        } else {
            say('');
        }
        document.getElementById('ended-text').textContent = 'handview has ended (status ' + status + ')';
        document.getElementById('ended').hidden = false;
    },
    // The runtime's own lines (the viewer's standard output and error) and nothing else.
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
};
