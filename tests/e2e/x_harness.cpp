/*
 * Runs real programs under a real X server and steers them with synthetic input, so a case can
 * judge what their windows show. A case first gets a server, from XServer itself or from the
 * display Weston brings up, then starts a Process on it, then makes a ViewerWindow, which waits
 * for the window and its first picture. Input goes out through XTest, and what comes back is read
 * as DAMAGE events (frames) and as captured pixels. The ViewerWindow shares the server's one
 * connection, so events left in that queue carry over between its calls. Child processes are
 * polled against deadlines, reaped exactly once, and killed when their owner goes.
 */
#include "x_harness.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path)
{
    // A file that is missing or has just vanished reads as an empty string; callers polling a log
    // or /proc take that as "nothing yet" or "gone".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long msLeft(Clock::time_point deadline)
{
    // Clamped at 0 because poll() takes a negative timeout as "wait for ever". Less than a whole
    // millisecond left also counts as 0.
    return std::max<long>(0, std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count());
}

// A process's /proc/PID/stat: its command name, and the fields after it
// (fields[0] is the state, the stat's third field); false when it is gone.
// The name may hold spaces and parentheses: it runs to the last ')'.
bool readStat(const std::string& pid, std::string& name, std::vector<std::string>& fields)
{
    const std::string stat = readFile("/proc/" + pid + "/stat");
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    // For "42 (a b) S 1 ..." the name is "a b", and close + 2 skips ") " to land on the state. The
    // length test keeps substr from throwing on a cut-off text.
    if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) {
        return false;
    }
    name = stat.substr(open + 1, close - open - 1);
    std::istringstream in(stat.substr(close + 2));
    fields.clear();
    for (std::string field; in >> field;) {
        fields.push_back(field);
    }
    return true;
}

// Asks `done` every 10 ms until it says yes (true) or `timeout` has passed (false).
template <typename Done>
bool pollUntil(milliseconds timeout, Done done)
{
    // The condition is asked before the clock is looked at, so it is tried at least once, even
    // with a timeout of 0.
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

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
    // All children on this level are tried before any of them is searched, so the window nearest
    // the root wins.
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attrs;
        char* name = nullptr;
        // XFetchName fails for a window without a name, so even an empty title matches only
        // windows that have one.
        if (XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable &&
            XFetchName(display, children[i], &name)) {
            if (title.empty() || title == name) {
                found = children[i];
            }
            XFree(name);
        }
    }
    // A depth of 1 stops here; 2 also looks inside each child once.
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
    // The attributes give a position relative to the parent, which is the frame once a window
    // manager has taken the window in. Translating the window's own (0, 0) to the root gives the
    // place on the screen either way.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Geometry{x, y, attrs.width, attrs.height};
}

// The window's picture, `width` by `height` from its corner.
Image captureWindow(Display* display, Window window, int width, int height)
{
    Image image;
    XImage* x = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                          ZPixmap);
    // The server refuses when the window is gone, not viewable or partly off the screen. As the
    // error handler ignores errors, that shows up here as a null image and the caller gets an
    // Image without a picture.
    if (!x) {
        return image;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // The usual layout already matches the 0xRRGGBB values kept in Image, so whole rows can be
    // copied. Rows are found by bytes_per_line, since the server may pad them.
    if (x->bits_per_pixel == 32 && x->byte_order == LSBFirst && x->red_mask == 0xFF0000 && x->blue_mask == 0xFF) {
        for (int row = 0; row < height; ++row) {
            const char* line = x->data + static_cast<std::ptrdiff_t>(row) * x->bytes_per_line;
            std::uint32_t* out = &image.pixels[static_cast<std::size_t>(row) * width];
            std::memcpy(out, line, static_cast<std::size_t>(width) * 4);
            for (int col = 0; col < width; ++col) {
                // The fourth byte carries no colour and may hold anything; cleared, it cannot make
                // two equal pictures compare as different.
                out[col] &= 0xFFFFFFu;
            }
        }
        XDestroyImage(x);
        return image;
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Any other layout goes pixel by pixel through XGetPixel, which is slower but handles
            // depth and byte order itself.
            image.pixels[static_cast<std::size_t>(row) * width + col] =
                static_cast<std::uint32_t>(XGetPixel(x, col, row)) & 0xFFFFFFu;
        }
    }
    XDestroyImage(x);
    return image;
}

}  // namespace

