// The page's status line: what it says in the canvas's place while the
// viewer starts, when the picture is lost for a moment, where the browser
// cannot draw it, and of the address and the link.

// A line in the canvas's place, of a kind (starting, lost, address, link,
// no WebGL); alone, it stands for the canvas. unsay(kind) takes back a line
// of that kind, and leaves any other.
export function say(text, kind, alone) {
    var status = document.getElementById('status');
    status.textContent = text;
    status.className = alone ? 'alone' : '';
    status.dataset.kind = text ? kind : '';
    status.hidden = !text;
    placeStatus();
}

export function unsay(kind) {
    if (document.getElementById('status').dataset.kind === kind) say('');
}

// `element` where the viewer put the canvas (its style says it, shown or
// not), over the whole of it or only along its top.
export function overCanvas(element, sides) {
    var from = document.getElementById('canvas').style;
    sides.forEach(function (side) {
        if (from[side]) element.style[side] = from[side];
    });
}

export function placeStatus() {
    overCanvas(document.getElementById('status'), ['left', 'top', 'width', 'height']);
}
