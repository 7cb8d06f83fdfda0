// A button of the panels beside the joints, the link's and the view of how
// it is drawn's, made one way: `id`, its word shown, a name that says that
// word and what it does (so that a voice command of the word shown finds
// it), and `press`, what a click, a tap or a key does. A pointer's press on
// it leaves the focus where it was, as the joints' buttons do.
import { message } from './catalogue.js';

export function panelButton(id, shown, does, press) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.textContent = shown;
    button.setAttribute('aria-label', message('button.named', { shown, does }));
    button.addEventListener('pointerdown', (e) => { e.preventDefault(); });
    button.addEventListener('click', press);
    return button;
}
