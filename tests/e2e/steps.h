// The steps file (tests/e2e/steps.txt): the input the web test gives the
// page and the desktop build alike, and the Windows suite the Windows build,
// one step a line: key, drag, wheel, page (its own comments say how).
#pragma once

#include "viewer_window.h"

#include <string>
#include <vector>

namespace e2e {

// The steps of a steps file, without its comments and blank lines; throws
// when it cannot be read.
std::vector<std::string> readSteps(const std::string& path);

// Gives the window one step with real input (a page step resizes the window
// as the viewer's rule sizes it for a screen of that size); throws on a line
// that is no step.
void runStep(ViewerWindow& window, const std::string& line);

}  // namespace e2e
