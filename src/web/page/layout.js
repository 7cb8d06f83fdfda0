// The page's layout: the joints' two panels of controls in the margins that
// the canvas leaves, in the first arrangement that fits them there, tried
// from the roomiest: whole names, then short ones; with the help line, then
// without it; in the larger pair of margins, then in the other pair. The
// camera's two panels go beside the canvas in the other pair's spaces:
// both in the larger where it holds them, else one in each, each at the
// start of its space and no larger than what it holds. Laid out afresh
// whenever the page's size changes.
import { placeStatus } from './status.js';

var kPanelPadding = 4;  // CSS pixels kept free at a margin's edges

// The arrangements, roomiest first: the class on #controls, and whether the help line shows.
var kArrangements = [['', true], ['compact', true], ['', false], ['compact', false]];

// The two panels in the margins around the canvas (placed by the viewer
// before this runs): above and below it, or left and right of it; the
// first arrangement whose panels hold all they show wins, else the last.
export function layOut() {
    var width = window.innerWidth, height = window.innerHeight;
    var c = document.getElementById('canvas').getBoundingClientRect();
    var top = { x: 0, y: 0, w: width, h: c.top };
    var bottom = { x: 0, y: c.bottom, w: width, h: height - c.bottom };
    var left = { x: 0, y: 0, w: c.left, h: height };
    var right = { x: c.right, y: 0, w: width - c.right, h: height };
    var bands = top.h + bottom.h >= left.w + right.w;
    var pairs = bands ? [[top, bottom], [left, right]] : [[left, right], [top, bottom]];
    var box = document.getElementById('controls');
    var panels = [document.getElementById('panel-a'), document.getElementById('panel-b')];
    var fits = function () {
        return panels.every(function (p) { return p.scrollWidth <= p.clientWidth && p.scrollHeight <= p.clientHeight; });
    };
    for (var a = 0; a < kArrangements.length; a++) {
        for (var p = 0; p < pairs.length; p++) {
            box.className = kArrangements[a][0] + (kArrangements[a][1] ? '' : ' no-help');
            place(panels, pairs[p]);
            if (fits()) {
                placeCamera(pairs[p][0] === top, c, width, height);
                placeStatus();  // beside the canvas it goes where the panels leave room
                return;
            }
        }
    }
    place(panels, pairs[0]);
    placeCamera(bands, c, width, height);
    placeStatus();
}

// The camera's panels beside the canvas: left and right of it when the
// joints' are above and below it, else above and below it.
function placeCamera(besideInHeight, c, width, height) {
    var spaces = besideInHeight ?
        [{ x: 0, y: c.top, w: c.left, h: c.height }, { x: c.right, y: c.top, w: width - c.right, h: c.height }] :
        [{ x: c.left, y: 0, w: c.width, h: c.top }, { x: c.left, y: c.bottom, w: c.width, h: height - c.bottom }];
    if (spaces[1].w * spaces[1].h > spaces[0].w * spaces[0].h) spaces.reverse();
    var camera = [document.getElementById('panel-c'), document.getElementById('panel-d')];
    // Both in the larger space, one after the other along it; else one in each.
    var first = spaces[0], tall = first.h > first.w;
    var halves = tall ?
        [{ x: first.x, y: first.y, w: first.w, h: first.h / 2 }, { x: first.x, y: first.y + first.h / 2, w: first.w, h: first.h / 2 }] :
        [{ x: first.x, y: first.y, w: first.w / 2, h: first.h }, { x: first.x + first.w / 2, y: first.y, w: first.w / 2, h: first.h }];
    place(camera, halves);
    var together = camera.every(holds);
    if (!together) place(camera, spaces);
    camera.forEach(shrink);
    if (together) {
        // The second follows the first.
        var end = camera[0].getBoundingClientRect();
        camera[1].style[tall ? 'top' : 'left'] = (tall ? end.bottom : end.right) + kPanelPadding + 'px';
    }
}

function holds(panel) {
    return panel.scrollWidth <= panel.clientWidth && panel.scrollHeight <= panel.clientHeight;
}

// A panel no larger than its buttons, along its space's long side.
function shrink(panel) {
    if (!holds(panel)) return;
    var r = panel.getBoundingClientRect(), end = 0;
    var tall = r.height > r.width;
    [...panel.children].forEach(function (child) {
        var b = child.getBoundingClientRect();
        end = Math.max(end, tall ? b.bottom - r.top : b.right - r.left);
    });
    panel.style[tall ? 'height' : 'width'] = end + 'px';
}

function place(panels, places) {
    panels.forEach(function (panel, i) {
        var style = panel.style, r = places[i];
        style.left = r.x + kPanelPadding + 'px';
        style.top = r.y + kPanelPadding + 'px';
        style.width = Math.max(0, r.w - 2 * kPanelPadding) + 'px';
        style.height = Math.max(0, r.h - 2 * kPanelPadding) + 'px';
    });
}
