// The page's start-up: the canvas the viewer draws on, its name as argv[0],
// and what the page does as the viewer starts, draws, loses its picture for
// a moment and ends. Its parts: the controls (controls.js) laid out in the
// canvas's margins (layout.js), the status line (status.js), the pose
// kept in the address (location.js, address.js) and the link (link.js).
// A module: Module is made a global here, before handview.js runs.
import { makeControls, endControls, showAngles } from './controls.js';
import { say, unsay } from './status.js';
import { readAddress, addressChanged } from './location.js';
import { makeLinkButton } from './link.js';

var started = {
    drawn: false, // the viewer has drawn its first frame
    lost: false,  // the picture is lost for now
};

// After every frame: the starting line goes with the first, and the angles and the address follow.
function frameDrawn() {
    if (!started.drawn && !started.lost) {
        started.drawn = true;
        unsay('starting');
    }
    showAngles();
    addressChanged();
}

// Installed, the page works without a network: the service worker keeps its
// files (it can only run on https:// and on localhost).
if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('handview: no offline copy (' + e.message + ')');
    });
}

window.Module = {
    canvas: document.getElementById('canvas'),
    thisProgram: 'handview',
    // The controls, then the pose and camera of the address, before the first
    // frame (the runtime runs these last first).
    postRun: [readAddress, function () { makeControls(makeLinkButton()); }],
    onViewerFrame: frameDrawn,
    onContextLost: function () {
        started.lost = true;
        say('The picture is lost for a moment (the browser took the graphics away); it comes back by itself.', 'lost');
    },
    onContextRestored: function () {
        started.lost = false;
        unsay('lost');
    },
    onViewerEnd: function (status, noContext, neverDrawn) {
        endControls();
        var canvas = document.getElementById('canvas');
        canvas.style.opacity = '0.4';
        if (noContext) {
            canvas.hidden = true;
            say('This browser cannot draw the hand: WebGL is switched off or missing here. ' +
                'Switch on WebGL (or hardware acceleration) in the browser\'s settings, or open this page in another browser.', 'webgl', true);
        } else if (neverDrawn) {
            canvas.hidden = true;
            say('This browser cannot draw the hand: its WebGL could not build what the page draws with. ' +
                'Open this page in another browser.', 'webgl', true);
        } else {
            say('');
        }
        document.getElementById('ended-text').textContent = 'handview has ended (status ' + status + ')';
        document.getElementById('ended').hidden = false;
    },
    // The viewer's standard error is the console's errors (its standard output is its log).
    printErr: function (text) { console.error(text); },
};
