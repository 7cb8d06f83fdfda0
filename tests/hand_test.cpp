/*
 * Checks how the hand is drawn and how keys change its pose: tests set the globals handPose and
 * cameraState, call drawScene, drawDigit or onKey, and read back what recorder logged. Exact call
 * lists pin what is issued and in which order, while centres and bounds worked out from the
 * recorded matrices pin where the solids end up. For the second kind the pose is set first,
 * drawInModelSpace then draws one frame, and part() picks a solid out of it. Other tests hold the
 * tables kJoints, kSolidParts and kFrames to what a frame or a key really does. The log grows
 * until glrec::reset, so comparisons of a whole log depend on what ran before.
 */
#include "test_support.h"

#include <cmath>
#include <string>
#include <vector>

using glrec::recorder;
using testsupport::callD;
using testsupport::callF;

namespace {

// Pose, camera and recorder are globals that outlive a test object, so each test needs them put
// back first.
class HandTest : public ::testing::Test {
protected:
    // The tests lean on the state left here: call lists are compared with the whole log, so it
    // must start empty, and the first key press in the wrapping test expects 5, so the angles must
    // start at zero.
    void SetUp() override { testsupport::startUp(); }
};

// --- drawing -------------------------------------------------------------------

std::vector<glrec::Call> expectedDigit(int base, int tip, float tipScale)
{
    // The 1.5 stretch is not popped before the middle knuckle and distal segment, so it acts on
    // them too. Along the digit the middle knuckle lies 1 + 1.5 * 1 = 2.5 from the base knuckle,
    // and the distal centre 1.5 * 0.5 = 0.75 further, at 3.25. The distal segment is 1.5 *
    // tipScale long: 1.05 for 0.7, 0.75 for 0.5. The base turn comes before the first push, so it
    // stays in force for the caller after the digit returns.
    return {
        callF("glRotatef", {double(base), 0, 90, 1}),
        callD("glutSolidSphere", {0.5, 31, 31}),
        callD("glPushMatrix"),
        callF("glTranslatef", {-1, 0, 0}),
        callF("glScalef", {1.5, 1, 1}),
        callD("glutSolidCube", {1.0}),
        callD("glPushMatrix"),
        callF("glTranslatef", {-1, 0, 0}),
        callF("glRotatef", {double(tip), 0, 90, 1}),
        callD("glutSolidSphere", {0.5, 31, 31}),
        callD("glPushMatrix"),
        callF("glTranslatef", {-0.5, 0, 0}),
        callF("glScalef", {tipScale, 1, 1}),
        callD("glutSolidCube", {1.0}),
        callD("glPopMatrix"),
        callD("glPopMatrix"),
        callD("glPopMatrix"),
    };
}

// Called on its own, without drawScene, so a failure here points at the digit and not at the frame
// around it.
TEST_F(HandTest, DrawDigitIssuesItsCallsAndLeavesTheStackAsFound)
{
    drawDigit(25, -40, 0.7f);
    EXPECT_EQ(recorder.calls, expectedDigit(25, -40, 0.7f));
    EXPECT_EQ(recorder.modelview.size(), 1u);
    // One push each for the proximal segment, the middle knuckle and the distal segment, nested
    // and popped together at the end.
    EXPECT_EQ(recorder.maxModelviewPushes, 3);
}

// The four camera values and eight angles all differ, so two that were swapped would show up as
// wrong arguments.
TEST_F(HandTest, FrameIssuesExactlyTheseCallsInThisOrder)
{
    // The camera is applied as its inverse: in the calls expected below, distance 6.5 becomes a
    // move of -6.5 along z, and twist 15, tilt -20 and azimuth 30 become turns of -15, 20 and -30,
    // in that order.
    cameraState.distance = 6.5f;
    cameraState.azimuth = 30.0f;
    cameraState.tilt = -20.0f;
    cameraState.twist = 15.0f;
    handPose = HandPose{5, 10, 15, 20, 25, 30, 35, 40};

    drawScene();

    // The frame up to the thumb's placement. Pedestal and palm are popped as soon as they are
    // drawn, so their scales reach nothing else. The wrist's frame stays open, which carries the
    // palm and digits along with it. Four pushes are open at the end of this list: the camera's,
    // the wrist's, the one that moves up by 2, and the thumb's.
    std::vector<glrec::Call> expected = {
        callD("glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}),
        callD("glPushMatrix"),
        callF("glTranslatef", {0, 0, -6.5}),
        callF("glRotatef", {-15, 0, 0, 1}),
        callF("glRotatef", {20, 1, 0, 0}),
        callF("glRotatef", {-30, 0, 0, 1}),
        callD("glEnable", {GL_LIGHTING}),
        callD("glPushMatrix"),
        callF("glTranslatef", {0, -4, 0}),
        callF("glScalef", {2, 4, 1}),
        callD("glutSolidCube", {1.0}),
        callD("glPopMatrix"),
        callD("glPushMatrix"),
        callF("glTranslatef", {0, -1, 0}),
        callD("glutSolidSphere", {1.0, 31, 31}),
        callD("glPushMatrix"),
        callF("glTranslatef", {0, 2, 0}),
        callF("glScalef", {3, 2, 1}),
        callD("glutSolidCube", {1.0}),
        callD("glPopMatrix"),
        callD("glPushMatrix"),
        callF("glTranslatef", {0, 2, 0}),
        callD("glPushMatrix"),
        callF("glTranslatef", {-2, 0, 0}),
    };
    // Captures expected by reference, so each call lengthens the list that is compared at the end.
    auto append = [&](const std::vector<glrec::Call>& more) {
        expected.insert(expected.end(), more.begin(), more.end());
    };
    append(expectedDigit(5, 10, 0.5f));
    // A digit is built along -x. The turn of -90 about z takes (-1, 0) to (0, 1), so a finger
    // stands up, while the thumb, placed without this turn, points left. The pop closes the digit
    // before, so placements do not add up.
    append({callD("glPopMatrix"), callD("glPushMatrix"), callF("glTranslatef", {-1.2, 1.5, 0}),
            callF("glRotatef", {-90, 0, 0, 1})});
    append(expectedDigit(15, 20, 0.7f));
    append({callD("glPopMatrix"), callD("glPushMatrix"), callF("glTranslatef", {0, 1.5, 0}),
            callF("glRotatef", {-90, 0, 0, 1})});
    append(expectedDigit(25, 30, 0.7f));
    append({callD("glPopMatrix"), callD("glPushMatrix"), callF("glTranslatef", {1.2, 1.5, 0}),
            callF("glRotatef", {-90, 0, 0, 1})});
    append(expectedDigit(35, 40, 0.7f));
    // Closes the four frames left open: the last finger's, the one shared by the digits, the
    // wrist's and the camera's.
    append({callD("glPopMatrix"), callD("glPopMatrix"), callD("glPopMatrix"), callD("glPopMatrix"),
            callD("glutSwapBuffers")});

    EXPECT_EQ(recorder.calls, expected);
}

// A push without its pop would pile up from frame to frame, so several frames are drawn without a
// reset between them.
TEST_F(HandTest, EveryFrameLeavesTheStackAsFoundAndNeverGoesDeeperThanSeven)
{
    glTranslatef(0.25f, 0.5f, 0.75f);  // whatever the caller has in force stays in force
    // Exact equality is fair here because a pop brings back the saved matrix itself and does not
    // undo the moves by arithmetic, which would leave rounding errors.
    const glrec::Matrix before = recorder.modelview.back();
    handPose = HandPose{-355, 355, 90, -90, 180, -180, 5, -5};
    for (int frame = 0; frame < 3; ++frame) {
        drawScene();
        EXPECT_EQ(recorder.modelview.size(), 1u);
        EXPECT_EQ(recorder.modelview.back(), before);
    }
    // Four frames are open around a digit (camera, wrist, digits, this digit) and drawDigit adds
    // three. The figure is a maximum over the three frames, so it would also rise if pushes
    // leaked.
    EXPECT_EQ(recorder.maxModelviewPushes, 7);
    EXPECT_FALSE(recorder.stackUnderflow);
    EXPECT_EQ(recorder.projection.size(), 1u);
}

// Guards against state that carries over from one frame to the next, such as an angle or matrix
// that builds up.
TEST_F(HandTest, IdenticalStatesGiveIdenticalFrames)
{
    handPose = HandPose{10, 20, 30, 40, 50, 60, 70, 80};
    drawScene();
    // A copy, since the reset that follows empties the log it came from.
    const std::vector<glrec::Call> first = recorder.calls;
    glrec::reset();
    drawScene();
    drawScene();
    ASSERT_EQ(recorder.calls.size(), 2 * first.size());
    for (std::size_t i = 0; i < recorder.calls.size(); ++i) {
        const glrec::Call& again = recorder.calls[i];
        // The log now holds two frames end to end, so the remainder maps both onto the one kept:
        // with n calls a frame, call n + 2 is compared with call 2.
        const glrec::Call& was = first[i % first.size()];
        EXPECT_EQ(again, was) << "call " << i;
        // Needs its own check because == on calls looks at name and arguments and leaves the
        // matrix out.
        EXPECT_EQ(again.modelview, was.modelview) << "call " << i;
    }
}

// The solids of one frame drawn in model space (a camera that changes nothing).
std::vector<glrec::Call> drawInModelSpace()
{
    // Sets the distance alone, so azimuth, tilt and twist must still be zero when this is called.
    // The pose is left as the caller set it.
    cameraState.distance = 0.0f;
    // Lets a test draw more than once: without it a second call would return the first frame's
    // solids as well, and the indexes from part() would pick stale ones.
    glrec::reset();
    drawScene();
    return glrec::solids();
}

// Solids in drawing order: pedestal, wrist, palm, then for the thumb and the
// three fingers in turn: base knuckle, proximal segment, middle knuckle, distal segment.
enum { PEDESTAL, WRIST, PALM, FIRST_DIGIT };
enum { THUMB, FINGER1, FINGER2, FINGER3 };
enum { BASE_KNUCKLE, PROXIMAL, MIDDLE_KNUCKLE, DISTAL };
// Index of a digit's piece among the solids of one frame. Finger 2's distal segment is 3 + 4 * 2 +
// 3 = 14, and finger 3's is 18, the last of the 19.
std::size_t part(int digit, int piece)
{
    return FIRST_DIGIT + 4 * digit + piece;
}

// GLUT draws both cubes and spheres about the origin, so the image of the origin is the centre,
// whatever the scale.
glrec::Vec3 centre(const glrec::Call& solid)
{
    return glrec::transformPoint(solid.modelview, {0, 0, 0});
}

// The parts that the page's words give each solid are the solids drawn, in
// their order: a wrong count or a shifted row would name the wrong part.
TEST_F(HandTest, EachSolidDrawnIsThePartItsRowNames)
{
    const std::vector<glrec::Call> drawn = drawInModelSpace();
    // Must stop the test on a mismatch, as the loops below index both the solids and the table by
    // these positions.
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kSolidCount));
    const char* const digits[] = {"thumb", "finger1", "finger2", "finger3"};
    const char* const whole[] = {"pedestal", "wrist", "palm"};
    for (int i = 0; i < FIRST_DIGIT; ++i) {
        EXPECT_STREQ(kSolidParts[i].part, whole[i]);
        EXPECT_FALSE(kSolidParts[i].tip);
    }
    for (int digit = THUMB; digit <= FINGER3; ++digit) {
        for (int piece = BASE_KNUCKLE; piece <= DISTAL; ++piece) {
            const SolidPart& row = kSolidParts[part(digit, piece)];
            SCOPED_TRACE(row.part);
            EXPECT_STREQ(row.part, digits[digit]);
            // The tip joint turns the middle knuckle and the distal segment, so both count as the
            // tip.
            EXPECT_EQ(row.tip, piece == MIDDLE_KNUCKLE || piece == DISTAL);
            // Pieces 0 and 2 are knuckles and are spheres; 1 and 3 are segments and are cubes.
            EXPECT_EQ(drawn[part(digit, piece)].name, piece % 2 == 0 ? "glutSolidSphere" : "glutSolidCube");
        }
    }
}

