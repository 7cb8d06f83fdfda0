// A stand-in for the GL, GLU and GLUT calls the viewer makes, linked in place
// of the real libraries. It keeps the modelview and projection stacks as GL
// does and logs every call with its arguments and the modelview matrix then
// in force, so a test can say what a frame draws and where. It answers GL's
// queries of the matrices, the stacks' depths, the matrix mode, the material
// and the current colour (as the capture layer asks them) without logging them.
#pragma once

#include <GL/glut.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace glrec {

using Matrix = std::array<double, 16>;  // column-major, as GL keeps it

struct Vec3 {
    double x, y, z;
};

struct Box {
    Vec3 min, max;
};

struct Call {
    std::string name;
    std::vector<double> args;  // as the callee received them (floats widened exactly)
    Matrix modelview;          // the current modelview matrix once the call is done
};

// Compares name and arguments only.
bool operator==(const Call& a, const Call& b);
void PrintTo(const Call& call, std::ostream* os);

struct Recorder {
    std::vector<Call> calls;
    std::vector<Matrix> modelview;   // the stack; back() is the current matrix
    std::vector<Matrix> projection;  // the stack; back() is the current matrix
    GLenum matrixMode;
    int maxModelviewPushes;  // deepest the modelview stack went above its base
    bool stackUnderflow;     // a pop was made with nothing pushed
    // The material's ambient, diffuse and emitted light and the current
    // colour, as glMaterialfv and glColor4f set them (GL's defaults after reset).
    std::array<float, 4> ambient, diffuse, emission, colour;
};

extern Recorder recorder;

// The display handler registered (glutDisplayFunc), which a test calls as the toolkit would.
extern void (*displayHandler)();

// Empties the log and puts both stacks back to a lone identity, in modelview mode.
void reset();

Matrix identity();
Matrix multiply(const Matrix& a, const Matrix& b);
Vec3 transformPoint(const Matrix& m, Vec3 p);

int countCalls(const std::string& name);
// The cubes and spheres drawn, in drawing order.
std::vector<Call> solids();
// Exact axis-aligned bounds, in the space the recorded modelview maps into,
// of a glutSolidCube or glutSolidSphere call.
Box boundsOf(const Call& solid);

}  // namespace glrec
