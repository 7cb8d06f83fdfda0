// The browser's side of the toolkit, in C++: the handlers the program
// registers, the entry points through which the page's events reach them
// (glut_web.js calls these), and the toolkit's two solids, made once and
// drawn by the GL path (../gl/fixed_function.cpp). Only the web build compiles
// this file.
#include "toolkit/glut_web.h"

#include "gl/fixed_function.h"

#include <GL/glut.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <vector>

namespace {

void (*displayHandler)() = nullptr;
void (*reshapeHandler)(int, int) = nullptr;
void (*keyHandler)(unsigned char, int, int) = nullptr;
void (*mouseHandler)(int, int, int, int) = nullptr;
void (*motionHandler)(int, int) = nullptr;

// A vertex of the sphere, its normal (the point on the unit sphere) and its
// position: `ring` counts from the +z pole (0) to the -z pole (stacks),
// `slice` turns about z clockwise seen from +z, as the desktop toolkit lays
// them out (slice `slices` is where slice 0 is, as its own vertex: the angle
// of a whole turn is computed, as the desktop toolkit computes it).
void sphereVertex(std::vector<float>& out, double radius, int ring, int slice, int slices, int stacks)
{
    const double polar = kPi * ring / stacks;
    const double around = -2.0 * kPi * slice / slices;
    const double r = std::sin(polar);
    const auto x = static_cast<GLfloat>(std::cos(around) * r);
    const auto y = static_cast<GLfloat>(std::sin(around) * r);
    const auto z = static_cast<GLfloat>(std::cos(polar));
    const auto s = static_cast<GLfloat>(radius);
    out.insert(out.end(), {x * s, y * s, z * s, x, y, z});
}

// The sphere of the desktop toolkit: `stacks` rings of `slices` quads from
// pole to pole, each quad as the two triangles a strip would make. Its
// vertices are ring after ring, `slices + 1` of them a ring.
Solid makeSphere(double radius, int slices, int stacks)
{
    Solid sphere;
    for (int ring = 0; ring <= stacks; ++ring) {
        for (int slice = 0; slice <= slices; ++slice) {
            sphereVertex(sphere.vertices, radius, ring, slice, slices, stacks);
        }
    }
    const auto at = [slices](int ring, int slice) { return static_cast<unsigned short>(ring * (slices + 1) + slice); };
    // Band `ring` lies between rings `ring` and `ring + 1`; at a pole one of
    // each quad's two triangles has no area and is left out.
    for (int ring = 0; ring < stacks; ++ring) {
        for (int slice = 0; slice < slices; ++slice) {
            if (ring > 0) {
                sphere.indices.insert(sphere.indices.end(),
                                      {at(ring, slice), at(ring + 1, slice), at(ring, slice + 1)});
            }
            if (ring < stacks - 1) {
                sphere.indices.insert(sphere.indices.end(),
                                      {at(ring + 1, slice), at(ring + 1, slice + 1), at(ring, slice + 1)});
            }
        }
    }
    return sphere;
}

// The cube of the desktop toolkit: `size` along each axis, centred on the
// origin, six faces of two triangles with the face's normal at each vertex.
Solid makeCube(double size)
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
    Solid cube;
    for (const auto& face : faces) {
        const auto first = static_cast<unsigned short>(cube.vertices.size() / 6);
        for (int corner = 1; corner <= 4; ++corner) {
            cube.vertices.insert(cube.vertices.end(), {face[corner][0] * h, face[corner][1] * h, face[corner][2] * h,
                                                       face[0][0], face[0][1], face[0][2]});
        }
        // Its two triangles: corners 1 2 3 and 1 3 4.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            cube.indices.push_back(static_cast<unsigned short>(first + corner));
        }
    }
    return cube;
}

// The solids asked for so far, each made once, by the numbers that shape it.
struct MadeSolid {
    double radius;  // the cube's size, or the sphere's radius
    int slices;     // 0 for the cube
    int stacks;
    Solid solid;
};
std::vector<MadeSolid> solids;

Solid& madeSolid(double radius, int slices, int stacks)
{
    for (MadeSolid& made : solids) {
        if (made.radius == radius && made.slices == slices && made.stacks == stacks) {
            return made.solid;
        }
    }
    solids.push_back({radius, slices, stacks, slices == 0 ? makeCube(radius) : makeSphere(radius, slices, stacks)});
    return solids.back().solid;
}

}  // namespace

Solid* toolkitSphere(double radius, int slices, int stacks)
{
    return slices > 0 && stacks > 0 && (slices + 1L) * (stacks + 1L) <= 65536L ? &madeSolid(radius, slices, stacks)
                                                                               : nullptr;
}

Solid& toolkitCube(double size)
{
    return madeSolid(size, 0, 0);
}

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

// The solids are made the first time they are asked for and drawn from
// their buffers from then on.
void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (Solid* solid = toolkitSphere(radius, slices, stacks)) {
        drawSolid(*solid);
    }
}

void glutSolidCube(GLdouble size)
{
    drawSolid(toolkitCube(size));
}

// The browser shows what was drawn when the display handler returns.
void glutSwapBuffers() {}

extern "C" {

EMSCRIPTEN_KEEPALIVE void webDisplay()
{
    if (displayHandler) {
        displayHandler();
    }
}

// The browser gave the lost WebGL context back, empty.
EMSCRIPTEN_KEEPALIVE void webContextRestored()
{
    restoreFixedFunction();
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
