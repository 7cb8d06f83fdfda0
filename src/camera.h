// The orbiting camera: its parameters, the projection that follows the
// window's shape, the view transform, and the mouse drags that move it.
#pragma once

// The eye sits on the view axis `distance` units from the model origin; the
// model is turned in front of it by azimuth, then tilt, then twist.
struct CameraState {
    float distance;  // model units, from the eye to the model origin along the view axis
    float azimuth;   // degrees, turn of the model about its own z axis
    float tilt;      // degrees, about the x axis, after the azimuth turn
    float twist;     // degrees, about the view axis, after the tilt turn
    float fovY;      // degrees, vertical field of view of the projection
    float zNear;     // model units, near clip distance
    float zFar;      // model units, far clip distance
};

// What a drag does; the numbers show in the diagnostic line (1 names no mode).
enum DragMode {
    DRAG_ORBIT = 0,  // a drag changes azimuth and tilt
    DRAG_ZOOM = 2,   // a drag changes distance
    DRAG_NONE = 3,   // a drag changes nothing and says so
};

struct DragState {
    int mode;         // a DragMode
    double anchorX;   // window pixels, pointer x at the last press or motion event
    double anchorY;   // window pixels, pointer y (downward) at the last press or motion event
    int heldButtons;  // left, middle and right buttons now held down
};

// Declarations, defined in camera.cpp with static (zero) initialisation; a
// build without thread-safe statics (the web's) has clang-tidy read them as
// dynamically initialised.
extern CameraState cameraState;  // NOLINT(bugprone-dynamic-static-initializers)
extern DragState dragState;      // NOLINT(bugprone-dynamic-static-initializers)

void resetCamera();
// The distance the camera starts at, and goes back to: halfway between its clip planes.
float homeDistance();
void onReshape(int width, int height);
void applyCameraTransform(float distance, float azimuth, float tilt, float twist);
void onMouseButton(int button, int state, int x, int y);
void onMouseDrag(int x, int y);

// The camera moved as a drag moves it, whatever moves it (a drag, or the
// page's camera controls and keys): an orbit drag of dx pixels right and dy
// down, a zoom drag of dy pixels down. Neither touches DragState nor asks
// for a redraw.
void orbitCamera(double dx, double dy);
void zoomCamera(double dy);
