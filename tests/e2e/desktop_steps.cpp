// Gives the desktop build the steps of a steps file (tests/web/steps.txt) in
// a private X server of 1280 x 1024 (or the SCREEN given, such as 390x844),
// with real input, and writes the picture after each step as OUT/NNN.png,
// then what the viewer printed as OUT/output.txt: the pictures the web test
// compares the page's with.
//
//   handview-desktop-steps STEPS OUT [SCREEN]
#include "placement.h"
#include "x_harness.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

std::pair<int, int> point(const std::string& text)
{
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y) || comma != ',') {
        throw std::runtime_error("not a point: " + text);
    }
    return {x, y};
}

unsigned int xButton(const std::string& name)
{
    const char* const names[] = {"left", "middle", "right", "up", "down"};  // X buttons 1 to 5
    for (unsigned int i = 0; i < 5; ++i) {
        if (name == names[i]) {
            return i + 1;
        }
    }
    throw std::runtime_error("not a button: " + name);
}

void step(e2e::ViewerWindow& window, const std::string& line)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "key") {
        std::string name;
        in >> name;
        const bool ctrl = name.rfind("ctrl+", 0) == 0;
        if (ctrl) {
            name = name.substr(5);
        }
        const KeySym keysym = XStringToKeysym(name.c_str());
        if (keysym == NoSymbol) {
            throw std::runtime_error("no keysym " + name);
        }
        window.pressKey(keysym, ctrl);
    } else if (verb == "drag" || verb == "wheel") {
        std::string button, first;
        in >> button >> first;
        const std::pair<int, int> from = point(first);
        window.pointerTo(from.first, from.second);
        window.button(xButton(button), true);
        window.sync();
        for (std::string next; in >> next;) {
            const std::pair<int, int> p = point(next);
            window.pointerTo(p.first, p.second);
            window.sync();
        }
        window.button(xButton(button), false);
    } else if (verb == "page") {
        int width = 0, height = 0;
        in >> width >> height;
        const WindowPlacement placed = windowPlacement(width, height);
        window.resize(placed.width, placed.height);
    } else {
        throw std::runtime_error("not a step: " + line);
    }
    window.sync();
}

}  // namespace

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
        std::ifstream steps(argv[1]);
        if (!steps) {
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        }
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
        for (std::string line; std::getline(steps, line);) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            step(window, line);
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
