// The browser's side of the toolkit, in JavaScript: GLUT on the browser, and
// nothing else. The page is the screen, the canvas is the window, and the
// page's events reach the program's handlers through the entry points of
// glut_web.cpp. What differs from the desktop toolkit is done here:
//   - the screen size is the page's; the canvas is placed and sized on the
//     page as the program asks (glutInitWindowPosition and -Size, and
//     glutPositionWindow and glutReshapeWindow afterwards, a resize reaching
//     the program as a reshape); its backing store follows devicePixelRatio;
//   - keys reach the window while it has the focus, as a desktop window's
//     do: the canvas's, not the page's; each arrives as the character the
//     layout types, Ctrl with a letter as its control code, Return as 13,
//     Escape as 27, and the browser's own action for it is prevented (but
//     for Ctrl+R, which reloads). Tab, with or without Shift, is the
//     browser's: it moves the focus, as on every page, and the code 9 is
//     typed as Ctrl+I;
//   - every pointer movement with a button held is a motion event at the
//     pointer's current position in CSS pixels from the canvas's corner (a
//     CSS pixel is what a screen pixel is on the desktop, whatever the
//     display's density), outside the canvas too while the drag lasts; a
//     wheel notch is button 3 or 4 pressed and released;
//   - one finger on a touch screen is the left button; two are the right
//     button, dragged down by as much as they spread apart (nearer) and up by
//     as much as they close (farther); a second finger ends the first one's
//     drag there and starts the zoom, and the finger left when one lifts
//     drags on as the left button;
//   - what it tells, it tells the bridge (bridge.js, whose table at its
//     head has every name shared across the boundary): a key typed for the
//     page's own controls goes through Module.toolkitKey, and each frame
//     drawn (or kept from being drawn by a lost context, or ending the
//     program) is told by Module.onFrame;
//   - exit() from a handler ends the program: the canvas answers no more
//     input and Module.onEnd(status, noContext, neverDrawn) says so; a
//     browser that gives no WebGL context ends it with status 1 (noContext),
//     and neverDrawn says that it ended before its first frame was drawn
//     with a status other than 0 (the GL path could not draw);
//   - a lost WebGL context is let come back (Module.onContext(lost) says
//     when it goes and comes), and what was on it is made again.
mergeInto(LibraryManager.library, {
    $HV: {
        canvas: null,
        x: 0, y: 0, width: 300, height: 300,  // CSS pixels, as the program asked
        mode: 0,
        ended: false,
        frameRequested: false,
        lost: false,       // the WebGL context is lost, until the browser gives it back
        noContext: false,  // the browser gave no WebGL context at all
        drawn: false,      // a frame has been drawn
        buttons: 0,  // the DOM buttons held, as last seen
        touches: null,  // the fingers on the canvas: pointer id -> [x, y], in the order they landed
        pinch: null,    // two fingers: {anchor: [x, y], start: their distance then}

        // Calls an entry point of the viewer; ends the viewer when it exits.
        call: function(f) {
            if (HV.ended) return;
            try {
                f();
            } catch (e) {
                if (e && e.name === 'ExitStatus') {
                    HV.end(e.status);
                } else if (e !== 'unwind') {
                    throw e;
                }
            }
        },

        end: function(status) {
            HV.ended = true;
            Module.onEnd(status, HV.noContext, status !== 0 && !HV.drawn);
        },

        // Places the canvas and sizes its backing store; true when the store changed.
        place: function(x, y, width, height) {
            const canvas = HV.canvas, ratio = window.devicePixelRatio || 1;
            canvas.style.left = x + 'px';
            canvas.style.top = y + 'px';
            canvas.style.width = width + 'px';
            canvas.style.height = height + 'px';
            const w = Math.round(width * ratio), h = Math.round(height * ratio);
            if (canvas.width === w && canvas.height === h) return false;
            canvas.width = w;
            canvas.height = h;
            return true;
        },

        // The pointer's position in CSS pixels from the canvas's corner, outside the canvas too.
        position: function(e) {
            const r = HV.canvas.getBoundingClientRect();
            return [Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)];
        },

        // The character code a key press types, or -1 for one that types none.
        charCode: function(e) {
            if (e.altKey || e.metaKey) return -1;
            switch (e.key) {
            case 'Enter': return 13;
            case 'Escape': return 27;
            case 'Backspace': return 8;
            case 'Delete': return 127;
            }
            if (e.key.length !== 1) return -1;
            const c = e.key.charCodeAt(0);
            if (e.ctrlKey) {
                // Ctrl with a letter (or @ [ \ ] ^ _) is its control code, as a terminal types it.
                const upper = c >= 97 && c <= 122 ? c - 32 : c;
                return upper >= 64 && upper <= 95 ? upper - 64 : -1;
            }
            return c < 256 ? c : -1;
        },

        onKeyDown: function(e) {
            const code = HV.charCode(e);
            if (code < 0 || HV.ended) return;
            if (!(e.ctrlKey && e.key.toLowerCase() === 'r')) e.preventDefault();
            HV.pressKey(code);
        },

        // A character typed, at the pointer's last position.
        pressKey: function(code) {
            const p = HV.lastPointer || [0, 0];
            HV.call(() => { _webKey(code, p[0], p[1]); });
        },

        // Presses and releases are told apart by the buttons held: a second
        // button pressed during a drag arrives as a pointer move.
        buttonsChanged: function(e) {
            const now = e.buttons, p = HV.position(e);
            HV.lastPointer = p;
            // DOM button bits: 1 left, 4 middle, 2 right; GLUT buttons 0, 1, 2.
            const bits = [1, 4, 2];
            for (let button = 0; button < 3; button++) {
                const bit = bits[button];
                if ((HV.buttons & bit) !== (now & bit)) {
                    const down = (now & bit) !== 0;
                    HV.call(() => { _webMouse(button, down ? 0 : 1, p[0], p[1]); });
                }
            }
            HV.buttons = now;
        },

        onPointerDown: function(e) {
            if (e.pointerType === 'touch') return HV.onTouch(e);
            if (!e.isPrimary || HV.ended) return;
            e.preventDefault();
            HV.canvas.focus();
            HV.canvas.setPointerCapture(e.pointerId);
            HV.buttonsChanged(e);
        },

        onPointerMove: function(e) {
            if (e.pointerType === 'touch') return HV.onTouch(e);
            if (!e.isPrimary || HV.ended) return;
            if (e.buttons !== HV.buttons) {
                HV.buttonsChanged(e);
                return;
            }
            if (!HV.buttons) {
                HV.lastPointer = HV.position(e);
                return;
            }
            // Every movement the browser saw, not only the last of each frame.
            let moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
            if (!moves.length) moves = [e];
            for (let i = 0; i < moves.length; i++) {
                const p = HV.position(moves[i]);
                HV.lastPointer = p;
                HV.call(() => { _webMotion(p[0], p[1]); });
            }
        },

        onPointerUp: function(e) {
            if (e.pointerType === 'touch') return HV.onTouch(e);
            if (!e.isPrimary || HV.ended) return;
            HV.buttonsChanged(e);
        },

        // Fingers: one is the left button, two the right one (see the top).
        onTouch: function(e) {
            if (HV.ended) return;
            const touches = HV.touches || (HV.touches = new Map());
            const id = e.pointerId, p = HV.position(e);
            if (e.type === 'pointerdown') {
                e.preventDefault();
                HV.canvas.focus();
                HV.canvas.setPointerCapture(id);
                if (touches.size >= 2) return;  // a third finger does nothing
                touches.set(id, p);
                HV.lastPointer = p;
                if (touches.size === 1) {
                    HV.call(() => { _webMouse(0, 0, p[0], p[1]); });
                } else {
                    const first = touches.values().next().value;
                    HV.call(() => { _webMouse(0, 1, first[0], first[1]); });
                    HV.startPinch();
                }
                return;
            }
            if (!touches.has(id)) return;
            if (e.type === 'pointermove') {
                let moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
                if (!moves.length) moves = [e];
                for (let i = 0; i < moves.length; i++) {
                    const q = HV.position(moves[i]);
                    touches.set(id, q);
                    if (HV.pinch) {
                        const y = HV.pinch.anchor[1] + Math.round(HV.fingerDistance() - HV.pinch.start);
                        const x = HV.pinch.anchor[0];
                        HV.pinch.last = [x, y];
                        HV.call(() => { _webMotion(x, y); });
                    } else {
                        HV.lastPointer = q;
                        HV.call(() => { _webMotion(q[0], q[1]); });
                    }
                }
                return;
            }
            // Lifted, or taken away by the browser.
            touches.delete(id);
            if (HV.pinch) {
                const end = HV.pinch.last;
                HV.pinch = null;
                HV.call(() => { _webMouse(2, 1, end[0], end[1]); });
                const left = touches.values().next().value;
                if (left) {
                    HV.lastPointer = left;
                    HV.call(() => { _webMouse(0, 0, left[0], left[1]); });
                }
            } else {
                HV.call(() => { _webMouse(0, 1, p[0], p[1]); });
            }
        },

        fingerDistance: function() {
            const it = HV.touches.values(), a = it.next().value, b = it.next().value;
            return Math.hypot(b[0] - a[0], b[1] - a[1]);
        },

        // The right button pressed where the two fingers meet; their spread moves it from there.
        startPinch: function() {
            const it = HV.touches.values(), a = it.next().value, b = it.next().value;
            const anchor = [Math.round((a[0] + b[0]) / 2), Math.round((a[1] + b[1]) / 2)];
            HV.pinch = {anchor: anchor, start: HV.fingerDistance(), last: anchor};
            HV.call(() => { _webMouse(2, 0, anchor[0], anchor[1]); });
        },

        onWheel: function(e) {
            if (HV.ended) return;
            e.preventDefault();
            if (!e.deltaY) return;
            const button = e.deltaY < 0 ? 3 : 4, p = HV.position(e);
            HV.call(() => {
                _webMouse(button, 0, p[0], p[1]);
                _webMouse(button, 1, p[0], p[1]);
            });
        },
    },

    glutInit__deps: ['$HV'],
    glutInit: function(argcp, argv) {
        HV.canvas = Module.canvas;
        HV.canvas.addEventListener('keydown', HV.onKeyDown);
        HV.canvas.addEventListener('pointerdown', HV.onPointerDown);
        HV.canvas.addEventListener('pointermove', HV.onPointerMove);
        HV.canvas.addEventListener('pointerup', HV.onPointerUp);
        HV.canvas.addEventListener('pointercancel', HV.onPointerUp);
        HV.canvas.addEventListener('wheel', HV.onWheel, {passive: false});
        HV.canvas.addEventListener('contextmenu', (e) => { e.preventDefault(); });
        Module.toolkitKey = HV.pressKey;
    },

    // GLUT_SCREEN_WIDTH and GLUT_SCREEN_HEIGHT: the page's size in CSS pixels.
    glutGet: function(what) {
        switch (what) {
        case 200: return window.innerWidth;
        case 201: return window.innerHeight;
        }
        return 0;
    },

    glutInitWindowPosition__deps: ['$HV'],
    glutInitWindowPosition: function(x, y) {
        HV.x = x;
        HV.y = y;
    },

    glutInitWindowSize__deps: ['$HV'],
    glutInitWindowSize: function(width, height) {
        HV.width = width;
        HV.height = height;
    },

    // The window moved and sized afresh (glutPositionWindow, glutReshapeWindow).
    glutPositionWindow__deps: ['$HV'],
    glutPositionWindow: function(x, y) {
        HV.x = x;
        HV.y = y;
        if (HV.canvas) HV.place(HV.x, HV.y, HV.width, HV.height);
    },

    glutReshapeWindow__deps: ['$HV', 'glutPostRedisplay'],
    glutReshapeWindow: function(width, height) {
        HV.width = width;
        HV.height = height;
        if (!HV.canvas) return;
        HV.place(HV.x, HV.y, HV.width, HV.height);
        // The program hears the new size as a reshape, and draws anew.
        HV.call(() => { _webReshape(HV.canvas.width, HV.canvas.height); });
        _glutPostRedisplay();
    },

    glutInitDisplayMode__deps: ['$HV'],
    glutInitDisplayMode: function(mode) {
        HV.mode = mode;
    },

    // The window's context: WebGL 1, no antialiasing, alpha or stencil, a
    // depth buffer as the display mode asks. Where the browser gives none,
    // the toolkit ends the program with status 1, as the desktop's does when
    // it cannot make a GL context.
    glutCreateWindow__deps: ['$HV', '$GL', 'exit'],
    glutCreateWindow: function(name) {
        document.title = UTF8ToString(name);
        HV.place(HV.x, HV.y, HV.width, HV.height);
        const attributes = {
            majorVersion: 1,
            minorVersion: 0,
            antialias: false,
            alpha: false,
            depth: (HV.mode & 0x0010) !== 0,  // GLUT_DEPTH
            stencil: false,
            premultipliedAlpha: true,
            preserveDrawingBuffer: false,
            enableExtensionsByDefault: false,
        };
        let handle = 0;
        try {
            handle = GL.createContext(HV.canvas, attributes);
        } catch (e) {
            handle = 0;
        }
        if (!handle) {
            HV.noContext = true;
            err('handview: this browser gives the page no WebGL context');
            HV.end(1);
            _exit(1);
        }
        GL.makeContextCurrent(handle);
        // Lost (a GPU reset, a phone taking memory back) and given back: the
        // context comes back empty, and the web layer makes again what the
        // viewer and it had set up on it, then draws the frame as it now stands.
        HV.canvas.addEventListener('webglcontextlost', (e) => {
            e.preventDefault();
            HV.lost = true;
            Module.onContext(true);
        });
        HV.canvas.addEventListener('webglcontextrestored', () => {
            HV.lost = false;
            HV.call(() => { _webContextRestored(); });
            Module.onContext(false);
            _glutPostRedisplay();
        });
        return 1;
    },

    glutPostRedisplay__deps: ['$HV'],
    glutPostRedisplay: function() {
        if (HV.frameRequested || HV.ended) return;
        HV.frameRequested = true;
        requestAnimationFrame(() => {
            HV.frameRequested = false;
            // With no context there is nothing to draw on: the frame is drawn when
            // it comes back, and the page follows the state meanwhile.
            let drawn = false;
            if (!HV.lost) {
                HV.call(() => { _webDisplay(); });
                drawn = HV.drawn = !HV.ended;  // a display that ended the program drew nothing
            }
            Module.onFrame(drawn);
        });
    },

    // The first reshape and frame, then back to the browser, which calls the
    // handlers from then on; the program's state lives on.
    glutMainLoop__deps: ['$HV', 'glutPostRedisplay'],
    glutMainLoop: function() {
        HV.call(() => { _webReshape(HV.canvas.width, HV.canvas.height); });
        _glutPostRedisplay();
        // emscripten's own signal that main has handed over to the browser's event loop.
        // eslint-disable-next-line no-throw-literal
        throw 'unwind';
    },
});
