// Seeded random input of every kind the viewer takes, for the soak cases.
#pragma once

#include "viewer_window.h"

#include <cstdint>

namespace e2e {

// Real input of every kind the viewer takes, from a fixed seed: bound and
// unbound keys (with Ctrl now and then), drags with each button that wander
// up to 800 pixels outside the window (so coordinates go negative), and
// wheel notches. Every 500 events it lets the viewer catch up.
class MixedInput {
public:
    MixedInput(ViewerWindow& window, std::uint32_t seed) : window_(window), state_(seed) {}
    // Sends at least `count` X input events; returns how many were sent.
    int send(int count);

private:
    int between(int low, int high);
    ViewerWindow& window_;
    std::uint32_t state_;
};

}  // namespace e2e
