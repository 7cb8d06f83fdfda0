// The browser's side of the toolkit, in C++: the handlers the viewer
// registers, the entry points through which the page's events reach them
// (glut_web.js calls these), and the two solids that the browser's toolkit
// lacks. Only the web build compiles this file.
#include "shell.h"

#include <GL/glut.h>
#include <emscripten/emscripten.h>

#include <cmath>

namespace {

void (*displayHandler)() = nullptr;
void (*reshapeHandler)(int, int) = nullptr;
void (*keyHandler)(unsigned char, int, int) = nullptr;
void (*mouseHandler)(int, int, int, int) = nullptr;
void (*motionHandler)(int, int) = nullptr;

int placement[4];  // the last answer of webWindowPlacement: x, y, width, height

constexpr double kPi = 3.14159265358979323846;

// A vertex of the sphere, after its normal (the point on the unit sphere):
// `ring` counts from the +z pole (0) to the -z pole (stacks), `slice` turns
// about z clockwise seen from +z, as the desktop toolkit lays them out.
void sphereVertex(double radius, int ring, int slice, int slices, int stacks)
{
    const double polar = kPi * ring / stacks;
    const double around = -2.0 * kPi * slice / slices;
    const double r = std::sin(polar);
    const auto x = static_cast<GLfloat>(std::cos(around) * r);
    const auto y = static_cast<GLfloat>(std::sin(around) * r);
    const auto z = static_cast<GLfloat>(std::cos(polar));
    const auto s = static_cast<GLfloat>(radius);
    glNormal3f(x, y, z);
    glVertex3f(x * s, y * s, z * s);
}

}  // namespace

void glutDisplayFunc(void (*handler)())
{
    displayHandler = handler;
}

void glutReshapeFunc(void (*handler)(int, int))
{
    reshapeHandler = handler;
}

void glutKeyboardFunc(void (*handler)(unsigned char, int, int))
{
    keyHandler = handler;
}

void glutMouseFunc(void (*handler)(int, int, int, int))
{
    mouseHandler = handler;
}

void glutMotionFunc(void (*handler)(int, int))
{
    motionHandler = handler;
}

// The sphere of the desktop toolkit: `stacks` rings of `slices` quads from
// pole to pole, each quad as the two triangles a strip would make, a normal
// before every vertex.
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    glBegin(GL_TRIANGLES);
    // Band `ring` lies between rings `ring` and `ring + 1`; at a pole one of
    // each quad's two triangles has no area and is left out.
    for (int ring = 0; ring < stacks; ++ring) {
        for (int slice = 0; slice < slices; ++slice) {
            if (ring > 0) {
                sphereVertex(radius, ring, slice, slices, stacks);
                sphereVertex(radius, ring + 1, slice, slices, stacks);
                sphereVertex(radius, ring, slice + 1, slices, stacks);
            }
            if (ring < stacks - 1) {
                sphereVertex(radius, ring + 1, slice, slices, stacks);
                sphereVertex(radius, ring + 1, slice + 1, slices, stacks);
                sphereVertex(radius, ring, slice + 1, slices, stacks);
            }
        }
    }
    glEnd();
}

// The cube of the desktop toolkit: `size` along each axis, centred on the
// origin, six faces of two triangles with the face's normal at each vertex.
void glutSolidCube(GLdouble size)
{
    const auto h = static_cast<GLfloat>(size / 2.0);
    // Each face: its normal, then its corners counter-clockwise seen from outside.
    static const GLfloat faces[6][5][3] = {
        {{1, 0, 0}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},
        {{-1, 0, 0}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}},
        {{0, 1, 0}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
        {{0, -1, 0}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}},
        {{0, 0, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
        {{0, 0, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}},
    };
    static const int corners[6] = {1, 2, 3, 1, 3, 4};
    glBegin(GL_TRIANGLES);
    for (const auto& face : faces) {
        for (int corner : corners) {
            glNormal3f(face[0][0], face[0][1], face[0][2]);
            glVertex3f(face[corner][0] * h, face[corner][1] * h, face[corner][2] * h);
        }
    }
    glEnd();
}

extern "C" {

// Where the canvas goes on a page of the given size, by the desktop rule:
// a pointer to x, y, width and height, in CSS pixels.
EMSCRIPTEN_KEEPALIVE const int* webWindowPlacement(int pageWidth, int pageHeight)
{
    const WindowPlacement p = windowPlacement(pageWidth, pageHeight);
    placement[0] = p.x;
    placement[1] = p.y;
    placement[2] = p.width;
    placement[3] = p.height;
    return placement;
}

EMSCRIPTEN_KEEPALIVE void webDisplay()
{
    if (displayHandler) {
        displayHandler();
    }
}

EMSCRIPTEN_KEEPALIVE void webReshape(int width, int height)
{
    if (reshapeHandler) {
        reshapeHandler(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void webKey(int code, int x, int y)
{
    if (keyHandler) {
        keyHandler(static_cast<unsigned char>(code), x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void webMouse(int button, int state, int x, int y)
{
    if (mouseHandler) {
        mouseHandler(button, state, x, y);
    }
}

EMSCRIPTEN_KEEPALIVE void webMotion(int x, int y)
{
    if (motionHandler) {
        motionHandler(x, y);
    }
}
}
