// What the harness's parts share: the clock, file and /proc reading, polling,
// and where the built viewer and a failing case's pictures are.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path);

inline long msLeft(Clock::time_point deadline)
{
    return std::max<long>(0, std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count());
}

// A process's /proc/PID/stat: its command name, and the fields after it
// (fields[0] is the state, the stat's third field); false when it is gone.
// The name may hold spaces and parentheses: it runs to the last ')'.
bool readStat(const std::string& pid, std::string& name, std::vector<std::string>& fields);

// Asks `done` every 10 ms until it says yes (true) or `timeout` has passed (false).
template <typename Done>
bool pollUntil(milliseconds timeout, Done done)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

// The built viewer's path, as CMake passes it.
std::string viewerPath();
// Where a failing case leaves the picture it saw.
std::string artifactDir();

}  // namespace e2e
