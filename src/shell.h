// Start-up: what the first argument asks for, and the drawing state that
// never changes (where the window goes is placement.h's).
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

// Writes the usage text (the controls as the manual page has them, each
// joint's line made from the joint table) or the version line to `out`:
// false when it could not all be written.
bool writeInfo(InfoRequest request, std::FILE* out);

// Sets the clear colour, depth testing, the clip distances, the camera's home
// position and light 0; called once, after the window exists.
void initScene();
