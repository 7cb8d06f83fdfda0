// The page's layout: the joints' two panels of controls in the margins that
// the canvas leaves, in the first arrangement that fits them there, tried
// from the roomiest: whole names, then short ones; with the help line, then
// without it; in the larger pair of margins, then in the other pair. The
// camera's two panels go beside the canvas in the other pair's spaces:
// both in the larger where it holds them, else one in each, each at the
// start of its space and no larger than what it holds. Where nothing fits
// so (a small window with its text zoomed, 320 x 256, text spaced wider),
// the controls follow the canvas down the page, which then scrolls, up and
// down only. Laid out afresh whenever the page's size or its text's changes.
import { placeStatus } from './status.js';
import { placeDrawn } from './drawn.js';

const kPanelPadding = 4;  // CSS pixels kept free at a margin's edges

// The arrangements, roomiest first: the class on #controls, and whether the help line shows.
const kArrangements = [['', true], ['compact', true], ['', false], ['compact', false]];

// The two panels in the margins around the canvas (placed by the viewer
// before this runs): above and below it, or left and right of it; the
// first arrangement whose panels hold all they show wins; where none does,
// the controls follow the canvas down the page.
export function layOut() {
    const scrolled = window.scrollY;
    // Each from where the viewer put the canvas: not moved aside for the
    // view of how it is drawn (placeDrawn, at the end, moves it again).
    document.documentElement.classList.remove('scrolls', 'drawn-aside');
    const width = window.innerWidth, height = window.innerHeight;
    const c = document.getElementById('canvas').getBoundingClientRect();
    const top = { x: 0, y: 0, w: width, h: c.top };
    const bottom = { x: 0, y: c.bottom, w: width, h: height - c.bottom };
    const left = { x: 0, y: 0, w: c.left, h: height };
    const right = { x: c.right, y: 0, w: width - c.right, h: height };
    const bands = top.h + bottom.h >= left.w + right.w;
    const pairs = bands ? [[top, bottom], [left, right]] : [[left, right], [top, bottom]];
    const box = document.getElementById('controls');
    box.style.top = '';
    const panels = [document.getElementById('panel-a'), document.getElementById('panel-b')];
    const fits = () => panels.every(holds);
    for (let a = 0; a < kArrangements.length; a++) {
        for (let p = 0; p < pairs.length; p++) {
            box.className = kArrangements[a][0] + (kArrangements[a][1] ? '' : ' no-help');
            place(panels, pairs[p]);
            if (fits() && placeCamera(pairs[p][0] === top ? ['left', 'right'] : ['above', 'below'], c, width, height)) {
                orderPanels(false);
                placeBeside(freeBesideCanvas(c, width, height));
                return;
            }
        }
    }
    // Below the canvas, in the page's width, one after another: the canvas
    // at the page's top (page.css), the camera's panels first, right under
    // it, so that the picture and all that turns it are in the first
    // screenful, and Tab goes down the page as they stand.
    document.documentElement.classList.add('scrolls');
    box.className = '';
    const s = document.getElementById('canvas').getBoundingClientRect();
    box.style.top = s.bottom + window.scrollY + kPanelPadding + 'px';
    document.querySelectorAll('#controls .panel').forEach((panel) => {
        ['left', 'top', 'width', 'height'].forEach((side) => { panel.style[side] = ''; });
    });
    orderPanels(true);
    window.scrollTo(0, scrolled);
    placeBeside(freeBesideCanvas(document.getElementById('canvas').getBoundingClientRect(), width, height));
}

// The panels' order on the page, which is Tab's: the joints' then the
// camera's, or the camera's first (where they stand first, under the
// picture). A control that has the focus keeps it as its panel moves.
function orderPanels(cameraFirst) {
    const box = document.getElementById('controls');
    const camera = [...box.querySelectorAll('.panel.camera')], joints = [...box.querySelectorAll('.panel:not(.camera)')];
    if ((box.firstElementChild === camera[0]) === cameraFirst) return;
    const focused = document.activeElement;
    box.append(...(cameraFirst ? [...camera, ...joints] : [...joints, ...camera]));
    if (focused && focused !== document.activeElement && focused.isConnected) focused.focus({ preventScroll: true });
}

// What goes in the spaces the controls leave free beside the canvas: the
// status line, and the view of how it is drawn where it is open.
function placeBeside(free) {
    placeStatus(free);
    placeDrawn(free);
}

// The text's size and spacing, which the person's browser may change
// without resizing the page: a line of the controls' text, out of sight,
// whose size follows them.
export function followText() {
    new ResizeObserver(() => { layOut(); }).observe(document.getElementById('text-probe'));
}

