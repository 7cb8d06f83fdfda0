/*
 * Finds one mapped window on an X server, drives it with XTest events and observes it through
 * DAMAGE events and XGetImage. The constructor does the waiting: it locates the window, subscribes
 * to its drawing and returns once a first picture has been seen and the drawing has gone quiet.
 * After that, input methods send events, and the frame waits take the resulting damage events off
 * the display connection's single queue. That queue is shared state: a frame taken by one wait is
 * gone for the next, so callers settle before input whose frames they mean to count.
 */
#include "viewer_window.h"

#include "harness_util.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>

#include <cstring>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// A viewable window named `title` (any name, when it is empty) among the
// children of `parent`, or, `depth` levels down, among theirs: a window
// manager's frame holds the window it manages.
Window findWindow(Display* display, Window parent, const std::string& title, int depth)
{
    Window root = 0, up = 0, *children = nullptr, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    // All children at this level are tested before any is searched deeper, so a match nearer to
    // `parent` wins over one inside a frame. A window without a name fails XFetchName and is
    // passed over even when `title` is empty.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attrs;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable &&
            XFetchName(display, children[i], &name)) {
            if (title.empty() || title == name) {
                found = children[i];
            }
            XFree(name);
        }
    }
    // With depth 2 from the root this looks at the root's children, then at their children, and
    // stops there.
    for (unsigned int i = 0; i < count && !found && depth > 1; ++i) {
        found = findWindow(display, children[i], title, depth - 1);
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// Where a window is on the screen (root-window coordinates), and its size.
Geometry windowGeometry(Display* display, Window window)
{
    XWindowAttributes attrs;
    XGetWindowAttributes(display, window, &attrs);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Geometry{x, y, attrs.width, attrs.height};
}

// The window's picture, `width` by `height` from its corner.
Image captureWindow(Display* display, Window window, int width, int height)
{
    Image image;
    XImage* x = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                          ZPixmap);
    // A failed read gives an Image with no pixels, which the constructor's first-frame loop takes
    // as nothing drawn yet.
    if (!x) {
        return image;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // In this layout a little-endian host can copy whole rows. Each row is located by
    // bytes_per_line, since the server may pad rows beyond width * 4 bytes.
    if (x->bits_per_pixel == 32 && x->byte_order == LSBFirst && x->red_mask == 0xFF0000 && x->blue_mask == 0xFF) {
        for (int row = 0; row < height; ++row) {
            const char* line = x->data + static_cast<std::ptrdiff_t>(row) * x->bytes_per_line;
            std::uint32_t* out = &image.pixels[static_cast<std::size_t>(row) * width];
            std::memcpy(out, line, static_cast<std::size_t>(width) * 4);
            for (int col = 0; col < width; ++col) {
                // The top byte holds no colour and may be anything; clearing it lets pictures be
                // compared by value and black be tested as 0.
                out[col] &= 0xFFFFFFu;
            }
        }
        XDestroyImage(x);
        return image;
    }
    // Any other depth, byte order or mask layout goes through XGetPixel, slower but independent of
    // the layout.
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            image.pixels[static_cast<std::size_t>(row) * width + col] =
                static_cast<std::uint32_t>(XGetPixel(x, col, row)) & 0xFFFFFFu;
        }
    }
    XDestroyImage(x);
    return image;
}

}  // namespace

