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
    // The link after the joints of the first panel, where a row has room for it.
    panels[0].append(makeLinkButton());
    document.getElementById('controls').hidden = false;
    window.addEventListener('resize', layOut);
    window.addEventListener('blur', release);
    var field = document.getElementById('link-field');
    field.addEventListener('blur', function () { field.hidden = true; });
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
        unsay('starting');
    }
    showAngles();
    address.changed();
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

// A line in the canvas's place, of a kind (starting, lost, address, link,
// no WebGL); alone, it stands for the canvas. unsay(kind) takes back a line
// of that kind, and leaves any other.
function say(text, kind, alone) {
    var status = document.getElementById('status');
    status.textContent = text;
    status.className = alone ? 'alone' : '';
    status.dataset.kind = text ? kind : '';
    status.hidden = !text;
    placeStatus();
}

function unsay(kind) {
    if (document.getElementById('status').dataset.kind === kind) say('');
}

// `element` where the viewer put the canvas (its style says it, shown or
// not), over the whole of it or only along its top.
function overCanvas(element, sides) {
    var from = document.getElementById('canvas').style;
    sides.forEach(function (side) {
        if (from[side]) element.style[side] = from[side];
    });
}

function placeStatus() {
    overCanvas(document.getElementById('status'), ['left', 'top', 'width', 'height']);
}

// The page's address keeps the pose and the camera, so that a reload, a page
// the browser discarded and loads again, a bookmark or a link sent to someone
// shows the same hand:  #v=1&pose=A,A,A,A,A,A,A,A&camera=DISTANCE,AZIMUTH,TILT[,TWIST]
// the eight angles in the joint table's order, in degrees, and the camera's
// values each in the fewest digits that read back as the very same float
// (the twist only where it is not 0). It is replaced (no history entry)
// at most every kAddressInterval ms while input goes on, at the end of each
// key and pointer gesture, and when the page is hidden. An address that
// cannot be read whole is left out: the page starts at rest and says so.
var kAddressVersion = '1';
var kAddressInterval = 250;  // ms between two replacements of the address, at the least
var kMaxAngle = 355;         // degrees either way, in steps of 5
var kMaxCamera = 100000;     // the largest camera value, either way, that an address may give

var address = {
    timer: null,
    last: -Infinity,  // when it was last replaced
    ready: false,     // the state is the viewer's (after read())
    start: '',        // the address of the state the page started in
    moved: false,     // the hand has moved since

    // The state as the address says it.
    text: function (state) {
        var camera = state.camera.slice(0, state.camera[3] ? 4 : 3).map(floatText);
        return 'v=' + kAddressVersion + '&pose=' + state.angles.join(',') + '&camera=' + camera.join(',');
    },

    // The state an address holds; null where it holds none (no fragment);
    // undefined where it cannot be read whole.
    parse: function (hash) {
        var text = hash.charAt(0) === '#' ? hash.slice(1) : hash;
        if (text === '') return null;
        var parts = text.split('&'), fields = {};
        var names = ['v', 'pose', 'camera'];
        if (parts.length !== names.length) return undefined;
        for (var i = 0; i < parts.length; i++) {
            var eq = parts[i].indexOf('=');
            if (eq < 0 || parts[i].slice(0, eq) !== names[i]) return undefined;
            fields[names[i]] = parts[i].slice(eq + 1);
        }
        if (fields.v !== kAddressVersion) return undefined;
        var angles = fields.pose.split(',').map(function (a) {
            if (!/^(0|-?[1-9][0-9]{0,2})$/.test(a)) return NaN;
            var n = Number(a);
            return n % 5 === 0 && Math.abs(n) <= kMaxAngle ? n : NaN;
        });
        var camera = fields.camera.split(',').map(function (c) {
            if (!/^-?(0|[1-9][0-9]*)(\.[0-9]+)?(e[-+]?[0-9]+)?$/.test(c)) return NaN;
            var n = Number(c);
            return isFinite(n) && Math.abs(n) <= kMaxCamera ? Math.fround(n) : NaN;
        });
        if (angles.length !== Module.joints().length || camera.length < 3 || camera.length > 4) return undefined;
        if (angles.concat(camera).some(function (n) { return isNaN(n); })) return undefined;
        if (camera.length === 3) camera.push(0);
        return { angles: angles, camera: camera };
    },

    // At the start: the address's state, or rest; a line where it could not be read.
    read: function () {
        var state = address.parse(location.hash);
        if (state) {
            Module.setViewerState(state);
        } else if (state === undefined) {
            say('The pose in this page\'s address could not be read, and was left out: the hand is at rest.', 'address');
            setTimeout(function () { unsay('address'); }, 8000);
        }
        address.start = '#' + address.text(Module.viewerState());
        address.ready = true;
        ['keyup', 'pointerup', 'pointercancel'].forEach(function (type) {
            window.addEventListener(type, address.write, true);
        });
        window.addEventListener('pagehide', address.write);
        document.addEventListener('visibilitychange', function () {
            if (document.visibilityState === 'hidden') address.write();
        });
    },

    // After a frame: the address follows, but not more often than every kAddressInterval ms.
    changed: function () {
        if (!address.ready || address.timer !== null) return;
        var wait = Math.max(0, address.last + kAddressInterval - performance.now());
        address.timer = setTimeout(address.write, wait);
    },

    write: function () {
        if (!address.ready) return;
        if (address.timer !== null) clearTimeout(address.timer);
        address.timer = null;
        var text = '#' + address.text(Module.viewerState());
        if (text === location.hash) return;
        // Until the hand moves, the address stays as the page was opened with it.
        if (!address.moved) {
            if (text === address.start) return;
            address.moved = true;
        }
        address.last = performance.now();
        history.replaceState(history.state, '', text);
        unsay('address');
    },
};

