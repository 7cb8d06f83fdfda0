// The capture layer, without a browser: linked in front of the recording
// stand-in (gl_recorder) as the web build links it in front of its GL layer
// and toolkit, the viewer's own drawScene drawing through it. What it keeps
// must be what the stand-in was called with, call for call: the desktop's
// stream.
#include "camera.h"
#include "capture/capture.h"
#include "gl_recorder.h"
#include "hand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct State {
    const char* what;
    HandPose pose;
    float distance, azimuth, tilt;
};

// Poses and cameras: at rest, the largest angles, turned and tipped.
const State kStates[] = {
    {"at rest", {0, 0, 0, 0, 0, 0, 0, 0}, 7.5f, 0.0f, 0.0f},
    {"the largest angles", {355, -355, 180, -180, 90, -90, 270, -270}, 7.5f, 0.0f, 0.0f},
    {"the camera turned and tipped", {30, 45, 0, 60, 0, 0, 90, 10}, 6.5f, 37.5f, -52.5f},
    {"tipped past straight down, nearest", {0, 0, 20, 20, 0, 0, 0, 0}, 3.1f, -200.0f, 135.0f},
};

class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        glutDisplayFunc(drawScene);  // through the capture, as main does it
        ASSERT_NE(glrec::displayHandler, nullptr);
        ASSERT_NE(glrec::displayHandler, &drawScene)
            << "the toolkit was handed the viewer's handler, not the capture's";
        capture::keepCalls(false);
        capture::tint(0, -1);
        capture::leaveOut(-1);
    }

    static void pose(const State& s)
    {
        handPose = s.pose;
        resetCamera();
        cameraState.distance = s.distance;
        cameraState.azimuth = s.azimuth;
        cameraState.tilt = s.tilt;
    }

    // A frame drawn as the toolkit draws one, the stand-in's log emptied first.
    static void drawFrame()
    {
        glrec::reset();
        glrec::displayHandler();
    }
};

double worst(const float* a, const glrec::Matrix& b)
{
    double w = 0.0;
    for (int i = 0; i < 16; ++i) {
        w = std::fmax(w, std::fabs(a[i] - b[static_cast<std::size_t>(i)]));
    }
    return w;
}

TEST_F(Capture, AFrameKeptIsTheCallsMadeEachWithItsDepthAndMatrix)
{
    capture::keepCalls(true);
    for (const State& s : kStates) {
        SCOPED_TRACE(s.what);
        pose(s);
        drawFrame();
        const std::vector<capture::Call>& kept = capture::calls(capture::Record::Frame);
        const std::vector<glrec::Call>& made = glrec::recorder.calls;
        ASSERT_EQ(kept.size(), made.size());
        int depth = 0;
        glrec::Matrix before = glrec::identity();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i) + ": " + made[i].name);
            EXPECT_EQ(kept[i].name, made[i].name);
            ASSERT_EQ(static_cast<std::size_t>(kept[i].argCount), made[i].args.size());
            for (std::size_t k = 0; k < made[i].args.size(); ++k) {
                EXPECT_EQ(kept[i].args[k], made[i].args[k]);
            }
            // As the call was made: the stack as the calls before it left it.
            EXPECT_EQ(kept[i].depth, depth);
            EXPECT_LT(worst(kept[i].modelview, before), 1e-5);
            depth += made[i].name == "glPushMatrix" ? 1 : made[i].name == "glPopMatrix" ? -1 : 0;
            before = made[i].modelview;
        }
    }
}

TEST_F(Capture, AFrameNotKeptKeepsItsSolidsAloneWithTheirMatrices)
{
    pose(kStates[2]);
    drawFrame();
    EXPECT_TRUE(capture::calls(capture::Record::Frame).empty());
    const std::vector<capture::Solid>& kept = capture::solids(capture::Record::Frame);
    const std::vector<glrec::Call> drawn = glrec::solids();
    ASSERT_EQ(kept.size(), drawn.size());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kSolidCount));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].name, drawn[i].name);
        EXPECT_EQ(kept[i].args[0], drawn[i].args[0]);
        // A solid changes no matrix: the one it was drawn with is the one logged with it.
        EXPECT_LT(worst(kept[i].modelview, drawn[i].modelview), 1e-5) << "solid " << i;
    }
}

TEST_F(Capture, AFrameRunAgainDrawsNothingAndLeavesTheFrameDrawnAsItWas)
{
    capture::keepCalls(true);
    pose(kStates[1]);
    drawFrame();
    const std::vector<capture::Call> frame = capture::calls(capture::Record::Frame);
    pose(kStates[3]);
    glrec::reset();
    capture::rerun(true);
    EXPECT_EQ(glrec::countCalls("glutSolidCube") + glrec::countCalls("glutSolidSphere"), 0);
    EXPECT_EQ(glrec::countCalls("glClear"), 0);
    EXPECT_EQ(glrec::countCalls("glutSwapBuffers"), 0);
    EXPECT_EQ(capture::solids(capture::Record::Rerun).size(), static_cast<std::size_t>(kSolidCount));
    EXPECT_EQ(capture::calls(capture::Record::Rerun).size(), frame.size());
    ASSERT_EQ(capture::calls(capture::Record::Frame).size(), frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        EXPECT_EQ(capture::calls(capture::Record::Frame)[i].args[0], frame[i].args[0]) << "call " << i;
    }
}

// A push and its pop left out: neither reaches GL, everything else does, and
// the matrix is put back as the frame began; the record still says both.
TEST_F(Capture, APairLeftOutReachesNoGlAndTheMatrixGoesBack)
{
    capture::keepCalls(true);
    pose(kStates[2]);
    drawFrame();
    const int pushes = glrec::countCalls("glPushMatrix");
    for (int push : {0, 3, pushes - 1}) {
        SCOPED_TRACE("push " + std::to_string(push));
        capture::leaveOut(push);
        drawFrame();
        EXPECT_EQ(glrec::countCalls("glPushMatrix"), pushes - 1);
        EXPECT_EQ(glrec::countCalls("glPopMatrix"), pushes - 1);
        EXPECT_FALSE(glrec::recorder.stackUnderflow);
        EXPECT_EQ(glrec::recorder.modelview.size(), 1U);
        EXPECT_LT(worst(capture::calls(capture::Record::Frame).front().modelview, glrec::recorder.modelview.back()),
                  1e-6);
        int recorded = 0;
        for (const capture::Call& c : capture::calls(capture::Record::Frame)) {
            recorded += std::string(c.name) == "glPushMatrix" ? 1 : 0;
        }
        EXPECT_EQ(recorded, pushes);
    }
}

// Tinted: the material and colour set about each tinted solid, and put back after it.
TEST_F(Capture, TintedSolidsAloneAreDrawnWithTheTintAndTheMaterialPutBack)
{
    pose(kStates[0]);
    capture::tint(4, 6);
    drawFrame();
    int solid = 0;
    bool tinting = false;
    for (const glrec::Call& c : glrec::recorder.calls) {
        if (c.name == "glMaterialfv" && c.args[1] == GL_DIFFUSE) {
            tinting = c.args[3] != 0.8f;  // its green: the tint's is less
        }
        if (c.name == "glutSolidCube" || c.name == "glutSolidSphere") {
            EXPECT_EQ(tinting, solid >= 4 && solid <= 6) << "solid " << solid;
            ++solid;
        }
    }
    EXPECT_EQ(solid, kSolidCount);
    EXPECT_EQ(glrec::recorder.diffuse, (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(glrec::recorder.emission, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(glrec::recorder.colour, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
}

}  // namespace
