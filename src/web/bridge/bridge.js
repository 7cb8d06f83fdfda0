// The bridge between the viewer and the page, its JavaScript side (linked
// after the runtime, with --post-js): what the page and those who watch it
// (its tests and the benchmark) read of the viewer and set in it, over the
// entry points of bridge.cpp.
//   - Module.joints(): the joint table, [{name, shortName, raiseKey,
//     raiseKeyShifted, lowerKey}];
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
//   - a page resized places the canvas by the viewer's window rule;
//   - Module.framesDrawn and Module.lastFrameAt (performance.now()) count
//     the frames drawn, for those who watch the page, as the desktop's
//     frames are seen through the X server; Module.onViewerFrame(), when the
//     page sets it, follows each frame (and each that a lost context kept
//     from being drawn).
/* global Module, UTF8ToString, calledRun, _glutPostRedisplay, _webJointCount, _webJointName, _webJointShortName,
   _webJointRaiseKey, _webJointRaiseKeyShifted, _webJointLowerKey, _webJointAngle, _webSetJointAngle, _webCamera, _webSetCamera,
   _webAngleStep, _webMaxAngle, _webPageResized, _webCameraStep */
(function () {
  Module['joints'] = function () {
    var list = [];
    for (var i = 0; i < _webJointCount(); i++) {
      list.push({name: UTF8ToString(_webJointName(i)), shortName: UTF8ToString(_webJointShortName(i)),
                 raiseKey: _webJointRaiseKey(i), raiseKeyShifted: _webJointRaiseKeyShifted(i),
                 lowerKey: _webJointLowerKey(i)});
    }
    return list;
  };
  Module['jointAngle'] = function (i) { return _webJointAngle(i); };

  Module['viewerState'] = function () {
    var angles = [], camera = [];
    for (var i = 0; i < _webJointCount(); i++) angles.push(_webJointAngle(i));
    for (var c = 0; c < 4; c++) camera.push(_webCamera(c));
    return {angles: angles, camera: camera};
  };
  Module['setViewerState'] = function (state) {
    state.angles.forEach(function (angle, i) { _webSetJointAngle(i, angle); });
    _webSetCamera(state.camera[0], state.camera[1], state.camera[2]);
    _glutPostRedisplay();
  };

  // In the order of bridge.cpp's CameraStep.
  Module['cameraSteps'] = ['left', 'right', 'up', 'down', 'nearer', 'farther', 'home'];
  Module['cameraStep'] = function (name) {
    var step = Module['cameraSteps'].indexOf(name);
    if (step >= 0) _webCameraStep(step);
  };

  // The toolkit's word after each frame: counted, then handed to the page.
  Module['onFrame'] = function (drawn) {
    if (drawn) {
      Module['framesDrawn'] = (Module['framesDrawn'] || 0) + 1;
      Module['lastFrameAt'] = performance.now();
    }
    if (Module['onViewerFrame']) Module['onViewerFrame']();
  };

  // Once the viewer runs: the angles' step and range, and the canvas placed
  // afresh whenever the page is resized (before the page lays out around it).
  var running = function () {
    Module['angleStep'] = _webAngleStep();
    Module['maxAngle'] = _webMaxAngle();
    window.addEventListener('resize', function () {
      _webPageResized(window.innerWidth, window.innerHeight);
    });
  };
  // The runtime runs Module.postRun's functions last first: this one before the page's.
  if (calledRun) {
    running();
  } else {
    Module['postRun'] = [].concat(Module['postRun'] || [], [running]);
  }
})();
