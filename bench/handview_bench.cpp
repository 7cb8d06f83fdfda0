// How handview feels under the hand, measured in a private Xvfb at 1280 x
// 1024 beside a floor program (the same toolkit and window, drawing nothing
// but a clear): key-to-picture latency, a burst of drag events, idle cost,
// memory and start-up. Prints a table, then one JSON line with the figures.
//
//   handview-bench [--presses N]
#include "x_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using e2e::milliseconds;

// Converts to floating-point milliseconds, so the fraction survives: a span of 1,500 microseconds
// gives 1.5, where an integer duration_cast would give 1.
double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Milliseconds, except samples. All zeros with samples at 0 means nothing was measured, not that
// the answer was instant.
struct Latency {
    double p50 = 0, p99 = 0, max = 0;
    int samples = 0;
};

// Nearest-rank percentiles: each figure is a latency that was really measured, never an average of
// two. The vector is taken by value, so sorting leaves the caller's order alone.
Latency summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    Latency l;
    l.samples = static_cast<int>(values.size());
    // With no values there is no last element for max, and the index in the lambda below would
    // wrap around.
    if (values.empty()) {
        return l;
    }
    auto at = [&](double q) {
        // Rounds the rank up, while a whole product stays as it is. With 240 values, q 0.50 gives
        // 120 and so index 119; q 0.99 gives 237.6, rank 238 and index 237. The clamp on the next
        // line keeps the rank within 1..size.
        const std::size_t rank = static_cast<std::size_t>(q * static_cast<double>(values.size()) + 0.999999);
        return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
    };
    l.p50 = at(0.50);
    l.p99 = at(0.99);
    l.max = values.back();
    return l;
}

struct ProgramFigures {
    double startupMs = 0;
    long rssAtStartKb = 0;
    long idleCpuMs = 0;
    int idleFrames = 0;
    Latency keys;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "handview-bench: %s\n", what.c_str());
    std::exit(1);
}

// Start-up, idle cost and key latency of one program; leaves it running.
ProgramFigures measureCommon(e2e::XServer& server, std::unique_ptr<e2e::Process>& process,
                             std::unique_ptr<e2e::ViewerWindow>& window, const std::string& path, int presses)
{
    ProgramFigures f;
    // Read before the process is created, so the start-up figure includes launching the program as
    // well as opening its window and drawing the first frame.
    const Clock::time_point launched = Clock::now();
    process = std::make_unique<e2e::Process>(server.name(), std::vector<std::string>{path}, path);
    window = std::make_unique<e2e::ViewerWindow>(server);
    f.startupMs = ms(window->firstFrameAt() - launched);
    f.rssAtStartKb = process->residentKb();

    // A difference of two readings, so CPU time spent on start-up is not charged to the idle
    // period.
    const long cpuBefore = process->cpuMs();
    f.idleFrames = window->framesWithin(milliseconds(3000));
    f.idleCpuMs = process->cpuMs() - cpuBefore;

    // k and Ctrl+K in turn: for the viewer every press changes the picture.
    window->pointerToCentre();
    window->settle(milliseconds(50));
    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
        // Even presses send k (+5 degrees), odd ones Ctrl+K (-5), so the joint swings between 5
        // and 0. An even count leaves the hand at rest; an odd one leaves that joint at 5.
        const Clock::time_point sent = window->pressKey(XK_k, i % 2 == 1);
        // A press without a frame within five seconds ends the whole run, so a lost frame cannot
        // vanish from the percentiles.
        if (!window->waitFrame(milliseconds(5000))) {
            fail("no frame after key press " + std::to_string(i + 1) + " to " + path);
        }
        latencies.push_back(ms(Clock::now() - sent));
        window->settle(milliseconds(5));
    }
    f.keys = summarise(latencies);
    return f;
}

// frames may be far below events, since the toolkit merges redisplay requests that are still
// pending.
struct Burst {
    int events = 0;
    int frames = 0;
    double catchUpMs = 0;
    bool finalCameraShown = false;
};

// 2,000 motion events with the left button held, each moving the pointer one
// pixel (700 right, 700 left, 600 right: a net 600 degrees of azimuth).
Burst dragBurst(e2e::ViewerWindow& window)
{
    window.settle(milliseconds(100));
    const e2e::Image before = window.capture();
    const int startX = 20, y = 256;
    std::vector<std::pair<int, int>> points;
    int x = startX;
    for (int i = 0; i < 2000; ++i) {
        // From 20 the pointer goes to 720, back to 20, then to 620. y stays at 256, so only the
        // azimuth changes, not the tilt.
        x += (i < 700 || i >= 1400) ? 1 : -1;
        points.emplace_back(x, y);
    }
    window.pointerTo(startX, y);
    // The press sets the drag's anchor, so the pointer must already be at startX: the first
    // motion, to 21, then counts as one pixel.
    window.button(1, true);
    window.sync();
    Burst b;
    b.events = static_cast<int>(points.size());
    const Clock::time_point lastSent = window.motionBurst(points);
    // Starts at lastSent so that a burst followed by no frame gives a catch-up of 0.
    Clock::time_point lastFrame = lastSent;
    // Ends after a full second without a frame. That second is not in catchUpMs, because lastFrame
    // is stamped only when a frame arrives.
    while (window.waitFrame(milliseconds(1000))) {
        ++b.frames;
        lastFrame = Clock::now();
    }
    b.catchUpMs = ms(lastFrame - lastSent);
    window.button(1, false);
    window.sync();
    // One motion back by the net 600 pixels must give back the first picture
    // exactly: then every event of the burst was taken and the last frame showed it.
    window.pointerTo(x, y);
    // Pressing at 620 anchors the drag there, so the move to 20 is a single dx of -600. Had the
    // burst reached only 599 degrees, the model would end at -1 and the pictures would differ.
    window.button(1, true);
    window.sync();
    window.pointerTo(startX, y);
    window.waitFrame(milliseconds(5000));
    window.button(1, false);
    window.settle(milliseconds(100));
    // An exact comparison works because whole degrees of this size are exact in a float, so +600
    // and -600 cancel without residue.
    b.finalCameraShown = window.capture() == before;
    return b;
}

