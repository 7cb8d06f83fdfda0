// The page's language: chosen as the page loads, before anything is shown
// or said, from the address (a language the person chose, address.js) or
// else the browser's languages, English where it has none of them. The
// document's lang follows, so that a screen reader reads the page in that
// language's voice; the page's own text (index.html, in English) takes its
// words from the catalogue here: an element's data-words is the message of
// its text, data-words-label of its accessible name. The choice in the key help
// takes the page to another language for the visit: the address keeps it,
// and the page loads again in it, the hand as it is.
import { chooseLanguage, setLanguage, documentLanguage, message, kCatalogues, language } from './catalogue.js';
import { addressLanguage } from './address.js';
import { touchOnly } from './keyhelp.js';

const asked = addressLanguage(location.hash);
setLanguage(chooseLanguage(navigator.languages, asked));

// An address changed in the same tab (a link followed, an address typed)
// that asks for another language loads the page again in it.
window.addEventListener('hashchange', () => {
    if (chooseLanguage(navigator.languages, addressLanguage(location.hash)) !== language()) location.reload();
});

// The language the address names, or null: the one a link keeps.
export function chosenLanguage() {
    return asked && language() === asked ? asked : null;
}

// A message as an element's text; its data-code names placeholders
// ("push=glPushMatrix") that are code, shown as code and never translated.
// index.html holds the English text (a screen reader reading the page as it
// loads finds it there): an element whose text is the message's already is
// left as it is.
function fillText(element) {
    const code = Object.fromEntries((element.dataset.code || '').split(' ').filter(Boolean).map((pair) => pair.split('=')));
    const marks = Object.fromEntries(Object.keys(code).map((name, i) => [name, '\u0000' + i + '\u0000']));
    const parts = message(element.dataset.words, marks).split('\u0000');
    const text = parts.map((part, i) => (i % 2 === 0 ? part : code[Object.keys(code)[Number(part)]])).join('');
    if (element.textContent === text) return;
    element.textContent = '';
    parts.forEach((part, i) => {
        if (i % 2 === 0) {
            element.append(part);
        } else {
            const c = document.createElement('code');
            c.translate = false;
            c.textContent = code[Object.keys(code)[Number(part)]];
            element.append(c);
        }
    });
}

// Each set only where it changes: the document's language, its texts and names.
if (document.documentElement.lang !== documentLanguage()) document.documentElement.lang = documentLanguage();
// The picture's description: its keys, or, where there are none, what a finger does.
if (touchOnly()) document.getElementById('canvas-keys').dataset.words = 'canvas.touch';
document.querySelectorAll('[data-words]').forEach((element) => {
    if (element.tagName !== 'META') fillText(element);
    else if (element.content !== message(element.dataset.words)) element.content = message(element.dataset.words);
});
document.querySelectorAll('[data-words-label]').forEach((element) => {
    const label = message(element.dataset.wordsLabel);
    if (element.getAttribute('aria-label') !== label) element.setAttribute('aria-label', label);
});

// The choice of language: a button for each, in its own name and its own
// voice, the one shown marked; `addressWith(lang)` is the address with the
// chosen one, and the page loads again in it. Buttons, not a list to pick
// from: a list's arrow keys would load the page again at each step.
export function offerLanguages(addressWith) {
    const group = document.getElementById('languages');
    Object.values(kCatalogues).forEach((c) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.lang = c.code;
        button.translate = false;  // each language in its own name
        button.dataset.lang = c.code;
        button.textContent = c.name;
        if (c.code === language()) button.setAttribute('aria-current', 'true');
        button.addEventListener('click', () => {
            if (c.code === language()) return;
            history.replaceState(history.state, '', addressWith(c.code));
            location.reload();
        });
        group.append(button);
    });
}
