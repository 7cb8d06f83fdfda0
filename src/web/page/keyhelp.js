// The key help: every key of the page, from the viewer's joint table and
// its camera steps, in a dialog that the Keys button opens. The focus
// goes back where it was when the dialog closes (its Close button, or
// Escape). Where the pointer is a finger and nothing hovers (a phone, a
// tablet), the page asks for no key: the button is Help, and the dialog
// says what a finger does.
import { message, word } from './catalogue.js';
import { jointName } from './words.js';
import { hush } from './announce.js';

// A device whose pointer is a finger, where nothing hovers.
export function touchOnly() {
    return matchMedia('(pointer: coarse) and (hover: none)').matches;
}

// A character code as a key names it: "f", or "Ctrl+F" for a control code.
export function keyLabel(code) {
    return code < 32 ? message('key.ctrl', { key: String.fromCharCode(code + 64) }) : String.fromCharCode(code);
}

// The same as aria-keyshortcuts names it: "Control+F".
export function keyShortcut(code) {
    return code < 32 ? 'Control+' + String.fromCharCode(code + 64) : String.fromCharCode(code);
}

export function makeKeysButton() {
    const touch = touchOnly();
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'keys';
    button.className = 'step';
    const shown = message(touch ? 'keys.touchShown' : 'keys.shown');
    button.textContent = shown;
    button.setAttribute('aria-label', message('button.named', { shown, does: message(touch ? 'keys.touchDoes' : 'keys.does') }));
    button.setAttribute('aria-haspopup', 'dialog');
    const dialog = document.getElementById('key-help');
    let returnTo = null;
    fillKeyTable();
    // The help line says what the person has: where the pointer is a finger, no right button and no Escape.
    const help = document.getElementById('help');
    help.textContent = message(touch ? 'help.touch' : 'help.desktop');
    document.getElementById('key-help-title').textContent = message(touch ? 'keys.touchTitle' : 'keys.title');
    document.querySelectorAll('#key-help .for-keys').forEach((e) => { e.hidden = touch; });
    document.querySelectorAll('#key-help .for-touch').forEach((e) => { e.hidden = !touch; });
    // The help line, which the smallest layouts leave out, is here too.
    document.getElementById('help-again').textContent = help.textContent;
    // A press keeps the focus where it was, as the other controls do: it goes back there.
    button.addEventListener('pointerdown', (e) => { e.preventDefault(); });
    button.addEventListener('click', () => {
        returnTo = document.activeElement;
        hush();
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
        const named = { joint: jointName(joint.id) };
        rows.push([message('key.either', { first: keyLabel(joint.raiseKey), second: keyLabel(joint.raiseKeyShifted) }), message('joint.raise', named)]);
        rows.push([keyLabel(joint.lowerKey), message('joint.lower', named)]);
    });
    Module.cameraSteps().forEach((c) => {
        rows.push([word('keys', c.key), word('steps', c.name).does]);
    });
    rows.push([word('keys', 'Escape'), message('keys.end')]);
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
