// Turns its input into a sequence of handler calls — keys, button presses and
// releases, drags, reshapes — against the recording GL stand-in, drawing a
// frame after each and checking what must always hold: every joint angle a
// multiple of 5 within -355..355, and every frame leaving the matrix stack
// where it found it, never more than seven deep.
//
// Input: a stream of events, each an opcode byte followed by its operands
// (ints are 4 little-endian bytes; missing bytes read as 0):
//   op % 4 == 0  key       code byte (Escape, which ends the process, is skipped)
//   op % 4 == 1  button    button byte (% 8), state int, x int, y int
//   op % 4 == 2  motion    x int, y int
//   op % 4 == 3  reshape   width int, height int
#include "camera.h"
#include "gl_recorder.h"
#include "hand.h"
#include "shell.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int integer()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        }
        int result;
        std::memcpy(&result, &v, sizeof result);
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

[[noreturn]] void violated(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Every joint of the table: a multiple of the step within a turn less one step either way.
void checkPose()
{
    for (const Joint& joint : kJoints) {
        const int a = handPose.*joint.angle;
        if (a % kAngleStep != 0 || a < -(360 - kAngleStep) || a > 360 - kAngleStep) {
            violated("a joint angle left the multiples of its step within a turn less one step");
        }
    }
}

void checkFrame()
{
    if (glrec::recorder.modelview.size() != 1 || glrec::recorder.modelview.back() != glrec::identity()) {
        violated("a frame did not leave the modelview stack as it found it");
    }
    if (glrec::recorder.maxModelviewPushes > 7) {
        violated("a frame pushed more than seven matrices");
    }
    if (glrec::recorder.stackUnderflow) {
        violated("a frame popped more than it pushed");
    }
    if (glrec::recorder.projection.size() != 1) {
        violated("the projection stack was pushed or popped");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The drag diagnostic line would flood the fuzzer's own output; should
    // /dev/null not open, the lines simply go where they went before.
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    static_cast<void>(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cameraState = CameraState{};
    dragState = DragState{};
    handPose = HandPose{};
    glrec::reset();
    initScene();

    Reader in(data, size);
    while (!in.done()) {
        switch (in.byte() % 4) {
        case 0: {
            const unsigned char key = in.byte();
            if (key != 27) {
                onKey(key, 0, 0);
            }
            break;
        }
        case 1: {
            const int button = in.byte() % 8;
            const int state = in.integer();
            const int x = in.integer();
            onMouseButton(button, state, x, in.integer());
            break;
        }
        case 2: {
            const int x = in.integer();
            onMouseDrag(x, in.integer());
            break;
        }
        default: {
            const int width = in.integer();
            onReshape(width, in.integer());
            break;
        }
        }
        checkPose();
        glrec::recorder.calls.clear();  // keeps memory flat over long inputs
        glrec::recorder.maxModelviewPushes = 0;
        drawScene();
        checkFrame();
    }
    return 0;
}
