// The bridge between the viewer and the page, its C++ side: all that the
// page knows of the viewer passes here. The joints as the viewer's own table
// has them, for the page to build its controls from; the pose and the camera
// as they stand, read for the page's address and set from it before the
// first frame; the step and range of an angle; the camera's steps as one
// table, from which the page makes its camera controls, keys and key help; where the canvas goes when the
// page is resized (the viewer's window rule, carried out through the
// toolkit's own calls); each solid of the frame as the capture layer saw it
// drawn (its triangles, from the toolkit, its matrices and the part of the
// hand it belongs to), for the words said of the picture; the capture's
// records of the calls and its experiments, for the page's view of how the
// hand is drawn; and the heap in use, which the page's soak watches.
// bridge.js beside it is its JavaScript side. Only the web build compiles it.
#include "camera.h"
#include "capture/capture.h"
#include "gl/fixed_function.h"
#include "hand.h"
#include "placement.h"
#include "toolkit/glut_web.h"

#include <GL/glut.h>
#include <emscripten/emscripten.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool valid(int joint)
{
    return joint >= 0 && joint < kJointCount;
}

// The solid `i` of the frame last run again for the words, or nullptr.
const capture::Solid* drawnSolid(int i)
{
    const std::vector<capture::Solid>& record = capture::solids(capture::Record::Rerun);
    return i >= 0 && static_cast<std::size_t>(i) < record.size() ? &record[static_cast<std::size_t>(i)] : nullptr;
}

// Its triangles, as the toolkit draws them, or nullptr.
const Solid* drawnMesh(int i)
{
    const capture::Solid* s = drawnSolid(i);
    if (s == nullptr) {
        return nullptr;
    }
    if (std::string(s->name) == "glutSolidCube") {
        return &toolkitCube(s->args[0]);
    }
    return toolkitSphere(s->args[0], static_cast<int>(s->args[1]), static_cast<int>(s->args[2]));
}

// The camera's steps, for the page's camera controls and keys: each moves
// the camera as a drag of a fixed length does, through the camera's own
// drag rule. A turn or tip is 15 pixels of left drag, 15 degrees: a quarter
// turn in 6 presses, a whole one in 24, each press a change a person sees at
// a glance. Nearer and farther are 5 pixels of right drag, half a unit: from
// where the camera starts (7.5 units) 9 presses reach the near clip plane.
// The arrows are a left drag that way; Page Up brings the hand nearer and
// Page Down takes it farther, as web 3D viewers have them (up for more of
// the picture), which a right drag gives by going down and up; Home is the
// view the viewer starts with. None of them is a character: the desktop's
// viewer takes no such key, so every character keeps what it does there.
constexpr double kTurnStepPixels = 15.0;
constexpr double kZoomStepPixels = 5.0;

// clang-format off
struct CameraStep {
    const char* name;   // its id, which the page's catalogues give what its button shows and what it does
    const char* key;    // as the browser's KeyboardEvent.key and aria-keyshortcuts name it
    int panel;          // 0: the turns and tips, 1: the distance and home
    double orbitX, orbitY;  // pixels of left drag
    double zoom;            // pixels of right drag, down
    bool home;              // back where the camera starts
};

constexpr CameraStep kCameraSteps[] = {
    {"left", "ArrowLeft", 0, -kTurnStepPixels, 0.0, 0.0, false},
    {"right", "ArrowRight", 0, kTurnStepPixels, 0.0, 0.0, false},
    {"up", "ArrowUp", 0, 0.0, -kTurnStepPixels, 0.0, false},
    {"down", "ArrowDown", 0, 0.0, kTurnStepPixels, 0.0, false},
    {"nearer", "PageUp", 1, 0.0, 0.0, kZoomStepPixels, false},
    {"farther", "PageDown", 1, 0.0, 0.0, -kZoomStepPixels, false},
    {"home", "Home", 1, 0.0, 0.0, 0.0, true},
};
// clang-format on
constexpr int kCameraStepCount = static_cast<int>(sizeof kCameraSteps / sizeof kCameraSteps[0]);

