// The page's address keeps the pose and the camera (address.js says its
// form), so that a reload, a page the browser discarded and loads again, a
// bookmark or a link sent to someone shows the same hand. It is read before
// the first frame, and replaced (no history entry) at most every
// kAddressInterval ms while input goes on, at the end of each key and
// pointer gesture, and when the page is hidden. An address that cannot be
// read whole is left out: the page starts at rest and says so, until the
// hand moves.
import { formatAddress, parseAddress } from './address.js';
import { say, unsay } from './status.js';
import { message } from './catalogue.js';
import { chosenLanguage } from './language.js';

const kAddressInterval = 250;  // ms between two replacements of the address, at the least

let kRest = null;  // the viewer's state as it starts: the rest pose, the home camera

const kept = {
    timer: null,
    last: -Infinity,  // when it was last replaced
    ready: false,     // the state is the viewer's (after readAddress())
    start: '',        // the address of the state the page started in
    moved: false,     // the hand has moved since
};

// The address's state, or rest with a line where it could not be read;
// until the hand moves, the address stays as it is.
function takeAddress() {
    const state = parseAddress(location.hash,
        { joints: Module.joints().length, step: Module.angleStep, maxAngle: Module.maxAngle });
    if (kept.timer !== null) clearTimeout(kept.timer);
    kept.timer = null;
    unsay('address');
    if (state === undefined) say(message('status.address'), 'address');
    Module.setViewerState(state || kRest);
    kept.start = '#' + formatAddress(Module.viewerState(), chosenLanguage());
    kept.moved = false;
}

// At the start: the address's state, or rest. Then a fragment changed in
// the same tab (a link, a typed address, the history) is taken the same
// way: the address and the hand never disagree, and the hand that was does
// not write over it.
export function readAddress() {
    kRest = Module.viewerState();
    takeAddress();
    kept.ready = true;
    window.addEventListener('hashchange', () => {
        if (kept.ready) takeAddress();
    });
    ['keyup', 'pointerup', 'pointercancel'].forEach((type) => {
        window.addEventListener(type, writeAddress, true);
    });
    window.addEventListener('pagehide', writeAddress);
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') writeAddress();
    });
}

// After a frame: the address follows, but not more often than every kAddressInterval ms.
export function addressChanged() {
    if (!kept.ready || kept.timer !== null) return;
    const wait = Math.max(0, kept.last + kAddressInterval - performance.now());
    kept.timer = setTimeout(writeAddress, wait);
}

export function writeAddress() {
    if (!kept.ready) return;
    if (kept.timer !== null) clearTimeout(kept.timer);
    kept.timer = null;
    const text = '#' + formatAddress(Module.viewerState(), chosenLanguage());
    if (text === location.hash) return;
    // Until the hand moves, the address stays as the page was opened with it.
    if (!kept.moved) {
        if (text === kept.start) return;
        kept.moved = true;
    }
    kept.last = performance.now();
    history.replaceState(history.state, '', text);
    // The hand moved: the lines of the picture that was are over.
    unsay('address');
    unsay('link');
}

// The address of the hand as it is shown now, whatever the page was opened
// with, in the language chosen (`lang`, where given), else in the one the person chose.
export function addressOfHand(lang = chosenLanguage()) {
    return location.href.split('#')[0] + '#' + formatAddress(Module.viewerState(), lang);
}
