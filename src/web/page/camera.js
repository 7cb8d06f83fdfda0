// The camera without a drag: its controls and its keys on the focused
// canvas, each a step that the viewer takes as a drag of a fixed length.
// The steps are the viewer's table (Module.cameraSteps(): each one's name,
// its key as KeyboardEvent.key and aria-keyshortcuts name it, what its
// button shows and what it does, and its panel); bridge.cpp says the
// lengths, and why these keys.

// The camera's keys on the canvas, while it has the focus and the viewer
// runs (`ended()` says when it no longer does).
export function takeCameraKeys(ended) {
    const steps = Module.cameraSteps();
    document.getElementById('canvas').addEventListener('keydown', (e) => {
        if (e.altKey || e.ctrlKey || e.metaKey || ended()) return;
        const step = steps.find((s) => s.key === e.key);
        if (!step) return;
        e.preventDefault();
        Module.cameraStep(step.name);
    });
}
