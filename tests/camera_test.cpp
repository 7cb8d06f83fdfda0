/*
 * Drives the viewer's reshape, camera and mouse functions directly and checks what they leave
 * behind: the GL and toolkit calls held by the recorder, its matrix stacks, and the shared
 * cameraState and dragState. The fixture starts the viewer afresh before a test. The mouse tests
 * replay presses, releases and moves in order, since a move is measured from the event before it.
 * The last tests draw a frame before and after a drag and compare where a fingertip lands in eye
 * space.
 */
#include "test_support.h"

#include <cmath>
#include <string>
#include <vector>

using glrec::recorder;
using testsupport::callD;
using testsupport::callF;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The camera and drag state are globals, so without this a drag in one test would shift the
    // starting point of the next.
    void SetUp() override { testsupport::startUp(); }
};

struct ReshapeCase {
    int width, height;
    // Expected width / height, with a height of 0 taken as 1: 636 / 512 = 1.2421875 and 640 / 1 =
    // 640.
    double aspect;
};

TEST_F(CameraTest, ReshapeSetsViewportAndProjectionFromTheWindowShape)
{
    const ReshapeCase cases[] = {
        {636, 512, 1.2421875},  // the window on a 1280 x 1024 screen
        {400, 400, 1.0},
        {640, 0, 640.0},  // no height: computed as if 1 pixel high
    };
    for (const ReshapeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        glrec::reset();
        glTranslatef(1.0f, 2.0f, 3.0f);  // a modelview matrix onReshape must leave alone
        const glrec::Matrix modelviewBefore = recorder.modelview.back();
        // The translation above was recorded too; dropping it leaves only onReshape's own calls to
        // compare.
        recorder.calls.clear();

        onReshape(c.width, c.height);

        // The order matters: gluPerspective multiplies the current matrix, so the projection must
        // be selected and reset first, and modelview selected again afterwards for the drawing
        // code. The viewport gets the height as given, even 0; only the aspect uses the substitute
        // 1.
        const std::vector<glrec::Call> expected = {
            callD("glViewport", {0, 0, double(c.width), double(c.height)}),
            callD("glMatrixMode", {GL_PROJECTION}),
            callD("glLoadIdentity"),
            callD("gluPerspective", {90.0, c.aspect, 3.0, 12.0}),
            callD("glMatrixMode", {GL_MODELVIEW}),
        };
        EXPECT_EQ(recorder.calls, expected);
        EXPECT_EQ(recorder.modelview.back(), modelviewBefore);
        EXPECT_EQ(recorder.matrixMode, static_cast<GLenum>(GL_MODELVIEW));
        // A division by a height of 0 would show up here as an infinity or a NaN.
        for (double v : recorder.projection.back()) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST_F(CameraTest, ReshapeAgainReplacesTheProjection)
{
    // This first shape leaves a projection behind. If onReshape multiplied onto it, the result
    // would differ from the one computed below on a fresh recorder.
    onReshape(636, 512);
    onReshape(300, 300);
    const glrec::Matrix square = recorder.projection.back();
    glrec::reset();
    onReshape(300, 300);
    EXPECT_EQ(recorder.projection.back(), square);
}

TEST_F(CameraTest, ApplyCameraTransformIssuesItsFourCallsInOrder)
{
    // Four different values, so that swapped arguments show. Each is issued negated, because the
    // world is moved opposite to the camera. GL applies the last call to a point first: azimuth,
    // then tilt, then twist, then the distance.
    applyCameraTransform(6.5f, 30.0f, -20.0f, 15.0f);
    const std::vector<glrec::Call> expected = {
        callF("glTranslatef", {0, 0, -6.5}),
        callF("glRotatef", {-15, 0, 0, 1}),
        callF("glRotatef", {20, 1, 0, 0}),
        callF("glRotatef", {-30, 0, 0, 1}),
    };
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(recorder.modelview.size(), 1u);  // neither pushes nor pops
}

TEST_F(CameraTest, HomeViewTakesInTheWholeModel)
{
    onReshape(500, 500);
    applyCameraTransform(cameraState.distance, cameraState.azimuth, cameraState.tilt, cameraState.twist);
    // Column-major, so element (row, column) is at column * 4 + row; the projection stands on the
    // left because it acts last.
    const glrec::Matrix clip = glrec::multiply(recorder.projection.back(), recorder.modelview.back());
    auto project = [&](glrec::Vec3 p) {
        const double x = clip[0] * p.x + clip[4] * p.y + clip[8] * p.z + clip[12];
        const double y = clip[1] * p.x + clip[5] * p.y + clip[9] * p.z + clip[13];
        const double z = clip[2] * p.x + clip[6] * p.y + clip[10] * p.z + clip[14];
        const double w = clip[3] * p.x + clip[7] * p.y + clip[11] * p.z + clip[15];
        // The perspective divide: what is visible lies between -1 and 1 on each axis.
        return glrec::Vec3{x / w, y / w, z / w};
    };
    const glrec::Vec3 eye = glrec::transformPoint(recorder.modelview.back(), {0, 0, 0});
    EXPECT_DOUBLE_EQ(eye.z, -7.5);
    // The visible half-height at the origin's depth is tan 45 x 7.5.
    EXPECT_NEAR(project({0, 7.5, 0}).y, 1.0, 1e-9);
    EXPECT_NEAR(project({0, -7.5, 0}).y, -1.0, 1e-9);
    // The model's depth of +-1 around the origin lies within the clip range.
    EXPECT_GT(project({0, 0, 1}).z, -1.0);
    // With the eye 7.5 away, these two points lie at depths 6.5 and 8.5, between the clip planes
    // at 3 and 12.
    EXPECT_LT(project({0, 0, -1}).z, 1.0);
}

// --- mouse -------------------------------------------------------------------

struct MouseEvent {
    enum Kind { PRESS, RELEASE, MOVE } kind;
    int button, x, y;
};

MouseEvent press(int button, int x, int y)
{
    return {MouseEvent::PRESS, button, x, y};
}
MouseEvent release(int button, int x, int y)
{
    return {MouseEvent::RELEASE, button, x, y};
}
MouseEvent move(int x, int y)
{
    // The button is a filler: the replay loop doesn't pass it on for a move.
    return {MouseEvent::MOVE, 0, x, y};
}

constexpr int LEFT = GLUT_LEFT_BUTTON, MIDDLE = GLUT_MIDDLE_BUTTON, RIGHT = GLUT_RIGHT_BUTTON;
// A wheel notch comes in as a press and release of one of these button numbers.
constexpr int WHEEL_UP = 3, WHEEL_DOWN = 4;

struct DragCase {
    const char* name;
    std::vector<MouseEvent> events;
    float distance, azimuth, tilt;  // the camera afterwards
    // The second is a count, not a mask: right and middle held together give 2.
    int mode, heldButtons;
    // Where the latest event of any kind happened, wheel notches and extra buttons included.
    double anchorX, anchorY;
    // One for each move, even one that leaves the camera unchanged.
    int redisplays;
    std::string output;
};

// From the home distance 7.5, a right drag from y 100 to 120 gives 7.5 - 20 / 10 = 5.5. In the
// wheel case the notches bring the anchor to y 50, so the move to 60 counts 10 pixels, not 60, and
// gives 6.5.
TEST_F(CameraTest, DragCases)
{
    // One case to a line pair, the expected values laid out as a table.
    // clang-format off
    const DragCase cases[] = {
        {"the mode starts as orbit: a first drag with the middle button orbits",
         {press(MIDDLE, 100, 100), move(110, 95)}, 7.5f, 10.0f, 5.0f, DRAG_ORBIT, 1, 110, 95, 1, ""},
        {"left drag: 1 pixel is 1 degree of azimuth (right) or tilt (up)",
         {press(LEFT, 100, 100), move(110, 95)}, 7.5f, 10.0f, 5.0f, DRAG_ORBIT, 1, 110, 95, 1, ""},
        {"right drag: 10 pixels down is 1 unit nearer, and back again",
         {press(RIGHT, 0, 100), move(0, 120)}, 5.5f, 0.0f, 0.0f, DRAG_ZOOM, 1, 0, 120, 1, ""},
        {"right drag back to its start restores the distance",
         {press(RIGHT, 0, 100), move(0, 120), move(0, 100)}, 7.5f, 0.0f, 0.0f, DRAG_ZOOM, 1, 0, 100, 2, ""},
        {"horizontal movement does nothing in zoom mode",
         {press(RIGHT, 50, 50), move(250, 50)}, 7.5f, 0.0f, 0.0f, DRAG_ZOOM, 1, 250, 50, 1, ""},
        {"a middle press while the right button is held keeps zooming, from the middle press",
         {press(RIGHT, 10, 10), press(MIDDLE, 50, 60), move(50, 80)}, 5.5f, 0.0f, 0.0f, DRAG_ZOOM, 2, 50, 80, 1,
         ""},
        {"a press without motion moves the anchor and asks for no redraw",
         {press(LEFT, 33, 44)}, 7.5f, 0.0f, 0.0f, DRAG_ORBIT, 1, 33, 44, 0, ""},
        {"75 pixels of zoom in one event bring the distance to 0, and further makes it negative",
         {press(RIGHT, 0, 0), move(0, 75), move(0, 85)}, -1.0f, 0.0f, 0.0f, DRAG_ZOOM, 1, 0, 85, 2, ""},
        {"angles are not wrapped or clamped",
         {press(LEFT, 0, 0), move(400, -400)}, 7.5f, 400.0f, 400.0f, DRAG_ORBIT, 1, 400, -400, 1, ""},
        {"a drag that leaves the window keeps measuring from the last event",
         {press(LEFT, 10, 10), move(-50, 10), move(-2000000, 10)}, 7.5f, -2000010.0f, 0.0f, DRAG_ORBIT, 1,
         -2000000, 10, 2, ""},
        {"after all buttons are released a middle drag only says so",
         {press(LEFT, 0, 0), release(LEFT, 0, 0), press(MIDDLE, 5, 5), move(6, 7), move(8, 9)}, 7.5f, 0.0f,
         0.0f, DRAG_NONE, 1, 8, 9, 2, "unknown action 3\nunknown action 3\n"},
        {"releasing one of two held buttons keeps the mode",
         {press(LEFT, 0, 0), press(RIGHT, 0, 0), release(RIGHT, 0, 0), move(0, 10)}, 6.5f, 0.0f, 0.0f,
         DRAG_ZOOM, 1, 0, 10, 1, ""},
        {"stray releases never take the count below 0",
         {release(LEFT, 0, 0), release(RIGHT, 0, 0), press(LEFT, 0, 0), release(LEFT, 0, 0)}, 7.5f, 0.0f, 0.0f,
         DRAG_NONE, 0, 0, 0, 0, ""},
        {"a release with nothing held changes nothing: the first middle drag still orbits",
         {release(LEFT, 0, 0), press(MIDDLE, 10, 10), move(20, 10)}, 7.5f, 10.0f, 0.0f, DRAG_ORBIT, 1, 20, 10, 1,
         ""},
        {"a wheel notch moves the anchor but changes neither the count nor the mode",
         {press(RIGHT, 0, 0), press(WHEEL_UP, 0, 40), release(WHEEL_UP, 0, 40), press(WHEEL_DOWN, 0, 50),
          release(WHEEL_DOWN, 0, 50), move(0, 60)},
         6.5f, 0.0f, 0.0f, DRAG_ZOOM, 1, 0, 60, 1, ""},
        {"a left press after all buttons were released orbits again",
         {press(LEFT, 0, 0), release(LEFT, 0, 0), press(LEFT, 0, 0), move(20, 0)}, 7.5f, 20.0f, 0.0f,
         DRAG_ORBIT, 1, 20, 0, 1, ""},
        {"extra buttons set no mode and are not counted",
         {press(7, 12, 13), release(7, 12, 13)}, 7.5f, 0.0f, 0.0f, DRAG_ORBIT, 0, 12, 13, 0, ""},
    };
    // clang-format on
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole table, so each case needs its own start. It comes before
        // the capture, which keeps anything printed at start-up out of the comparison.
        testsupport::startUp();
        ::testing::internal::CaptureStdout();
        for (const MouseEvent& e : c.events) {
            if (e.kind == MouseEvent::MOVE) {
                onMouseDrag(e.x, e.y);
            } else {
                onMouseButton(e.button, e.kind == MouseEvent::PRESS ? GLUT_DOWN : GLUT_UP, e.x, e.y);
            }
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
        EXPECT_FLOAT_EQ(cameraState.distance, c.distance);
        EXPECT_FLOAT_EQ(cameraState.azimuth, c.azimuth);
        EXPECT_FLOAT_EQ(cameraState.tilt, c.tilt);
        EXPECT_EQ(cameraState.twist, 0.0f);
        EXPECT_EQ(cameraState.fovY, 90.0f);
        EXPECT_EQ(dragState.mode, c.mode);
        EXPECT_EQ(dragState.heldButtons, c.heldButtons);
        EXPECT_EQ(dragState.anchorX, c.anchorX);
        EXPECT_EQ(dragState.anchorY, c.anchorY);
        EXPECT_EQ(glrec::countCalls("glutPostRedisplay"), c.redisplays);
        EXPECT_EQ(recorder.calls.size(), static_cast<std::size_t>(c.redisplays));  // and nothing else, nothing drawn
    }
}

TEST_F(CameraTest, ReleaseStatesOtherThanUpAlsoRelease)
{
    onMouseButton(LEFT, GLUT_DOWN, 0, 0);
    // 7 is neither GLUT_DOWN nor GLUT_UP.
    onMouseButton(LEFT, 7, 0, 0);
    EXPECT_EQ(dragState.heldButtons, 0);
    EXPECT_EQ(dragState.mode, DRAG_NONE);
}

TEST_F(CameraTest, ManySmallMotionsAddUpToTheWholeMovement)
{
    onMouseButton(LEFT, GLUT_DOWN, 0, 0);
    for (int i = 1; i <= 360; ++i) {
        // Integer division moves y by one pixel at every second step, ending at -180; upward is
        // positive tilt, hence 180.
        onMouseDrag(i, -i / 2);
    }
    EXPECT_EQ(cameraState.azimuth, 360.0f);
    EXPECT_EQ(cameraState.tilt, 180.0f);
    EXPECT_EQ(glrec::countCalls("glutPostRedisplay"), 360);

    // The left button is still held. This press switches to zoom and puts the anchor back at 0, 0,
    // so the earlier movement isn't counted as zoom.
    onMouseButton(RIGHT, GLUT_DOWN, 0, 0);
    for (int y = 1; y <= 30; ++y) {
        onMouseDrag(0, y);
    }
    // Thirty steps of 0.1 from 7.5; 0.1 has no exact binary form, so the sum is compared with a
    // tolerance.
    EXPECT_NEAR(cameraState.distance, 4.5f, 1e-5);
}

// --- what a drag does to the picture ------------------------------------------

// The eye-space position of the middle finger's distal segment after a frame.
glrec::Vec3 middleFingertipInEyeSpace()
{
    glrec::reset();
    drawScene();
    const std::vector<glrec::Call> drawn = glrec::solids();
    // Counted from the end, so it depends on the order in which the hand is drawn. With fewer than
    // five solids the index wraps to a huge number and at() throws.
    const glrec::Call& distal = drawn.at(drawn.size() - 5);  // finger 2's last cube
    return glrec::transformPoint(distal.modelview, {0, 0, 0});
}

TEST_F(CameraTest, DraggingRightLaysTheHandOnItsSideWithFingersToTheRight)
{
    const glrec::Vec3 rest = middleFingertipInEyeSpace();
    EXPECT_NEAR(rest.x, 0.0, 1e-9);
    EXPECT_GT(rest.y, 5.0);

    onMouseButton(LEFT, GLUT_DOWN, 100, 100);
    onMouseDrag(190, 100);
    ASSERT_EQ(cameraState.azimuth, 90.0f);
    const glrec::Vec3 turned = middleFingertipInEyeSpace();
    // Azimuth 90 is applied as -90 about z, which takes (0, y) to (y, 0).
    EXPECT_NEAR(turned.x, rest.y, 1e-5);  // now right of the centre of the screen
    EXPECT_NEAR(turned.y, 0.0, 1e-5);
}

TEST_F(CameraTest, DraggingDownTipsTheTopOfTheModelTowardTheEye)
{
    const double restZ = middleFingertipInEyeSpace().z;
    onMouseButton(LEFT, GLUT_DOWN, 100, 100);
    onMouseDrag(100, 130);
    EXPECT_EQ(cameraState.tilt, -30.0f);
    // Eye space looks along -z, so a larger z is nearer. Tilt -30 is applied as +30 about x, which
    // brings a point 5 above the origin forward by 5 x sin 30 = 2.5.
    EXPECT_GT(middleFingertipInEyeSpace().z, restZ + 2.0);
}

}  // namespace
