// The page's start-up: its language first (language.js), then the canvas
// the viewer draws on, its name as argv[0], and what the page does as the
// viewer starts, draws, loses its picture for a moment and ends. Its parts
// are the modules it imports (docs/development.md says what each is).
// A module: Module is made a global here, before handview.js runs.
import { offerLanguages } from './language.js';
import { message } from './catalogue.js';
import { makeControls, endControls, showAngles } from './controls.js';
import { layOut } from './layout.js';
import { say, unsay } from './status.js';
import { readAddress, addressChanged, writeAddress, addressOfHand } from './location.js';
import { makeLinkButton } from './link.js';
import { startTelling, stateChanged, speak } from './announce.js';
import { drawnFrame, makeDrawnButton } from './drawn.js';

const started = {
    drawn: false, // the viewer has drawn its first frame
    lost: false,  // the picture is lost for now
};

// After every frame: the starting line goes with the first, and the angles and the address follow.
function frameDrawn() {
    if (!started.drawn && !started.lost) {
        started.drawn = true;
        unsay('starting');
    }
    showAngles();
    addressChanged();
    stateChanged();
    drawnFrame();
}

// The picture has the focus only when the person gives it: a click or a tap
// on it, or Tab to it. Until then the browser's keys are the browser's
// (Ctrl+F finds, Ctrl+L goes to the address bar, as on any page), and a
// letter of the hand typed while nothing has the focus says how to give it
// the picture. A press on a control, or between the controls, leaves the
// focus where it was; a press on the page's blank margins takes it from
// the picture, as a click away does on any page, and gives the browser its
// keys back.
const canvas = document.getElementById('canvas');
document.addEventListener('pointerdown', (e) => {
    if (e.target.id === 'controls' || e.target.classList.contains('panel')) e.preventDefault();
    else if (e.target === document.documentElement || e.target === document.body || e.target.tagName === 'MAIN') canvas.blur();
});
// The picture keeps the focus only while the page has it. When the
// browser's own bar (an address typed there, Ctrl+L, F6) or another window
// takes the keys, the picture gives the focus up: the browser, handing the
// focus back to the page (after Return or Escape there), hands it to nothing
// on it, so that no key meant for the address bar reaches the viewer (an
// Escape there would end it). A click or a tap gives it back (or Tab, which
// goes on from the picture to the first joint, then Shift+Tab).
window.addEventListener('blur', () => {
    if (document.activeElement === canvas) canvas.blur();
});
// Where the page scrolls (layout.js), it scrolls as any page does: the
// wheel over the picture scrolls it (taken before the toolkit's listener
// sees it, so the hand does not zoom too), and End on the picture goes to
// its end. Space on the picture is the viewer's key, as every character
// is: it does not scroll the picture out of sight.
window.addEventListener('wheel', (e) => {
    if (e.target === canvas && document.documentElement.classList.contains('scrolls')) e.stopPropagation();
}, { capture: true });

function hintAtLetters() {
    const letters = [];
    Module.joints().forEach((joint) => {
        letters.push(String.fromCharCode(joint.raiseKey), String.fromCharCode(joint.raiseKeyShifted));
    });
    document.addEventListener('keydown', (e) => {
        if (e.ctrlKey || e.altKey || e.metaKey || letters.indexOf(e.key) < 0) return;
        // Nothing has the focus: Firefox reports the document's root, the others its body.
        const focused = document.activeElement;
        if (focused !== null && focused !== document.body && focused !== document.documentElement) return;
        say(message('status.hint'), 'hint');
    });
    canvas.addEventListener('focus', () => { unsay('hint'); });
}

// Nothing on the page is dragged away: its text (the view of how it is
// drawn, the key help) is selected and copied, and a drag on the picture
// turns the hand.
document.addEventListener('dragstart', (e) => { e.preventDefault(); });

// Started again as a reload starts it: with the pose and the camera shown.
document.getElementById('start-again').addEventListener('click', (e) => {
    e.preventDefault();
    history.replaceState(history.state, '', addressOfHand());
    location.reload();
});

// Installed, the page works without a network: the service worker keeps its
// files (it can only run on https:// and on localhost).
if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => {
        console.warn('handview: no offline copy (' + e.message + ')');
    });
}

// The page's side of the bridge (bridge.js says when each hook is called).
window.Module = {
    canvas: document.getElementById('canvas'),
    thisProgram: 'handview',
    // The controls, then the pose and camera of the address, then what is
    // said of them from now on, before the first frame.
    onViewerStart () {
        makeControls([makeLinkButton(), makeDrawnButton()]);
        readAddress();
        offerLanguages(addressOfHand);
        startTelling();
        hintAtLetters();
    },
    onPageResized: layOut,
    onViewerFrame: frameDrawn,
    onContextLost () {
        started.lost = true;
        say(message('status.lost'), 'lost');
    },
    onContextRestored () {
        started.lost = false;
        unsay('lost');
    },
    onViewerEnd (status, noContext, neverDrawn) {
        endControls();
        canvas.style.opacity = '0.4';
        if (noContext) {
            canvas.hidden = true;
            say(message('status.noWebgl'), 'webgl', true);
        } else if (neverDrawn) {
            canvas.hidden = true;
            say(message('status.noBuild'), 'webgl', true);
        } else {
            say('');
        }
        // Escape ends it well; any other end is a fault, its status given for whoever looks into it.
        const ended = status === 0 ? message('ended.done') : message('ended.fault', { status });
        document.getElementById('ended-text').textContent = ended;
        document.getElementById('ended').hidden = false;
        const again = document.getElementById('start-again');
        writeAddress();
        again.href = addressOfHand();
        speak(ended);
        again.focus();
    },
    // The viewer's standard error is the console's errors (its standard output is its log).
    printErr (text) { console.error(text); },
};
