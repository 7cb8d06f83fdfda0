// The capture layer (capture.h): each of the viewer's calls that it names
// comes here as __wrap_NAME and goes on as __real_NAME, the linker's names
// for the call's first and its own destination (wasm-ld's --wrap). What it
// keeps of a call it reads back from GL itself, as any caller of GL may:
// the modelview stack's depth and matrix, the projection, the material.
#include "capture/capture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include <algorithm>
#include <initializer_list>

// The linker's names are its own, not the program's to choose.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void __real_glMatrixMode(GLenum mode);
void __real_glLoadIdentity();
void __real_glPushMatrix();
void __real_glPopMatrix();
void __real_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void __real_glScalef(GLfloat x, GLfloat y, GLfloat z);
void __real_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void __real_glEnable(GLenum cap);
void __real_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void __real_glClear(GLbitfield mask);
void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void __real_gluPerspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void __real_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);
void __real_glutSolidCube(GLdouble size);
void __real_glutSwapBuffers();
void __real_glutDisplayFunc(void (*handler)());
void __real_glutReshapeFunc(void (*handler)(int, int));
}
// NOLINTEND(bugprone-reserved-identifier)

namespace capture {

namespace {

struct Records {
    std::vector<Call> start, reshape, frame, rerun;
    std::vector<Solid> frameSolids, rerunSolids;
} records;

std::vector<Call>* callsInto = &records.start;  // where a call made now goes, or nowhere
std::vector<Solid>* solidsInto = nullptr;       // where a solid drawn now goes, or nowhere
bool keep = false;                              // each frame's calls kept
bool drawing = true;                            // false while a frame is run again: nothing drawn, cleared or shown

// The viewer's handlers, which the toolkit calls through the capture's own.
void (*viewerDisplay)() = nullptr;
void (*viewerReshape)(int, int) = nullptr;

// The view's experiments, and the frame's count of the viewer's pushes and
// pops on the modelview stack, for the pair left out.
struct Experiment {
    int tintFirst = 0, tintLast = -1;
    int leftOut = -1;  // the push left out, or -1
    int pushes = 0;    // made so far in this frame
    int depth = 0;     // the viewer's pushes less its pops so far in this frame
    int leftAt = -1;   // the depth the left-out push was made at, until its pop comes
    float kept[16];    // the modelview matrix as the frame began
    bool inFrame = false;
} experiment;

// Tinted, a solid's light is tinted orange and lifted a little, so that its
// darkest faces show the tint too: the material's ambient and diffuse
// reflectance GL's defaults (0.2 and 0.8) times the tint, and an emission of
// kTintLift times it.
constexpr float kTint[3] = {1.0f, 0.6f, 0.2f};
constexpr float kTintLift = 0.15f;

bool modelviewMode()
{
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode == GL_MODELVIEW;
}

void record(const char* name, std::initializer_list<double> args)
{
    if (callsInto == nullptr) {
        return;
    }
    Call call = {name, {}, static_cast<int>(args.size()), 0, {}};
    std::copy(args.begin(), args.begin() + std::min<std::size_t>(args.size(), 4), call.args);
    GLint depth = 1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    call.depth = depth - 1;
    glGetFloatv(GL_MODELVIEW_MATRIX, call.modelview);
    callsInto->push_back(call);
}

// A solid the frame draws, kept; tinted where the experiment says, the
// material and colour put back after it.
template <typename Draw>
void solid(const char* name, std::initializer_list<double> args, Draw draw)
{
    record(name, args);
    bool tinted = false;
    if (solidsInto != nullptr) {
        Solid s = {name, {}, {}, {}};
        std::copy(args.begin(), args.begin() + std::min<std::size_t>(args.size(), 3), s.args);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
        const auto number = static_cast<int>(solidsInto->size());
        tinted = number >= experiment.tintFirst && number <= experiment.tintLast;
        solidsInto->push_back(s);
    }
    if (!drawing) {
        return;
    }
    if (!tinted) {
        draw();
        return;
    }
    float ambient[4], diffuse[4], emission[4], colour[4];
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const float tintAmbient[4] = {0.2f * kTint[0], 0.2f * kTint[1], 0.2f * kTint[2], 1.0f};
    const float tintDiffuse[4] = {0.8f * kTint[0], 0.8f * kTint[1], 0.8f * kTint[2], 1.0f};
    const float tintEmission[4] = {kTintLift * kTint[0], kTintLift * kTint[1], kTintLift * kTint[2], 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, tintAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, tintDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, tintEmission);
    glColor4f(kTint[0], kTint[1], kTint[2], 1.0f);
    draw();
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
}

// One frame of `handler`'s into `solids`, and into `calls` `withCalls`.
// Nothing in the viewer loads the identity: a push left out would carry what
// its frame did into every later frame, but the matrix goes back.
void frame(void (*handler)(), std::vector<Call>& calls, std::vector<Solid>& solids, bool withCalls)
{
    calls.clear();
    solids.clear();
    callsInto = withCalls ? &calls : nullptr;
    solidsInto = &solids;
    experiment.pushes = 0;
    experiment.depth = 0;
    experiment.leftAt = -1;
    experiment.inFrame = true;
    if (experiment.leftOut >= 0) {
        glGetFloatv(GL_MODELVIEW_MATRIX, experiment.kept);
    }
    handler();
    if (experiment.leftOut >= 0) {
        const bool modelview = modelviewMode();
        if (!modelview) {
            __real_glMatrixMode(GL_MODELVIEW);
        }
        glLoadMatrixf(experiment.kept);
        if (!modelview) {
            __real_glMatrixMode(GL_PROJECTION);
        }
    }
    experiment.inFrame = false;
    callsInto = nullptr;
    solidsInto = nullptr;
}

// Room for a frame's records, made once as the display handler is set (a
// frame makes about 110 calls and draws 19 solids), so that the heap in use
// is the same whether a frame's calls are kept or not.
constexpr std::size_t kFrameCalls = 256;
constexpr std::size_t kFrameSolids = 64;
void reserve()
{
    records.frame.reserve(kFrameCalls);
    records.rerun.reserve(kFrameCalls);
    records.frameSolids.reserve(kFrameSolids);
    records.rerunSolids.reserve(kFrameSolids);
}

void display()
{
    frame(viewerDisplay, records.frame, records.frameSolids, keep);
}

void reshape(int width, int height)
{
    records.reshape.clear();
    callsInto = &records.reshape;
    viewerReshape(width, height);
    callsInto = nullptr;
}

}  // namespace

void keepCalls(bool on)
{
    keep = on;
}

const std::vector<Call>& calls(Record which)
{
    switch (which) {
    case Record::Start:
        return records.start;
    case Record::Reshape:
        return records.reshape;
    case Record::Frame:
        return records.frame;
    case Record::Rerun:
        break;
    }
    return records.rerun;
}

const std::vector<Solid>& solids(Record which)
{
    return which == Record::Rerun ? records.rerunSolids : records.frameSolids;
}

void rerun(bool withCalls)
{
    if (viewerDisplay == nullptr) {
        return;
    }
    drawing = false;
    frame(viewerDisplay, records.rerun, records.rerunSolids, withCalls || keep);
    drawing = true;
}

void tint(int first, int last)
{
    experiment.tintFirst = first;
    experiment.tintLast = last;
}

void leaveOut(int push)
{
    experiment.leftOut = push;
}

}  // namespace capture

