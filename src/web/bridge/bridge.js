// The bridge between the viewer and the page, its JavaScript side (linked
// after the runtime, with --post-js): the one place where the page meets
// the viewer and its toolkit. What the page and those who watch it (its
// tests and the benchmark) read of the viewer and set in it, over the entry
// points of bridge.cpp, and what the toolkit tells, handed to the page.
//   - Module.joints(): the joint table, [{name, shortName, fullName,
//     raiseKey, raiseKeyShifted, lowerKey}];
//     Module.jointAngle(i): joint i's angle now, in degrees;
//   - Module.angleStep and Module.maxAngle: the degrees of a key press, and
//     the largest angle either way;
//   - Module.viewerState(): {angles: [degrees, joint by joint], camera:
//     [distance, azimuth, tilt, twist]}, the camera's values as the
//     viewer's floats; Module.setViewerState(state) sets the angles and the
//     camera's first three (the twist is the viewer's own), before the first
//     frame, from the page's address;
//   - Module.cameraSteps: the camera's steps by name (left, right, up, down:
//     a left drag that way; nearer, farther: a right drag down or up; home:
//     where the camera starts), and Module.cameraStep(name) takes one;
//   - Module.pressKey(code): a key typed, from the page's own controls;
//   - Module.drawnSolids(): the frame as the state now stands, as the GL
//     layer draws it (recorded, not drawn: a lost context gives it too), a
//     solid at a time: [{part, tip, positions (x y z, vertex after vertex),
//     indices (three corners a triangle), modelview, projection (16 floats
//     each, column-major)}];
//   - Module.framesDrawn and Module.lastFrameAt (performance.now()) count
//     the frames drawn, for those who watch the page, as the desktop's
//     frames are seen through the X server.
// The page's hooks, each set (or not) before the runtime starts:
//   - Module.onViewerStart(): the viewer runs, and has drawn nothing yet;
//   - Module.onViewerFrame(): after each frame (and each that a lost
//     context kept from being drawn);
//   - Module.onPageResized(): the page was resized, and the canvas is
//     already placed by the viewer's window rule for its new size;
//   - Module.onContextLost() and Module.onContextRestored(): the picture
//     taken away by the browser for a moment, and given back;
//   - Module.onViewerEnd(status, noContext, neverDrawn): the viewer ended
//     (glut_web.js says what the two flags mean).
/* global Module, UTF8ToString, calledRun, _glutPostRedisplay, _webJointCount, _webJointName, _webJointShortName,
   _webJointRaiseKey, _webJointRaiseKeyShifted, _webJointLowerKey, _webJointAngle, _webSetJointAngle, _webCamera, _webSetCamera,
   _webAngleStep, _webMaxAngle, _webPageResized, _webCameraStep, _webJointFullName, _webRecordFrame, _webSolidPart,
   _webSolidTip, _webSolidVertices, _webSolidVertexCount, _webSolidIndices, _webSolidIndexCount, _webSolidModelview,
   _webSolidProjection, HEAPF32, HEAPU16 */
(function () {
  Module['joints'] = function () {
    const list = [];
    for (let i = 0; i < _webJointCount(); i++) {
      list.push({name: UTF8ToString(_webJointName(i)), shortName: UTF8ToString(_webJointShortName(i)),
                 fullName: UTF8ToString(_webJointFullName(i)),
                 raiseKey: _webJointRaiseKey(i), raiseKeyShifted: _webJointRaiseKeyShifted(i),
                 lowerKey: _webJointLowerKey(i)});
    }
    return list;
  };
  Module['jointAngle'] = function (i) { return _webJointAngle(i); };

  Module['viewerState'] = function () {
    const angles = [], camera = [];
    for (let i = 0; i < _webJointCount(); i++) angles.push(_webJointAngle(i));
    for (let c = 0; c < 4; c++) camera.push(_webCamera(c));
    return {angles, camera};
  };
  Module['setViewerState'] = function (state) {
    state.angles.forEach((angle, i) => { _webSetJointAngle(i, angle); });
    _webSetCamera(state.camera[0], state.camera[1], state.camera[2]);
    _glutPostRedisplay();
  };

  // In the order of bridge.cpp's CameraStep.
  Module['cameraSteps'] = ['left', 'right', 'up', 'down', 'nearer', 'farther', 'home'];
  Module['cameraStep'] = function (name) {
    const step = Module['cameraSteps'].indexOf(name);
    if (step >= 0) _webCameraStep(step);
  };

  Module['pressKey'] = function (code) { Module['toolkitKey'](code); };

  // A solid's positions are copied once (its vertices never change); its matrices each time.
  const positions = new Map();
  const floats = function (pointer, count) { return Array.from(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count)); };
  Module['drawnSolids'] = function () {
    const list = [];
    for (let i = 0, n = _webRecordFrame(); i < n; i++) {
      const at = _webSolidVertices(i);
      if (!positions.has(at)) {
        const all = HEAPF32.subarray(at >> 2, (at >> 2) + 6 * _webSolidVertexCount(i)), xyz = new Float32Array(all.length / 2);
        for (let v = 0; v < all.length / 6; v++) xyz.set(all.subarray(6 * v, 6 * v + 3), 3 * v);
        const corners = _webSolidIndices(i);
        positions.set(at, {positions: xyz, indices: HEAPU16.slice(corners >> 1, (corners >> 1) + _webSolidIndexCount(i))});
      }
      const solid = positions.get(at);
      list.push({part: UTF8ToString(_webSolidPart(i)), tip: !!_webSolidTip(i), positions: solid.positions, indices: solid.indices,
                 modelview: floats(_webSolidModelview(i), 16), projection: floats(_webSolidProjection(i), 16)});
    }
    return list;
  };

  const tell = function (hook, args) {
    if (Module[hook]) Module[hook].apply(null, args || []);
  };

  // The toolkit's word after each frame: counted, then handed to the page.
  Module['onFrame'] = function (drawn) {
    if (drawn) {
      Module['framesDrawn'] = (Module['framesDrawn'] || 0) + 1;
      Module['lastFrameAt'] = performance.now();
    }
    tell('onViewerFrame');
  };
  Module['onContext'] = function (lost) { tell(lost ? 'onContextLost' : 'onContextRestored'); };
  Module['onEnd'] = function (status, noContext, neverDrawn) { tell('onViewerEnd', [status, noContext, neverDrawn]); };

  // Once the viewer runs: the angles' step and range, then the page's start;
  // from then on, a resize places the canvas and then lets the page lay
  // itself out around it, in that order.
  const running = function () {
    Module['angleStep'] = _webAngleStep();
    Module['maxAngle'] = _webMaxAngle();
    window.addEventListener('resize', () => {
      _webPageResized(window.innerWidth, window.innerHeight);
      tell('onPageResized');
    });
    tell('onViewerStart');
  };
  if (calledRun) {
    running();
  } else {
    Module['postRun'] = [].concat(Module['postRun'] || [], [running]);
  }
})();
