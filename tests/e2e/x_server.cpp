#include "x_server.h"

#include "harness_util.h"
#include "process.h"

#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace e2e {

XServer::XServer(int width, int height)
{
    // The pipe's write end is Xvfb's (-displayfd); its read end stays the harness's alone.
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        pid_ = spawn(Launch{"Xvfb",
                            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                            {},
                            "",
                            ""});
    } catch (...) {
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    close(fds[1]);
    // Xvfb writes the display number it chose, then a newline, once it accepts connections.
    std::string number;
    const Clock::time_point deadline = Clock::now() + milliseconds(20000);
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(msLeft(deadline))) <= 0) {
            break;
        }
        char c;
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

XServer::XServer(const std::string& name) : name_(name), relativeMotion_(true)
{
    connect();
}

void XServer::connect()
{
    // The viewer's window may go away while a case still looks at it: an X
    // error is then part of what the case sees, not a reason to end the suite.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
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
    if (display_) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

bool XServer::waitWindowManager(milliseconds timeout)
{
    const Atom selection = XInternAtom(display_, "WM_S0", False);
    return pollUntil(timeout, [&]() { return XGetSelectionOwner(display_, selection) != 0; });
}

}  // namespace e2e
