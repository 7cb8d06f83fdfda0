// The camera without a drag: its controls and its keys on the focused
// canvas, each a step that the viewer takes as a drag of a fixed length
// (Module.cameraStep; the bridge says the lengths). The arrows are a left
// drag that way; Page Up brings the hand nearer and Page Down takes it
// farther, as web 3D viewers have them (up for more of the picture), which
// a right drag gives by going down and up; Home is the view the viewer
// starts with. None of them is a character: the desktop's viewer takes no
// such key, so every character keeps what it does there.

// Each control: the camera's step, its key (as KeyboardEvent.key and
// aria-keyshortcuts name it), what it shows, and what it does, matching a
// drag that way.
export const kCameraControls = [
    { step: 'left', key: 'ArrowLeft', shown: '\u2190', does: 'turn the hand anticlockwise, as a drag left' },
    { step: 'right', key: 'ArrowRight', shown: '\u2192', does: 'turn the hand clockwise, as a drag right' },
    { step: 'up', key: 'ArrowUp', shown: '\u2191', does: 'tip its top away from you, as a drag up' },
    { step: 'down', key: 'ArrowDown', shown: '\u2193', does: 'tip its top toward you, as a drag down' },
    { step: 'nearer', key: 'PageUp', shown: 'PgUp', does: 'bring it nearer, as a right drag down' },
    { step: 'farther', key: 'PageDown', shown: 'PgDn', does: 'take it farther, as a right drag up' },
    { step: 'home', key: 'Home', shown: 'Home', does: 'the view it starts with' },
];

// The camera's keys on the canvas, while it has the focus and the viewer
// runs (`ended()` says when it no longer does).
export function takeCameraKeys(ended) {
    document.getElementById('canvas').addEventListener('keydown', (e) => {
        if (e.altKey || e.ctrlKey || e.metaKey || ended()) return;
        const control = kCameraControls.find((c) => c.key === e.key);
        if (!control) return;
        e.preventDefault();
        Module.cameraStep(control.step);
    });
}
