// The link control: the page's address to the system's share sheet where
// the browser has one, else to the clipboard, else shown, selected, to copy.
import { writeAddress, addressOfHand } from './location.js';
import { say, overCanvas } from './status.js';
import { message } from './catalogue.js';
import { panelButton } from './buttons.js';

export function makeLinkButton() {
    const button = panelButton('link', message('link.shown'), message('link.does'), shareLink);
    const field = document.getElementById('link-field');
    field.addEventListener('blur', () => { field.hidden = true; });
    return button;
}

// The address of the hand as shown (not one the page refused); "Link
// copied" stays until the hand moves.
function shareLink() {
    writeAddress();
    const url = addressOfHand();
    const copy = () => {
        if (!navigator.clipboard || !window.isSecureContext) return showLink(url);
        navigator.clipboard.writeText(url).then(() => {
            say(message('status.linkCopied'), 'link');
        }, () => { showLink(url); });
    };
    if (navigator.share) {
        navigator.share({ title: document.title, url }).catch((e) => {
            if (!e || e.name !== 'AbortError') copy();
        });
    } else {
        copy();
    }
}

// The link in a text field over the canvas's top, selected; it goes when it loses the focus.
function showLink(url) {
    const field = document.getElementById('link-field');
    field.value = url;
    field.hidden = false;
    overCanvas(field, ['left', 'top', 'width']);
    field.focus();
    field.select();
}