ViewerWindow::ViewerWindow(XServer& server, milliseconds timeout, const std::string& title)
    : server_(server), display_(server.display())
{
    int damageError = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    // One deadline covers both waits, so time spent finding the window is taken from the time left
    // for its first frame.
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!window_) {
        window_ = findWindow(display_, DefaultRootWindow(display_), title, 2);
        if (!window_) {
            if (Clock::now() >= deadline) {
                throw std::runtime_error("no viewer window appeared in time");
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
    }
    // Every drawing into the window is reported; a frame is one that covers it whole.
    damage_ = XDamageCreate(display_, window_, XDamageReportRawRectangles);
    // The round trip makes sure the server has the damage record before the first capture, so a
    // drawing missed by that capture is still reported as an event.
    XSync(display_, False);
    // The first frame may have come before the damage record existed: wait
    // until the picture is no longer all background.
    for (;;) {
        const Image image = capture();
        bool drawn = false;
        for (std::uint32_t p : image.pixels) {
            drawn = drawn || p != 0;
        }
        if (drawn) {
            firstFrameAt_ = Clock::now();
            break;
        }
        if (Clock::now() >= deadline) {
            throw std::runtime_error("the viewer drew no first frame in time");
        }
        // Serves as a short sleep that ends early on a frame; the result is ignored because the
        // next capture decides.
        nextFrame(milliseconds(5));
    }
    // Uses up the start-up frames, so that a later waitFrame() isn't answered by one of them.
    settle();
}

ViewerWindow::~ViewerWindow()
{
    // The window, or the whole server, may be gone already.
    if (damage_ && server_.display()) {
        XDamageDestroy(display_, damage_);
        XSync(display_, True);
    }
}

Geometry ViewerWindow::geometry() const
{
    return windowGeometry(display_, window_);
}

std::string ViewerWindow::title() const
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display_, window_, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

void ViewerWindow::pointerToRoot(int x, int y)
{
    if (!server_.relativeMotion()) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    } else {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
        // Relative motion is the difference from the pointer's present place: from 100,100 to
        // 130,90 it sends 30,-10. No event is sent when the pointer is already there.
        if (x != rootX || y != rootY) {
            XTestFakeRelativeMotionEvent(display_, x - rootX, y - rootY, CurrentTime);
        }
    }
    XFlush(display_);
}

void ViewerWindow::pointerTo(int x, int y)
{
    const Geometry g = geometry();
    pointerToRoot(g.x + x, g.y + y);
}

void ViewerWindow::pointerToCentre()
{
    const Geometry g = geometry();
    pointerTo(g.width / 2, g.height / 2);
}

Clock::time_point ViewerWindow::pressKey(unsigned long keysym, bool ctrl)
{
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) {
        throw std::runtime_error("no key makes keysym " + std::to_string(keysym));
    }
    // Shift is needed when the key's unshifted symbol differs from the one asked for: on a usual
    // layout XK_k matches and goes alone, while XK_K finds k there and gets Shift.
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode ctrlCode = XKeysymToKeycode(display_, XK_Control_L);
    // Done before the clock is read, so moving the pointer isn't part of the time measured from
    // `sent`.
    pointerToCentre();
    const Clock::time_point sent = Clock::now();
    if (ctrl) {
        XTestFakeKeyEvent(display_, ctrlCode, True, CurrentTime);
    }
    if (shift) {
        XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    }
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) {
        XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
    }
    if (ctrl) {
        XTestFakeKeyEvent(display_, ctrlCode, False, CurrentTime);
    }
    XSync(display_, False);
    return sent;
}

void ViewerWindow::button(unsigned int xButton, bool down)
{
    XTestFakeButtonEvent(display_, xButton, down ? True : False, CurrentTime);
    XFlush(display_);
}

bool ViewerWindow::drag(unsigned int xButton, std::pair<int, int> from, const std::vector<std::pair<int, int>>& steps,
                        bool release)
{
    pointerTo(from.first, from.second);
    button(xButton, true);
    // The press reaches the server before the first step's motion is made.
    sync();
    bool framed = true;
    for (const auto& p : steps) {
        pointerTo(p.first, p.second);
        // waitFrame() stands first so that it runs for every step, even after an earlier one
        // brought no frame; the other way round, && would skip the wait.
        framed = waitFrame() && framed;
    }
    if (release) {
        button(xButton, false);
    }
    return framed;
}

Clock::time_point ViewerWindow::motionBurst(const std::vector<std::pair<int, int>>& points)
{
    // Read once for the whole burst: a query per point would put a round trip between the motions.
    const Geometry g = geometry();
    if (points.empty()) {
        return Clock::now();
    }
    // Relative motion goes from the first point on by the steps between them.
    pointerToRoot(g.x + points.front().first, g.y + points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!server_.relativeMotion()) {
            XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + points[i].first, g.y + points[i].second,
                                 CurrentTime);
        } else {
            // For points 10,10 and 13,12 this sends 3,2, where the absolute branch sends the
            // window's corner plus 13,12.
            XTestFakeRelativeMotionEvent(display_, points[i].first - points[i - 1].first,
                                         points[i].second - points[i - 1].second, CurrentTime);
        }
    }
    XSync(display_, False);
    return Clock::now();
}

