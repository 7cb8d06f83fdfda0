// The fixed-function OpenGL that the viewer draws with, on WebGL 1: the
// modelview and projection stacks and their calls, gluPerspective, enable,
// clear and viewport, the material and the current colour, the queries of
// the matrices and the stacks' depths, and the toolkit's solids drawn from
// buffers made once. It knows no caller: what watches the calls (the capture
// layer) stands in front of it. The lighting is GL's lighting equation, per
// vertex, for light 0 with its default parameters (white, at infinity
// along +z in eye coordinates), the material as set (GL's default unless
// changed) and the default light model. Normals are carried by the inverse transpose of the
// modelview matrix and not normalised, as GL does while GL_NORMALIZE is off,
// so a face that a scale shortens is lit less, as on the desktop.
#include "fixed_function.h"

#include <GL/gl.h>
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

extern "C" {
// WebGL's own clear, clear colour, enable and viewport, under the
// names that emscripten gives them beside the ones defined here.
void emscripten_glClear(GLbitfield mask);
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void emscripten_glEnable(GLenum cap);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glGetFloatv(GLenum pname, GLfloat* params);
void emscripten_glGetIntegerv(GLenum pname, GLint* params);
}

namespace {

constexpr int kStackDepth = 32;  // GL_MAX_MODELVIEW_STACK_DEPTH and the projection's, as the desktop's Mesa has them

// GL's defaults for what the viewer leaves as it is: the light model's
// ambient light, light 0's ambient and diffuse light (its specular part
// meets the material's, which is black).
constexpr float kSceneAmbient = 0.2f;
constexpr float kLight0Ambient = 0.0f;
constexpr float kLight0Diffuse = 1.0f;

// A column-major 4 x 4 matrix, as GL keeps it.
struct Matrix {
    float m[16];
};

constexpr Matrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

struct Stack {
    Matrix matrices[kStackDepth] = {kIdentity};
    int top = 0;

    Matrix& current() { return matrices[top]; }
};

// What the viewer set, kept here as GL keeps it, to be set again after a
// lost context comes back.
struct State {
    Stack modelview;
    Stack projection;
    Stack* stack = &modelview;  // the one glMatrixMode chose
    bool lighting = false;
    bool light0 = false;
    bool depthTest = false;
    float clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool viewportSet = false;
    GLint viewport[4] = {0, 0, 0, 0};
    // The material, front and back alike (GL's defaults), and the current
    // colour, which unlit vertices have.
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} state;

// What lives on the GPU: the program, its inputs, and which context it was made on.
struct Gpu {
    int context = 0;  // counts the contexts restored
    GLuint program = 0;
    GLint position = -1, normal = -1;
    GLint modelview = -1, projection = -1, normalMatrix = -1, base = -1, diffuse = -1;
} gpu;

// The eye-space normal n' (the inverse transpose of the modelview's upper
// 3 x 3 applied to n) lights the vertex with GL's equation for light 0 at
// (0, 0, 1, 0): the material's emission, the scene's ambient and light 0's
// ambient light times the material's ambient reflectance (`base`), and
// max(n' . (0, 0, 1), 0) times light 0's diffuse light times the material's
// diffuse reflectance (`diffuse`), clamped to [0, 1] before it is
// interpolated across the triangle.
const char* const kVertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
uniform mat4 modelview;
uniform mat4 projection;
uniform mat3 normalMatrix;
uniform vec4 base;
uniform vec4 diffuse;
varying vec4 colour;
void main() {
    vec3 eyeNormal = normalMatrix * normal;
    colour = clamp(base + diffuse * max(eyeNormal.z, 0.0), 0.0, 1.0);
    gl_Position = projection * (modelview * vec4(position, 1.0));
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
varying vec4 colour;
void main() {
    gl_FragColor = colour;
}
)";

using InfoLog = void (*)(GLuint object, GLsizei size, GLsizei* length, GLchar* log);

// What GL could not build (a shader that does not compile, a program that
// does not link): one line on standard error with GL's log, and the
// program ends with status 1, as where the browser gives no context. A lost
// context fails every such query and is no such fault: it is made again
// when it comes back.
void checkBuilt(GLint built, const char* what, GLuint object, InfoLog infoLog)
{
    if (built == GL_TRUE || emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context())) {
        return;
    }
    static char log[1024];
    GLsizei length = 0;
    infoLog(object, sizeof log, &length, log);
    log[length > 0 && length < static_cast<GLsizei>(sizeof log) ? length : 0] = '\0';
    for (char* c = log; *c != '\0'; ++c) {
        if (*c == '\n' || *c == '\r' || *c == '\t') {
            *c = ' ';  // the log's lines on one line
        }
    }
    (void)std::fprintf(stderr, "handview: WebGL cannot build the %s: %s\n", what,
                       log[0] != '\0' ? log : "(GL gave no log)");
    std::exit(1);
}

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    checkBuilt(compiled, type == GL_VERTEX_SHADER ? "vertex shader" : "fragment shader", shader, glGetShaderInfoLog);
    return shader;
}

