// Writes the README's pictures of the viewer: the rest pose, a pose with bent
// fingers and an orbited view, each taken from the real program in a private
// X server at 1280 x 1024. With --icon it writes instead the large picture
// that scripts/make-icons.sh turns into the program's icons.
//
//   handview-pictures DIR
//   handview-pictures --icon FILE
#include "x_harness.h"

#include <X11/keysym.h>

#include <cstdio>
#include <string>

namespace {

bool save(e2e::ViewerWindow& window, const std::string& path)
{
    if (!e2e::writePng(window.capture(), path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

void press(e2e::ViewerWindow& window, unsigned long keysym, int times, bool ctrl = false)
{
    for (int i = 0; i < times; ++i) {
        window.pressKey(keysym, ctrl);
        window.waitFrame();
    }
    window.settle();
}

void drag(e2e::ViewerWindow& window, unsigned int xButton, int dx, int dy)
{
    window.drag(xButton, {300, 300}, {{300 + dx / 2, 300 + dy / 2}, {300 + dx, 300 + dy}});
    window.settle();
}

// The hand at rest, seen a little from above and from farther away than
// home, so that all of it is in the picture: on a large screen, so that the
// icons are scaled down from plenty of pixels.
int icon(const std::string& path)
{
    e2e::XServer server(2048, 2048);
    e2e::Process viewer(server.name(), {"handview"});
    e2e::ViewerWindow window(server);
    drag(window, 1, 0, 16);
    drag(window, 3, 0, -25);
    return save(window, path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--icon") {
        try {
            return icon(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "handview-pictures: %s\n", e.what());
            return 1;
        }
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n       %s --icon FILE\n", argv[0], argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    try {
        e2e::XServer server(1280, 1024);
        e2e::Process viewer(server.name(), {"handview"});
        e2e::ViewerWindow window(server);
        bool ok = save(window, dir + "/rest.png");

        // Curl the three fingers toward the eye at both joints and bend the thumb in.
        press(window, XK_j, 6);
        press(window, XK_m, 9);
        press(window, XK_k, 8);
        press(window, XK_comma, 10);
        press(window, XK_l, 10);
        press(window, XK_period, 12);
        press(window, XK_f, 4);
        press(window, XK_d, 6);
        ok = save(window, dir + "/bent.png") && ok;

        // Orbit: 20 px right and 36 px up with the left button.
        drag(window, 1, 20, -36);
        ok = save(window, dir + "/orbited.png") && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "handview-pictures: %s\n", e.what());
        return 1;
    }
}