void ViewerWindow::sync()
{
    XSync(display_, False);
}

void ViewerWindow::resize(int width, int height)
{
    // A window manager may intercept this as a request, so the new size can take effect after this
    // method returns.
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

bool ViewerWindow::waitManaged(milliseconds timeout)
{
    return pollUntil(timeout, [this]() {
        // The parent is the root while the window is unmanaged and 0 when the query fails; neither
        // counts as a frame.
        const Window f = frame();
        return f != 0 && f != DefaultRootWindow(display_);
    });
}

bool ViewerWindow::activate(milliseconds timeout)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // the request comes from the user
    event.xclient.data.l[1] = CurrentTime;
    // Window managers listen on the root for such requests through these two masks. They act on
    // them in their own time, hence the polling for focus below.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    return pollUntil(timeout, [this]() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus == window_;
    });
}

void ViewerWindow::requestClose()
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. Nothing
    // here waits for that client to act on it.
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XSync(display_, False);
}

bool ViewerWindow::nextFrame(milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        // XPending also flushes requests and reads what has arrived. The queue must be emptied
        // before poll(), which sees only the socket and not events Xlib already holds.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damageEvent_ + XDamageNotify) {
                const XDamageNotifyEvent& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                // In a 636x512 window, an area of 636x512 at 0,0 is a frame, while 100x20 at 0,0
                // is dropped. Returning at the first match leaves later frames queued for the next
                // call.
                if (damage.area.x == 0 && damage.area.y == 0 && damage.area.width == damage.geometry.width &&
                    damage.area.height == damage.geometry.height) {
                    return true;
                }
            }
        }
        // Checked after the queue, so even a zero timeout still finds a frame that has already
        // arrived.
        const long left = msLeft(deadline);
        if (left == 0) {
            return false;
        }
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        // The result isn't needed: after an event, a timeout or a signal alike, the loop looks at
        // the queue and the clock again.
        poll(&p, 1, static_cast<int>(left));
    }
}

bool ViewerWindow::waitFrame(milliseconds timeout)
{
    return nextFrame(timeout);
}

int ViewerWindow::settle(milliseconds quiet, milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    int frames = 0;
    // Each frame restarts the quiet period. Frames 100 ms apart never leave a gap of 300 ms, so
    // only `limit` ends the loop then; the count returned doesn't tell which of the two ended it.
    while (nextFrame(quiet)) {
        ++frames;
        if (Clock::now() >= deadline) {
            break;
        }
    }
    return frames;
}

int ViewerWindow::framesWithin(milliseconds period)
{
    const Clock::time_point deadline = Clock::now() + period;
    int frames = 0;
    // Frames already queued at the call are counted too, as are those still queued when the time
    // runs out.
    while (nextFrame(milliseconds(msLeft(deadline)))) {
        ++frames;
    }
    return frames;
}

Image ViewerWindow::capture() const
{
    const Geometry g = geometry();
    return captureWindow(display_, window_, g.width, g.height);
}

Window ViewerWindow::frame() const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // On failure `parent` keeps its 0. The list of children is allocated by Xlib and must be freed
    // although only the parent is wanted.
    XQueryTree(display_, window_, &root, &parent, &children, &count);
    if (children) {
        XFree(children);
    }
    return parent;
}

Geometry ViewerWindow::frameGeometry() const
{
    return windowGeometry(display_, frame());
}

Image ViewerWindow::captureFrame() const
{
    const Geometry g = frameGeometry();
    return captureWindow(display_, frame(), g.width, g.height);
}

bool ViewerWindow::askedPlacement(Geometry& asked) const
{
    XSizeHints hints{};
    long supplied = 0;
    // A position set by the user or by the program will do; without either, `asked` is left
    // untouched.
    if (!XGetWMNormalHints(display_, window_, &hints, &supplied) || !(hints.flags & (USPosition | PPosition))) {
        return false;
    }
    asked = Geometry{hints.x, hints.y, hints.width, hints.height};
    return true;
}

}  // namespace e2e
