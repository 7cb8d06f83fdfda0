// Start-up: where the window goes and the drawing state that never changes.
#pragma once

struct WindowPlacement {
    int x;       // screen pixels, top-left corner
    int y;
    int width;   // pixels, client area
    int height;
};

// A quarter of the screen in from the top-left corner, half the screen high
// and 4 pixels narrower than half its width; every division truncates.
WindowPlacement windowPlacement(int screenWidth, int screenHeight);

// Sets the clear colour, depth testing, the clip distances, the camera's home
// position and light 0; called once, after the window exists.
void initScene();
