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

// Defined in hand.cpp with static (zero) initialisation (as kJoints with
// constant initialisation): a build without thread-safe statics (the web's)
// has clang-tidy read these declarations as dynamically initialised.
extern HandPose handPose;  // NOLINT(bugprone-dynamic-static-initializers)

// One of the hand's eight joints as the keys and the usage text know it: a
// letter in either case (or a punctuation key and its shifted form) raises
// it, and the control code of the Ctrl key beside it lowers it.
struct Joint {
    const char* name;               // as the usage text says it: "the thumb's base joint"
    const char* id;                 // the page's name for it, which its catalogues give words to: "thumbBase"
    JointAngle angle;               // the pose's angle it turns
    const char* frame;              // the frame (kFrames) whose turn about kJointAxis it is: "thumb", "thumbMiddle"
    unsigned char raiseKey;         // 'f', or ','
    unsigned char raiseKeyShifted;  // 'F', or '<'
    unsigned char lowerKey;         // the control code: Ctrl+F is 6
    const char* remark;             // what the usage text adds in brackets ("Ctrl+M is Return"), or nullptr
};

// The joints in the pose's order: the thumb's two, then each finger's from
// the one next to the thumb outward, the base joint first.
// Every joint turns about this axis of its own frame: it lies about 0.64
// degrees off the frame's y axis toward its z axis (GL normalises it).
constexpr float kJointAxis[3] = {0.0f, 90.0f, 1.0f};

constexpr int kJointCount = 8;
extern const Joint kJoints[kJointCount];  // NOLINT(bugprone-dynamic-static-initializers)
constexpr int kAngleStep = 5;             // degrees per key press

// The solids that drawScene draws, in the order it draws them, each with
// the part of the hand it belongs to and whether it is a digit's tip (its
// middle knuckle or its distal segment): what is said of the picture comes
// from where each of them is drawn.
struct SolidPart {
    const char* part;  // its id, which the page's catalogues give words to: "pedestal", "thumb", "finger2"
    bool tip;          // a digit's middle knuckle or distal segment
};
constexpr int kSolidCount = 19;                   // nine spheres and ten cubes
extern const SolidPart kSolidParts[kSolidCount];  // NOLINT(bugprone-dynamic-static-initializers)

// The frames drawScene pushes, in the order it pushes them: a push is a
// push, no call names it, so this table does, beside the code. Each has
// its id, which the page's catalogues give words to, and the part of the
// hand its own solids belong to (those it draws itself, not its inner
// frames'), or none: the camera's and the palm's frames hold frames alone.
struct Frame {
    const char* id;    // "camera", "thumbFirst"
    const char* part;  // as kSolidParts names it ("thumb"), or nullptr
};
constexpr int kFrameCount = 21;
extern const Frame kFrames[kFrameCount];  // NOLINT(bugprone-dynamic-static-initializers)

void drawScene();
void drawDigit(int baseAngle, int tipAngle, float tipScale);
void onKey(unsigned char key, int x, int y);
