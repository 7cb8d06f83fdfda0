// Compares the icon a window shows (its _NET_WM_ICON, where Wine puts the
// icon a Windows program gives its window) with a picture of the same size.
//   handview-window-icon WINDOW PNG
// WINDOW is the window's id on $DISPLAY (as xdotool prints it); exit status 0
// when its icon of the PNG's size has the PNG's pixels exactly, 1 otherwise.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW PNG\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (!window || *end) {
        std::fprintf(stderr, "not a window id: %s\n", argv[1]);
        return 2;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> rgba;
    if (png_image_begin_read_from_file(&image, argv[2])) {
        image.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
    }
    if (rgba.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        !data || format != 32) {
        std::fprintf(stderr, "the window has no _NET_WM_ICON\n");
        return 1;
    }
    // Icons one after another: width, height, then ARGB pixels (a long each).
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::string sizes;
    int status = 1;
    for (unsigned long at = 0; at + 2 <= count;) {
        const unsigned long w = values[at], h = values[at + 1];
        sizes += " " + std::to_string(w) + "x" + std::to_string(h);
        if (w == image.width && h == image.height && at + 2 + w * h <= count) {
            unsigned long differ = 0;
            for (unsigned long p = 0; p < w * h; ++p) {
                const std::uint8_t* px = &rgba[p * 4];  // R, G, B, A
                const unsigned long argb = static_cast<unsigned long>(px[3]) << 24 |
                                           static_cast<unsigned long>(px[0]) << 16 |
                                           static_cast<unsigned long>(px[1]) << 8 | px[2];
                differ += (values[at + 2 + p] & 0xFFFFFFFFul) != argb;
            }
            std::printf("the window's %lux%lu icon: %lu of %lu pixels differ from %s\n", w, h, differ, w * h, argv[2]);
            status = differ == 0 ? 0 : 1;
        }
        at += 2 + w * h;
    }
    if (sizes.find(" " + std::to_string(image.width) + "x") == std::string::npos) {
        std::printf("the window's icons are%s; none is %ux%u\n", sizes.c_str(), image.width, image.height);
    }
    XFree(data);
    XCloseDisplay(display);
    return status;
}
