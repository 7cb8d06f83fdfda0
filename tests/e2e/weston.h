// A Wayland compositor for a case: weston headless with XWayland, and the
// processes it starts.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

// Debian's weston, headless with XWayland, as a Wayland desktop runs X
// programs: each X window gets the compositor's frame (title bar, border,
// buttons). Each has a runtime folder and socket of its own; weston starts
// XWayland when the first X client connects.
class Weston {
public:
    Weston(int width, int height);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    const std::string& xDisplay() const { return xDisplay_; }  // ":N", from weston's log
    // WAYLAND_DISPLAY and XDG_RUNTIME_DIR, as a desktop session gives its programs.
    std::vector<std::string> clientEnvironment() const;
    std::string log() const;
    pid_t xwayland() const;  // the XWayland weston runs, or -1
    // Ends weston by its process id and waits for every process it started
    // to go; returns those still there after a while (each then killed).
    std::vector<std::string> stop();

private:
    pid_t pid_ = -1;
    bool ended_ = false;  // weston ended (and was reaped) on its own
    std::string dir_, socket_, xDisplay_;
};

}  // namespace e2e
