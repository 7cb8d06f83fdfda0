// The X server a case runs on: a private Xvfb, or a compositor's XWayland.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>

namespace e2e {

using std::chrono::milliseconds;

// An X server and a connection to it: a private Xvfb, started with
// -displayfd so that it picks a free display itself, or one that another
// program runs (the XWayland of a compositor).
class XServer {
public:
    XServer(int width, int height);
    // Connects to a running server (XWayland under a compositor), whose
    // pointer the cases move by relative motion only, as a mouse moves it.
    // (A warp, XWarpPointer, crashes XWayland under a compositor with no
    // input seat; the harness sends none anywhere.)
    explicit XServer(const std::string& name);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& name() const { return name_; }  // ":N"
    Display* display() const { return display_; }
    bool relativeMotion() const { return relativeMotion_; }  // the pointer moves by relative motion only
    // Waits for a window manager to take the screen (to own its WM_S0 selection, as ICCCM has it).
    bool waitWindowManager(milliseconds timeout);
    void kill();  // ends the server at once (for the "server died" case)

private:
    void connect();
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
    bool relativeMotion_ = false;
};

}  // namespace e2e