// The frames' table, held to the frame drawn: one row a push, in the order
// pushed; each push's own solids (not its inner frames') the part its row
// names, and none where it names none; and each joint's turn about the joint
// axis made in the frame its row in the joint table names. A push added,
// moved or dropped, or a joint turned elsewhere, fails here by name.
TEST_F(HandTest, EachFramePushedIsTheRowOfItsTableAndHoldsItsPartAndItsJoints)
{
    // Each joint at an angle of its own, so that its turn is found by its angle.
    for (int j = 0; j < kJointCount; ++j) {
        // Gives 5, 10, up to 40 in table order. None is zero, so a joint's turn can be told from
        // one by zero degrees.
        handPose.*kJoints[j].angle = 5 * (j + 1);
    }
    drawScene();
    std::vector<int> open;  // the frames pushed and not yet popped, by row
    int pushes = 0, solids = 0;
    std::vector<int> turnedIn(kJointCount, -1);
    for (const glrec::Call& c : recorder.calls) {
        if (c.name == "glPushMatrix") {
            // Rows are numbered by the order of the pushes, so the top of open is the row of the
            // innermost frame in force.
            open.push_back(pushes++);
        } else if (c.name == "glPopMatrix") {
            ASSERT_FALSE(open.empty());
            open.pop_back();
        } else if (c.name == "glutSolidCube" || c.name == "glutSolidSphere") {
            ASSERT_FALSE(open.empty());
            ASSERT_LT(open.back(), kFrameCount);
            ASSERT_LT(solids, kSolidCount);
            const Frame& frame = kFrames[open.back()];
            // The null check comes first because building a std::string from a null pointer is
            // undefined. It also makes a solid drawn in a frame that names no part a failure and
            // not a crash.
            EXPECT_TRUE(frame.part != nullptr && std::string(frame.part) == kSolidParts[solids].part)
                << "solid " << solids << " (" << kSolidParts[solids].part << ") is drawn in the frame " << frame.id;
            ++solids;
        } else if (c.name == "glRotatef" && c.args[1] == kJointAxis[0] && c.args[2] == kJointAxis[1] &&
                   c.args[3] == kJointAxis[2]) {
            ASSERT_FALSE(open.empty());
            // Turns the angle back into its row: 20 / 5 - 1 = 3. The camera's turns and the -90
            // that stands a finger up are about other axes and do not get here.
            const int joint = static_cast<int>(c.args[0]) / 5 - 1;
            ASSERT_TRUE(joint >= 0 && joint < kJointCount) << "a turn about the joint axis by " << c.args[0];
            turnedIn[static_cast<std::size_t>(joint)] = open.back();
        }
    }
    EXPECT_EQ(pushes, kFrameCount);
    EXPECT_EQ(solids, kSolidCount);
    for (int j = 0; j < kJointCount; ++j) {
        SCOPED_TRACE(kJoints[j].id);
        const int in = turnedIn[static_cast<std::size_t>(j)];
        // Stops before -1, the mark of a joint whose turn was not seen, is used as an index.
        ASSERT_GE(in, 0) << "never turned";
        EXPECT_STREQ(kFrames[in].id, kJoints[j].frame);
    }
    // Joints name their frame by id, so two frames sharing one would make the match above
    // ambiguous.
    for (int f = 0; f < kFrameCount; ++f) {
        for (int g = 0; g < f; ++g) {
            EXPECT_STRNE(kFrames[f].id, kFrames[g].id);
        }
    }
}

