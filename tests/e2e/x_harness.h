// Drives the built viewer in a private X server as a person would: real
// input through XTest, frames waited for through XDamage, the window read
// back with XGetImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Image& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
    bool operator!=(const Image& o) const { return !(*this == o); }
};

// The pixels that differ between two pictures (all of them when their sizes do).
long differing(const Image& a, const Image& b);

// Writes an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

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

struct Geometry {
    int x, y, width, height;  // root-window position and client size

    bool operator==(const Geometry& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct Exit {
    bool exited;  // ended within the time allowed
    bool normal;  // ended through exit() rather than a signal
    int status;   // exit status, or the signal number
};

// Starts a program (by default the built viewer) on the given server, its
// standard output and error captured in files; `environment` holds extra
// NAME=value entries for it.
class Process {
public:
    Process(const std::string& displayName, const std::vector<std::string>& argv,
            const std::string& program = std::string(), const std::vector<std::string>& environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    long cpuMs() const;  // user and system CPU time used so far
    Exit waitExit(milliseconds timeout);
    bool running();
    std::string output() const;  // standard output so far
    std::string errors() const;  // standard error so far
    long residentKb() const;     // VmRSS of the process

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string dir_;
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

// The built viewer's path, as CMake passes it.
std::string viewerPath();
// Where a failing case leaves the picture it saw.
std::string artifactDir();

}  // namespace e2e
