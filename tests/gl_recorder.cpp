/*
 * Defines the OpenGL, GLU and GLUT functions itself, so code that draws with them can run without
 * a window and be examined afterwards. Calls that draw or change state update the matrix stacks,
 * material or colour in one global recorder, then append their name, arguments and the current
 * modelview matrix to its list. Queries answer from that same state and leave the list alone.
 * Tests call reset() before a run, then read the list through helpers that count calls, pick out
 * solids and compute their bounds.
 */
#include "gl_recorder.h"

#include <algorithm>
#include <cmath>

namespace glrec {

Recorder recorder;
// Null until glutDisplayFunc stores a handler; reset() leaves it as it is.
void (*displayHandler)() = nullptr;

Matrix identity()
{
    // Matrices are column-major as in OpenGL: element (row, col) is at col * 4 + row, so a
    // translation sits in 12, 13 and 14.
    return Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void reset()
{
    recorder.calls.clear();
    // Both stacks start with one identity matrix and must never be empty, because the other
    // functions call back() on them unchecked.
    recorder.modelview.assign(1, identity());
    recorder.projection.assign(1, identity());
    recorder.matrixMode = GL_MODELVIEW;
    recorder.maxModelviewPushes = 0;
    recorder.stackUnderflow = false;
    // These four are OpenGL's own initial material and current colour, so a query made before
    // anything is set answers as a fresh context would.
    recorder.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    recorder.diffuse = {0.8f, 0.8f, 0.8f, 1.0f};
    recorder.emission = {0.0f, 0.0f, 0.0f, 1.0f};
    recorder.colour = {1.0f, 1.0f, 1.0f, 1.0f};
}

Matrix multiply(const Matrix& a, const Matrix& b)
{
    // The product a * b applies b to a point first, then a. It is built in a separate matrix,
    // since a or b may be the very matrix the caller assigns the result to.
    Matrix r{};
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[col * 4 + k];
            }
            r[col * 4 + row] = sum;
        }
    }
    return r;
}

Vec3 transformPoint(const Matrix& m, Vec3 p)
{
    // Takes w as 1 and ignores the bottom row, so this suits affine matrices such as the
    // modelview, not a perspective projection.
    return Vec3{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

bool operator==(const Call& a, const Call& b)
{
    // The modelview snapshot is left out: two equal calls made under different transforms compare
    // equal.
    return a.name == b.name && a.args == b.args;
}

// GoogleTest finds this by its name and prints a call in failure messages as, say, glTranslatef(1,
// 0, 2).
void PrintTo(const Call& call, std::ostream* os)
{
    *os << call.name << '(';
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        *os << (i ? ", " : "") << call.args[i];
    }
    *os << ')';
}

int countCalls(const std::string& name)
{
    return static_cast<int>(
        std::count_if(recorder.calls.begin(), recorder.calls.end(), [&](const Call& c) { return c.name == name; }));
}

std::vector<Call> solids()
{
    // Copies in drawing order, each with its own matrix, so they stay valid after a reset().
    std::vector<Call> found;
    for (const Call& c : recorder.calls) {
        if (c.name == "glutSolidCube" || c.name == "glutSolidSphere") {
            found.push_back(c);
        }
    }
    return found;
}

Box boundsOf(const Call& solid)
{
    // Expects an entry from solids(): args[0] is a sphere's radius, and for any other name the
    // edge length of a cube.
    const Matrix& m = solid.modelview;
    Box box{};
    if (solid.name == "glutSolidSphere") {
        // The image of a sphere under an affine map is an ellipsoid whose
        // half-extent along each axis is the radius times that row's length.
        const double r = solid.args[0];
        const Vec3 c = transformPoint(m, Vec3{0, 0, 0});
        // A row is m[0], m[4], m[8]. Turned 45 degrees about z, its length is still 1, so the
        // half-extent stays r; transforming the corners of a cube around the sphere would give
        // about 1.41 r.
        const double hx = r * std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
        const double hy = r * std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]);
        const double hz = r * std::sqrt(m[2] * m[2] + m[6] * m[6] + m[10] * m[10]);
        return Box{{c.x - hx, c.y - hy, c.z - hz}, {c.x + hx, c.y + hy, c.z + hz}};
    }
    const double h = solid.args[0] / 2.0;
    bool first = true;
    for (double sx : {-h, h}) {
        for (double sy : {-h, h}) {
            for (double sz : {-h, h}) {
                const Vec3 p = transformPoint(m, Vec3{sx, sy, sz});
                // The first corner sets both ends of the box. Growing from the zeroed box instead
                // would always take in the origin.
                if (first) {
                    box = Box{p, p};
                    first = false;
                }
                box.min = Vec3{std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
                box.max = Vec3{std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
            }
        }
    }
    return box;
}

namespace {

void log(const char* name, std::vector<double> args)
{
    // Functions that change a matrix do so before logging, so the snapshot shows the state after
    // the call: glTranslatef(1, 0, 0) on the identity is stored with m[12] = 1. It is the
    // modelview even while the projection is selected.
    recorder.calls.push_back(Call{name, std::move(args), recorder.modelview.back()});
}

std::vector<Matrix>& currentStack()
{
    // Any mode other than GL_PROJECTION selects the modelview stack.
    return recorder.matrixMode == GL_PROJECTION ? recorder.projection : recorder.modelview;
}

void multiplyCurrent(const Matrix& m)
{
    Matrix& top = currentStack().back();
    // The new matrix goes on the right, as in OpenGL, so the transform issued last is the first to
    // act on a vertex.
    top = multiply(top, m);
}

// Makes sure the stacks exist even if a test forgot to reset.
struct AutoReset {
    // Runs before main. recorder is defined earlier in this same source, so it is already
    // constructed here.
    AutoReset() { reset(); }
} autoReset;

}  // namespace

}  // namespace glrec