// Every angle of the pose is a joint of the table, once: a field added to the
// pose without its row (which the keys, the usage text, the page's controls,
// its address and its words all come from) fails here.
TEST(JointTableTest, EveryAngleOfThePoseIsOneJointOfTheTable)
{
    // Equal sizes leave no room for an int without a row. With the check below that no two rows
    // share an angle, the rows must cover the whole pose.
    EXPECT_EQ(sizeof(HandPose), kJointCount * sizeof(int));
    HandPose marked{};
    for (int j = 0; j < kJointCount; ++j) {
        // A 1 here was written by an earlier row that points at the same angle.
        EXPECT_EQ(marked.*kJoints[j].angle, 0) << kJoints[j].id << " shares its angle with another joint";
        marked.*kJoints[j].angle = 1;
    }
}

// Some arguments reach GL as floats: 1.2f is about 5e-8 away from 1.2, so positions cannot be
// compared exactly with decimal constants.
constexpr double kEps = 1e-5;

TEST_F(HandTest, RestPoseStandsTheHandUpWithTheThumbToTheLeft)
{
    const std::vector<glrec::Call> drawn = drawInModelSpace();
    // Three single solids and four digits of four pieces each.
    ASSERT_EQ(drawn.size(), 19u);
    int spheres = 0;
    for (const glrec::Call& s : drawn) {
        spheres += s.name == "glutSolidSphere";
    }
    // The wrist and two knuckles on each of the four digits.
    EXPECT_EQ(spheres, 9);

    // A unit cube scaled to 2 x 4 x 1 and centred at y = -4 spans -4 - 2 to -4 + 2, which ends
    // where the wrist's sphere of radius 1 about y = -1 begins.
    const glrec::Box pedestal = glrec::boundsOf(drawn[PEDESTAL]);
    EXPECT_NEAR(pedestal.min.y, -6.0, kEps);
    EXPECT_NEAR(pedestal.max.y, -2.0, kEps);
    EXPECT_NEAR(pedestal.max.x - pedestal.min.x, 2.0, kEps);
    EXPECT_NEAR(pedestal.max.z - pedestal.min.z, 1.0, kEps);
    const glrec::Box wrist = glrec::boundsOf(drawn[WRIST]);
    EXPECT_NEAR(wrist.min.y, -2.0, kEps);
    EXPECT_NEAR(wrist.max.y, 0.0, kEps);
    const glrec::Box palm = glrec::boundsOf(drawn[PALM]);
    EXPECT_NEAR(palm.min.y, 0.0, kEps);
    EXPECT_NEAR(palm.max.y, 2.0, kEps);
    EXPECT_NEAR(palm.min.x, -1.5, kEps);
    EXPECT_NEAR(palm.max.x, 1.5, kEps);

    const double fingerX[] = {-1.2, 0.0, 1.2};
    for (int finger = FINGER1; finger <= FINGER3; ++finger) {
        SCOPED_TRACE("finger " + std::to_string(finger));
        const glrec::Box tip = glrec::boundsOf(drawn[part(finger, DISTAL)]);
        // The base knuckle is at -1 + 2 + 1.5 = 2.5, the distal centre 3.25 above it at 5.75, and
        // half the segment's 1.05 adds 0.525.
        EXPECT_NEAR(tip.max.y, 6.275, kEps);
        EXPECT_NEAR(tip.max.y - tip.min.y, 1.05, kEps);
        EXPECT_NEAR(centre(drawn[part(finger, BASE_KNUCKLE)]).y, 2.5, kEps);
        EXPECT_NEAR(centre(drawn[part(finger, MIDDLE_KNUCKLE)]).y, 5.0, kEps);
        for (int piece = BASE_KNUCKLE; piece <= DISTAL; ++piece) {
            EXPECT_NEAR(centre(drawn[part(finger, piece)]).x, fingerX[finger - FINGER1], kEps);
        }
        const glrec::Box proximal = glrec::boundsOf(drawn[part(finger, PROXIMAL)]);
        // The proximal centre is 1 above the base knuckle, at 3.5, and its half length is 0.75.
        EXPECT_NEAR(proximal.min.y, 2.75, kEps);
        EXPECT_NEAR(proximal.max.y, 4.25, kEps);
    }
    const glrec::Box thumbTip = glrec::boundsOf(drawn[part(THUMB, DISTAL)]);
    // The thumb runs left from x = -2: the distal centre is at -2 - 3.25 = -5.25, and half of 0.75
    // lies beyond it.
    EXPECT_NEAR(thumbTip.min.x, -5.625, kEps);
    EXPECT_NEAR(thumbTip.max.x - thumbTip.min.x, 0.75, kEps);
    EXPECT_NEAR(centre(drawn[part(THUMB, BASE_KNUCKLE)]).x, -2.0, kEps);
    EXPECT_NEAR(centre(drawn[part(THUMB, BASE_KNUCKLE)]).y, 1.0, kEps);

    // The middle knuckle is drawn inside the proximal segment's stretch.
    const glrec::Box knuckle = glrec::boundsOf(drawn[part(FINGER2, MIDDLE_KNUCKLE)]);
    // A sphere one unit across, drawn 1.5 long because the segment's stretch is still in force
    // along the digit.
    EXPECT_NEAR(knuckle.max.y - knuckle.min.y, 1.5, kEps);
    EXPECT_NEAR(knuckle.max.x - knuckle.min.x, 1.0, kEps);
}