std::string viewerPath()
{
    return HANDVIEW_PATH;
}

std::string artifactDir()
{
    return HANDVIEW_ARTIFACT_DIR;
}

long differing(const Image& a, const Image& b)
{
    // Pictures of different sizes have no matching pixels, so the larger one's pixel count is
    // returned: 10x10 against 10x12 gives 120.
    if (a.width != b.width || a.height != b.height) {
        return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
    }
    long count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        count += a.pixels[i] != b.pixels[i];
    }
    return count;
}

bool writePng(const Image& image, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a failure in any later png call
    // ends up in this branch. The null test comes first because png_jmpbuf needs a live struct.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.at(x, y);
            // The pixel 0x123456 becomes the bytes 0x12, 0x34, 0x56; each cast keeps the low eight
            // bits.
            row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may only reach the disk here, so a full disk can first show as a failing
    // fclose.
    return std::fclose(file) == 0;
}

// --- XServer -------------------------------------------------------------------

XServer::XServer(int width, int height)
{
    // Xvfb picks a free display number itself and reports it through this pipe, so servers running
    // side by side cannot clash over one.
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the suite, even if the suite crashes
        // Only the read end is closed in the child; Xvfb inherits the write end under the number
        // passed to -displayfd.
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // _exit leaves without running the parent's exit handlers or flushing its copied stdio
        // buffers. The pipe then closes with nothing written, which the parent reports as Xvfb not
        // starting.
        _exit(127);
    }
    // The parent has to drop its own write end, or read() would never see end of file when Xvfb
    // dies early.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        throw std::runtime_error("fork failed");
    }
    // Xvfb writes the display number it chose, then a newline, once it accepts connections.
    std::string number;
    const Clock::time_point deadline = Clock::now() + milliseconds(20000);
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The time left is worked out anew for each byte, so the 20 seconds cover the whole number
        // and not each digit.
        if (poll(&p, 1, static_cast<int>(msLeft(deadline))) <= 0) {
            break;
        }
        char c;
        // End of file and the newline both end the number: "9", "9", newline gives "99", and the
        // name becomes ":99".
        if (read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill();
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    name_ = ":" + number;
    connect();
}

// Joins a server that something else started, such as Weston's XWayland. Pointer moves are then
// sent as relative steps; pointerToRoot and motionBurst look at this flag.
XServer::XServer(const std::string& name) : name_(name), relativeMotion_(true)
{
    connect();
}

void XServer::connect()
{
    // The viewer's window may go away while a case still looks at it: an X
    // error is then part of what the case sees, not a reason to end the suite.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The error handler set above is one for the whole process, so it covers every other X
    // connection too.
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        // The callers are constructors, and a constructor that throws gets no destructor call; the
        // server must be ended here or it would stay behind.
        kill();
        throw std::runtime_error("cannot connect to the X server on " + name_);
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        kill();
        throw std::runtime_error("the X server has no XTest extension");
    }
}

XServer::~XServer()
{
    kill();
}

void XServer::kill()
{
    // The connection closes before the server is killed, because Xlib ends the whole process when
    // it finds its server gone. The null pointer also tells ~ViewerWindow that there is nothing
    // left to talk to.
    if (display_) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Reaps the server so that no zombie is left; resetting the id makes a second kill() do
        // nothing.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

bool XServer::waitWindowManager(milliseconds timeout)
{
    // By convention the window manager of screen 0 owns the selection WM_S0, so an owner means
    // that one is running.
    const Atom selection = XInternAtom(display_, "WM_S0", False);
    return pollUntil(timeout, [&]() { return XGetSelectionOwner(display_, selection) != 0; });
}

// --- Weston --------------------------------------------------------------------

namespace {

// The options that make this weston a headless compositor drawing with
// pixman: weston 10 names its backends by module and has --use-pixman;
// later ones name them ("headless") and take --renderer.
std::vector<std::string> headlessOptions()
{
    std::string help;
    int status = -1;
    // stderr is joined in so that the shell's own message lands in the exception text when weston
    // is missing.
    if (FILE* out = popen("weston --help 2>&1", "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) {
            help.append(buffer, n);
        }
        status = pclose(out);
    }
    // The shell exits with 127 when it cannot find the command. Other statuses are let through, as
    // the help text alone decides below.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) {
        throw std::runtime_error("weston did not run (is the weston package installed?): " + help);
    }
    if (help.find("--renderer=") != std::string::npos) {
        return {"--backend=headless", "--renderer=pixman"};
    }
    return {"--backend=headless-backend.so", "--use-pixman"};
}

// One line of a process snapshot. The pair of pid and started identifies a process; the pid alone
// does not.
struct ProcessEntry {
    pid_t pid, parent;
    std::string started;  // its start time, which tells it from a later process given the same id
    std::string name;
};

// The processes now running (zombies left out).
std::vector<ProcessEntry> runningProcesses()
{
    std::vector<ProcessEntry> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        std::string name;
        std::vector<std::string> fields;  // state ppid ... starttime (the stat's 22nd field)
        // fields begins at the stat's third field, so field N is fields[N - 3]: the parent (4) is
        // fields[1] and the start time (22) is fields[19]. A process that ends between the listing
        // and the read fails readStat and is left out.
        if (pid.find_first_not_of("0123456789") == std::string::npos && readStat(pid, name, fields) &&
            fields.size() >= 20 && fields[0] != "Z") {
            found.push_back(ProcessEntry{static_cast<pid_t>(std::stol(pid)), static_cast<pid_t>(std::stol(fields[1])),
                                         fields[19], name});
        }
    }
    return found;
}

