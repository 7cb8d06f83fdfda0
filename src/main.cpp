// handview: an interactive viewer of a jointed mechanical hand.
//
// Controls
//   left drag     turn the camera around the hand (1 pixel = 1 degree)
//   right drag    move the camera nearer (down) or farther (up), 10 pixels a unit
//   f raises, Ctrl+F lowers  the thumb's base joint
//   d raises, Ctrl+D lowers  the thumb's middle joint
//   j raises, Ctrl+J lowers  the base joint of the finger next to the thumb
//   m raises, Ctrl+M lowers  its middle joint (Ctrl+M is Return)
//   k raises, Ctrl+K lowers  the middle finger's base joint
//   , raises, Ctrl+I lowers  its middle joint (Ctrl+I is Tab)
//   l raises, Ctrl+L lowers  the outer finger's base joint
//   . raises, Ctrl+O lowers  its middle joint
//   Escape        quit
// A joint's key raises it with or without Shift; every press turns it 5 degrees.
//
// `handview --help` and `handview --version` print and exit without opening a
// display; any other command line goes to the toolkit whole.

#include "camera.h"
#include "hand.h"
#include "shell.h"

#include <GL/glut.h>

#include <cstdio>

int main(int argc, char** argv)
{
    const InfoRequest info = infoRequest(argc, argv);
    if (info != INFO_NONE) {
        if (writeInfo(info, stdout)) {
            return 0;
        }
        (void)std::fputs("handview: cannot write to standard output\n", stderr);  // the status says it too
        return 1;
    }
    glutInit(&argc, argv);
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH);
    const int screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    const WindowPlacement window = windowPlacement(screenWidth, screenHeight);
    glutInitWindowPosition(window.x, window.y);
    glutInitWindowSize(window.width, window.height);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(argv[0]);
    initScene();
    glutMouseFunc(onMouseButton);
    glutMotionFunc(onMouseDrag);
    glutReshapeFunc(onReshape);
    glutDisplayFunc(drawScene);
    glutKeyboardFunc(onKey);
    glutMainLoop();
    return 0;
}