// The angle comes from the dot product over the two lengths, so the vectors need not be of unit
// length, but neither may be zero.
double degreesBetween(glrec::Vec3 a, glrec::Vec3 b)
{
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const double la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const double lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    return std::acos(dot / (la * lb)) * 180.0 / M_PI;
}

// Follows the whole digit when its tip angle is zero. A bent tip moves the distal centre off the
// line, and the result is then no longer the base joint's direction.
glrec::Vec3 pointing(const std::vector<glrec::Call>& drawn, int digit)
{
    const glrec::Vec3 from = centre(drawn[part(digit, BASE_KNUCKLE)]);
    const glrec::Vec3 to = centre(drawn[part(digit, DISTAL)]);
    return {to.x - from.x, to.y - from.y, to.z - from.z};
}

TEST_F(HandTest, BaseAtNinetyPointsTheDigitAtTheEye)
{
    handPose.finger2Base = 90;
    std::vector<glrec::Call> drawn = drawInModelSpace();
    // The axis leans atan(1/90), about 0.64 degrees, away from y, and the turned finger misses the
    // z axis by the same amount. That falls between the two bounds below.
    const double offZ = degreesBetween(pointing(drawn, FINGER2), {0, 0, 1});
    EXPECT_LT(offZ, 1.0);
    EXPECT_GT(offZ, 0.1);  // the joint axis is (0, 90, 1), not the y axis
    EXPECT_NEAR(degreesBetween(pointing(drawn, FINGER1), {0, 1, 0}), 0.0, 1e-6);

    // Starts again from rest so that the thumb is tested without the bent finger.
    handPose = HandPose{};
    handPose.thumbBase = 90;
    drawn = drawInModelSpace();
    EXPECT_LT(degreesBetween(pointing(drawn, THUMB), {0, 0, 1}), 1.0);
}

