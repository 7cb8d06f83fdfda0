// What the page says of the picture to those who do not see it: after a
// change, once the person has stopped (no button, finger or key held, and
// nothing new for kQuiet ms), one short sentence in a polite live region
// (words.js makes it). The canvas's name says what the picture shows when
// the canvas gets the focus: it follows the picture while the canvas has
// not the focus, and waits while it has it, the live region saying each
// change once. (Orca 48 says the focused element's whole name again at
// every change of it, and then leaves its focus mode, so that the
// picture's next letter goes to Orca.) Nothing is said at the start; a
// drag, or a held control's many presses, make one sentence when they end.
import { changeSentences, viewSentence, pictureSentence, poseSentence, setHomeDistance } from './words.js';
import { message } from './catalogue.js';

const kQuiet = 500;  // ms with nothing held and nothing new before a change is said: quick presses are one change
// A held key repeats; a key with no press for this long was let go, its
// release lost (a screen reader, the browser or the system may take it):
// the words go on.
const kLostRelease = 2000;  // ms

const told = {
    last: null,        // the state last said
    name: '',          // what the canvas is, as the page names it: its name begins with it
    ids: [],           // the joints' ids
    timer: null,
    pointers: new Set(),  // the pointers held down now
    keys: new Map(),      // the keys held down now, each with the time of its last press
};

// The state as it stands: the viewer's angles and camera, and what of the
// hand the frame's solids put in the picture.
function stateNow() {
    const state = Module.viewerState();
    state.picture = pictureSentence(Module.drawnSolids());
    return state;
}

// From the start: the state as it is then is the one already said.
export function startTelling() {
    setHomeDistance(Module.homeDistance);
    told.name = document.getElementById('canvas').getAttribute('aria-label');
    told.ids = Module.joints().map((j) => j.id);
    told.last = stateNow();
    describe(told.last);
    window.addEventListener('pointerdown', (e) => { told.pointers.add(e.pointerId); }, true);
    window.addEventListener('keydown', (e) => { told.keys.set(e.code, performance.now()); }, true);
    const lifted = (e) => {
        if (e.type === 'keyup') told.keys.delete(e.code);
        else told.pointers.delete(e.pointerId);
        stateChanged();
    };
    window.addEventListener('pointerup', lifted, true);
    window.addEventListener('pointercancel', lifted, true);
    window.addEventListener('keyup', lifted, true);
    window.addEventListener('blur', () => {
        told.pointers.clear();
        told.keys.clear();
        stateChanged();
    });
    // Left, the canvas describes the picture as it now stands.
    document.getElementById('canvas').addEventListener('blur', () => { describe(told.last); });
}

// After each frame, and when something held is let go: said once all is still.
export function stateChanged() {
    if (!told.last) return;
    later(kQuiet);
}

function later(ms) {
    if (told.timer !== null) clearTimeout(told.timer);
    told.timer = setTimeout(tell, ms);
}

// The keys still held: those whose last press is recent enough to be held.
function keysHeld(now) {
    let newest = -Infinity;
    told.keys.forEach((at, code) => {
        if (now - at >= kLostRelease) told.keys.delete(code);
        else newest = Math.max(newest, at);
    });
    return newest;
}

function tell() {
    told.timer = null;
    if (told.pointers.size) return;  // said when it is let go
    const newest = keysHeld(performance.now());
    if (told.keys.size) {
        // Said when it is let go, or when its release is taken as lost.
        later(newest + kLostRelease - performance.now());
        return;
    }
    const now = stateNow();
    const sentences = changeSentences(told.last, now, told.ids, focusedSays());
    told.last = now;
    if (document.activeElement !== document.getElementById('canvas')) describe(now);
    if (sentences.length) speak(sentences.join(' '));
}

// What the focused control says itself of a change: a joint's spin button its angle.
function focusedSays() {
    const focused = document.activeElement;
    return focused && focused.classList.contains('spin') ? { joint: Number(focused.dataset.joint) } : null;
}

// What the picture shows is said as part of the canvas's name, after what
// it is ("a jointed mechanical hand: the hand seen from ..."), and changed
// only where its words do. Not as its description: Firefox tells of a
// changed description only when it is next read, which is when the canvas
// gets the focus, and Orca then says it twice, and Chromium says a focused
// element's changed description again; Orca says no changed name of a
// page's element. Its description is its keys.
function describe(state) {
    const canvas = document.getElementById('canvas');
    const words = message('canvas.described', { name: told.name, view: viewSentence(state.camera), picture: state.picture, pose: poseSentence(state.angles, told.ids) });
    if (canvas.getAttribute('aria-label') !== words) canvas.setAttribute('aria-label', words);
}

// The live region emptied, as a dialog opens over the page: the region is
// then inert, and Chromium, giving it back as the dialog closes, says the
// text it holds again, a change made long before.
export function hush() {
    document.getElementById('said').textContent = '';
}

// A sentence in the live region: emptied first, so that the same sentence twice is said twice.
export function speak(text) {
    const region = document.getElementById('said');
    region.textContent = '';
    setTimeout(() => { region.textContent = text; }, 50);
}