// The four spaces beside the canvas, each as long as the canvas's side it
// lies along: above it, below it, left and right of it.
function besideCanvas(c, width, height) {
    return {
        above: { x: c.left, y: 0, w: c.width, h: c.top },
        below: { x: c.left, y: c.bottom, w: c.width, h: height - c.bottom },
        left: { x: 0, y: c.top, w: c.left, h: c.height },
        right: { x: c.right, y: c.top, w: width - c.right, h: c.height },
    };
}

// The camera's panels in two of the spaces beside the canvas (`sides`: left
// and right of it when the joints' are above and below it, else above and
// below it), each at the start of its space; false where they do not fit there.
function placeCamera(sides, c, width, height) {
    const beside = besideCanvas(c, width, height);
    const spaces = sides.map((side) => beside[side]);
    if (spaces[1].w * spaces[1].h > spaces[0].w * spaces[0].h) spaces.reverse();
    const camera = [document.getElementById('panel-c'), document.getElementById('panel-d')];
    // Both in the larger space, one after the other along it; else one in each.
    const first = spaces[0], tall = first.h > first.w;
    const halves = tall ?
        [{ x: first.x, y: first.y, w: first.w, h: first.h / 2 },
            { x: first.x, y: first.y + first.h / 2, w: first.w, h: first.h / 2 }] :
        [{ x: first.x, y: first.y, w: first.w / 2, h: first.h },
            { x: first.x + first.w / 2, y: first.y, w: first.w / 2, h: first.h }];
    place(camera, halves);
    const together = camera.every(holds);
    if (!together) place(camera, spaces);
    if (!camera.every(holds)) return false;
    camera.forEach(shrink);
    if (together) {
        // The second follows the first.
        const end = camera[0].getBoundingClientRect();
        camera[1].style[tall ? 'top' : 'left'] = (tall ? end.bottom : end.right) + kPanelPadding + 'px';
    }
    return true;
}

// What the panels leave free of the spaces beside the canvas, for the
// status line: of each, what follows the last panel in it along its long
// side (a camera panel is at the start of its space), or all of it.
function freeBesideCanvas(c, width, height) {
    const panels = document.getElementById('controls').hidden ? [] :
        [...document.querySelectorAll('#controls .panel')].map((p) => p.getBoundingClientRect());
    return Object.values(besideCanvas(c, width, height)).map((space) => {
        let s = space;
        for (const p of panels) {
            if (p.right <= s.x || p.left >= s.x + s.w || p.bottom <= s.y || p.top >= s.y + s.h) continue;
            if (s.h > s.w) {
                const y = Math.max(s.y, p.bottom);
                s = { x: s.x, y, w: s.w, h: Math.max(0, s.y + s.h - y) };
            } else {
                const x = Math.max(s.x, p.right);
                s = { x, y: s.y, w: Math.max(0, s.x + s.w - x), h: s.h };
            }
        }
        return s;
    }).filter((s) => s.w > 0 && s.h > 0);
}

// A panel holds what it shows: nothing past its edges, and no button's text over the button's border.
function holds(panel) {
    return panel.scrollWidth <= panel.clientWidth && panel.scrollHeight <= panel.clientHeight &&
        [...panel.querySelectorAll('button')].every(textInside);
}

function textInside(button) {
    const b = button.getBoundingClientRect();
    const left = b.left + button.clientLeft, top = b.top + button.clientTop;
    const inner = { left, top, right: left + button.clientWidth, bottom: top + button.clientHeight };
    return [...button.children].every((child) => {
        const r = child.getBoundingClientRect();
        return r.left >= inner.left - 0.5 && r.right <= inner.right + 0.5 &&
            r.top >= inner.top - 0.5 && r.bottom <= inner.bottom + 0.5;
    }) && (button.children.length || button.scrollWidth <= button.clientWidth);
}

// A panel no larger than its buttons, along its space's long side.
function shrink(panel) {
    const r = panel.getBoundingClientRect();
    let end = 0;
    const tall = r.height > r.width;
    [...panel.children].forEach((child) => {
        const b = child.getBoundingClientRect();
        end = Math.max(end, tall ? b.bottom - r.top : b.right - r.left);
    });
    panel.style[tall ? 'height' : 'width'] = end + 'px';
}

function place(panels, places) {
    panels.forEach((panel, i) => {
        const style = panel.style, r = places[i];
        style.left = r.x + kPanelPadding + 'px';
        style.top = r.y + kPanelPadding + 'px';
        style.width = Math.max(0, r.w - 2 * kPanelPadding) + 'px';
        style.height = Math.max(0, r.h - 2 * kPanelPadding) + 'px';
    });
}
