// Helpers shared by the unit tests: putting the program's state back to what
// it is at start-up, and building expected calls.
#pragma once

#include "camera.h"
#include "gl_recorder.h"
#include "hand.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace testsupport {

// The state right after start-up: the camera at home, nothing pressed, the
// rest pose, and an empty call log.
inline void startUp()
{
    cameraState = CameraState{};
    cameraState.zNear = 3.0f;
    cameraState.zFar = 12.0f;
    resetCamera();
    dragState = DragState{};
    handPose = HandPose{};
    glrec::reset();
}

// An expected call of a single-precision GL function: each argument as the
// float the program would pass.
inline glrec::Call callF(const std::string& name, std::initializer_list<double> args)
{
    glrec::Call call{name, {}, {}};
    for (double a : args) {
        call.args.push_back(static_cast<float>(a));
    }
    return call;
}

// An expected call whose arguments arrive as doubles or ints.
inline glrec::Call callD(const std::string& name, std::initializer_list<double> args = {})
{
    return glrec::Call{name, args, {}};
}

}  // namespace testsupport
