// The desktop's GL call stream for one state, as the tests' GL recorder
// logs it: the viewer's start (initScene), its reshape of a window of
// WIDTH x HEIGHT pixels, then
// one frame with the pose's eight angles (the joint table's order, degrees)
// and the camera's distance, azimuth and tilt, both as JSON, each number as
// the callee received it (a float widened exactly, or GLU's double). The
// page's tests hold the calls its web layer records to these.
//   handview-gl-stream WIDTH HEIGHT DISTANCE AZIMUTH TILT ANGLE x 8
#include "camera.h"
#include "gl_recorder.h"
#include "hand.h"
#include "shell.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void printCalls(const char* what, const std::vector<glrec::Call>& calls, bool last)
{
    std::printf("\"%s\": [", what);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::printf("%s{\"name\": \"%s\", \"args\": [", i ? ", " : "", calls[i].name.c_str());
        for (std::size_t a = 0; a < calls[i].args.size(); ++a) {
            std::printf("%s%.17g", a ? ", " : "", calls[i].args[a]);
        }
        std::printf("]}");
    }
    std::printf("]%s\n", last ? "" : ",");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 + kJointCount) {
        (void)std::fprintf(stderr, "usage: %s WIDTH HEIGHT DISTANCE AZIMUTH TILT ANGLE x %d\n", argv[0], kJointCount);
        return 2;
    }
    std::vector<double> values;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        values.push_back(std::strtod(argv[i], &end));
        if (end == argv[i] || *end != '\0') {
            (void)std::fprintf(stderr, "%s: not a number: %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    glrec::reset();
    initScene();
    const std::vector<glrec::Call> start = glrec::recorder.calls;
    glrec::reset();
    onReshape(static_cast<int>(values[0]), static_cast<int>(values[1]));
    const std::vector<glrec::Call> reshape = glrec::recorder.calls;
    glrec::reset();
    cameraState.distance = static_cast<float>(values[2]);
    cameraState.azimuth = static_cast<float>(values[3]);
    cameraState.tilt = static_cast<float>(values[4]);
    for (int j = 0; j < kJointCount; ++j) {
        handPose.*kJoints[j].angle = static_cast<int>(values[static_cast<std::size_t>(5 + j)]);
    }
    drawScene();
    std::printf("{");
    printCalls("start", start, false);
    printCalls("reshape", reshape, false);
    printCalls("frame", glrec::recorder.calls, true);
    std::printf("}\n");
    return 0;
}
