// The bridge between the viewer and the page, its C++ side: all that the
// page knows of the viewer passes here. The joints as the viewer's own table
// has them, for the page to build its controls from; the pose and the camera
// as they stand, read for the page's address and set from it before the
// first frame; the step and range of an angle; the camera's steps, for the
// page's camera controls and keys; where the canvas goes when the
// page is resized (the viewer's window rule, carried out through the
// toolkit's own calls); each solid of the frame as the GL layer drew it
// (its triangles, its matrices and the part of the hand it belongs to),
// for the words said of the picture; and the heap in use, which the page's
// soak watches.
// bridge.js beside it is its JavaScript side. Only the web build compiles it.
#include "camera.h"
#include "gl/fixed_function.h"
#include "hand.h"
#include "placement.h"

#include <GL/glut.h>
#include <emscripten/emscripten.h>

#include <malloc.h>

namespace {

bool valid(int joint)
{
    return joint >= 0 && joint < kJointCount;
}

// The solid `i` of the frame's record, or nullptr.
const DrawnSolid* drawnSolid(int i)
{
    const std::vector<DrawnSolid>& record = frameRecord();
    return i >= 0 && static_cast<std::size_t>(i) < record.size() ? &record[static_cast<std::size_t>(i)] : nullptr;
}

// The page's camera steps, in the order of bridge.js's names: each moves the
// camera as a drag of a fixed length does, through the camera's own drag
// rule. A turn or tip is 15 pixels of left drag, 15 degrees: a quarter turn
// in 6 presses, a whole one in 24, each press a change a person sees at a
// glance. Nearer and farther are 5 pixels of right drag, half a unit: from
// where the camera starts (7.5 units) 9 presses reach the near clip plane.
enum CameraStep { STEP_LEFT, STEP_RIGHT, STEP_UP, STEP_DOWN, STEP_NEARER, STEP_FARTHER, STEP_HOME };
constexpr double kTurnStepPixels = 15.0;
constexpr double kZoomStepPixels = 5.0;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int webJointCount()
{
    return kJointCount;
}

EMSCRIPTEN_KEEPALIVE const char* webJointName(int joint)
{
    return valid(joint) ? kJoints[joint].name : "";
}

EMSCRIPTEN_KEEPALIVE const char* webJointShortName(int joint)
{
    return valid(joint) ? kJoints[joint].shortName : "";
}

EMSCRIPTEN_KEEPALIVE const char* webJointFullName(int joint)
{
    return valid(joint) ? kJoints[joint].fullName : "";
}

// The keys that raise the joint (unshifted and shifted) and the control code that lowers it.
EMSCRIPTEN_KEEPALIVE int webJointRaiseKey(int joint)
{
    return valid(joint) ? kJoints[joint].raiseKey : -1;
}

EMSCRIPTEN_KEEPALIVE int webJointRaiseKeyShifted(int joint)
{
    return valid(joint) ? kJoints[joint].raiseKeyShifted : -1;
}

EMSCRIPTEN_KEEPALIVE int webJointLowerKey(int joint)
{
    return valid(joint) ? kJoints[joint].lowerKey : -1;
}

// Degrees a key press turns a joint by, and the largest angle either way: a
// whole turn less one step (a joint's angle wraps at a whole turn).
EMSCRIPTEN_KEEPALIVE int webAngleStep()
{
    return kAngleStep;
}

EMSCRIPTEN_KEEPALIVE int webMaxAngle()
{
    return 360 - kAngleStep;
}

// The joint's angle now, in degrees.
EMSCRIPTEN_KEEPALIVE int webJointAngle(int joint)
{
    return valid(joint) ? handPose.*kJoints[joint].angle : 0;
}

EMSCRIPTEN_KEEPALIVE void webSetJointAngle(int joint, int angle)
{
    if (valid(joint)) {
        handPose.*kJoints[joint].angle = angle;
    }
}

// The camera's distance, azimuth, tilt and twist (0 to 3), as the viewer keeps them.
EMSCRIPTEN_KEEPALIVE float webCamera(int which)
{
    const float values[] = {cameraState.distance, cameraState.azimuth, cameraState.tilt, cameraState.twist};
    return which >= 0 && which < 4 ? values[which] : 0.0f;
}

// The camera's distance, azimuth and tilt; its twist is resetCamera's alone to write.
EMSCRIPTEN_KEEPALIVE void webSetCamera(float distance, float azimuth, float tilt)
{
    cameraState.distance = distance;
    cameraState.azimuth = azimuth;
    cameraState.tilt = tilt;
}

// One camera step; the drag's state (its mode and anchor) stays as it was.
EMSCRIPTEN_KEEPALIVE void webCameraStep(int step)
{
    switch (step) {
    case STEP_LEFT:
        orbitCamera(-kTurnStepPixels, 0.0);
        break;
    case STEP_RIGHT:
        orbitCamera(kTurnStepPixels, 0.0);
        break;
    case STEP_UP:
        orbitCamera(0.0, -kTurnStepPixels);
        break;
    case STEP_DOWN:
        orbitCamera(0.0, kTurnStepPixels);
        break;
    case STEP_NEARER:
        zoomCamera(kZoomStepPixels);  // a drag down
        break;
    case STEP_FARTHER:
        zoomCamera(-kZoomStepPixels);
        break;
    case STEP_HOME:
        resetCamera();
        break;
    default:
        return;
    }
    glutPostRedisplay();
}

// The page (the screen) is now this many CSS pixels: the canvas (the window)
// goes where the viewer's rule puts a window on such a screen.
EMSCRIPTEN_KEEPALIVE void webPageResized(int pageWidth, int pageHeight)
{
    const WindowPlacement p = windowPlacement(pageWidth, pageHeight);
    glutPositionWindow(p.x, p.y);
    glutReshapeWindow(p.width, p.height);
}

// The frame as the state now stands, recorded and not drawn (so also while
// the context is lost): the number of solids it draws.
EMSCRIPTEN_KEEPALIVE int webRecordFrame()
{
    recordFrame(drawScene);
    return static_cast<int>(frameRecord().size());
}

// The record's solid `i`: the part it belongs to, whether it is a digit's
// tip, its vertices (x y z and the normal, each as a float) and their
// count, its triangles' corners (16-bit numbers) and their count, and the
// modelview and projection it was drawn with (16 floats each).
EMSCRIPTEN_KEEPALIVE const char* webSolidPart(int i)
{
    return drawnSolid(i) != nullptr && i < kSolidCount ? kSolidParts[i].part : "";
}

EMSCRIPTEN_KEEPALIVE int webSolidTip(int i)
{
    return drawnSolid(i) != nullptr && i < kSolidCount && kSolidParts[i].tip ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const float* webSolidVertices(int i)
{
    const DrawnSolid* s = drawnSolid(i);
    return s != nullptr ? s->vertices : nullptr;
}

EMSCRIPTEN_KEEPALIVE int webSolidVertexCount(int i)
{
    const DrawnSolid* s = drawnSolid(i);
    return s != nullptr ? s->vertexCount : 0;
}

EMSCRIPTEN_KEEPALIVE const unsigned short* webSolidIndices(int i)
{
    const DrawnSolid* s = drawnSolid(i);
    return s != nullptr ? s->indices : nullptr;
}

EMSCRIPTEN_KEEPALIVE int webSolidIndexCount(int i)
{
    const DrawnSolid* s = drawnSolid(i);
    return s != nullptr ? s->indexCount : 0;
}

EMSCRIPTEN_KEEPALIVE const float* webSolidModelview(int i)
{
    const DrawnSolid* s = drawnSolid(i);
    return s != nullptr ? s->modelview : nullptr;
}

EMSCRIPTEN_KEEPALIVE const float* webSolidProjection(int i)
{
    const DrawnSolid* s = drawnSolid(i);
    return s != nullptr ? s->projection : nullptr;
}

// The bytes of the heap in use now: the page's soak watches that it stays the same.
EMSCRIPTEN_KEEPALIVE int webHeapInUse()
{
    return static_cast<int>(mallinfo().uordblks);
}
}
