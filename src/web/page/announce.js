// What the page says of the picture to those who do not see it: after a
// change, once the person has stopped (no button, finger or key held, and
// nothing new for kQuiet ms), one short sentence in a polite live region
// (words.js makes it), and the canvas's description kept to the view and
// the pose as they now stand. Nothing is said at the start; a drag, or a
// held control's many presses, make one sentence when they end.
import { changeSentences, viewSentence, poseSentence } from './words.js';

var kQuiet = 500;  // ms with nothing held and nothing new before a change is said: quick presses are one change

var told = {
    last: null,        // the state last said
    names: [],         // the joints' names
    timer: null,
    held: new Set(),   // the pointers and keys held down now
};

// From the start: the state as it is then is the one already said.
export function startTelling() {
    told.names = Module.joints().map(function (j) { return j.name; });
    told.last = Module.viewerState();
    describe(told.last);
    window.addEventListener('pointerdown', function (e) { told.held.add('pointer' + e.pointerId); }, true);
    window.addEventListener('keydown', function (e) { told.held.add('key' + e.code); }, true);
    var lifted = function (what) {
        return function (e) {
            told.held.delete(what + (what === 'key' ? e.code : e.pointerId));
            stateChanged();
        };
    };
    window.addEventListener('pointerup', lifted('pointer'), true);
    window.addEventListener('pointercancel', lifted('pointer'), true);
    window.addEventListener('keyup', lifted('key'), true);
    window.addEventListener('blur', function () {
        told.held.clear();
        stateChanged();
    });
}

// After each frame, and when something held is let go: said once all is still.
export function stateChanged() {
    if (!told.last) return;
    if (told.timer !== null) clearTimeout(told.timer);
    told.timer = setTimeout(tell, kQuiet);
}

function tell() {
    told.timer = null;
    if (told.held.size) return;  // said when it is let go
    var now = Module.viewerState();
    var sentences = changeSentences(told.last, now, told.names);
    told.last = now;
    if (!sentences.length) return;
    describe(now);
    speak(sentences.join(' '));
}

function describe(state) {
    document.getElementById('canvas-view').textContent = viewSentence(state.camera) + ' ' + poseSentence(state.angles, told.names);
}

// A sentence in the live region: emptied first, so that the same sentence twice is said twice.
export function speak(text) {
    var region = document.getElementById('said');
    region.textContent = '';
    setTimeout(function () { region.textContent = text; }, 50);
}
