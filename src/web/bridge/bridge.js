// The bridge between the viewer and the page, its JavaScript side (linked
// after the runtime, with --post-js): the one place where the page meets
// the viewer and its toolkit. What the page and those who watch it (its
// tests and the benchmark) read of the viewer and set in it goes over the
// entry points of bridge.cpp; what the toolkit tells is handed to the page.
//
// Every name the page, the bridge, the toolkit and the viewer share across
// the WebAssembly boundary, who sets it and who calls it. A C++ entry point
// (EMSCRIPTEN_KEEPALIVE) is its name after an underscore to the JavaScript
// that calls it (webKey is _webKey), and on Module outside the runtime
// (Module._webHeapInUse): the toolchain adds the underscore. Every other
// name is written Module.name on both sides.
//
//   set by the page (page.js), before the runtime starts:
//     Module.canvas, Module.thisProgram, Module.printErr  read by the
//                      runtime and the toolkit: the canvas drawn on, argv[0],
//                      standard error;
//     Module.onViewerStart()                 called here once the viewer runs,
//                      before it draws;
//     Module.onViewerFrame()                 here, after each frame (and each
//                      that a lost context kept from being drawn);
//     Module.onPageResized()                 here, after a resize has placed
//                      the canvas by the viewer's window rule;
//     Module.onContextLost(), Module.onContextRestored()  here, as the
//                      browser takes the picture away for a moment and gives
//                      it back;
//     Module.onViewerEnd(status, noContext, neverDrawn)  here, as the viewer
//                      ends (glut_web.js says what the two flags mean);
//   set here, for the page, its tests and the benchmark:
//     Module.joints()         the joint table, [{id, frame, raiseKey,
//                      raiseKeyShifted, lowerKey}] (bridge.cpp; the page's
//                      catalogues give each id its words; `frame` is the id of
//                      the frame whose turn about the joint axis it is);
//     Module.jointAngle(i)    joint i's angle now, in degrees;
//     Module.angleStep, Module.maxAngle  the degrees of a key press, and the
//                      largest angle either way (set as the viewer starts);
//     Module.jointAxis        the axis every joint turns about, [x, y, z], as
//                      the viewer passes it to glRotatef (set as it starts);
//     Module.homeDistance     the distance the camera starts at and Home goes
//                      back to (set as it starts);
//     Module.viewerState()    {angles: [degrees, joint by joint], camera:
//                      [distance, azimuth, tilt, twist]}, the camera's values
//                      as the viewer's floats;
//     Module.setViewerState(state)  the angles and the camera's first three
//                      (the twist is the viewer's own), before the first
//                      frame, from the page's address;
//     Module.cameraSteps()    the camera's steps, [{name, key, panel}]
//                      (bridge.cpp's table says what each is; the name is
//                      the id the catalogues give words to);
//     Module.cameraStep(name) one step taken;
//     Module.pressKey(code)   a key typed, from the page's own controls,
//                      through the toolkit's Module.toolkitKey;
//     Module.drawnSolids()    the frame as the state now stands, as the
//                      capture layer sees it drawn (run again, not drawn: a lost
//                      context gives it too), a solid at a time: [{part, tip,
//                      positions (x y z, vertex after vertex), indices (three
//                      corners a triangle), modelview, projection (16 floats
//                      each, column-major)}];
//     Module.keepCalls(keep)  each frame's calls kept from now on, or not (at
//                      the start only its solids are: the view of how it is
//                      drawn asks for them while it is open);
//     Module.drawnRecord(part)  a record of the calls the capture layer kept
//                      as the viewer made them: the start's, the last
//                      reshape's, the last frame's, or the frame as the state
//                      now stands ('start', 'reshape', 'frame', 'now'): {count,
//                      name(i), args(i), depth(i) and modelview(i) (the
//                      modelview stack's depth and matrix, 16 floats
//                      column-major, as call i was made), call(i) and calls()
//                      (each as {name, args, depth, modelview}), sameCalls(other)
//                      and sameValues(other, i) (for a view that follows every
//                      frame)};
//     Module.drawnCalls(parts)  the calls of the records `parts` names (all
//                      but 'now' without it): {start, reshape, frame, now}, each
//                      [{name, args, depth, modelview}];
//     Module.frameIds()       the frames a frame pushes, by id, in the
//                      order pushed (the viewer's kFrames);
//     Module.tintSolids(first, last)  the frame's solids first to last (in
//                      the order drawn) tinted in the picture, none where
//                      first > last;
//     Module.leaveOutPair(push)  the frame drawn without its push number push
//                      (from 0) and the pop that matches it, none where push < 0;
//     Module.framesDrawn, Module.lastFrameAt  the frames drawn and when the last
//                      was (performance.now()), for those who watch the page,
//                      as the desktop's frames are seen through the X server;
//     Module.postRun          the runtime calls it once main has run;
//   set here, for the toolkit (glut_web.js), which calls them:
//     Module.onFrame(drawn), Module.onContext(lost),
//     Module.onEnd(status, noContext, neverDrawn);
//   set by the toolkit, for the bridge:
//     Module.toolkitKey(code) a character typed at the pointer's last place;
//   the viewer's entry points (C++), called by JavaScript:
//     bridge.cpp's _webJointCount, _webJointId, _webJointFrame, _webJointAxis,
//       _webJointRaiseKey, _webJointRaiseKeyShifted, _webJointLowerKey, _webJointAngle,
//       _webSetJointAngle, _webAngleStep, _webMaxAngle, _webHomeDistance,
//       _webCameraDistance, _webCameraAzimuth, _webCameraTilt, _webCameraTwist,
//       _webSetCamera, _webCameraStepCount, _webCameraStepName, _webCameraStepKey,
//       _webCameraStepPanel, _webCameraStep,
//       _webPageResized, _webRecordFrame, _webSolidPart, _webSolidTip,
//       _webSolidVertices, _webSolidVertexCount, _webSolidIndices,
//       _webSolidIndexCount, _webSolidModelview, _webSolidProjection,
//       _webRecordedCalls, _webRecordedNames, _webRecordedArgs, _webRecordedShapes,
//       _webRecordedMatrices, _webFrameCount, _webFrameId, _webTintSolids,
//       _webLeaveOutPair, _webKeepCalls: here;
//       Module._webHeapInUse: the page's soak (tests/web/phone_test.mjs);
//     glut_web.cpp's _webDisplay, _webReshape, _webKey, _webMouse,
//       _webMotion, _webContextRestored: the toolkit;
//     the toolkit's own _glutPostRedisplay: here and the toolkit.
// tests/web/seam_unit_test.mjs holds this table to the sources, and
// ESLint reads the entry points' names from it (tests/lint/eslint.config.mjs).
(() => {
    Module.joints = () => {
        const list = [];
        for (let i = 0; i < _webJointCount(); i++) {
            list.push({id: UTF8ToString(_webJointId(i)), frame: UTF8ToString(_webJointFrame(i)),
                raiseKey: _webJointRaiseKey(i), raiseKeyShifted: _webJointRaiseKeyShifted(i),
                lowerKey: _webJointLowerKey(i)});
        }
        return list;
    };
    Module.jointAngle = (i) => _webJointAngle(i);

    Module.viewerState = () => {
        const angles = [];
        for (let i = 0; i < _webJointCount(); i++) angles.push(_webJointAngle(i));
        return {angles, camera: [_webCameraDistance(), _webCameraAzimuth(), _webCameraTilt(), _webCameraTwist()]};
    };
    Module.setViewerState = (state) => {
        state.angles.forEach((angle, i) => { _webSetJointAngle(i, angle); });
        _webSetCamera(state.camera[0], state.camera[1], state.camera[2]);
        _glutPostRedisplay();
    };

    Module.cameraSteps = () => {
        const list = [];
        for (let i = 0; i < _webCameraStepCount(); i++) {
            list.push({name: UTF8ToString(_webCameraStepName(i)), key: UTF8ToString(_webCameraStepKey(i)),
                panel: _webCameraStepPanel(i)});
        }
        return list;
    };
    Module.cameraStep = (name) => {
        const step = Module.cameraSteps().findIndex((s) => s.name === name);
        if (step >= 0) _webCameraStep(step);
    };

    Module.pressKey = (code) => { Module.toolkitKey(code); };

    // A solid's positions are copied once (its vertices never change); its matrices each time.
    const positions = new Map();
    const floats = (pointer, count) => Array.from(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count));
    Module.drawnSolids = () => {
        const list = [];
        for (let i = 0, n = _webRecordFrame(0); i < n; i++) {
            const at = _webSolidVertices(i);
            if (!positions.has(at)) {
                const all = HEAPF32.subarray(at >> 2, (at >> 2) + 6 * _webSolidVertexCount(i));
                const xyz = new Float32Array(all.length / 2);
                for (let v = 0; v < all.length / 6; v++) xyz.set(all.subarray(6 * v, 6 * v + 3), 3 * v);
                const corners = _webSolidIndices(i);
                const indices = HEAPU16.slice(corners >> 1, (corners >> 1) + _webSolidIndexCount(i));
                positions.set(at, {positions: xyz, indices});
            }
            const solid = positions.get(at);
            list.push({part: UTF8ToString(_webSolidPart(i)), tip: !!_webSolidTip(i),
                positions: solid.positions, indices: solid.indices,
                modelview: floats(_webSolidModelview(i), 16), projection: floats(_webSolidProjection(i), 16)});
        }
        return list;
    };

    Module.frameIds = () => Array.from({length: _webFrameCount()}, (_, i) => UTF8ToString(_webFrameId(i)));

    Module.tintSolids = (first, last) => { _webTintSolids(first, last); };
    Module.leaveOutPair = (push) => { _webLeaveOutPair(push); };

    // Each frame's calls kept by the capture layer from now on (true), or only
    // its solids (false, as at the start), and a frame drawn.
    Module.keepCalls = (keep) => { _webKeepCalls(keep ? 1 : 0); };

    // A record of the calls the viewer made, as the capture layer kept it,
    // read once (bridge.cpp's webRecordedCalls copies it to its buffers):
    // `part` 'start', 'reshape' or 'frame' (the last drawn; no calls where
    // they were not kept), or 'now' (the frame as the state now stands, run
    // again, not drawn, its calls kept whichever). Each call by its number:
    // its name (GL's, GLU's or GLUT's), its values, the modelview stack's
    // depth and matrix as it was made; and what two records share, for a view
    // that follows every frame: the same calls, and a call's same values.
    const kRecords = {start: 0, reshape: 1, frame: 2, now: 3};
    const callNames = new Map();  // each of GL's names read once from the program's strings
    const nameAt = (at) => {
        if (!callNames.has(at)) callNames.set(at, UTF8ToString(at));
        return callNames.get(at);
    };
    const raw = new WeakMap();  // each record's numbers, for comparing two
    Module.drawnRecord = (part) => {
        if (part === 'now') _webRecordFrame(1);
        const count = _webRecordedCalls(kRecords[part]);
        const from = (heap, at, size) => heap.slice(at, at + size * count);
        const names = from(HEAPU32, _webRecordedNames() >> 2, 1), args = from(HEAPF64, _webRecordedArgs() >> 3, 4);
        const shapes = from(HEAP32, _webRecordedShapes() >> 2, 2);
        const matrices = from(HEAPF32, _webRecordedMatrices() >> 2, 16);
        const record = {
            count,
            name: (i) => nameAt(names[i]),
            args: (i) => Array.from(args.subarray(4 * i, 4 * i + shapes[2 * i])),
            depth: (i) => shapes[2 * i + 1],
            modelview: (i) => matrices.subarray(16 * i, 16 * i + 16),
            call: (i) => ({
                name: record.name(i), args: record.args(i), depth: record.depth(i), modelview: record.modelview(i),
            }),
            calls: () => Array.from({length: count}, (_, i) => record.call(i)),
            // The same calls as `other`, one for one (names compared by their address).
            sameCalls: (other) => {
                const theirs = raw.get(other);
                return other.count === count && names.every((at, i) => at === theirs.names[i]);
            },
            // Call i's values and depth the same as `other`'s call i.
            sameValues: (other, i) => {
                const theirs = raw.get(other);
                const same = (k) => shapes[k] === theirs.shapes[k];
                if (!same(2 * i) || !same(2 * i + 1)) return false;
                for (let k = 4 * i; k < 4 * i + shapes[2 * i]; k++) {
                    if (!Object.is(args[k], theirs.args[k])) return false;
                }
                return true;
            },
        };
        raw.set(record, {names, args, shapes});
        return record;
    };
    // The calls recorded: the start's, the last reshape's and the last frame's
    // (those `parts` named, all three without it; 'now' as drawnRecord has it).
    Module.drawnCalls = (parts = ['start', 'reshape', 'frame']) =>
        Object.fromEntries(parts.map((part) => [part, Module.drawnRecord(part).calls()]));

    // The page's hooks, each called by its name where the page set it (the
    // seam test holds the names to those the page sets).
    // The toolkit's word after each frame: counted, then handed to the page.
    Module.onFrame = (drawn) => {
        if (drawn) {
            Module.framesDrawn = (Module.framesDrawn || 0) + 1;
            Module.lastFrameAt = performance.now();
        }
        if (Module.onViewerFrame) Module.onViewerFrame();
    };
    Module.onContext = (lost) => {
        if (lost && Module.onContextLost) Module.onContextLost();
        if (!lost && Module.onContextRestored) Module.onContextRestored();
    };
    Module.onEnd = (status, noContext, neverDrawn) => {
        if (Module.onViewerEnd) Module.onViewerEnd(status, noContext, neverDrawn);
    };

    // Once the viewer runs: the angles' step and range, then the page's start;
    // from then on, a resize places the canvas and then lets the page lay
    // itself out around it, in that order.
    const running = () => {
        Module.angleStep = _webAngleStep();
        Module.maxAngle = _webMaxAngle();
        Module.jointAxis = [0, 1, 2].map((k) => _webJointAxis(k));
        Module.homeDistance = _webHomeDistance();
        window.addEventListener('resize', () => {
            _webPageResized(window.innerWidth, window.innerHeight);
            if (Module.onPageResized) Module.onPageResized();
        });
        if (Module.onViewerStart) Module.onViewerStart();
    };
    if (calledRun) {
        running();
    } else {
        Module.postRun = [].concat(Module.postRun || [], [running]);
    }
})();
