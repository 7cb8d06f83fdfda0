// Start-up: what the first argument asks for, where the window goes and the
// drawing state that never changes.
#pragma once

#include <cstdio>

// `--help` and `--version`, recognised only as the first argument and before
// the toolkit sees the command line; anything else is the toolkit's.
enum InfoRequest {
    INFO_NONE,
    INFO_HELP,
    INFO_VERSION,
};

InfoRequest infoRequest(int argc, char** argv);

// Writes the usage text or the version line to `out`: false when it could
// not all be written.
bool writeInfo(InfoRequest request, std::FILE* out);

// The usage text that `--help` prints (the controls as the manual page has them).
extern const char* const kUsageText;

struct WindowPlacement {
    int x;  // screen pixels, top-left corner
    int y;
    int width;  // pixels, client area
    int height;
};

// A quarter of the screen in from the top-left corner, half the screen high
// and 4 pixels narrower than half its width; every division truncates.
WindowPlacement windowPlacement(int screenWidth, int screenHeight);

// Sets the clear colour, depth testing, the clip distances, the camera's home
// position and light 0; called once, after the window exists.
void initScene();
