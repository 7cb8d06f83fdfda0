/*
 * Starts child processes and follows them until they end. A Process makes a temporary directory,
 * has spawn() fork and exec the program with its output going to files there, and reads those
 * files back on request. The exit status can be collected from the kernel only once, so
 * waitExit(), running() and the destructor share reaped_ to record that it has been.
 */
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
#include <utility>

namespace e2e {

pid_t spawn(const Launch& launch)
{
    // Everything the child needs is made before the fork: after it, the
    // child calls only what is safe there.
    std::vector<char*> args;
    for (const std::string& a : launch.argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    std::vector<std::pair<std::string, std::string>> changes;
    for (const std::string& entry : launch.environment) {
        const std::size_t eq = entry.find('=');
        changes.emplace_back(entry.substr(0, eq), eq == std::string::npos ? std::string() : entry.substr(eq + 1));
    }
    const std::string out = launch.outPath.empty() ? "/dev/null" : launch.outPath;
    const std::string err = launch.errPath.empty() ? "/dev/null" : launch.errPath;
    const pid_t pid = fork();
    if (pid == 0) {
        // The kernel sends this signal when the thread that forked ends, so spawn from a thread
        // that outlives the child.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // changes holds an empty value for both "NAME" and "NAME=", so the original entry at
            // the same index decides: the first unsets the variable, the second sets it empty.
            if (launch.environment[i].find('=') == std::string::npos) {
                unsetenv(changes[i].first.c_str());
            } else {
                setenv(changes[i].first.c_str(), changes[i].second.c_str(), 1);
            }
        }
        const int in = open("/dev/null", O_RDONLY);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Sharing one descriptor shares the file offset, so the two streams do not overwrite each
        // other.
        const int errFd = err == out ? outFd : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execvp(launch.program.c_str(), args.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent, which exit()
        // would run and flush a second time.
        _exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    return pid;
}

Process::Process(const std::string& displayName, const std::vector<std::string>& argv, const std::string& program,
                 const std::vector<std::string>& environment)
{
    char dirTemplate[] = "/tmp/handview-e2e-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        throw std::runtime_error("mkdtemp failed");
    }
    dir_ = dirTemplate;
    Launch launch{
        program.empty() ? viewerPath() : program, argv, {"DISPLAY=" + displayName}, dir_ + "/stdout", dir_ + "/stderr"};
    // In the sanitizer build the viewer gets Mesa's driver preloaded, so that
    // it is still mapped when LeakSanitizer names what the driver left
    // behind, and the suppressions that name it.
    if (*HANDVIEW_VIEWER_PRELOAD) {
        launch.environment.push_back(std::string("LD_PRELOAD=") + HANDVIEW_VIEWER_PRELOAD);
    }
    if (*HANDVIEW_VIEWER_LSAN_OPTIONS) {
        launch.environment.push_back(std::string("LSAN_OPTIONS=") + HANDVIEW_VIEWER_LSAN_OPTIONS);
    }
    // The caller's entries go last because spawn() applies them in order and overwrites, so they
    // win over DISPLAY and the settings above.
    launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
    pid_ = spawn(launch);
}

Process::~Process()
{
    // A collected pid may already belong to another process, so only an uncollected child is
    // killed; waiting for it then leaves no zombie.
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove((dir_ + "/stdout").c_str());
    std::remove((dir_ + "/stderr").c_str());
    // rmdir removes only an empty directory, hence the files go first.
    rmdir(dir_.c_str());
}

// Polls every 5 ms, looking at least once even with a zero timeout. Call it before the end has
// been collected: afterwards waitpid fails and the result reads as not exited.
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
    // This look collects the status if the child has ended, and the status itself is dropped.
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
    // The list starts at the stat's third field, so field 14 is fields[11]. The values are clock
    // ticks: 150 + 50 at 100 ticks a second give 2000 ms.
    return (std::stol(fields[11]) + std::stol(fields[12])) * 1000 / sysconf(_SC_CLK_TCK);
}

long Process::residentKb() const
{
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Skips the six characters of the label; strtol passes over the blanks and stops at
            // the unit, so "VmRSS: 5120 kB" gives 5120.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace e2e