TEST_F(HandTest, TipAtNinetyTurnsTheDistalSegmentInsideTheStretch)
{
    const std::vector<glrec::Call> rest = drawInModelSpace();
    handPose.finger2Tip = 90;
    const std::vector<glrec::Call> bent = drawInModelSpace();

    const glrec::Box tip = glrec::boundsOf(bent[part(FINGER2, DISTAL)]);
    // The turned segment now lies along z, where nothing is stretched: its centre is at z = 0.5
    // and it is 0.7 long, giving 0.15 to 0.85. Its unit width lies along the finger and is
    // stretched to 1.5, giving y from 4.25 to 5.75. The slight lean of the joint axis widens both
    // spans by a little under 0.01 at each end.
    EXPECT_NEAR(tip.min.z, 0.14, 0.01);
    EXPECT_NEAR(tip.max.z, 0.86, 0.01);
    EXPECT_NEAR(tip.min.y, 4.24, 0.01);
    EXPECT_NEAR(tip.max.y, 5.76, 0.01);

    // Only the distal segment moved: the middle knuckle keeps its place and outline.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i == part(FINGER2, DISTAL)) {
            continue;
        }
        // Bounds are compared and not matrices, because the middle knuckle does turn: its matrix
        // changes, yet a sphere turned about its own centre has the same outline.
        const glrec::Box a = glrec::boundsOf(rest[i]);
        const glrec::Box b = glrec::boundsOf(bent[i]);
        EXPECT_NEAR(a.min.x, b.min.x, kEps) << "solid " << i;
        EXPECT_NEAR(a.min.y, b.min.y, kEps) << "solid " << i;
        EXPECT_NEAR(a.min.z, b.min.z, kEps) << "solid " << i;
        EXPECT_NEAR(a.max.x, b.max.x, kEps) << "solid " << i;
        EXPECT_NEAR(a.max.y, b.max.y, kEps) << "solid " << i;
        EXPECT_NEAR(a.max.z, b.max.z, kEps) << "solid " << i;
    }
}

