// The page's status line: what it says in the canvas's place while the
// viewer starts, when the picture is lost for a moment and where the browser
// cannot draw it; and, where it covers neither the hand nor a control, what
// it says of a picture the canvas shows (the address left out, the link copied).

// The kinds of line that speak of the picture on the canvas: said beside it.
// The hint that says how to give the picture the focus is one too: never over the picture.
const kBesideCanvas = { address: true, link: true, hint: true };

// A line in the canvas's place, of a kind (starting, lost, address, link,
// no WebGL); alone, it stands for the canvas. unsay(kind) takes back a line
// of that kind, and leaves any other. The line is a live region that is
// there, empty, when it says nothing (a screen reader may miss one that
// appears with its first words). No line goes by itself: each goes when
// what it speaks of is over, or when the person acts.
export function say(text, kind, alone) {
    const status = document.getElementById('status');
    const was = { text: status.textContent, beside: status.classList.contains('beside') };
    // The starting line is for the eye alone: the viewer is ready before a screen reader would have read it.
    status.removeAttribute('aria-hidden');
    status.textContent = text;
    status.className = alone ? 'alone' : '';
    status.dataset.kind = text ? kind : '';
    placeStatus();
    // A line that takes the place of one shown elsewhere (the starting line
    // over the canvas, then an address line beside it) is hidden for a frame:
    // it appears where it goes, and nothing on the page jumps.
    if (was.text && text && was.beside !== status.classList.contains('beside')) {
        status.style.visibility = 'hidden';
        requestAnimationFrame(() => {
            requestAnimationFrame(() => { status.style.visibility = ''; });
        });
    }
}

export function unsay(kind) {
    if (document.getElementById('status').dataset.kind === kind) say('');
}

// `element` where the canvas is (where the viewer put it, or the top of the
// scrolled page: its computed style says it, shown or not), over the whole
// of it or only along its top. The canvas's focus ring follows it so,
// whenever the layout or the status is placed.
export function overCanvas(element, sides) {
    const from = getComputedStyle(document.getElementById('canvas'));
    sides.forEach((side) => {
        if (from[side]) element.style[side] = from[side];
    });
}

// The spaces beside the canvas that the controls leave free, as the layout
// last handed them ({x, y, w, h}, CSS pixels).
let freeSpaces = [];

// The status line placed, and the canvas's focus ring; `free`, where the
// layout has just been made, the spaces beside the canvas it leaves free.
export function placeStatus(free = freeSpaces) {
    freeSpaces = free;
    overCanvas(document.getElementById('canvas-ring'), ['left', 'top', 'width', 'height']);
    const status = document.getElementById('status');
    if (kBesideCanvas[status.dataset.kind]) {
        besideCanvas(status);
    } else {
        status.classList.remove('beside', 'small');
        overCanvas(status, ['left', 'top', 'width', 'height']);
    }
}

// `element` in the largest of the free spaces beside the canvas, its text
// made smaller where the space is too small for it at its size.
function besideCanvas(element) {
    const best = freeSpaces.reduce((a, s) => (s.w * s.h > a.w * a.h ? s : a), { x: 0, y: 0, w: 0, h: 0 });
    element.classList.add('beside');
    element.classList.remove('small');
    Object.assign(element.style, { left: best.x + 'px', top: best.y + 'px', width: best.w + 'px', height: best.h + 'px' });
    if (element.scrollHeight > element.clientHeight || element.scrollWidth > element.clientWidth) element.classList.add('small');
}
