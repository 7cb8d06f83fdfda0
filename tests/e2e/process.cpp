#include "process.h"

#include "harness_util.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace e2e {

Process::Process(const std::string& displayName, const std::vector<std::string>& argv, const std::string& program,
                 const std::vector<std::string>& environment)
{
    char dirTemplate[] = "/tmp/handview-e2e-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        throw std::runtime_error("mkdtemp failed");
    }
    dir_ = dirTemplate;
    const std::string path = program.empty() ? viewerPath() : program;
    const std::string outPath = dir_ + "/stdout", errPath = dir_ + "/stderr";
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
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
            const std::size_t eq = entry.find('=');
            setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(path.c_str(), args.data());
        _exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
}

Process::~Process()
{
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove((dir_ + "/stdout").c_str());
    std::remove((dir_ + "/stderr").c_str());
    rmdir(dir_.c_str());
}

Exit Process::waitExit(milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            if (WIFEXITED(status)) {
                return Exit{true, true, WEXITSTATUS(status)};
            }
            return Exit{true, false, WTERMSIG(status)};
        }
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
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return false;
    }
    return true;
}

std::string Process::output() const
{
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
    return (std::stol(fields[11]) + std::stol(fields[12])) * 1000 / sysconf(_SC_CLK_TCK);
}

long Process::residentKb() const
{
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace e2e