// The processes a process started, and theirs, down the tree. (weston 14
// starts each in a session of its own, so no process group holds them all.)
std::vector<ProcessEntry> descendants(pid_t ancestor)
{
    // One snapshot serves the whole walk. A process whose parent has ended belongs to another
    // parent and is no longer found here, so the list must be taken while the ancestor still
    // lives.
    const std::vector<ProcessEntry> all = runningProcesses();
    std::vector<ProcessEntry> found;
    std::vector<pid_t> parents = {ancestor};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const ProcessEntry& p : all) {
            if (p.parent == parent) {
                found.push_back(p);
                // Each process found is queued as a parent in turn, which is how grandchildren are
                // reached; the ancestor itself is not in the result.
                parents.push_back(p.pid);
            }
        }
    }
    return found;
}

// Those of `processes` still running.
std::vector<ProcessEntry> stillRunning(const std::vector<ProcessEntry>& processes)
{
    std::vector<ProcessEntry> left;
    const std::vector<ProcessEntry> all = runningProcesses();
    for (const ProcessEntry& p : processes) {
        for (const ProcessEntry& now : all) {
            // Both must match: if pid 500 ended and a new process got 500, its start time differs
            // and it is not taken for the old one.
            if (now.pid == p.pid && now.started == p.started) {
                left.push_back(p);
            }
        }
    }
    return left;
}

}  // namespace

