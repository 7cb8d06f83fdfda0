// Starting a child of the harness, and a program a case runs (the built
// viewer by default): its output, its exit, its CPU time and memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;

// How a child starts: `program` (looked up on PATH unless it names a path)
// run with `argv` (what it is told it is first), `environment` its changes ("NAME=value" set, "NAME"
// unset), its standard output and error written to files (the same path for
// both: one file; empty: /dev/null), standard input /dev/null. Every
// descriptor the harness made without close-on-exec stays open in it.
struct Launch {
    std::string program;
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::string outPath;
    std::string errPath;
};

// Starts it, to end with the harness even if the harness crashes; throws
// when it cannot fork. A program that cannot be run ends with status 127.
pid_t spawn(const Launch& launch);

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

}  // namespace e2e
