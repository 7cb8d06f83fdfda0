#include "shell.h"

#include "camera.h"

#include <GL/glut.h>

namespace {

constexpr float kNearClip = 3.0f;   // model units from the eye
constexpr float kFarClip = 12.0f;   // model units from the eye

}  // namespace

WindowPlacement windowPlacement(int screenWidth, int screenHeight)
{
    return WindowPlacement{screenWidth / 4, screenHeight / 4, screenWidth / 2 - 4, screenHeight / 2};
}

void initScene()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    cameraState.zNear = kNearClip;
    cameraState.zFar = kFarClip;
    resetCamera();
    glEnable(GL_LIGHT0);
}