Weston::Weston(int width, int height)
{
    // weston makes XWayland's socket in /tmp/.X11-unix, and crashes at start
    // when the folder is missing (as on a machine that never ran an X server).
    if (mkdir("/tmp/.X11-unix", 01777) == 0) {
        // The mode given to mkdir is cut by the umask, so it is set again in full. This happens
        // only when the call above made the folder; an existing one keeps its mode.
        chmod("/tmp/.X11-unix", 01777);
    }
    // Asked once per test process and kept for later cases. If it throws, the static stays unset
    // and the next Weston asks again.
    static const std::vector<std::string> backend = headlessOptions();  // one weston on the machine
    char dirTemplate[] = "/tmp/handview-weston-XXXXXX";
    if (!mkdtemp(dirTemplate)) {  // made 0700, as a runtime folder must be
        throw std::runtime_error("mkdtemp failed");
    }
    dir_ = dirTemplate;
    socket_ = "wayland-handview";
    const std::string logPath = dir_ + "/weston.log";
    std::vector<std::string> argv = {"weston"};
    argv.insert(argv.end(), backend.begin(), backend.end());
    // Every element has to be a std::string for the braces to form one list, hence the wrapping of
    // the two plain literals.
    for (const std::string& option :
         {"--width=" + std::to_string(width), "--height=" + std::to_string(height), std::string("--xwayland"),
          std::string("--no-config"), "--socket=" + socket_, "--log=" + logPath}) {
        argv.push_back(option);
    }
    // These pointers lead into argv's strings, so argv must stay unchanged until execvp has used
    // them.
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    const std::string outPath = dir_ + "/weston.out";
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // weston puts its socket in this folder, and clientEnvironment() hands programs the same
        // folder and socket name.
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        // The displays of the session the suite runs in are dropped, so weston and what it starts
        // cannot inherit them.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("WAYLAND_SOCKET");
        unsetenv("DISPLAY");
        const int in = open("/dev/null", O_RDONLY);
        // Output that bypasses --log, such as a failure to start, is kept here for the exception
        // below.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvp("weston", args.data());
        _exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    // weston names XWayland's display in its log once it listens there.
    const std::string listening = "xserver listening on display ";
    const bool ready = pollUntil(milliseconds(20000), [&]() {
        const std::string text = log();
        const std::size_t at = text.find(listening);
        // The whole line: a display number read before its end could be cut short.
        const std::size_t end =
            at == std::string::npos ? at : text.find_first_not_of(":0123456789", at + listening.size());
        // For "xserver listening on display :1" with its newline, this cuts out ":1". Until a
        // character follows the digits, end is npos and the next poll reads the log again.
        if (end != std::string::npos) {
            xDisplay_ = text.substr(at + listening.size(), end - at - listening.size());
        }
        // waitpid can report the end only once, so ended_ holds on to it and keeps the process
        // from being waited for again. It also ends the wait early instead of using up the 20
        // seconds.
        ended_ = ended_ || waitpid(pid_, nullptr, WNOHANG) == pid_;
        // A size above 1 means at least one digit after the colon.
        return xDisplay_.size() > 1 || ended_;
    });
    if (!ready || xDisplay_.size() < 2) {
        // The logs are read before stop(), which deletes their folder. stop() is called by hand
        // because the destructor does not run when the constructor throws.
        const std::string said = log() + readFile(outPath);
        stop();
        throw std::runtime_error(std::string(ended_ ? "weston ended" : "weston did not start XWayland in time") +
                                 "; it said:\n" + said);
    }
}

Weston::~Weston()
{
    stop();
}

std::vector<std::string> Weston::clientEnvironment() const
{
    return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + dir_};
}

std::string Weston::log() const
{
    return readFile(dir_ + "/weston.log");
}

pid_t Weston::xwayland() const
{
    // Once weston has been reaped, its process id may belong to someone else, so nothing is looked
    // up by it.
    if (pid_ <= 0 || ended_) {
        return -1;
    }
    for (const ProcessEntry& p : descendants(pid_)) {
        if (p.name == "Xwayland") {
            return p.pid;
        }
    }
    return -1;
}

std::vector<std::string> Weston::stop()
{
    // Safe to call again: pid_ and dir_ are cleared below, so the destructor finds nothing to do
    // after an explicit stop() and the second call returns an empty list.
    std::vector<std::string> left;
    if (pid_ > 0) {
        // weston ends XWayland and its own clients as it goes.
        const std::vector<ProcessEntry> started = ended_ ? std::vector<ProcessEntry>() : descendants(pid_);
        if (!ended_) {
            ::kill(pid_, SIGTERM);
        }
        // Any answer but 0 ends the wait: the pid when weston ended and was reaped, or -1 when
        // there is nothing to wait for.
        if (!ended_ && !pollUntil(milliseconds(10000), [this]() { return waitpid(pid_, nullptr, WNOHANG) != 0; })) {
            left.push_back("weston (" + std::to_string(pid_) + ")");
            ::kill(pid_, SIGKILL);
            // SIGKILL cannot be ignored, so this blocking wait is short; without it weston would
            // stay as a zombie.
            waitpid(pid_, nullptr, 0);
        }
        // These are not children of this process, so waitpid cannot follow them; their entries in
        // /proc are watched instead. When weston ended on its own the list is empty and this
        // passes at once.
        if (!pollUntil(milliseconds(5000), [&]() { return stillRunning(started).empty(); })) {
            for (const ProcessEntry& p : stillRunning(started)) {
                left.push_back(p.name + " (" + std::to_string(p.pid) + ")");
                ::kill(p.pid, SIGKILL);
            }
        }
        pid_ = -1;
    }
    if (!dir_.empty()) {
        std::error_code ignored;
        // The folder goes last, as the processes above may still use the log and socket in it. A
        // failure to delete is ignored, since the destructor comes through here as well.
        std::filesystem::remove_all(dir_, ignored);
        dir_.clear();
    }
    return left;
}