TEST_F(HandTest, EachPositiveAngleBendsItsDigitTowardTheEye)
{
    // Local to this test, it hides the joint table's own Joint type. The rows are written out by
    // hand, so the test does not take its expectations from kJoints.
    struct Joint {
        JointAngle angle;
        int digit;
        bool baseJoint;
    };
    const Joint joints[] = {
        {&HandPose::thumbBase, THUMB, true},     {&HandPose::thumbTip, THUMB, false},
        {&HandPose::finger1Base, FINGER1, true}, {&HandPose::finger1Tip, FINGER1, false},
        {&HandPose::finger2Base, FINGER2, true}, {&HandPose::finger2Tip, FINGER2, false},
        {&HandPose::finger3Base, FINGER3, true}, {&HandPose::finger3Tip, FINGER3, false},
    };
    // Taken by reference, as the trace finds the row's index from the address of j within the
    // array.
    for (const Joint& j : joints) {
        SCOPED_TRACE("joint " + std::to_string(&j - joints));
        handPose = HandPose{};
        handPose.*j.angle = 45;
        const std::vector<glrec::Call> drawn = drawInModelSpace();
        // The smallest case is a tip joint, whose distal centre is 0.5 from the joint: 0.5 * sin
        // 45 is about 0.354. A base joint lifts that centre by 3.25 * sin 45, about 2.3. A bend
        // the other way would give a negative z.
        EXPECT_GT(centre(drawn[part(j.digit, DISTAL)]).z, 0.3);
        // A base joint swings the whole digit; a tip joint leaves the middle knuckle where it was.
        const double knuckleZ = centre(drawn[part(j.digit, MIDDLE_KNUCKLE)]).z;
        if (j.baseJoint) {
            EXPECT_GT(knuckleZ, 0.3);
        } else {
            EXPECT_NEAR(knuckleZ, 0.0, kEps);
        }
        for (int other = THUMB; other <= FINGER3; ++other) {
            if (other != j.digit) {
                // The other digits must stay in the plane z = 0, which catches a turn that leaks
                // out of its digit's frame.
                EXPECT_NEAR(centre(drawn[part(other, DISTAL)]).z, 0.0, kEps) << "digit " << other;
            }
        }
    }
}