void makeProgram()
{
    gpu.program = glCreateProgram();
    glAttachShader(gpu.program, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(gpu.program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(gpu.program);
    GLint linked = GL_FALSE;
    glGetProgramiv(gpu.program, GL_LINK_STATUS, &linked);
    checkBuilt(linked, "shader program", gpu.program, glGetProgramInfoLog);
    gpu.position = glGetAttribLocation(gpu.program, "position");
    gpu.normal = glGetAttribLocation(gpu.program, "normal");
    gpu.modelview = glGetUniformLocation(gpu.program, "modelview");
    gpu.projection = glGetUniformLocation(gpu.program, "projection");
    gpu.normalMatrix = glGetUniformLocation(gpu.program, "normalMatrix");
    gpu.base = glGetUniformLocation(gpu.program, "base");
    gpu.diffuse = glGetUniformLocation(gpu.program, "diffuse");
    glUseProgram(gpu.program);
    glEnableVertexAttribArray(static_cast<GLuint>(gpu.position));
    glEnableVertexAttribArray(static_cast<GLuint>(gpu.normal));
}

// m = m x by, as GL multiplies the current matrix.
void multiply(Matrix& m, const Matrix& by)
{
    Matrix product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += m.m[k * 4 + row] * by.m[column * 4 + k];
            }
            product.m[column * 4 + row] = sum;
        }
    }
    m = product;
}

// The inverse transpose of the upper 3 x 3 of `m`, column-major: what
// carries a normal into eye coordinates.
void normalMatrix(const Matrix& m, float out[9])
{
    auto a = [&m](int r, int c) { return static_cast<double>(m.m[c * 4 + r]); };
    double cofactors[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cofactors[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    const double det = a(0, 0) * cofactors[0][0] + a(0, 1) * cofactors[0][1] + a(0, 2) * cofactors[0][2];
    // The inverse is the transposed cofactors over the determinant, so its
    // transpose is the cofactors themselves over it.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out[c * 3 + r] = static_cast<float>(det == 0.0 ? 0.0 : cofactors[r][c] / det);
        }
    }
}

}  // namespace

