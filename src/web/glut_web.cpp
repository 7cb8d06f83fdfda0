// The browser's side of the toolkit, in C++: the handlers the viewer
// registers, the entry points through which the page's events reach them
// (glut_web.js calls these), and the two solids that the browser's toolkit
// lacks. Only the web build compiles this file.
#include "shell.h"

#include <GL/glut.h>
#include <emscripten/emscripten.h>

#include <malloc.h>

#include <cmath>

namespace {

void (*displayHandler)() = nullptr;
void (*reshapeHandler)(int, int) = nullptr;
void (*keyHandler)(unsigned char, int, int) = nullptr;
void (*mouseHandler)(int, int, int, int) = nullptr;
void (*motionHandler)(int, int) = nullptr;

int placement[4];  // the last answer of webWindowPlacement: x, y, width, height

constexpr double kPi = 3.14159265358979323846;
constexpr GLfloat kDefaultDiffuse = 0.8f;  // GL's diffuse reflectance of a material left as it is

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

namespace {

// The length that the modelview matrix gives the unit normal along `axis`
// (0 x, 1 y, 2 z): the normal is carried by the inverse transpose of its
// upper 3 x 3, so this is the length of that row of the inverse.
float normalLength(const GLfloat m[16], int axis)
{
    // a(r, c) of the column-major matrix, and the cofactors of its 3 x 3.
    auto a = [m](int r, int c) { return static_cast<double>(m[c * 4 + r]); };
    auto cofactor = [&a](int r, int c) {
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        return a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    };
    const double det = a(0, 0) * cofactor(0, 0) + a(0, 1) * cofactor(0, 1) + a(0, 2) * cofactor(0, 2);
    // Row `axis` of the inverse is column `axis` of the cofactors, over the determinant.
    const double x = cofactor(0, axis), y = cofactor(1, axis), z = cofactor(2, axis);
    return static_cast<float>(std::sqrt(x * x + y * y + z * z) / std::fabs(det));
}

}  // namespace

// The cube of the desktop toolkit: `size` along each axis, centred on the
// origin, six faces of two triangles with the face's normal at each vertex.
// The desktop lights each face with its normal as the modelview matrix
// leaves it, unnormalised, so a face that a scale shortens is lit less; the
// browser's emulation normalises every normal. Each face's diffuse
// reflectance is scaled here by that length instead, which gives the
// desktop's light (its ambient part does not depend on the normal).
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
    static const int axes[6] = {0, 0, 1, 1, 2, 2};
    static const int corners[6] = {1, 2, 3, 1, 3, 4};
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (int f = 0; f < 6; ++f) {
        const GLfloat d = kDefaultDiffuse * normalLength(modelview, axes[f]);
        const GLfloat diffuse[4] = {d, d, d, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glBegin(GL_TRIANGLES);
        for (int corner : corners) {
            glNormal3f(faces[f][0][0], faces[f][0][1], faces[f][0][2]);
            glVertex3f(faces[f][corner][0] * h, faces[f][corner][1] * h, faces[f][corner][2] * h);
        }
        glEnd();
    }
    const GLfloat diffuse[4] = {kDefaultDiffuse, kDefaultDiffuse, kDefaultDiffuse, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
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

// The bytes of the heap in use now: the page's soak watches that it stays the same.
EMSCRIPTEN_KEEPALIVE int webHeapInUse()
{
    return static_cast<int>(mallinfo().uordblks);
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
