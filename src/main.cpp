// handview: an interactive viewer of a jointed mechanical hand.
//
// The controls are in the usage text (`handview --help`, src/shell.cpp), whose
// joints' lines come from the joint table (src/hand.cpp).
//
// `handview --help` and `handview --version` print and exit without opening a
// display; any other command line goes to the toolkit whole.

#include "camera.h"
#include "hand.h"
#include "placement.h"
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