extern "C" {

void glMatrixMode(GLenum mode)
{
    if (mode == GL_MODELVIEW) {
        state.stack = &state.modelview;
    } else if (mode == GL_PROJECTION) {
        state.stack = &state.projection;
    }
}

void glLoadIdentity()
{
    state.stack->current() = kIdentity;
}

// A push on a full stack and a pop of its last matrix are errors that GL ignores.
void glPushMatrix()
{
    Stack& s = *state.stack;
    if (s.top + 1 < kStackDepth) {
        s.matrices[s.top + 1] = s.matrices[s.top];
        ++s.top;
    }
}

void glPopMatrix()
{
    Stack& s = *state.stack;
    if (s.top > 0) {
        --s.top;
    }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    float* m = state.stack->current().m;
    for (int row = 0; row < 4; ++row) {
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    float* m = state.stack->current().m;
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

// A turn of `angle` degrees about the axis (x, y, z), counter-clockwise
// seen from its tip; an axis of no length turns nothing.
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f) {
        return;
    }
    x /= length;
    y /= length;
    z /= length;
    const auto radians = static_cast<float>(static_cast<double>(angle) * kPi / 180.0);
    const float s = std::sin(radians), c = std::cos(radians), t = 1.0f - c;
    // u u^T + c (I - u u^T) + s [u]x, its diagonal so written that a turn
    // about a coordinate axis keeps that axis exactly.
    // clang-format off
    const Matrix r = {{
        x * x + c * (1.0f - x * x), y * x * t + z * s, x * z * t - y * s, 0.0f,  // column 0
        x * y * t - z * s, y * y + c * (1.0f - y * y), y * z * t + x * s, 0.0f,  // column 1
        x * z * t + y * s, y * z * t - x * s, z * z + c * (1.0f - z * z), 0.0f,  // column 2
        0.0f, 0.0f, 0.0f, 1.0f,
    }};
    // clang-format on
    multiply(state.stack->current(), r);
}

// Lighting and light 0 are this path's own state; the depth test is WebGL's too.
void glEnable(GLenum cap)
{
    switch (cap) {
    case GL_LIGHTING:
        state.lighting = true;
        return;
    case GL_LIGHT0:
        state.light0 = true;
        return;
    case GL_DEPTH_TEST:
        state.depthTest = true;
        break;
    default:
        break;
    }
    emscripten_glEnable(cap);
}

void glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    const GLfloat colour[4] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i) {
        state.clearColour[i] = std::fmin(std::fmax(colour[i], 0.0f), 1.0f);
    }
    emscripten_glClearColor(red, green, blue, alpha);
}

void glClear(GLbitfield mask)
{
    emscripten_glClear(mask);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    state.viewportSet = true;
    state.viewport[0] = x;
    state.viewport[1] = y;
    state.viewport[2] = width;
    state.viewport[3] = height;
    emscripten_glViewport(x, y, width, height);
}

// GLU's perspective, computed in double as GLU does and multiplied onto the
// current matrix; a projection with no depth, no angle or no width is left out.
void gluPerspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    const double radians = fovY / 2.0 * kPi / 180.0;
    const double depth = zFar - zNear, sine = std::sin(radians);
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) {
        return;
    }
    const double cotangent = std::cos(radians) / sine;
    Matrix p = {};
    p.m[0] = static_cast<float>(cotangent / aspect);
    p.m[5] = static_cast<float>(cotangent);
    p.m[10] = static_cast<float>(-(zFar + zNear) / depth);
    p.m[11] = -1.0f;
    p.m[14] = static_cast<float>(-2.0 * zNear * zFar / depth);
    multiply(state.stack->current(), p);
}

void glLoadMatrixf(const GLfloat* m)
{
    std::copy(m, m + 16, state.stack->current().m);
}

// The material's ambient, diffuse and emitted light, for the front faces
// and the back alike (the lighting here lights one side).
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    if (face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) {
        return;
    }
    const auto set = [params](float* to) { std::copy(params, params + 4, to); };
    switch (pname) {
    case GL_AMBIENT:
        set(state.ambient);
        break;
    case GL_DIFFUSE:
        set(state.diffuse);
        break;
    case GL_AMBIENT_AND_DIFFUSE:
        set(state.ambient);
        set(state.diffuse);
        break;
    case GL_EMISSION:
        set(state.emission);
        break;
    default:
        break;
    }
}

void glGetMaterialfv(GLenum face, GLenum pname, GLfloat* params)
{
    (void)face;
    const float* from = pname == GL_AMBIENT    ? state.ambient
                        : pname == GL_DIFFUSE  ? state.diffuse
                        : pname == GL_EMISSION ? state.emission
                                               : nullptr;
    if (from != nullptr) {
        std::copy(from, from + 4, params);
    }
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    state.colour[0] = red;
    state.colour[1] = green;
    state.colour[2] = blue;
    state.colour[3] = alpha;
}