// --- keys --------------------------------------------------------------------

struct Binding {
    // The codes that lower an angle are control characters. For the letters they are the letter's
    // place in the alphabet, as with Ctrl+F = 6. Comma and full stop have no such code, so 9
    // (Ctrl+I) and 15 (Ctrl+O) serve for them.
    int code;
    JointAngle angle;
    int change;
};

// The 24 bound codes; every other code but Escape does nothing.
const Binding kBindings[] = {
    {'f', &HandPose::thumbBase, +5},   {'F', &HandPose::thumbBase, +5},   {6, &HandPose::thumbBase, -5},
    {'d', &HandPose::thumbTip, +5},    {'D', &HandPose::thumbTip, +5},    {4, &HandPose::thumbTip, -5},
    {'j', &HandPose::finger1Base, +5}, {'J', &HandPose::finger1Base, +5}, {10, &HandPose::finger1Base, -5},
    {'m', &HandPose::finger1Tip, +5},  {'M', &HandPose::finger1Tip, +5},  {13, &HandPose::finger1Tip, -5},
    {'k', &HandPose::finger2Base, +5}, {'K', &HandPose::finger2Base, +5}, {11, &HandPose::finger2Base, -5},
    {',', &HandPose::finger2Tip, +5},  {'<', &HandPose::finger2Tip, +5},  {9, &HandPose::finger2Tip, -5},
    {'l', &HandPose::finger3Base, +5}, {'L', &HandPose::finger3Base, +5}, {12, &HandPose::finger3Base, -5},
    {'.', &HandPose::finger3Tip, +5},  {'>', &HandPose::finger3Tip, +5},  {15, &HandPose::finger3Tip, -5},
};

// Every joint of the table the same.
bool samePose(const HandPose& a, const HandPose& b)
{
    // Sees just the angles listed in kJoints, so it relies on the table covering the pose, which a
    // joint table test checks.
    for (const Joint& joint : kJoints) {
        if (a.*joint.angle != b.*joint.angle) {
            return false;
        }
    }
    return true;
}

TEST_F(HandTest, EveryKeyCodeChangesItsOneAngleOrNothing)
{
    // One step of 5 from any of these values stays inside -360 to 360, so the plain addition used
    // for the expected pose needs no wrapping.
    const HandPose start{100, -100, 200, -200, 300, -300, 0, 5};
    int bound = 0;
    for (int code = 0; code < 256; ++code) {
        if (code == 27) {
            continue;  // Escape ends the process; see below
        }
        SCOPED_TRACE("key code " + std::to_string(code));
        handPose = start;
        glrec::reset();
        onKey(static_cast<unsigned char>(code), 17, 23);

        HandPose expected = start;
        int redisplays = 0;
        for (const Binding& b : kBindings) {
            if (b.code == code) {
                expected.*b.angle += b.change;
                redisplays = 1;
                // Each code is tried once, so the total also shows that no row of kBindings was
                // passed over.
                ++bound;
            }
        }
        EXPECT_TRUE(samePose(handPose, expected));
        EXPECT_EQ(glrec::countCalls("glutPostRedisplay"), redisplays);
        // The whole log is the one redisplay request or nothing, so a key handler that drew by
        // itself would fail.
        EXPECT_EQ(recorder.calls.size(), static_cast<std::size_t>(redisplays));  // and nothing drawn
    }
    EXPECT_EQ(bound, 24);
}

