// The page's layout: the two panels of controls in the margins that the
// canvas leaves, in the first arrangement that fits them there, tried from
// the roomiest: whole names, then short ones; with the help line, then
// without it; in the larger pair of margins, then in the other pair. Laid
// out afresh whenever the page's size changes.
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
                placeStatus();  // beside the canvas it goes where the panels leave room
                return;
            }
        }
    }
    place(panels, pairs[0]);
    placeStatus();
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