using capture::record;

// NOLINTBEGIN(bugprone-reserved-identifier): the linker's names
extern "C" {

void __wrap_glMatrixMode(GLenum mode)
{
    record("glMatrixMode", {static_cast<double>(mode)});
    __real_glMatrixMode(mode);
}

void __wrap_glLoadIdentity()
{
    record("glLoadIdentity", {});
    __real_glLoadIdentity();
}

void __wrap_glPushMatrix()
{
    using capture::experiment;
    record("glPushMatrix", {});
    if (experiment.inFrame && capture::modelviewMode()) {
        const bool leave = experiment.pushes++ == experiment.leftOut;
        if (leave) {
            experiment.leftAt = experiment.depth;
        }
        ++experiment.depth;
        if (leave) {
            return;
        }
    }
    __real_glPushMatrix();
}

void __wrap_glPopMatrix()
{
    using capture::experiment;
    record("glPopMatrix", {});
    if (experiment.inFrame && capture::modelviewMode()) {
        --experiment.depth;
        if (experiment.depth == experiment.leftAt) {
            experiment.leftAt = -1;
            return;
        }
    }
    __real_glPopMatrix();
}

void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glTranslatef", {x, y, z});
    __real_glTranslatef(x, y, z);
}

void __wrap_glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glScalef", {x, y, z});
    __real_glScalef(x, y, z);
}

void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    record("glRotatef", {angle, x, y, z});
    __real_glRotatef(angle, x, y, z);
}

void __wrap_glEnable(GLenum cap)
{
    record("glEnable", {static_cast<double>(cap)});
    __real_glEnable(cap);
}

void __wrap_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    record("glClearColor", {red, green, blue, alpha});
    __real_glClearColor(red, green, blue, alpha);
}

void __wrap_glClear(GLbitfield mask)
{
    record("glClear", {static_cast<double>(mask)});
    if (capture::drawing) {
        __real_glClear(mask);
    }
}

void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glViewport",
           {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
    __real_glViewport(x, y, width, height);
}

void __wrap_gluPerspective(GLdouble fovY, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    record("gluPerspective", {fovY, aspect, zNear, zFar});
    __real_gluPerspective(fovY, aspect, zNear, zFar);
}

void __wrap_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    capture::solid("glutSolidSphere", {radius, static_cast<double>(slices), static_cast<double>(stacks)},
                   [=] { __real_glutSolidSphere(radius, slices, stacks); });
}

void __wrap_glutSolidCube(GLdouble size)
{
    capture::solid("glutSolidCube", {size}, [=] { __real_glutSolidCube(size); });
}

void __wrap_glutSwapBuffers()
{
    record("glutSwapBuffers", {});
    if (capture::drawing) {
        __real_glutSwapBuffers();
    }
}

// The viewer's handlers are called through the capture's, which frame the records.
void __wrap_glutDisplayFunc(void (*handler)())
{
    capture::reserve();
    capture::viewerDisplay = handler;
    __real_glutDisplayFunc(handler != nullptr ? capture::display : nullptr);
}

void __wrap_glutReshapeFunc(void (*handler)(int, int))
{
    capture::viewerReshape = handler;
    __real_glutReshapeFunc(handler != nullptr ? capture::reshape : nullptr);
}
}
// NOLINTEND(bugprone-reserved-identifier)