// --- Process -------------------------------------------------------------------

Process::Process(const std::string& displayName, const std::vector<std::string>& argv, const std::string& program,
                 const std::vector<std::string>& environment)
{
    char dirTemplate[] = "/tmp/handview-e2e-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        throw std::runtime_error("mkdtemp failed");
    }
    dir_ = dirTemplate;
    // What is run and what the program sees as argv[0] are separate: an empty program means the
    // viewer, while argv is passed on as given.
    const std::string path = program.empty() ? viewerPath() : program;
    const std::string outPath = dir_ + "/stdout", errPath = dir_ + "/stderr";
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // execv takes pointers to non-const characters but does not write to them; the strings
        // belong to the caller's argv, which outlives the fork.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Changes only the child's environment. The entries in environment are set later, so they
        // win over DISPLAY and the sanitizer settings.
        setenv("DISPLAY", displayName.c_str(), 1);
        // In the sanitizer build the viewer gets Mesa's driver preloaded, so that
        // it is still mapped when LeakSanitizer names what the driver left
        // behind, and the suppressions that name it.
        if (*HANDVIEW_VIEWER_PRELOAD) {
            setenv("LD_PRELOAD", HANDVIEW_VIEWER_PRELOAD, 1);
        }
        if (*HANDVIEW_VIEWER_LSAN_OPTIONS) {
            setenv("LSAN_OPTIONS", HANDVIEW_VIEWER_LSAN_OPTIONS, 1);
        }
        for (const std::string& entry : environment) {
            // Split at the first '=' only, so a value may hold more of them:
            // "WINEDLLOVERRIDES=mscoree,mshtml=" sets "mscoree,mshtml=".
            const std::size_t eq = entry.find('=');
            setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // execv does not search PATH, so the program must be given by its path. If it cannot run,
        // the child exits with 127, which waitExit() returns as a normal exit.
        execv(path.c_str(), args.data());
        _exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
}

Process::~Process()
{
    // A reaped process id may have been given to another process, so it must not be signalled.
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // rmdir removes only an empty folder, so both files go first.
    std::remove((dir_ + "/stdout").c_str());
    std::remove((dir_ + "/stderr").c_str());
    rmdir(dir_.c_str());
}

Exit Process::waitExit(milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        // The process is asked before the clock, so one that has already ended is reported even
        // with a timeout of 0.
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            if (WIFEXITED(status)) {
                // The members are: ended, ended by itself, and the exit status. For a process
                // killed by a signal the second is false and the third is the signal's number.
                return Exit{true, true, WEXITSTATUS(status)};
            }
            return Exit{true, false, WTERMSIG(status)};
        }
        // waitpid fails when the process was already reaped, for instance by running(); the result
        // then reads "not exited", just as after a timeout.
        if (r < 0 || Clock::now() >= deadline) {
            return Exit{false, false, 0};
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
}

bool Process::running()
{
    if (reaped_) {
        return false;
    }
    int status = 0;
    // Finding the process ended also reaps it, and its status is dropped here. A caller that needs
    // the status has to use waitExit() instead.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return false;
    }
    return true;
}

std::string Process::output() const
{
    // Read from the file at each call, so it can be used while the program runs; text still in the
    // program's own buffer is not there yet.
    return readFile(dir_ + "/stdout");
}

std::string Process::errors() const
{
    return readFile(dir_ + "/stderr");
}

long Process::cpuMs() const
{
    // Fields 14 and 15 of /proc/PID/stat: user and system time.
    std::string name;
    std::vector<std::string> fields;
    if (!readStat(std::to_string(pid_), name, fields) || fields.size() < 13) {
        return -1;
    }
    // The offset of three in readStat makes fields 14 and 15 into fields[11] and fields[12]. They
    // count clock ticks: 25 ticks at 100 a second are 250 ms.
    return (std::stol(fields[11]) + std::stol(fields[12])) * 1000 / sysconf(_SC_CLK_TCK);
}

