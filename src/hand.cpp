#include "hand.h"

#include "camera.h"

#include <GL/glut.h>

#include <cstdlib>

HandPose handPose;

// clang-format off
const Joint kJoints[kJointCount] = {
    {"the thumb's base joint", "thumbBase", &HandPose::thumbBase, "thumb", 'f', 'F', 6, nullptr},
    {"the thumb's middle joint", "thumbTip", &HandPose::thumbTip, "thumbMiddle", 'd', 'D', 4, nullptr},
    {"the base joint of the finger next to the thumb", "finger1Base", &HandPose::finger1Base, "finger1", 'j', 'J', 10, nullptr},
    {"that finger's middle joint", "finger1Tip", &HandPose::finger1Tip, "finger1Middle", 'm', 'M', 13, "Ctrl+M is Return"},
    {"the middle finger's base joint", "finger2Base", &HandPose::finger2Base, "finger2", 'k', 'K', 11, nullptr},
    {"the middle finger's middle joint", "finger2Tip", &HandPose::finger2Tip, "finger2Middle", ',', '<', 9, "Ctrl+I is Tab"},
    {"the outer finger's base joint", "finger3Base", &HandPose::finger3Base, "finger3", 'l', 'L', 12, nullptr},
    {"the outer finger's middle joint", "finger3Tip", &HandPose::finger3Tip, "finger3Middle", '.', '>', 15, nullptr},
};
// clang-format on

// In drawScene's order: the pedestal, the wrist, the palm, then each digit's
// base knuckle, proximal segment, middle knuckle and distal segment.
// clang-format off
const SolidPart kSolidParts[kSolidCount] = {
    {"pedestal", false},
    {"wrist", false},
    {"palm", false},
    {"thumb", false},
    {"thumb", false},
    {"thumb", true},
    {"thumb", true},
    {"finger1", false},
    {"finger1", false},
    {"finger1", true},
    {"finger1", true},
    {"finger2", false},
    {"finger2", false},
    {"finger2", true},
    {"finger2", true},
    {"finger3", false},
    {"finger3", false},
    {"finger3", true},
    {"finger3", true},
};
// clang-format on

// In drawScene's order of pushes (see the comments there).
// clang-format off
const Frame kFrames[kFrameCount] = {
    {"camera", nullptr}, {"pedestal", "pedestal"}, {"wrist", "wrist"}, {"palm", "palm"}, {"palmFrame", nullptr},
    {"thumb", "thumb"}, {"thumbFirst", "thumb"}, {"thumbMiddle", "thumb"}, {"thumbLast", "thumb"},
    {"finger1", "finger1"}, {"finger1First", "finger1"}, {"finger1Middle", "finger1"}, {"finger1Last", "finger1"},
    {"finger2", "finger2"}, {"finger2First", "finger2"}, {"finger2Middle", "finger2"}, {"finger2Last", "finger2"},
    {"finger3", "finger3"}, {"finger3First", "finger3"}, {"finger3Middle", "finger3"}, {"finger3Last", "finger3"},
};
// clang-format on

namespace {

constexpr int kSphereSlices = 31;
constexpr int kSphereStacks = 31;
constexpr double kWristRadius = 1.0;    // model units
constexpr double kKnuckleRadius = 0.5;  // model units, in the digit's frame

constexpr float kThumbTipScale = 0.5f;   // distal segment 0.75 long
constexpr float kFingerTipScale = 0.7f;  // distal segment 1.05 long

constexpr unsigned char kEscape = 27;

}  // namespace

