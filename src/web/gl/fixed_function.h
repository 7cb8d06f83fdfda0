// The fixed-function OpenGL that the viewer draws with, on WebGL: the calls
// it makes (the matrix stacks, gluPerspective, enable, clear, viewport) and
// the solids' triangles, drawn with GL's own lighting for light 0 and the
// material as set; and GL's queries of the matrices and the stacks' depths.
// Only the web build compiles it.
#ifndef HANDVIEW_WEB_FIXED_FUNCTION_H
#define HANDVIEW_WEB_FIXED_FUNCTION_H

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

// Draws `solid` with the matrices, material, lighting and depth test as they stand.
void drawSolid(Solid& solid);

// The browser gave back a lost WebGL context with nothing on it: what GL
// state the viewer set is set again, and the program and every solid's
// buffer are made again when next needed.
void restoreFixedFunction();

#endif
