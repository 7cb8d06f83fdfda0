/*
 * Drives a viewer window with a reproducible random mix of key presses, wandering drags and wheel
 * notches. Each choice draws from one generator state, so the seed, the window's size and the
 * order of the draws together fix the sequence; adding or moving a draw changes everything after
 * it.
 */
#include "mixed_input.h"

#include "harness_util.h"

#include <X11/keysym.h>

#include <algorithm>

namespace e2e {

int MixedInput::between(int low, int high)
{
    // A xorshift step: a state of zero would stay zero, so the seed must not be 0. Both bounds can
    // come up, and high must not be below low: between(4, 5) takes the state modulo 2 and adds 4.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return low + static_cast<int>(state_ % static_cast<std::uint32_t>(high - low + 1));
}

int MixedInput::send(int count)
{
    // clang-format off
    static const unsigned long keys[] = {
        XK_k, XK_f, XK_d, XK_j, XK_m, XK_l, XK_comma, XK_period, XK_less, XK_greater, XK_Return, XK_Tab,  // bound
        XK_i, XK_BackSpace, XK_space,                                                                   // unbound
    };
    // clang-format on
    const int keyCount = static_cast<int>(sizeof keys / sizeof keys[0]);
    const Geometry g = window_.geometry();
    int sent = 0;
    while (sent < count) {
        const int before = sent;
        // Of ten kinds, 0 to 3 are keys, 4 to 8 drags and 9 a wheel notch.
        const int kind = between(0, 9);
        if (kind < 4) {
            const bool ctrl = between(0, 2) == 0;
            window_.pressKey(keys[between(0, keyCount - 1)], ctrl);
            sent += ctrl ? 5 : 3;  // the pointer's move over the window, the key, and Ctrl
        } else if (kind < 9) {
            const unsigned int xButton = static_cast<unsigned int>(between(1, 3));
            int x = between(0, g.width - 1), y = between(0, g.height - 1);
            window_.pointerTo(x, y);
            window_.button(xButton, true);
            const int steps = between(5, 40);
            for (int i = 0; i < steps; ++i) {
                x = std::clamp(x + between(-60, 60), -800, g.width + 800);
                y = std::clamp(y + between(-60, 60), -800, g.height + 800);
                window_.pointerTo(x, y);
            }
            window_.button(xButton, false);
            // The first move, the press and the release make the 3; a drag is never cut short, so
            // the total can pass count.
            sent += steps + 3;
        } else {
            const unsigned int xButton = static_cast<unsigned int>(between(4, 5));
            window_.pointerTo(between(0, g.width - 1), between(0, g.height - 1));
            window_.button(xButton, true);
            window_.button(xButton, false);
            sent += 3;
        }
        // True when this round crossed a multiple of 500, as from 498 to 506 (0 to 1), and after
        // the last round.
        if (sent / 500 != before / 500 || sent >= count) {
            // Let the viewer catch up, so the X server's queue stays short.
            window_.sync();
            window_.settle(milliseconds(30));
        }
    }
    return sent;
}

}  // namespace e2e