// The fewest digits that read back as the float `x`.
function floatText(x) {
    for (var digits = 1; digits <= 9; digits++) {
        var v = Number(x.toPrecision(digits));
        if (Math.fround(v) === x) return String(v);
    }
    return String(x);
}

// The link control: the page's address to the system's share sheet where
// the browser has one, else to the clipboard, else shown, selected, to copy.
function makeLinkButton() {
    var button = document.createElement('button');
    button.type = 'button';
    button.id = 'link';
    button.textContent = 'Link';
    button.setAttribute('aria-label', 'Link: share or copy the address of this pose');
    button.addEventListener('pointerdown', function (e) { e.preventDefault(); });
    button.addEventListener('click', shareLink);
    return button;
}

function shareLink() {
    address.write();
    var url = location.href;
    var copy = function () {
        if (!navigator.clipboard || !window.isSecureContext) return showLink(url);
        navigator.clipboard.writeText(url).then(function () {
            say('Link copied', 'link');
            setTimeout(function () { unsay('link'); }, 2000);
        }, function () { showLink(url); });
    };
    if (navigator.share) {
        navigator.share({ title: document.title, url: url }).catch(function (e) {
            if (!e || e.name !== 'AbortError') copy();
        });
    } else {
        copy();
    }
}

// The link in a text field over the canvas's top, selected; it goes when it loses the focus.
function showLink(url) {
    var field = document.getElementById('link-field');
    field.value = url;
    field.hidden = false;
    overCanvas(field, ['left', 'top', 'width']);
    field.focus();
    field.select();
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
    // The pose and camera of the address, then the controls, before the first frame.
    postRun: [function () { address.read(); }, makeControls],
    onViewerFrame: frameDrawn,
    onContextLost: function () {
        controls.lost = true;
        say('The picture is lost for a moment (the browser took the graphics away); it comes back by itself.', 'lost');
    },
    onContextRestored: function () {
        controls.lost = false;
        unsay('lost');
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
                'Switch on WebGL (or hardware acceleration) in the browser\'s settings, or open this page in another browser.', 'webgl', true);
        } else {
            say('');
        }
        document.getElementById('ended-text').textContent = 'handview has ended (status ' + status + ')';
        document.getElementById('ended').hidden = false;
    },
    // The viewer's standard error is the console's errors (its standard output is its log).
    printErr: function (text) { console.error(text); },
};
