// Gives the desktop build the steps of a steps file (tests/e2e/steps.txt) in
// a private X server of 1280 x 1024 (or the SCREEN given, such as 390x844),
// with real input, and writes the picture after each step as OUT/NNN.png,
// then what the viewer printed as OUT/output.txt: the pictures the web test
// compares the page's with.
//
//   handview-desktop-steps STEPS OUT [SCREEN]
#include "x_harness.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int screenWidth = 1280, screenHeight = 1024;
    char by = 0;
    if ((argc != 3 && argc != 4) ||
        (argc == 4 && (std::sscanf(argv[3], "%dx%d%c", &screenWidth, &screenHeight, &by) != 2 || screenWidth < 1 ||
                       screenHeight < 1))) {
        std::fprintf(stderr, "usage: %s STEPS OUT [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    try {
        const std::vector<std::string> steps = e2e::readSteps(argv[1]);
        const std::string out = argv[2];
        e2e::XServer server(screenWidth, screenHeight);
        e2e::Process viewer(server.name(), {"handview"});
        e2e::ViewerWindow window(server);
        int n = 0;
        auto save = [&]() {
            char name[32];
            std::snprintf(name, sizeof name, "/%03d.png", n++);
            if (!e2e::writePng(window.capture(), out + name)) {
                throw std::runtime_error("cannot write " + out + name);
            }
        };
        save();
        for (const std::string& line : steps) {
            e2e::runStep(window, line);
            window.settle();
            save();
        }
        window.settle();
        std::ofstream(out + "/output.txt") << viewer.output();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "handview-desktop-steps: %s\n", e.what());
        return 1;
    }
}
