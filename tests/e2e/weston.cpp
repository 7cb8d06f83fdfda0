#include "weston.h"

#include "harness_util.h"
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace e2e {

namespace {

// The weston the build found (CMake's WESTON_EXECUTABLE), or the one on PATH.
const char* westonProgram()
{
    return HANDVIEW_WESTON[0] != '\0' ? HANDVIEW_WESTON : "weston";
}

// The options that make this weston a headless compositor drawing with
// pixman: weston 10 names its backends by module and has --use-pixman;
// later ones name them ("headless") and take --renderer. Its --help,
// written to `helpPath`, says which.
std::vector<std::string> headlessOptions(const std::string& helpPath)
{
    const pid_t pid = spawn(Launch{westonProgram(), {"weston", "--help"}, {}, helpPath, helpPath});
    int status = -1;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    const std::string help = readFile(helpPath);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
        throw std::runtime_error(std::string("weston did not run (is the weston package installed?): ") +
                                 westonProgram() + ": " + help);
    }
    if (help.find("--renderer=") != std::string::npos) {
        return {"--backend=headless", "--renderer=pixman"};
    }
    return {"--backend=headless-backend.so", "--use-pixman"};
}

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
    const std::vector<ProcessEntry> all = runningProcesses();
    std::vector<ProcessEntry> found;
    std::vector<pid_t> parents = {ancestor};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const ProcessEntry& p : all) {
            if (p.parent == parent) {
                found.push_back(p);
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
        chmod("/tmp/.X11-unix", 01777);
    }
    char dirTemplate[] = "/tmp/handview-weston-XXXXXX";
    if (!mkdtemp(dirTemplate)) {  // made 0700, as a runtime folder must be
        throw std::runtime_error("mkdtemp failed");
    }
    dir_ = dirTemplate;
    static const std::vector<std::string> backend = headlessOptions(dir_ + "/help.txt");  // one weston on the machine
    socket_ = "wayland-handview";
    const std::string logPath = dir_ + "/weston.log";
    std::vector<std::string> argv = {"weston"};
    argv.insert(argv.end(), backend.begin(), backend.end());
    for (const std::string& option :
         {"--width=" + std::to_string(width), "--height=" + std::to_string(height), std::string("--xwayland"),
          std::string("--no-config"), "--socket=" + socket_, "--log=" + logPath}) {
        argv.push_back(option);
    }
    const std::string outPath = dir_ + "/weston.out";
    pid_ = spawn(Launch{westonProgram(),
                        argv,
                        {"XDG_RUNTIME_DIR=" + dir_, "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"},
                        outPath,
                        outPath});
    // weston names XWayland's display in its log once it listens there.
    const std::string listening = "xserver listening on display ";
    const bool ready = pollUntil(milliseconds(20000), [&]() {
        const std::string text = log();
        const std::size_t at = text.find(listening);
        // The whole line: a display number read before its end could be cut short.
        const std::size_t end =
            at == std::string::npos ? at : text.find_first_not_of(":0123456789", at + listening.size());
        if (end != std::string::npos) {
            xDisplay_ = text.substr(at + listening.size(), end - at - listening.size());
        }
        ended_ = ended_ || waitpid(pid_, nullptr, WNOHANG) == pid_;
        return xDisplay_.size() > 1 || ended_;
    });
    if (!ready || xDisplay_.size() < 2) {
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
    std::vector<std::string> left;
    if (pid_ > 0) {
        // weston ends XWayland and its own clients as it goes.
        const std::vector<ProcessEntry> started = ended_ ? std::vector<ProcessEntry>() : descendants(pid_);
        if (!ended_) {
            ::kill(pid_, SIGTERM);
        }
        if (!ended_ && !pollUntil(milliseconds(10000), [this]() { return waitpid(pid_, nullptr, WNOHANG) != 0; })) {
            left.push_back("weston (" + std::to_string(pid_) + ")");
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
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
        std::filesystem::remove_all(dir_, ignored);
        dir_.clear();
    }
    return left;
}

}  // namespace e2e
