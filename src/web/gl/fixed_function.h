// The fixed-function OpenGL that the viewer draws with, on WebGL: the calls
// it makes (the matrix stacks, gluPerspective, enable, clear, viewport) and
// the solids' triangles, drawn with GL's own lighting for light 0 and the
// default material. Only the web build compiles it.
#ifndef HANDVIEW_WEB_FIXED_FUNCTION_H
#define HANDVIEW_WEB_FIXED_FUNCTION_H

#include <initializer_list>
#include <vector>

constexpr double kPi = 3.14159265358979323846;  // the web layer's angles in radians

// A solid: its vertices, each once (its position and then its normal, in
// model coordinates), and its triangles in the order they are drawn, three
// vertex numbers each. A vertex that several triangles share is shaded once.
struct Solid {
    std::vector<float> vertices;          // x y z nx ny nz, vertex after vertex
    std::vector<unsigned short> indices;  // the triangles' corners
    unsigned buffer = 0;                  // the vertices' copy on the GPU, made when it is first drawn
    unsigned indexBuffer = 0;             // and the triangles'
    int context = -1;                     // the context (see restoreFixedFunction) those copies belong to
};

// Draws `solid` with the matrices, lighting and depth test as they stand,
// and adds it to the frame's record.
void drawSolid(Solid& solid);

// A solid as the frame drew it: its vertices and triangles (the solid's own
// arrays, which stay where they are for as long as the solid lives, moved
// or not), and the modelview and projection it was drawn with
// (column-major, as GL keeps them).
struct DrawnSolid {
    const float* vertices;  // x y z nx ny nz, vertex after vertex
    int vertexCount;
    const unsigned short* indices;
    int indexCount;
    float modelview[16];
    float projection[16];
};

// The frame's record begins: what drawSolid adds from now on is this
// frame's. And it ends, the frame drawn (see leaveOutPair).
void beginFrameRecord();
void endFrameRecord();

// For the page's view of how the hand is drawn: the solids drawn from the
// frame's `first` to its `last` (in the order drawn) tinted, none where
// `first` > `last`; and the frame's push number `push` (from 0, in the order
// made) and the pop that matches it left out, none where `push` < 0, the
// modelview stack put back as it was when the frame ends. Neither changes a
// call the viewer makes, nor what the record says it made.
void tintSolids(int first, int last);
void leaveOutPair(int push);

// The solids of the frame last drawn or recorded, in the order drawn.
const std::vector<DrawnSolid>& frameRecord();

// Runs `display` with nothing drawn and nothing cleared: its solids are
// recorded as drawing them would record them, with a context or without.
void recordFrame(void (*display)());

// A call the viewer made, as the web layer received it: GL's, GLU's or the
// toolkit's name for it, its arguments as the callee took them, and the
// modelview stack's depth (its matrices above the base) and matrix as it was made.
struct DrawnCall {
    const char* name;
    double args[4];
    int argCount;
    int depth;
    float modelview[16];  // the current modelview matrix as it was made, column-major, as GL holds it
};

// Which calls are being recorded: those of the start (before the toolkit
// first reshapes the window), of the last reshape, of the last frame (the
// display handler's, drawn or only recorded), or none (a handler's between).
enum class CallRecord { Start, Reshape, Frame, None };

// From now on the calls made go to `which`, emptied first (but Start, kept from the first).
void beginCallRecord(CallRecord which);

// A call the toolkit received (a solid, the buffers swapped), recorded beside the GL layer's own.
void recordCall(const char* name, std::initializer_list<double> args);

// The calls recorded in `which` (Start, Reshape or Frame), in the order made.
const std::vector<DrawnCall>& recordedCalls(CallRecord which);

// The browser gave back a lost WebGL context with nothing on it: what GL
// state the viewer set is set again, and the program and every solid's
// buffer are made again when next needed.
void restoreFixedFunction();

#endif