bool validStep(int step)
{
    return step >= 0 && step < kCameraStepCount;
}

// The page's view reads the records from buffers of a fixed size
// (webRecordedCalls), so that it takes nothing from the heap: each call's
// name, values, count of values and depth, and modelview matrix.
constexpr std::size_t kMostCalls = 1024;  // a frame makes about 110
const char* callNames[kMostCalls];
double callArgs[kMostCalls * 4];
int callShapes[kMostCalls * 2];
float callMatrices[kMostCalls * 16];

const std::vector<capture::Call>* record(int which)
{
    using capture::Record;
    const Record records[] = {Record::Start, Record::Reshape, Record::Frame, Record::Rerun};
    return which >= 0 && which <= 3 ? &capture::calls(records[which]) : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int webJointCount()
{
    return kJointCount;
}

// The joint's id, which the page's catalogues give their words to.
EMSCRIPTEN_KEEPALIVE const char* webJointId(int joint)
{
    return valid(joint) ? kJoints[joint].id : "";
}

// The frame whose turn about the joint axis the joint is (its id, as kFrames has it).
EMSCRIPTEN_KEEPALIVE const char* webJointFrame(int joint)
{
    return valid(joint) ? kJoints[joint].frame : "";
}

// The axis every joint turns about, as the viewer passes it to glRotatef (0 to 2: x, y, z).
EMSCRIPTEN_KEEPALIVE float webJointAxis(int which)
{
    return which >= 0 && which < 3 ? kJointAxis[which] : 0.0f;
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

// The camera's distance, azimuth, tilt and twist, as the viewer keeps them.
EMSCRIPTEN_KEEPALIVE float webCameraDistance()
{
    return cameraState.distance;
}

EMSCRIPTEN_KEEPALIVE float webCameraAzimuth()
{
    return cameraState.azimuth;
}

EMSCRIPTEN_KEEPALIVE float webCameraTilt()
{
    return cameraState.tilt;
}

EMSCRIPTEN_KEEPALIVE float webCameraTwist()
{
    return cameraState.twist;
}

// The distance the camera starts at and goes home to.
EMSCRIPTEN_KEEPALIVE float webHomeDistance()
{
    return homeDistance();
}

// The camera's distance, azimuth and tilt; its twist is resetCamera's alone to write.
EMSCRIPTEN_KEEPALIVE void webSetCamera(float distance, float azimuth, float tilt)
{
    cameraState.distance = distance;
    cameraState.azimuth = azimuth;
    cameraState.tilt = tilt;
}

// The camera's steps: their count, and of the step `step` its name (the id
// the page's catalogues give words to), its key and its panel, as
// kCameraSteps has them.
EMSCRIPTEN_KEEPALIVE int webCameraStepCount()
{
    return kCameraStepCount;
}

EMSCRIPTEN_KEEPALIVE const char* webCameraStepName(int step)
{
    return validStep(step) ? kCameraSteps[step].name : "";
}

EMSCRIPTEN_KEEPALIVE const char* webCameraStepKey(int step)
{
    return validStep(step) ? kCameraSteps[step].key : "";
}

EMSCRIPTEN_KEEPALIVE int webCameraStepPanel(int step)
{
    return validStep(step) ? kCameraSteps[step].panel : -1;
}

// One camera step taken; the drag's state (its mode and anchor) stays as it was.
EMSCRIPTEN_KEEPALIVE void webCameraStep(int step)
{
    if (!validStep(step)) {
        return;
    }
    const CameraStep& s = kCameraSteps[step];
    if (s.home) {
        resetCamera();
    } else if (s.zoom != 0.0) {
        zoomCamera(s.zoom);
    } else {
        orbitCamera(s.orbitX, s.orbitY);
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

// The frame as the state now stands, run again and not drawn (so also while
// the context is lost), its calls kept too where `calls` is 1: the number
// of solids it draws.
EMSCRIPTEN_KEEPALIVE int webRecordFrame(int calls)
{
    capture::rerun(calls != 0);
    return static_cast<int>(capture::solids(capture::Record::Rerun).size());
}

// The record's solid `i`: the part it belongs to (its id), whether it is a digit's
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
    const Solid* s = drawnMesh(i);
    return s != nullptr ? s->vertices.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int webSolidVertexCount(int i)
{
    const Solid* s = drawnMesh(i);
    return s != nullptr ? static_cast<int>(s->vertices.size() / 6) : 0;
}

EMSCRIPTEN_KEEPALIVE const unsigned short* webSolidIndices(int i)
{
    const Solid* s = drawnMesh(i);
    return s != nullptr ? s->indices.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int webSolidIndexCount(int i)
{
    const Solid* s = drawnMesh(i);
    return s != nullptr ? static_cast<int>(s->indices.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const float* webSolidModelview(int i)
{
    const capture::Solid* s = drawnSolid(i);
    return s != nullptr ? s->modelview : nullptr;
}

EMSCRIPTEN_KEEPALIVE const float* webSolidProjection(int i)
{
    const capture::Solid* s = drawnSolid(i);
    return s != nullptr ? s->projection : nullptr;
}

// The frames a frame pushes, by id, in the order pushed (the viewer's kFrames).
EMSCRIPTEN_KEEPALIVE int webFrameCount()
{
    return kFrameCount;
}

EMSCRIPTEN_KEEPALIVE const char* webFrameId(int frame)
{
    return frame >= 0 && frame < kFrameCount ? kFrames[frame].id : "";
}

// The view's experiments, drawn at once: the frame's solids `first` to
// `last` tinted (none where first > last), and its push number `push` and
// the pop that matches it left out (none where push < 0).
EMSCRIPTEN_KEEPALIVE void webTintSolids(int first, int last)
{
    capture::tint(first, last);
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE void webLeaveOutPair(int push)
{
    capture::leaveOut(push);
    glutPostRedisplay();
}

// Each frame's calls kept (1) from the next frame on, or not (0), and the
// next frame asked for; a frame's solids are kept whichever.
EMSCRIPTEN_KEEPALIVE void webKeepCalls(int keep)
{
    capture::keepCalls(keep != 0);
    glutPostRedisplay();
}

// The calls recorded (`which` 0: the start's, 1: the last reshape's, 2: the
// last frame's, 3: the last frame's run again for the words) copied to the
// buffers below, and how many: a record longer than they hold is cut at the
// last call they hold.
EMSCRIPTEN_KEEPALIVE int webRecordedCalls(int which)
{
    const std::vector<capture::Call>* calls = record(which);
    const std::size_t count = calls == nullptr ? 0 : std::min(calls->size(), kMostCalls);
    for (std::size_t i = 0; i < count; ++i) {
        const capture::Call& call = (*calls)[i];
        callNames[i] = call.name;
        std::copy(std::begin(call.args), std::end(call.args), callArgs + 4 * i);
        callShapes[2 * i] = call.argCount;
        callShapes[2 * i + 1] = call.depth;
        std::copy(std::begin(call.modelview), std::end(call.modelview), callMatrices + 16 * i);
    }
    return static_cast<int>(count);
}

// The record's calls as webRecordedCalls copied them: each call's name (a
// string of the program's, so that two calls of the same name have the same
// address); its values, four a call (those past its count unused); its count
// of values and the modelview stack's depth as it was made, two a call; and
// the modelview matrix as it was made, 16 floats a call, column-major.
EMSCRIPTEN_KEEPALIVE const char* const* webRecordedNames()
{
    return callNames;
}

EMSCRIPTEN_KEEPALIVE const double* webRecordedArgs()
{
    return callArgs;
}

EMSCRIPTEN_KEEPALIVE const int* webRecordedShapes()
{
    return callShapes;
}

EMSCRIPTEN_KEEPALIVE const float* webRecordedMatrices()
{
    return callMatrices;
}

// The bytes of the heap in use now: the page's soak watches that it stays the same.
EMSCRIPTEN_KEEPALIVE int webHeapInUse()
{
    return static_cast<int>(mallinfo().uordblks);
}
}