// The joint table that the keys, the usage text and the page's controls come
// from: the pose's eight angles in its order, each with the three bound codes
// above, a letter's shifted form its capital and a punctuation key's the one
// it shares a key with.
TEST(JointTableTest, TheJointsAreThePosesAnglesInOrderWithTheirThreeKeys)
{
    const JointAngle order[] = {&HandPose::thumbBase,   &HandPose::thumbTip,    &HandPose::finger1Base,
                                &HandPose::finger1Tip,  &HandPose::finger2Base, &HandPose::finger2Tip,
                                &HandPose::finger3Base, &HandPose::finger3Tip};
    const char* const ids[] = {"thumbBase",   "thumbTip",   "finger1Base", "finger1Tip",
                               "finger2Base", "finger2Tip", "finger3Base", "finger3Tip"};
    std::vector<std::string> names;
    for (int i = 0; i < kJointCount; ++i) {
        const Joint& joint = kJoints[i];
        SCOPED_TRACE(joint.name);
        EXPECT_TRUE(joint.angle == order[i]);
        // Codes are gathered in the order of kBindings, where the plain key stands before its
        // shifted form. Swapping those two there would break the comparison below.
        std::vector<int> raising, lowering;
        for (const Binding& b : kBindings) {
            if (b.angle == joint.angle) {
                (b.change > 0 ? raising : lowering).push_back(b.code);
            }
        }
        EXPECT_EQ(raising, (std::vector<int>{joint.raiseKey, joint.raiseKeyShifted}));
        EXPECT_EQ(lowering, std::vector<int>{joint.lowerKey});
        // For a letter this shifts the lower case code to its capital: 'f' is 102 - 97 + 65 = 70,
        // which is 'F'. The two punctuation keys have no such offset and are named one by one.
        const char shifted = joint.raiseKey == ',' ? '<' : joint.raiseKey == '.' ? '>' : joint.raiseKey - 'a' + 'A';
        EXPECT_EQ(joint.raiseKeyShifted, shifted);
        // The page's catalogues give words to the joint by this id.
        EXPECT_STREQ(joint.id, ids[i]);
        names.emplace_back(joint.name);
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(names[j], names[i]);
        }
    }
}

TEST_F(HandTest, AnglesWrapWithTheSignOfTheDividend)
{
    for (int press = 1; press <= 72; ++press) {
        onKey('f', 0, 0);
        // Press 71 gives 355 and press 72 gives 360 % 360 = 0, so 360 itself is not stored. ASSERT
        // stops at the first wrong press, since the later ones build on it.
        ASSERT_EQ(handPose.thumbBase, (press * 5) % 360);
    }
    EXPECT_EQ(handPose.thumbBase, 0);

    struct Case {
        int from;
        unsigned char key;
        int to;
    };
    // C++ division truncates toward zero, so a remainder keeps the dividend's sign: 0 lowered
    // gives -5 and not 355, while -355 lowered reaches -360 and becomes 0. Raising -5 passes
    // through zero without a wrap.
    const Case cases[] = {
        {0, 6, -5}, {-355, 6, 0}, {-5, 'f', 0}, {355, 'F', 0}, {-350, 6, -355}, {350, 'f', 355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " then key " + std::to_string(c.key));
        handPose.thumbBase = c.from;
        onKey(c.key, 0, 0);
        EXPECT_EQ(handPose.thumbBase, c.to);
    }

    handPose = HandPose{};
    // A full turn downward through negative angles, on another joint than the loop above.
    for (int press = 0; press < 72; ++press) {
        onKey(15, 0, 0);  // Ctrl+O
    }
    EXPECT_EQ(handPose.finger3Tip, 0);
}

TEST_F(HandTest, EscapeEndsTheProcessWithStatusZeroWhateverThePose)
{
    handPose = HandPose{-355, 355, 90, -90, 180, -180, 5, -5};
    // The call runs in a child process, as it is expected not to return. The test process goes on
    // afterwards, and a handler that came back without exiting would fail.
    EXPECT_EXIT(onKey(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
