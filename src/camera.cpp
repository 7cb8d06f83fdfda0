#include "camera.h"

#include <GL/glut.h>

#include <cstdio>

CameraState cameraState;
DragState dragState;

namespace {

constexpr double kOrbitDegreesPerPixel = 1.0;
constexpr double kZoomPixelsPerUnit = 10.0;  // pixels of vertical drag per model unit of distance

// The buttons whose presses and releases are counted in heldButtons; the
// wheel's notches (buttons 3 and 4, pressed and at once released) are not.
bool isHeldButton(int button)
{
    return button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON || button == GLUT_RIGHT_BUTTON;
}

}  // namespace

float homeDistance()
{
    const double zNear = cameraState.zNear;
    const double zFar = cameraState.zFar;
    return static_cast<float>(zNear + (zFar - zNear) / 2.0);
}

void resetCamera()
{
    cameraState.distance = homeDistance();
    cameraState.twist = 0.0f;
    cameraState.tilt = 0.0f;
    cameraState.azimuth = 0.0f;
    cameraState.fovY = 90.0f;
}

// Called by the toolkit when the window is first shown and whenever it is resized.
void onReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    // A window with no height still gets a finite projection.
    const double aspect = static_cast<double>(width) / static_cast<double>(height == 0 ? 1 : height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(static_cast<double>(cameraState.fovY), aspect, static_cast<double>(cameraState.zNear),
                   static_cast<double>(cameraState.zFar));
    glMatrixMode(GL_MODELVIEW);
}

void applyCameraTransform(float distance, float azimuth, float tilt, float twist)
{
    glTranslatef(0.0f, 0.0f, -distance);
    glRotatef(-twist, 0.0f, 0.0f, 1.0f);
    glRotatef(-tilt, 1.0f, 0.0f, 0.0f);
    glRotatef(-azimuth, 0.0f, 0.0f, 1.0f);
}

// Called by the toolkit when a mouse button is pressed or released over the window.
void onMouseButton(int button, int state, int x, int y)
{
    if (state != GLUT_DOWN) {
        // The release of the last held button ends the drag mode; a release
        // with nothing held (its press went elsewhere) changes nothing.
        if (isHeldButton(button) && dragState.heldButtons > 0) {
            --dragState.heldButtons;
            if (dragState.heldButtons == 0) {
                dragState.mode = DRAG_NONE;
            }
        }
        return;
    }
    if (button == GLUT_LEFT_BUTTON) {
        dragState.mode = DRAG_ORBIT;
    } else if (button == GLUT_RIGHT_BUTTON) {
        dragState.mode = DRAG_ZOOM;
    }
    if (isHeldButton(button)) {
        ++dragState.heldButtons;
    }
    dragState.anchorX = static_cast<double>(x);
    dragState.anchorY = static_cast<double>(y);
}

// Called by the toolkit when the pointer moves over the window with a button held.
void onMouseDrag(int x, int y)
{
    const double dx = static_cast<double>(x) - dragState.anchorX;
    const double dy = static_cast<double>(y) - dragState.anchorY;
    switch (dragState.mode) {
    case DRAG_ORBIT:
        orbitCamera(dx, dy);
        break;
    case DRAG_ZOOM:
        zoomCamera(dy);
        break;
    default:
        // Shown at once, also when standard output is a pipe or a file. A
        // diagnostic that cannot be written changes nothing else: the drag goes on.
        (void)std::printf("unknown action %d\n", dragState.mode);
        (void)std::fflush(stdout);
        break;
    }
    dragState.anchorX = static_cast<double>(x);
    dragState.anchorY = static_cast<double>(y);
    glutPostRedisplay();
}

// Dragging right turns the model clockwise as seen from the eye (at tilt 0),
// dragging down tips its top toward the eye.
void orbitCamera(double dx, double dy)
{
    cameraState.azimuth = static_cast<float>(cameraState.azimuth + dx * kOrbitDegreesPerPixel);
    cameraState.tilt = static_cast<float>(cameraState.tilt - dy * kOrbitDegreesPerPixel);
}

// Dragging down brings the eye nearer, dragging up takes it farther.
void zoomCamera(double dy)
{
    cameraState.distance = static_cast<float>(cameraState.distance - dy / kZoomPixelsPerUnit);
}
