// The capture layer: what watches the viewer draw, standing between it and
// the toolkit and GL it calls, as a frame debugger stands outside a context.
// The linker sends each of the viewer's GL, GLU and GLUT calls that it names
// (cmake/capture.cmake's captured_calls) here first, and each goes on to the GL
// layer or the toolkit from here, which know nothing of it. It keeps:
//   - each frame's solids, the toolkit's calls that draw them, with the
//     matrices they were drawn with (what the page's words are made from);
//   - the calls themselves, each with the modelview stack's depth and matrix
//     as it was made: always those of the start and of each reshape, those
//     of each frame only while asked for (the page's view of how the hand is
//     drawn is open);
// and it carries out the view's experiments (the frame's solids tinted, a
// push and its pop left out), which change no call the viewer makes, nor
// what the record says it made. Portable C++: it calls nothing but GL's and
// GLUT's own names.
#ifndef HANDVIEW_WEB_CAPTURE_H
#define HANDVIEW_WEB_CAPTURE_H

#include <vector>

namespace capture {

// A call the viewer made, as the capture received it: GL's, GLU's or the
// toolkit's name for it, its arguments as the callee took them, and the
// modelview stack's depth (its matrices above the base) and matrix as it
// was made (column-major, as GL holds it).
struct Call {
    const char* name;
    double args[4];
    int argCount;
    int depth;
    float modelview[16];
};

// A solid the frame drew: the toolkit's call that drew it (its name and
// arguments: a sphere's radius, slices and stacks, a cube's size), and the
// modelview and projection it was drawn with.
struct Solid {
    const char* name;  // "glutSolidSphere" or "glutSolidCube"
    double args[3];
    float modelview[16];
    float projection[16];
};

// The records kept: the start's calls (before the first reshape), the last
// reshape's, the last frame drawn, and the last frame run again (run()).
enum class Record { Start, Reshape, Frame, Rerun };

// Whether each frame's calls are kept from now on (a frame's solids always are).
void keepCalls(bool keep);

// A record's calls, in the order made (none for a frame whose calls were not kept).
const std::vector<Call>& calls(Record which);

// A frame's solids, in the order drawn (Frame or Rerun).
const std::vector<Solid>& solids(Record which);

// The display handler run again with nothing drawn and nothing cleared, the
// state as it now stands, into the Rerun record (so also while the context
// is lost), its calls kept where `withCalls` is true or calls are kept: the
// Frame record stays the last frame drawn.
void rerun(bool withCalls);

// The view's experiments, from the next frame on: its solids `first` to
// `last` (in the order drawn) tinted, none where `first` > `last`; and its
// push number `push` (from 0, in the order made, on the modelview stack)
// and the pop that matches it left out, none where `push` < 0, the
// modelview matrix put back as it was when the frame ends.
void tint(int first, int last);
void leaveOut(int push);

}  // namespace capture

#endif
