// The page's side of the viewer's state, in C++: the joints as the viewer's
// own table has them, for page.js to build its controls from, and the pose
// and the camera as they stand, read for the page's address and set from it
// before the first frame. Only the web build compiles this file.
#include "camera.h"
#include "hand.h"

#include <emscripten/emscripten.h>

namespace {

bool valid(int joint)
{
    return joint >= 0 && joint < kJointCount;
}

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

// The key that raises the joint (its unshifted one) and the control code that lowers it.
EMSCRIPTEN_KEEPALIVE int webJointRaiseKey(int joint)
{
    return valid(joint) ? kJoints[joint].raiseKey : -1;
}

EMSCRIPTEN_KEEPALIVE int webJointLowerKey(int joint)
{
    return valid(joint) ? kJoints[joint].lowerKey : -1;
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

EMSCRIPTEN_KEEPALIVE void webSetCamera(float distance, float azimuth, float tilt, float twist)
{
    cameraState.distance = distance;
    cameraState.azimuth = azimuth;
    cameraState.tilt = tilt;
    cameraState.twist = twist;
}
}
