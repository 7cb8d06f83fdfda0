// The key help: every key of the page, from the viewer's joint table and
// its camera steps, in a dialog that the Keys button opens. The focus
// goes back where it was when the dialog closes (its Close button, or Escape).
export const kTouchHelp = 'Drag, or the arrow buttons, to turn; two fingers or the zoom buttons to come nearer.';

// A character code as a key names it: "f", or "Ctrl+F" for a control code.
export function keyLabel(code) {
    return code < 32 ? 'Ctrl+' + String.fromCharCode(code + 64) : String.fromCharCode(code);
}

export function makeKeysButton() {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'keys';
    button.className = 'step';
    button.textContent = 'Keys';
    button.setAttribute('aria-label', 'Keys: the list of every key');
    button.setAttribute('aria-haspopup', 'dialog');
    const dialog = document.getElementById('key-help');
    let returnTo = null;
    fillKeyTable();
    // The help line says what the person has: where the pointer is a finger
    // and nothing hovers (a phone, a tablet), no right button and no Escape.
    const help = document.getElementById('help');
    if (matchMedia('(pointer: coarse) and (hover: none)').matches) help.textContent = kTouchHelp;
    // The help line, which the smallest layouts leave out, is here too.
    document.getElementById('help-again').textContent = help.textContent;
    // A press keeps the focus where it was, as the other controls do: it goes back there.
    button.addEventListener('pointerdown', (e) => { e.preventDefault(); });
    button.addEventListener('click', () => {
        returnTo = document.activeElement;
        dialog.showModal();
        // Its first words under its title have the focus: a screen reader
        // says the dialog's name (its title) as the focus enters it, and
        // reads on from its start (on a phone, not scrolled to its foot).
        dialog.scrollTop = 0;
        document.getElementById('help-again').focus();
    });
    dialog.addEventListener('close', () => {
        if (returnTo && returnTo.isConnected) returnTo.focus();
        returnTo = null;
    });
    return button;
}

function fillKeyTable() {
    const rows = [];
    Module.joints().forEach((joint) => {
        rows.push([keyLabel(joint.raiseKey) + ' or ' + keyLabel(joint.raiseKeyShifted), 'raise ' + joint.name]);
        rows.push([keyLabel(joint.lowerKey), 'lower ' + joint.name]);
    });
    Module.cameraSteps().forEach((c) => {
        rows.push([c.key.replace(/^Arrow(.*)$/, '$1 arrow').replace(/^Page(Up|Down)$/, 'Page $1'), c.does]);
    });
    rows.push(['Escape', 'end the viewer']);
    const body = document.querySelector('#key-table tbody');
    rows.forEach((row) => {
        const tr = document.createElement('tr');
        const key = document.createElement('th');
        key.scope = 'row';
        key.textContent = row[0];
        const does = document.createElement('td');
        does.textContent = row[1];
        tr.append(key, does);
        body.append(tr);
    });
}
