// The page's controls, in C++: the joints as the viewer itself has them, for
// page.js to build its buttons from. Each line of the usage text that binds
// a joint ("  f F / Ctrl+F  raise / lower the thumb's base joint") gives the
// joint's name, its raising key and its Ctrl key; the viewer's own key
// handler, tried on each of the two keys, says which angle of the pose they
// turn, so there is no second table to drift from the first. Only the web
// build compiles this file.
#include "hand.h"
#include "shell.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Joint {
    std::string name;       // as the usage text says it
    std::string shortName;  // for a small page: "finger 1 base"
    int raiseKey;           // the character code that raises it
    int lowerKey;           // the control code that lowers it
    int angle;              // which of the pose's angles it is, in the pose's order
};

constexpr int kAngles = static_cast<int>(sizeof(HandPose) / sizeof(int));
static_assert(sizeof(HandPose) == kAngles * sizeof(int), "the pose is its angles and nothing else");

int angleOf(const HandPose& pose, int index)
{
    int angles[kAngles];
    std::memcpy(angles, &pose, sizeof angles);
    return angles[index];
}

// A name short enough for a small page's controls, from where the angle
// sits in the pose: its digit, counted from the thumb, and its joint, the
// base one first. The usage text's name stays the control's accessible name.
std::string shortName(int angle)
{
    static const char* const digits[] = {"thumb", "finger 1", "finger 2", "finger 3"};
    static const char* const joints[] = {"base", "middle"};
    static_assert(sizeof digits / sizeof digits[0] * 2 == kAngles, "two joints to a digit");
    return std::string(digits[angle / 2]) + " " + joints[angle % 2];
}

// The angle that `key` turns, and which way (+1 or -1), as onKey does it
// from the rest pose; the pose is left as it was.
int turnedBy(int key, int* direction)
{
    const HandPose kept = handPose;
    handPose = HandPose{};
    onKey(static_cast<unsigned char>(key), 0, 0);
    const HandPose turned = handPose;
    handPose = kept;
    for (int i = 0; i < kAngles; ++i) {
        const int angle = angleOf(turned, i);
        if (angle != 0) {
            *direction = angle > 0 ? 1 : -1;
            return i;
        }
    }
    return -1;
}

// One usage line as a joint: "  K k / Ctrl+L  raise / lower NAME (REMARK)".
bool parseLine(const std::string& line, Joint* joint)
{
    const std::string ctrl = " / Ctrl+", verbs = "  raise / lower ";
    const std::size_t slash = line.find(ctrl), name = line.find(verbs);
    if (line.size() < 3 || line[0] != ' ' || line[1] != ' ' || slash == std::string::npos ||
        name != slash + ctrl.size() + 1) {
        return false;
    }
    const char letter = line[slash + ctrl.size()];
    if (letter < 'A' || letter > 'Z') {
        return false;
    }
    joint->raiseKey = static_cast<unsigned char>(line[2]);
    joint->lowerKey = letter - '@';  // Ctrl with a letter is its control code
    joint->name = line.substr(name + verbs.size());
    const std::size_t remark = joint->name.find(" (");
    if (remark != std::string::npos) {
        joint->name.erase(remark);
    }
    int up = 0, down = 0;
    joint->angle = turnedBy(joint->raiseKey, &up);
    if (joint->angle < 0 || up <= 0 || turnedBy(joint->lowerKey, &down) != joint->angle || down >= 0) {
        return false;
    }
    joint->shortName = shortName(joint->angle);
    return true;
}

const std::vector<Joint>& joints()
{
    static const std::vector<Joint> found = [] {
        std::vector<Joint> list;
        const std::string text = kUsageText;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            Joint joint;
            if (parseLine(text.substr(start, end - start), &joint)) {
                list.push_back(joint);
            }
            start = end + 1;
        }
        return list;
    }();
    return found;
}

bool valid(int joint)
{
    return joint >= 0 && joint < static_cast<int>(joints().size());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int webJointCount()
{
    return static_cast<int>(joints().size());
}

EMSCRIPTEN_KEEPALIVE const char* webJointName(int joint)
{
    return valid(joint) ? joints()[joint].name.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* webJointShortName(int joint)
{
    return valid(joint) ? joints()[joint].shortName.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int webJointRaiseKey(int joint)
{
    return valid(joint) ? joints()[joint].raiseKey : -1;
}

EMSCRIPTEN_KEEPALIVE int webJointLowerKey(int joint)
{
    return valid(joint) ? joints()[joint].lowerKey : -1;
}

// The joint's angle now, in degrees.
EMSCRIPTEN_KEEPALIVE int webJointAngle(int joint)
{
    return valid(joint) ? angleOf(handPose, joints()[joint].angle) : 0;
}
}