long Process::residentKb() const
{
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // For "VmRSS:    5120 kB" the six characters of the label are skipped; strtol passes over
        // the blanks and stops at the unit, giving 5120. A process that is gone has no such line
        // and gives -1.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// --- ViewerWindow ----------------------------------------------------------------

ViewerWindow::ViewerWindow(XServer& server, milliseconds timeout, const std::string& title)
    : server_(server), display_(server.display())
{
    // An extension's event numbers are handed out by the server, so this base is needed to
    // recognise damage events in nextFrame().
    int damageError = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!window_) {
        // Two levels cover a window directly on the root and one inside a window manager's frame.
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
    // Makes sure the server has set up the damage record before the first capture, so no frame
    // falls between the two.
    XSync(display_, False);
    // The first frame may have come before the damage record existed: wait
    // until the picture is no longer all background.
    for (;;) {
        const Image image = capture();
        bool drawn = false;
        for (std::uint32_t p : image.pixels) {
            // One pixel that is not black is enough; a first picture that is black all over would
            // count as not drawn.
            drawn = drawn || p != 0;
        }
        if (drawn) {
            firstFrameAt_ = Clock::now();
            break;
        }
        // The same deadline as for finding the window: the timeout covers both waits together.
        if (Clock::now() >= deadline) {
            throw std::runtime_error("the viewer drew no first frame in time");
        }
        // Serves as a short sleep that ends early when a frame arrives; the picture itself is
        // judged by the next capture.
        nextFrame(milliseconds(5));
    }
    // Uses up the frames of the start, so that the next frame waited for comes from the caller's
    // own input.
    settle();
}

ViewerWindow::~ViewerWindow()
{
    // The window, or the whole server, may be gone already.
    if (damage_ && server_.display()) {
        XDamageDestroy(display_, damage_);
        // True throws away the events still queued. The connection outlives this object, and the
        // next ViewerWindow on it would otherwise read this window's events.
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
    // An absolute move needs no knowledge of where the pointer is; a relative one has to ask
    // first.
    if (!server_.relativeMotion()) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    } else {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
        // From (100, 80) to (130, 70) the step sent is (30, -10). A step of (0, 0) is not sent.
        if (x != rootX || y != rootY) {
            XTestFakeRelativeMotionEvent(display_, x - rootX, y - rootY, CurrentTime);
        }
    }
    XFlush(display_);
}

void ViewerWindow::pointerTo(int x, int y)
{
    // The window's place is asked anew for each move, so coordinates stay right after it was
    // moved. They may lie outside the window, as a drag needs.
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
    // Zero means that the server's keyboard map has no key for this keysym.
    if (code == 0) {
        throw std::runtime_error("no key makes keysym " + std::to_string(keysym));
    }
    // If the key gives another keysym without modifiers, Shift is held: "<" shares a key with ","
    // on a US layout, so XK_less needs Shift and XK_comma does not.
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode ctrlCode = XKeysymToKeycode(display_, XK_Control_L);
    // With no window manager to give the window the focus, keys go to the window under the
    // pointer.
    pointerToCentre();
    // Taken after the pointer move and its round trips, so a delay measured from here covers the
    // key alone.
    const Clock::time_point sent = Clock::now();
    if (ctrl) {
        // Modifiers go down before the key and come up after it in reverse order, so none is left
        // held for the next input.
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
    // Returns once the server has handled the events; the viewer may not have read them yet.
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
    // The server has the press before the first move is sent.
    sync();
    bool framed = true;
    for (const auto& p : steps) {
        pointerTo(p.first, p.second);
        // waitFrame() stands first so that each step is still waited for after one has missed its
        // frame; the other order would skip the wait. One miss makes the result false.
        framed = waitFrame() && framed;
    }
    if (release) {
        button(xButton, false);
    }
    return framed;
}

Clock::time_point ViewerWindow::motionBurst(const std::vector<std::pair<int, int>>& points)
{
    // Asked once, so no round trip slows the burst; the window must stay where it is meanwhile.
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
            // From (10, 10) to (14, 9) this sends (4, -1). It holds only if the pointer really
            // reached each earlier point, as the steps add up.
            XTestFakeRelativeMotionEvent(display_, points[i].first - points[i - 1].first,
                                         points[i].second - points[i - 1].second, CurrentTime);
        }
    }
    // The time returned is taken after the server has handled the last move.
    XSync(display_, False);
    return Clock::now();
}

void ViewerWindow::sync()
{
    XSync(display_, False);
}

