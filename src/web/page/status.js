// The page's status line: what it says in the canvas's place while the
// viewer starts, when the picture is lost for a moment and where the browser
// cannot draw it; and, where it covers neither the hand nor a control, what
// it says of a picture the canvas shows (the address left out, the link copied).

// The kinds of line that speak of the picture on the canvas: said beside it.
const kBesideCanvas = { address: true, link: true };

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

// `element` where the viewer put the canvas (its style says it, shown or
// not), over the whole of it or only along its top. The canvas's focus ring
// follows it so, whenever the layout or the status is placed.
export function overCanvas(element, sides) {
    const from = document.getElementById('canvas').style;
    sides.forEach((side) => {
        if (from[side]) element.style[side] = from[side];
    });
}

export function placeStatus() {
    overCanvas(document.getElementById('canvas-ring'), ['left', 'top', 'width', 'height']);
    const status = document.getElementById('status');
    if (kBesideCanvas[status.dataset.kind]) {
        besideCanvas(status);
    } else {
        status.classList.remove('beside', 'small');
        overCanvas(status, ['left', 'top', 'width', 'height']);
    }
}

// `element` in the largest of the four spaces beside the canvas (above it,
// below it, left and right of it), less what the panels take of it: the
// layout puts the joints' panels in one pair of the canvas's margins and the
// camera's at the start of the other pair's spaces beside the canvas, so
// what follows a camera panel along its space is free. Its text is made
// smaller where the space is too small for it at its size.
function besideCanvas(element) {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const width = window.innerWidth, height = window.innerHeight;
    const spaces = [
        { left: c.left, top: 0, width: c.width, height: c.top },
        { left: c.left, top: c.bottom, width: c.width, height: height - c.bottom },
        { left: 0, top: c.top, width: c.left, height: c.height },
        { left: c.right, top: c.top, width: width - c.right, height: c.height },
    ];
    const panels = document.getElementById('controls').hidden ? [] :
        [...document.querySelectorAll('#controls .panel')].map((p) => p.getBoundingClientRect());
    const free = spaces.map((s) => {
        panels.forEach((p) => {
            if (p.right <= s.left || p.left >= s.left + s.width || p.bottom <= s.top || p.top >= s.top + s.height) return;
            // What follows the panel along the space's long side, or nothing.
            if (s.height > s.width) {
                const top = Math.max(s.top, p.bottom);
                s = { left: s.left, top, width: s.width, height: Math.max(0, s.top + s.height - top) };
            } else {
                const left = Math.max(s.left, p.right);
                s = { left, top: s.top, width: Math.max(0, s.left + s.width - left), height: s.height };
            }
        });
        return s;
    }).filter((s) => s.width > 0 && s.height > 0);
    const best = free.reduce((a, s) => s.width * s.height > a.width * a.height ? s : a,
        { left: 0, top: 0, width: 0, height: 0 });
    element.classList.add('beside');
    element.classList.remove('small');
    ['left', 'top', 'width', 'height'].forEach((side) => { element.style[side] = best[side] + 'px'; });
    if (element.scrollHeight > element.clientHeight || element.scrollWidth > element.clientWidth) element.classList.add('small');
}
