// The hand: its eight joint angles, the drawing of each frame from solid
// cubes and spheres, and the keys that pose it.
#pragma once

// Joint angles in degrees, whole multiples of 5 within -355..355; all 0 is
// the rest pose (fingers straight up, thumb straight left). A positive angle
// bends the digit toward +z.
struct HandPose {
    int thumbBase;    // thumb, joint at the palm
    int thumbTip;     // thumb, middle joint
    int finger1Base;  // finger next to the thumb (x = -1.2), joint at the palm
    int finger1Tip;   // same finger, middle joint
    int finger2Base;  // middle finger (x = 0), joint at the palm
    int finger2Tip;   // same finger, middle joint
    int finger3Base;  // outer finger (x = +1.2), joint at the palm
    int finger3Tip;   // same finger, middle joint
};

// One of the pose's eight angles, as a pointer to its field.
using JointAngle = int HandPose::*;

extern HandPose handPose;

void drawScene();
void drawDigit(int baseAngle, int tipAngle, float tipScale);
void onKey(unsigned char key, int x, int y);