std::string latencyJson(const Latency& l)
{
    char text[160];
    std::snprintf(text, sizeof text, "{\"p50\": %.3f, \"p99\": %.3f, \"max\": %.3f, \"presses\": %d}", l.p50, l.p99,
                  l.max, l.samples);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    int presses = 240;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--presses") == 0 && i + 1 < argc) {
            // Text that is not a number reads as 0 and becomes 2, the fewest presses that use both
            // keys.
            presses = std::max(2, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--presses N]\n", argv[0]);
            return 2;
        }
    }
    try {
        // Declared before the processes and windows, so it is destroyed after them.
        e2e::XServer server(1280, 1024);

        std::unique_ptr<e2e::Process> floor;
        std::unique_ptr<e2e::ViewerWindow> floorWindow;
        const ProgramFigures floorFigures = measureCommon(server, floor, floorWindow, HANDVIEW_FLOOR_PATH, presses);
        // The floor program is gone before the viewer starts, so the two never compete for the CPU
        // or the display.
        floorWindow.reset();
        floor.reset();

        std::unique_ptr<e2e::Process> viewer;
        std::unique_ptr<e2e::ViewerWindow> window;
        const ProgramFigures viewerFigures = measureCommon(server, viewer, window, e2e::viewerPath(), presses);
        const Burst burst = dragBurst(*window);
        e2e::MixedInput input(*window, 1u);
        // The two sizes are read after 2,000 and then 10,000 further events: growth that continues
        // in the second stretch points to memory rising with input rather than to warm-up.
        const int first = input.send(2000);
        window->settle(milliseconds(200));
        const long rssAfterFirst = viewer->residentKb();
        const int more = input.send(10000);
        window->settle(milliseconds(200));
        const long rssAfterMore = viewer->residentKb();
        // Escape makes the viewer's onKey call std::exit(0), hence the status expected below.
        window->pressKey(XK_Escape);
        const e2e::Exit exit = viewer->waitExit(milliseconds(5000));
        if (!exit.exited || !exit.normal || exit.status != 0) {
            fail("the viewer did not end with status 0 on Escape");
        }

        std::printf("%-34s %12s %12s\n", "", "handview", "floor");
        std::printf("%-34s %12.1f %12.1f\n", "start-up to first frame (ms)", viewerFigures.startupMs,
                    floorFigures.startupMs);
        std::printf("%-34s %12.2f %12.2f\n", "key to picture p50 (ms)", viewerFigures.keys.p50, floorFigures.keys.p50);
        std::printf("%-34s %12.2f %12.2f\n", "key to picture p99 (ms)", viewerFigures.keys.p99, floorFigures.keys.p99);
        std::printf("%-34s %12.2f %12.2f\n", "key to picture max (ms)", viewerFigures.keys.max, floorFigures.keys.max);
        std::printf("%-34s %12ld %12ld\n", "resident size at start-up (kB)", viewerFigures.rssAtStartKb,
                    floorFigures.rssAtStartKb);
        std::printf("%-34s %12ld %12ld\n", "idle CPU over 3 s (ms)", viewerFigures.idleCpuMs, floorFigures.idleCpuMs);
        std::printf("%-34s %12d %12d\n", "frames drawn while idle", viewerFigures.idleFrames, floorFigures.idleFrames);
        std::printf("\ndrag burst: %d motion events drawn in %d frames; last frame %.1f ms after the last event; "
                    "final camera shown: %s\n",
                    burst.events, burst.frames, burst.catchUpMs, burst.finalCameraShown ? "yes" : "NO");
        std::printf(
            "viewer's resident size: %ld kB after start-up, %ld kB after %d mixed events, %ld kB after %d more\n\n",
            viewerFigures.rssAtStartKb, rssAfterFirst, first, rssAfterMore, more);

        std::printf("{\"presses\": %d, "
                    "\"handview\": {\"startup_ms\": %.3f, \"rss_at_startup_kb\": %ld, \"idle_cpu_ms\": %ld, "
                    "\"idle_frames\": %d, \"key_latency_ms\": %s}, "
                    "\"floor\": {\"startup_ms\": %.3f, \"rss_at_startup_kb\": %ld, \"idle_cpu_ms\": %ld, "
                    "\"idle_frames\": %d, \"key_latency_ms\": %s}, "
                    "\"drag_burst\": {\"events\": %d, \"frames\": %d, \"catch_up_ms\": %.3f, "
                    "\"final_camera_shown\": %s}, "
                    "\"rss_kb\": {\"after_startup\": %ld, \"after_2000_events\": %ld, \"after_12000_events\": %ld}}\n",
                    presses, viewerFigures.startupMs, viewerFigures.rssAtStartKb, viewerFigures.idleCpuMs,
                    viewerFigures.idleFrames, latencyJson(viewerFigures.keys).c_str(), floorFigures.startupMs,
                    floorFigures.rssAtStartKb, floorFigures.idleCpuMs, floorFigures.idleFrames,
                    latencyJson(floorFigures.keys).c_str(), burst.events, burst.frames, burst.catchUpMs,
                    burst.finalCameraShown ? "true" : "false", viewerFigures.rssAtStartKb, rssAfterFirst, rssAfterMore);
        return burst.finalCameraShown ? 0 : 1;
    } catch (const std::exception& e) {
        fail(e.what());
    }
}
