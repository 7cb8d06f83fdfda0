/*
 * Decides whether the program prints information and exits or goes on to open a window, and
 * prepares the GL and camera state the first frame needs. The main program asks infoRequest first
 * and passes a help or version request to writeInfo, which needs no display. Otherwise initScene
 * runs once a window exists and before the event loop, because the reshape handler reads the field
 * of view and clip planes set here. The usage text is two fixed blocks around lines made from
 * kJoints, so a change to a joint's key shows in the help without an edit here.
 */
#include "shell.h"

#include "camera.h"
#include "hand.h"

#include <GL/glut.h>

#include <cstring>

namespace {

// Must stay above zero and below kFarClip for gluPerspective. The two planes also fix the camera's
// home distance, so moving either one moves the starting view.
constexpr float kNearClip = 3.0f;  // model units from the eye
constexpr float kFarClip = 12.0f;  // model units from the eye

// The usage text before the joints' lines, and after them.
constexpr const char* kUsageHead = "Usage: handview [--help | --version]\n"
                                   "       handview [TOOLKIT OPTION]...\n"
                                   "Show a jointed mechanical hand (a pedestal, a ball wrist, a palm, a thumb and\n"
                                   "three fingers) in one OpenGL window; pose its eight joints from the keyboard\n"
                                   "and turn and zoom the camera with the mouse.\n"
                                   "\n"
                                   "Options, recognised only as the first argument:\n"
                                   "  --help             print the usage text and exit\n"
                                   "  --version          print the version and exit\n"
                                   "\n"
                                   "Toolkit options, taken out of the command line by the toolkit (any other\n"
                                   "argument is ignored):\n"
                                   "  -display DISPLAY   open this X display instead of the one DISPLAY names\n"
                                   "  -sync              make every X request synchronous, for debugging\n"
                                   "  -gldebug           report OpenGL errors on standard error after each frame\n"
                                   "  -direct            insist on direct rendering: stop if there is none\n"
                                   "  -indirect          insist on indirect rendering, through the X server\n"
                                   "  -iconic            open the window iconified, where a window manager does so\n"
                                   "  -geometry WxH+X+Y  taken but of no effect: the viewer places and sizes its\n"
                                   "                     own window from the screen\n"
                                   "\n"
                                   "Controls:\n"
                                   "  left drag     turn the camera around the hand: right/left changes the\n"
                                   "                azimuth, down/up the tilt (1 pixel = 1 degree; dragging right\n"
                                   "                turns the hand clockwise, dragging down tips its top toward\n"
                                   "                you)\n"
                                   "  right drag    move the camera: down brings it nearer, up takes it farther\n"
                                   "                (10 pixels = 1 unit)\n";
// After the joints' lines: the step a press turns a joint by is kAngleStep's (%d).
constexpr const char* kUsageTail = "  Escape        quit\n"
                                   "The key of a joint raises it, with or without Shift, and the Ctrl key beside\n"
                                   "it lowers it (Ctrl+I and Ctrl+O for the comma and period keys). Each press\n"
                                   "turns its joint by %d degrees; a raised joint bends its digit toward you.\n"
                                   "\n"
                                   "Exit status:\n"
                                   "  0  Escape was pressed or the window was closed; or --help or --version\n"
                                   "  1  the toolkit could not start (no display to open, no suitable visual),\n"
                                   "     with its message on standard error; or standard output could not be\n"
                                   "     written\n";

// A joint's line of the usage text, from the joint table:
// "  f raises, Ctrl+F lowers  the thumb's base joint", and its remark in
// brackets where it has one. Ctrl with a letter types its control code.
bool writeJointLine(const Joint& joint, std::FILE* out)
{
    // Control codes sit 64 below their letters and '@' is 64: lowerKey 6 gives 'F', and 9, the
    // comma joint's, gives 'I'. This holds for codes 1 to 26.
    const char lowerLetter = static_cast<char>('@' + joint.lowerKey);
    bool written = std::fprintf(out, "  %c raises, Ctrl+%c lowers  %s", joint.raiseKey, lowerLetter, joint.name) >= 0;
    if (joint.remark != nullptr) {
        // The print stands left of && so that it runs even after an earlier failure, while the
        // failure is still remembered.
        written = std::fprintf(out, " (%s)", joint.remark) >= 0 && written;
    }
    return std::fputc('\n', out) != EOF && written;
}

bool writeUsage(std::FILE* out)
{
    bool written = std::fputs(kUsageHead, out) >= 0;
    for (const Joint& joint : kJoints) {
        written = writeJointLine(joint, out) && written;
    }
    // The tail is a format string, unlike the head, which goes through fputs: a literal percent
    // sign added to it must be doubled, and its one %d takes kAngleStep.
    return std::fprintf(out, kUsageTail, kAngleStep) >= 0 && written;
}

}  // namespace

InfoRequest infoRequest(int argc, char** argv)
{
    // Keeps strcmp from being handed a null pointer when the command line is empty or has no
    // arguments.
    if (argc < 2 || argv[1] == nullptr) {
        return INFO_NONE;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        return INFO_HELP;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        return INFO_VERSION;
    }
    // Whole-word matches only, so "--helpme" ends here, as does "-sync --help", whose first
    // argument is another option.
    return INFO_NONE;
}

// INFO_NONE writes nothing and returns false, so callers rule it out first.
bool writeInfo(InfoRequest request, std::FILE* out)
{
    bool written = false;
    if (request == INFO_HELP) {
        written = writeUsage(out);
    } else if (request == INFO_VERSION) {
        // Adjacent literals are joined at compile time, so HANDVIEW_VERSION must expand to a
        // string literal.
        written = std::fputs("handview " HANDVIEW_VERSION "\n", out) >= 0;
    }
    // A full disk or a closed pipe may only show when the buffer goes out.
    return std::fflush(out) == 0 && written && !std::ferror(out);
}

// Needs a current GL context.
void initScene()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    // Both planes must be set before resetCamera, which derives the distance from them: 3 + (12 -
    // 3) / 2 = 7.5. With the planes still zero the eye would start at the model's origin.
    cameraState.zNear = kNearClip;
    cameraState.zFar = kFarClip;
    resetCamera();
    // Takes effect once drawScene enables GL_LIGHTING. No position is set, so the light keeps GL's
    // default direction along the eye's z axis and stays put while the hand turns.
    glEnable(GL_LIGHT0);
}
