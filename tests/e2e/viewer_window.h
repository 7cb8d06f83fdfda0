// The viewer's window on an X server: found, given real input through
// XTest, its frames waited for through XDamage, read back with XGetImage.
#pragma once

#include "image.h"
#include "x_server.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;

struct Geometry {
    int x, y, width, height;  // root-window position and client size

    bool operator==(const Geometry& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// The viewer's window on a server, with its input, frames and pixels.
class ViewerWindow {
public:
    // Waits for a mapped top-level window (named `title`, when one is given:
    // under Wine other programs' windows may come first, and a compositor's
    // own), or one a window manager already framed, and for its first frame.
    ViewerWindow(XServer& server, milliseconds timeout = milliseconds(10000), const std::string& title = std::string());
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    Geometry geometry() const;
    std::string title() const;
    // Where and how large the viewer asked its window to be (WM_NORMAL_HINTS);
    // false when it asked no position.
    bool askedPlacement(Geometry& asked) const;
    // The window a window manager framed the viewer's window in (its parent),
    // in root-window coordinates, and its picture (the viewer's window in it).
    Geometry frameGeometry() const;
    Image captureFrame() const;

    // Real input. Keys go to the window under the pointer, so each of these
    // first keeps the pointer over the window (by relative motion where the
    // server asks for it).
    void pointerToCentre();
    // Returns the moment just before the first key event was sent.
    std::chrono::steady_clock::time_point pressKey(unsigned long keysym, bool ctrl = false);  // adds shift where needed
    void pointerTo(int x, int y);                                                             // window coordinates
    void button(unsigned int xButton, bool down);  // 1 left, 2 middle, 3 right, 4/5 wheel
    // A drag with one button: press at `from`, then one motion event per step,
    // each waited for its frame; false when a step brought none.
    bool drag(unsigned int xButton, std::pair<int, int> from, const std::vector<std::pair<int, int>>& steps,
              bool release = true);
    // Motion events to each point (window coordinates), as fast as XTest
    // takes them; returns the moment the server had made the last one.
    std::chrono::steady_clock::time_point motionBurst(const std::vector<std::pair<int, int>>& points);
    void sync();
    void resize(int width, int height);  // as a user dragging the window's edge would
    void requestClose();                 // WM_DELETE_WINDOW, as a window manager sends it
    // Waits for a window manager to take the window in (into a frame of its own).
    bool waitManaged(milliseconds timeout);
    // Asks the window manager to make the window the active one, as a click on
    // its frame would, and waits for the keyboard focus to come to it.
    bool activate(milliseconds timeout);

    // Waits for the next frame (a drawing that covers the whole window, as a
    // buffer swap does): true when one arrived in time. Frames are counted
    // one by one, however fast they come.
    bool waitFrame(milliseconds timeout = milliseconds(5000));
    // Waits for the window to settle (no frame for `quiet`), returning the number of frames seen.
    int settle(milliseconds quiet = milliseconds(300), milliseconds limit = milliseconds(10000));
    // Frames drawn within the given time.
    int framesWithin(milliseconds period);

    Image capture() const;
    // When the first frame was seen (the picture no longer all background).
    std::chrono::steady_clock::time_point firstFrameAt() const { return firstFrameAt_; }

private:
    bool nextFrame(milliseconds timeout);
    Window frame() const;  // its parent: a window manager's frame, else the root (0 once it is gone)
    void pointerToRoot(int x, int y);
    XServer& server_;
    Display* display_;
    Window window_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
    std::chrono::steady_clock::time_point firstFrameAt_;
};

}  // namespace e2e
