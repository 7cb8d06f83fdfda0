// Where the window goes on a screen of a given size. Inline and free of GL,
// so that tools that link no GL (the desktop steps) or no GLU (the
// benchmark's floor) place their windows by the very same rule.
#pragma once

struct WindowPlacement {
    int x;  // screen pixels, top-left corner
    int y;
    int width;  // pixels, client area
    int height;
};

// A quarter of the screen in from the top-left corner, half the screen high
// and 4 pixels narrower than half its width; every division truncates.
inline WindowPlacement windowPlacement(int screenWidth, int screenHeight)
{
    return WindowPlacement{screenWidth / 4, screenHeight / 4, screenWidth / 2 - 4, screenHeight / 2};
}
