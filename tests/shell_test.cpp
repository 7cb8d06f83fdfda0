#include "shell.h"

#include "test_support.h"

#include <vector>

using glrec::recorder;
using testsupport::callD;
using testsupport::callF;

namespace {

void expectCamera(const CameraState& expected)
{
    EXPECT_EQ(cameraState.distance, expected.distance);
    EXPECT_EQ(cameraState.azimuth, expected.azimuth);
    EXPECT_EQ(cameraState.tilt, expected.tilt);
    EXPECT_EQ(cameraState.twist, expected.twist);
    EXPECT_EQ(cameraState.fovY, expected.fovY);
    EXPECT_EQ(cameraState.zNear, expected.zNear);
    EXPECT_EQ(cameraState.zFar, expected.zFar);
}

TEST(WindowPlacementTest, QuarterInHalfTheSizeFourPixelsNarrower)
{
    struct Case {
        int screenWidth, screenHeight;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {1280, 1024, {320, 256, 636, 512}},
        {642, 481, {160, 120, 317, 240}},  // every division truncates
        {1920, 1080, {480, 270, 956, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight));
        const WindowPlacement w = windowPlacement(c.screenWidth, c.screenHeight);
        EXPECT_EQ(w.x, c.expected.x);
        EXPECT_EQ(w.y, c.expected.y);
        EXPECT_EQ(w.width, c.expected.width);
        EXPECT_EQ(w.height, c.expected.height);
    }
}

TEST(InitSceneTest, SetsTheFixedStateAndPutsTheCameraHome)
{
    cameraState = CameraState{};
    glrec::reset();
    initScene();
    const std::vector<glrec::Call> expected = {
        callF("glClearColor", {0, 0, 0, 1}),
        callD("glEnable", {GL_DEPTH_TEST}),
        callD("glEnable", {GL_LIGHT0}),
    };
    EXPECT_EQ(recorder.calls, expected);
    expectCamera(CameraState{7.5f, 0.0f, 0.0f, 0.0f, 90.0f, 3.0f, 12.0f});
}

TEST(InitSceneTest, ResetCameraPlacesTheEyeHalfwayBetweenTheClipPlanes)
{
    cameraState = CameraState{10.0f, 45.0f, -30.0f, 12.0f, 60.0f, 2.0f, 20.0f};
    resetCamera();
    expectCamera(CameraState{11.0f, 0.0f, 0.0f, 0.0f, 90.0f, 2.0f, 20.0f});
    glrec::reset();
    resetCamera();
    EXPECT_EQ(glrec::countCalls("glutPostRedisplay"), 0);
}

}  // namespace