// clang-format off
// Called by the toolkit on expose, after a reshape and after a redisplay request.
void drawScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();                                 // camera frame
        applyCameraTransform(cameraState.distance, cameraState.azimuth, cameraState.tilt, cameraState.twist);
        glEnable(GL_LIGHTING);
        glPushMatrix();                             // pedestal: 2 x 4 x 1, y -6..-2
            glTranslatef(0.0f, -4.0f, 0.0f);
            glScalef(2.0f, 4.0f, 1.0f);
            glutSolidCube(1.0);
        glPopMatrix();
        glPushMatrix();                             // wrist frame: the ball's centre
            glTranslatef(0.0f, -1.0f, 0.0f);
            glutSolidSphere(kWristRadius, kSphereSlices, kSphereStacks);
            glPushMatrix();                         // palm: 3 x 2 x 1, y 0..2
                glTranslatef(0.0f, 2.0f, 0.0f);
                glScalef(3.0f, 2.0f, 1.0f);
                glutSolidCube(1.0);
            glPopMatrix();
            glPushMatrix();                         // palm frame: origin at the palm's centre
                glTranslatef(0.0f, 2.0f, 0.0f);
                glPushMatrix();                     // thumb: extends along -x
                    glTranslatef(-2.0f, 0.0f, 0.0f);
                    drawDigit(handPose.thumbBase, handPose.thumbTip, kThumbTipScale);
                glPopMatrix();
                glPushMatrix();                     // finger 1, next to the thumb
                    glTranslatef(-1.2f, 1.5f, 0.0f);
                    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);  // the digit's -x now points up
                    drawDigit(handPose.finger1Base, handPose.finger1Tip, kFingerTipScale);
                glPopMatrix();
                glPushMatrix();                     // finger 2, the middle one
                    glTranslatef(0.0f, 1.5f, 0.0f);
                    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
                    drawDigit(handPose.finger2Base, handPose.finger2Tip, kFingerTipScale);
                glPopMatrix();
                glPushMatrix();                     // finger 3, the outer one
                    glTranslatef(1.2f, 1.5f, 0.0f);
                    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
                    drawDigit(handPose.finger3Base, handPose.finger3Tip, kFingerTipScale);
                glPopMatrix();
            glPopMatrix();
        glPopMatrix();
    glPopMatrix();
    glutSwapBuffers();
}

// Draws one two-joint digit extending along -x from its base joint at the
// origin. The base rotation is left on the current matrix for the caller's
// pop; the stack itself is left as found.
void drawDigit(int baseAngle, int tipAngle, float tipScale)
{
    glRotatef(static_cast<float>(baseAngle), kJointAxis[0], kJointAxis[1], kJointAxis[2]);
    glutSolidSphere(kKnuckleRadius, kSphereSlices, kSphereStacks);  // base knuckle
    glPushMatrix();                                 // proximal frame: stretched 1.5 along the digit
        glTranslatef(-1.0f, 0.0f, 0.0f);
        glScalef(1.5f, 1.0f, 1.0f);
        glutSolidCube(1.0);                         // proximal segment, -1.75..-0.25
        glPushMatrix();                             // distal frame, still stretched
            glTranslatef(-1.0f, 0.0f, 0.0f);        // middle joint, 2.5 out from the base
            glRotatef(static_cast<float>(tipAngle), kJointAxis[0], kJointAxis[1], kJointAxis[2]);
            glutSolidSphere(kKnuckleRadius, kSphereSlices, kSphereStacks);  // middle knuckle
            glPushMatrix();                         // distal segment, 1.5 x tipScale long
                glTranslatef(-0.5f, 0.0f, 0.0f);
                glScalef(tipScale, 1.0f, 1.0f);
                glutSolidCube(1.0);
            glPopMatrix();
        glPopMatrix();
    glPopMatrix();
}
// clang-format on

// Called by the toolkit for each character typed while the window has the
// keyboard (auto-repeats included).
void onKey(unsigned char key, int /*x*/, int /*y*/)
{
    if (key == kEscape) {
        std::exit(0);
    }
    for (const Joint& joint : kJoints) {
        int step = 0;
        if (key == joint.raiseKey || key == joint.raiseKeyShifted) {
            step = +kAngleStep;
        } else if (key == joint.lowerKey) {
            step = -kAngleStep;
        }
        if (step != 0) {
            int& angle = handPose.*joint.angle;
            // The remainder keeps the sign of the dividend: 0 - 5 gives -5, 360 gives 0.
            angle = (angle + step) % 360;
            glutPostRedisplay();
            return;
        }
    }
}