using glrec::log;
using glrec::Matrix;
using glrec::recorder;

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    log("glClearColor", {red, green, blue, alpha});
}

void glClear(GLbitfield mask)
{
    log("glClear", {static_cast<double>(mask)});
}

void glEnable(GLenum cap)
{
    log("glEnable", {static_cast<double>(cap)});
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    log("glViewport",
        {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
}

void glMatrixMode(GLenum mode)
{
    recorder.matrixMode = mode;
    log("glMatrixMode", {static_cast<double>(mode)});
}

void glLoadIdentity()
{
    glrec::currentStack().back() = glrec::identity();
    log("glLoadIdentity", {});
}

void glPushMatrix()
{
    std::vector<Matrix>& stack = glrec::currentStack();
    stack.push_back(stack.back());
    if (&stack == &recorder.modelview) {
        // The base matrix is not a push: two nested pushes make a size of 3 and record 2. The peak
        // survives later pops.
        recorder.maxModelviewPushes =
            std::max(recorder.maxModelviewPushes, static_cast<int>(recorder.modelview.size()) - 1);
    }
    log("glPushMatrix", {});
}

void glPopMatrix()
{
    std::vector<Matrix>& stack = glrec::currentStack();
    // The base matrix is never removed; one pop too many sets a flag that stays until reset(), and
    // the call is still logged.
    if (stack.size() > 1) {
        stack.pop_back();
    } else {
        recorder.stackUnderflow = true;
    }
    log("glPopMatrix", {});
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    glrec::multiplyCurrent(Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
    log("glTranslatef", {x, y, z});
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    glrec::multiplyCurrent(Matrix{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
    log("glScalef", {x, y, z});
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    // Only the axis direction counts, but it must not be zero, as its length divides. For 90
    // degrees about (0, 0, 2), c = 0 and s = 1, so column 0 is (0, 1, 0): x turns to y.
    const double ux = x / length, uy = y / length, uz = z / length;
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;
    glrec::multiplyCurrent(Matrix{ux * ux * t + c, uy * ux * t + uz * s, ux * uz * t - uy * s, 0,  // column 0
                                  ux * uy * t - uz * s, uy * uy * t + c, uy * uz * t + ux * s, 0,  // column 1
                                  ux * uz * t + uy * s, uy * uz * t - ux * s, uz * uz * t + c, 0,  // column 2
                                  0, 0, 0, 1});
    log("glRotatef", {angle, x, y, z});
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    // Dividing by 360 rather than 180 halves the angle as well: fovy 90 gives tan(45 degrees), so
    // f = 1.
    const double f = 1.0 / std::tan(fovy * M_PI / 360.0);
    glrec::multiplyCurrent(Matrix{f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zFar + zNear) / (zNear - zFar), -1, 0, 0,
                                  2.0 * zFar * zNear / (zNear - zFar), 0});
    log("gluPerspective", {fovy, aspect, zNear, zFar});
}

void glutSolidCube(double size)
{
    log("glutSolidCube", {size});
}

void glutSolidSphere(double radius, GLint slices, GLint stacks)
{
    log("glutSolidSphere", {radius, static_cast<double>(slices), static_cast<double>(stacks)});
}

void glutSwapBuffers()
{
    log("glutSwapBuffers", {});
}

void glutPostRedisplay()
{
    log("glutPostRedisplay", {});
}

void glLoadMatrixf(const GLfloat* m)
{
    // Replaces the top matrix without transposing, as the argument is column-major too.
    Matrix loaded{};
    std::copy(m, m + 16, loaded.begin());
    glrec::currentStack().back() = loaded;
    log("glLoadMatrixf", std::vector<double>(m, m + 16));
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    // The face is logged but not told apart: one set of values serves front and back. Other
    // properties change no state, yet four floats are still read for the log.
    std::array<float, 4>* to = pname == GL_AMBIENT    ? &recorder.ambient
                               : pname == GL_DIFFUSE  ? &recorder.diffuse
                               : pname == GL_EMISSION ? &recorder.emission
                                                      : nullptr;
    if (to != nullptr) {
        std::copy(params, params + 4, to->begin());
    }
    log("glMaterialfv",
        {static_cast<double>(face), static_cast<double>(pname), params[0], params[1], params[2], params[3]});
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    recorder.colour = {red, green, blue, alpha};
    log("glColor4f", {red, green, blue, alpha});
}

// The queries: answered, not logged.
void glGetMaterialfv(GLenum /*face*/, GLenum pname, GLfloat* params)
{
    const std::array<float, 4>& from = pname == GL_AMBIENT   ? recorder.ambient
                                       : pname == GL_DIFFUSE ? recorder.diffuse
                                                             : recorder.emission;
    std::copy(from.begin(), from.end(), params);
}

void glGetFloatv(GLenum pname, GLfloat* params)
{
    if (pname == GL_CURRENT_COLOR) {
        std::copy(recorder.colour.begin(), recorder.colour.end(), params);
        return;
    }
    // Any name but the current colour and the projection matrix gets the modelview matrix.
    const Matrix& m = pname == GL_PROJECTION_MATRIX ? recorder.projection.back() : recorder.modelview.back();
    for (int i = 0; i < 16; ++i) {
        params[i] = static_cast<float>(m[i]);
    }
}

void glGetIntegerv(GLenum pname, GLint* params)
{
    if (pname == GL_MATRIX_MODE) {
        *params = static_cast<GLint>(recorder.matrixMode);
    } else {
        *params = static_cast<GLint>(pname == GL_PROJECTION_STACK_DEPTH ? recorder.projection.size()
                                                                        : recorder.modelview.size());
    }
}

// The handlers registered: the display handler kept for a test to call.
void glutDisplayFunc(void (*handler)())
{
    glrec::displayHandler = handler;
}

// The handler is dropped, so no reshape is ever triggered from here.
void glutReshapeFunc(void (* /*handler*/)(int, int)) {}