// The queries of this path's own state: the two matrices, the stacks'
// depths (the matrices on each, its base counted), the matrix mode and the
// current colour; any other is WebGL's.
void glGetFloatv(GLenum pname, GLfloat* params)
{
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
        std::copy(std::begin(state.modelview.current().m), std::end(state.modelview.current().m), params);
        return;
    case GL_PROJECTION_MATRIX:
        std::copy(std::begin(state.projection.current().m), std::end(state.projection.current().m), params);
        return;
    case GL_CURRENT_COLOR:
        std::copy(std::begin(state.colour), std::end(state.colour), params);
        return;
    default:
        emscripten_glGetFloatv(pname, params);
    }
}

void glGetIntegerv(GLenum pname, GLint* params)
{
    switch (pname) {
    case GL_MODELVIEW_STACK_DEPTH:
        *params = state.modelview.top + 1;
        return;
    case GL_PROJECTION_STACK_DEPTH:
        *params = state.projection.top + 1;
        return;
    case GL_MATRIX_MODE:
        *params = state.stack == &state.modelview ? GL_MODELVIEW : GL_PROJECTION;
        return;
    default:
        emscripten_glGetIntegerv(pname, params);
    }
}

}  // extern "C"

void drawSolid(Solid& solid)
{
    if (gpu.program == 0) {
        makeProgram();
    }
    if (solid.context != gpu.context) {
        glGenBuffers(1, &solid.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, solid.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(solid.vertices.size() * sizeof(float)),
                     solid.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &solid.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, solid.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(solid.indices.size() * sizeof(unsigned short)),
                     solid.indices.data(), GL_STATIC_DRAW);
        solid.context = gpu.context;
    }
    glBindBuffer(GL_ARRAY_BUFFER, solid.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, solid.indexBuffer);
    constexpr GLsizei kStride = 6 * sizeof(float);
    glVertexAttribPointer(static_cast<GLuint>(gpu.position), 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(static_cast<GLuint>(gpu.normal), 3, GL_FLOAT, GL_FALSE, kStride,
                          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the buffer's offset as a pointer
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    const Matrix& modelview = state.modelview.current();
    float normals[9];
    normalMatrix(modelview, normals);
    glUniformMatrix4fv(gpu.modelview, 1, GL_FALSE, modelview.m);
    glUniformMatrix4fv(gpu.projection, 1, GL_FALSE, state.projection.current().m);
    glUniformMatrix3fv(gpu.normalMatrix, 1, GL_FALSE, normals);
    if (state.lighting) {
        // A lit vertex's alpha is the material's diffuse alpha.
        const float light0 = state.light0 ? 1.0f : 0.0f;
        float base[4], diffuse[4];
        for (int i = 0; i < 3; ++i) {
            base[i] = state.emission[i] + (kSceneAmbient + light0 * kLight0Ambient) * state.ambient[i];
            diffuse[i] = light0 * kLight0Diffuse * state.diffuse[i];
        }
        glUniform4f(gpu.base, base[0], base[1], base[2], state.diffuse[3]);
        glUniform4f(gpu.diffuse, diffuse[0], diffuse[1], diffuse[2], 0.0f);
    } else {
        glUniform4f(gpu.base, state.colour[0], state.colour[1], state.colour[2], state.colour[3]);
        glUniform4f(gpu.diffuse, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(solid.indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void restoreFixedFunction()
{
    ++gpu.context;
    gpu.program = 0;
    emscripten_glClearColor(state.clearColour[0], state.clearColour[1], state.clearColour[2], state.clearColour[3]);
    if (state.depthTest) {
        emscripten_glEnable(GL_DEPTH_TEST);
    }
    if (state.viewportSet) {
        emscripten_glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    }
}
