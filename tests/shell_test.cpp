/*
 * Checks the viewer's shell around the drawing: where the window goes, the GL state and camera set
 * at the start, and the help and version requests. Window placement and the reading of arguments
 * are tested as tables of inputs and results. The camera tests go through the global cameraState
 * and the GL recorder, and have no fixture, so they set or reset both themselves before the call
 * under test. The text tests have writeInfo write to a real stream, a temporary file read back by
 * written or a device that refuses the data.
 */
#include "shell.h"

#include "hand.h"
#include "placement.h"
#include "test_support.h"

#include <cstdio>
#include <string>
#include <vector>

using glrec::recorder;
using testsupport::callD;
using testsupport::callF;

namespace {

// Compares the global camera exactly, without a tolerance, and reports each field that differs. A
// field added to CameraState has to be added here as well.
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
    // The corner is a quarter of the screen in, and the size is half the screen less 4 pixels of
    // width: 1280 gives x = 320 and width 640 - 4 = 636. For 642 the quarter of 160.5 becomes 160.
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
    // Clears what an earlier test left, so the values checked below do not depend on the order of
    // the tests.
    cameraState = CameraState{};
    glrec::reset();
    initScene();
    const std::vector<glrec::Call> expected = {
        callF("glClearColor", {0, 0, 0, 1}),
        callD("glEnable", {GL_DEPTH_TEST}),
        callD("glEnable", {GL_LIGHT0}),
    };
    EXPECT_EQ(recorder.calls, expected);
    // The distance is the middle of the clip planes, (3 + 12) / 2 = 7.5.
    expectCamera(CameraState{7.5f, 0.0f, 0.0f, 0.0f, 90.0f, 3.0f, 12.0f});
}

TEST(InitSceneTest, ResetCameraPlacesTheEyeHalfwayBetweenTheClipPlanes)
{
    // Every field starts away from its home value. The clip planes are kept and set the distance,
    // (2 + 20) / 2 = 11, while the angles and the field of view go back to fixed values.
    cameraState = CameraState{10.0f, 45.0f, -30.0f, 12.0f, 60.0f, 2.0f, 20.0f};
    resetCamera();
    expectCamera(CameraState{11.0f, 0.0f, 0.0f, 0.0f, 90.0f, 2.0f, 20.0f});
    glrec::reset();
    resetCamera();
    // resetCamera asks for no redraw, so a caller that wants the new view shown must post one.
    EXPECT_EQ(glrec::countCalls("glutPostRedisplay"), 0);
}

TEST(InfoRequestTest, OnlyAnExactFirstArgumentIsTaken)
{
    struct Case {
        std::vector<std::string> argv;
        InfoRequest expected;
    };
    const Case cases[] = {
        {{}, INFO_NONE},  // an exec with an empty argument vector
        {{"handview"}, INFO_NONE},
        {{"handview", "--help"}, INFO_HELP},
        {{"handview", "--version"}, INFO_VERSION},
        {{"handview", "--version", "--help"}, INFO_VERSION},
        {{"handview", "-sync", "--help"}, INFO_NONE},  // past the first: the toolkit's
        {{"handview", "--help=all"}, INFO_NONE},
        {{"handview", "-help"}, INFO_NONE},
        {{"handview", "--hel"}, INFO_NONE},
        {{"handview", "--versionx"}, INFO_NONE},
        {{"handview", ""}, INFO_NONE},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        std::string trace;
        for (const std::string& a : c.argv) {
            // The pointers lead into the strings of the case, which outlive the call. The cast is
            // needed because argv holds plain char pointers, as main's does.
            argv.push_back(const_cast<char*>(a.c_str()));
            trace += "[" + a + "]";
        }
        // Ends the list as main's argv ends. The count passed below comes from c.argv, so it
        // leaves this entry out.
        argv.push_back(nullptr);
        SCOPED_TRACE(trace);
        EXPECT_EQ(infoRequest(static_cast<int>(c.argv.size()), argv.data()), c.expected);
    }
}

// Returns what writeInfo wrote for the request and stores its result in ok.
std::string written(InfoRequest request, bool* ok)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    *ok = writeInfo(request, file);
    // A stream must be repositioned between writing and reading, and the reading has to begin at
    // the start.
    std::rewind(file);
    std::string text;
    // An int, so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(c);
    }
    std::fclose(file);
    return text;
}

TEST(InfoRequestTest, VersionAndUsageTextAreWrittenWhole)
{
    bool ok = false;
    EXPECT_EQ(written(INFO_VERSION, &ok), "handview " HANDVIEW_VERSION "\n");
    EXPECT_TRUE(ok);
    const std::string usage = written(INFO_HELP, &ok);
    EXPECT_TRUE(ok);
    // With a start position of 0, rfind can match at the very beginning alone, so this tests for a
    // prefix.
    EXPECT_EQ(usage.rfind("Usage: handview [--help | --version]\n", 0), 0u);
    for (const char* part : {"\nOptions", "\nToolkit options", "\nControls:\n", "\nExit status:\n", "-geometry"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(usage.back(), '\n');
}

// What a reader of the usage text needs of the joints: each named once,
// in the table's order, on a line that gives the key that raises it and the
// Ctrl key that lowers it; no other line binds a key to a joint.
TEST(InfoRequestTest, TheUsageTextNamesEachJointOnceInOrderWithItsKeys)
{
    bool ok = false;
    const std::string usage = written(INFO_HELP, &ok);
    ASSERT_TRUE(ok);
    const char* const ctrlLetters = "FDJMKILO";  // Ctrl+F lowers the thumb's base joint, and so on
    std::size_t previous = 0;
    for (int i = 0; i < kJointCount; ++i) {
        const Joint& joint = kJoints[i];
        SCOPED_TRACE(joint.name);
        // Named once as a joint's whole name: after two blanks, at the end of a line or before a remark.
        int named = 0;
        std::size_t at = std::string::npos;
        for (std::size_t from = 0; (from = usage.find(std::string("  ") + joint.name, from)) != std::string::npos;
             ++from) {
            // Skips the two blanks and the name. A name that merely begins a longer word is not
            // counted.
            const char after = usage[from + 2 + std::string(joint.name).size()];
            if (after == '\n' || after == ' ') {
                ++named;
                at = from;
            }
        }
        ASSERT_EQ(named, 1);
        EXPECT_GT(at, previous) << "out of the table's order";
        previous = at;
        // On the first line rfind finds nothing, and npos + 1 wraps to 0, the start of the text.
        const std::size_t lineStart = usage.rfind('\n', at) + 1;
        const std::string keys = usage.substr(lineStart, at - lineStart);
        EXPECT_EQ(keys, std::string("  ") + static_cast<char>(joint.raiseKey) + " raises, Ctrl+" + ctrlLetters[i] +
                            " lowers");
    }
    int bindingLines = 0;
    for (std::size_t at = 0; (at = usage.find(" raises, Ctrl+", at)) != std::string::npos; ++at) {
        ++bindingLines;
    }
    // The loop above found one such line for each joint, so an equal total leaves no room for
    // another.
    EXPECT_EQ(bindingLines, kJointCount);
}

TEST(InfoRequestTest, AFullDiskIsReportedNotTakenForSuccess)
{
    // On Linux this device opens normally but fails every write for lack of space. A text as short
    // as the version line can wait in the stream's buffer, so writeInfo has to see the flush fail
    // before it reports.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(writeInfo(INFO_VERSION, full));
    std::fclose(full);
    // Opened afresh, so an error flag left on the first stream cannot decide the second result.
    full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(writeInfo(INFO_HELP, full));
    std::fclose(full);
}

}  // namespace