void ViewerWindow::resize(int width, int height)
{
    // With a window manager running this is only a request, which it may carry out later or
    // change.
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

bool ViewerWindow::waitManaged(milliseconds timeout)
{
    return pollUntil(timeout, [this]() {
        const Window f = frame();
        // A window nobody manages has the root as its parent; 0 means the query failed, so neither
        // counts as managed.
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
    // The message goes to the root with these two masks, which is how window managers receive
    // requests.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    // The manager answers in its own time, so the focus itself is watched. Only focus on this very
    // window counts, not on its frame.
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
    // An empty event mask sends the message to the client that made the window, so this works
    // without a window manager. The program decides for itself how to end.
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XSync(display_, False);
}

bool ViewerWindow::nextFrame(milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        // Xlib may already have read events into its own queue, where poll() on the socket cannot
        // see them, so the queue is emptied before waiting. XPending also sends out any requests
        // still buffered.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damageEvent_ + XDamageNotify) {
                const XDamageNotifyEvent& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                // A drawing of 636x512 at (0, 0) in a 636x512 window is a frame; anything smaller
                // is passed over. Events of other kinds are dropped, and frames behind this one
                // stay queued for the next call.
                if (damage.area.x == 0 && damage.area.y == 0 && damage.area.width == damage.geometry.width &&
                    damage.area.height == damage.geometry.height) {
                    return true;
                }
            }
        }
        const long left = msLeft(deadline);
        if (left == 0) {
            return false;
        }
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        // The result is not needed: after an event, a timeout or an interruption the loop looks at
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
    // Each frame starts the quiet time anew. The limit stops a viewer that keeps drawing from
    // holding the case for ever; it is looked at only after a frame.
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
    // All waits share one deadline, so frames do not stretch the period. Frames queued before the
    // call are counted too, so settle() should come first.
    while (nextFrame(milliseconds(msLeft(deadline)))) {
        ++frames;
    }
    return frames;
}

int MixedInput::between(int low, int high)
{
    // Xorshift steps: the numbers follow from state_ alone, so an equal start gives an equal
    // sequence. A state of 0 would stay 0 for ever.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Both ends are included: between(1, 3) adds a remainder of 0, 1 or 2 to 1. high must not be
    // below low.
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
        // Of ten values, four give a key, five a drag and one a turn of the wheel.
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
                // A drag may leave the window by up to 800 pixels: with a width of 636, x stays
                // from -800 to 1436.
                x = std::clamp(x + between(-60, 60), -800, g.width + 800);
                y = std::clamp(y + between(-60, 60), -800, g.height + 800);
                window_.pointerTo(x, y);
            }
            window_.button(xButton, false);
            // The first move, the press and the release make the 3: a drag of 10 steps counts as
            // 13.
            sent += steps + 3;
        } else {
            // X reports the wheel as presses of buttons 4 (up) and 5 (down).
            const unsigned int xButton = static_cast<unsigned int>(between(4, 5));
            window_.pointerTo(between(0, g.width - 1), between(0, g.height - 1));
            window_.button(xButton, true);
            window_.button(xButton, false);
            sent += 3;
        }
        // An action adds several events at once, so crossing a multiple of 500 is tested and not
        // hitting one: from 498 to 503 the quotient goes from 0 to 1.
        if (sent / 500 != before / 500 || sent >= count) {
            // Let the viewer catch up, so the X server's queue stays short.
            window_.sync();
            window_.settle(milliseconds(30));
        }
    }
    // The last action is finished even when it passes count, so the result can be larger.
    return sent;
}

Image ViewerWindow::capture() const
{
    // If the window shrinks or goes between the two requests, the capture fails and the Image
    // comes back without a picture.
    const Geometry g = geometry();
    return captureWindow(display_, window_, g.width, g.height);
}

Window ViewerWindow::frame() const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display_, window_, &root, &parent, &children, &count);
    if (children) {
        XFree(children);
    }
    // The root when no window manager has taken the window in, and 0 when the window is gone.
    return parent;
}

Geometry ViewerWindow::frameGeometry() const
{
    // Without a window manager this is the geometry of the whole screen, so waitManaged() belongs
    // before it.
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
    // Either flag will do: a position the user chose or one the program chose. Without both, asked
    // is left untouched.
    if (!XGetWMNormalHints(display_, window_, &hints, &supplied) || !(hints.flags & (USPosition | PPosition))) {
        return false;
    }
    // These are the values the program wrote into its hints; where the window really is comes from
    // geometry().
    asked = Geometry{hints.x, hints.y, hints.width, hints.height};
    return true;
}

}  // namespace e2e
