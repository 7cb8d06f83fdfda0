/*
 * Turns lines of text into X input for the viewer window: readSteps loads them, and runStep plays
 * one, its first word choosing the action and the same stream then giving up that action's
 * arguments. Lines are not parsed while loading, so a malformed one throws only when it is run.
 */
#include "steps.h"

#include "placement.h"

#include <X11/Xlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace e2e {

namespace {

std::pair<int, int> point(const std::string& text)
{
    int x = 0, y = 0;
    char comma = 0;
    std::istringstream in(text);
    // A step's words are split at white space, so a point is written without any: "200,300" gives
    // {200, 300}.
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
            // The array counts from 0 and X from 1: "right", at index 2, gives button 3.
            return i + 1;
        }
    }
    throw std::runtime_error("not a button: " + name);
}

}  // namespace

std::vector<std::string> readSteps(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<std::string> steps;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            steps.push_back(line);
        }
    }
    return steps;
}

void runStep(ViewerWindow& window, const std::string& line)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "key") {
        std::string name;
        in >> name;
        // A backward search from position 0 can match only there, making this a prefix test:
        // "ctrl+k" sets ctrl and leaves "k".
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
        std::vector<std::pair<int, int>> points;
        // The first point is where the button goes down; each later one is a motion, and there may
        // be none.
        for (std::string next; in >> next;) {
            points.push_back(point(next));
        }
        // Each motion waited for its frame (every drag draws, one in no mode
        // too), so that no program takes two motions as one.
        if (!window.drag(xButton(button), point(first), points)) {
            throw std::runtime_error("no frame after a motion of: " + line);
        }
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

}  // namespace e2e
