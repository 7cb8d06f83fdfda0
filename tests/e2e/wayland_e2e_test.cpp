// The built viewer as a Wayland desktop runs it: an X client of XWayland
// under a real compositor (weston, headless), which frames, places and feeds
// its window. Driven only by real XTest input that never warps the pointer,
// its pictures held pixel for pixel to the ones the same build draws under
// Xvfb for the same input (the same Mesa rasteriser draws both).
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "e2e_checks.h"
#include "x_harness.h"

#include <X11/keysym.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::Geometry;
using e2e::Image;
using e2e::milliseconds;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// The compositor's frame as drawn, in root-window coordinates: the frame
// window's picture is clear (0) round it, in the room it keeps for a shadow.
// Found along the row and the column through the client area's middle, from
// the outside in, so each edge lies outside the client area when the frame
// draws one there.
struct Edges {
    int left, top, right, bottom;  // right and bottom one past the last drawn pixel
};

Edges drawnEdges(const Image& frame, const Geometry& frameAt, const Geometry& client)
{
    const int row = client.y - frameAt.y + client.height / 2, column = client.x - frameAt.x + client.width / 2;
    Edges e{0, 0, frame.width, frame.height};
    while (e.left < frame.width && frame.at(e.left, row) == 0) {
        ++e.left;
    }
    while (e.right > 0 && frame.at(e.right - 1, row) == 0) {
        --e.right;
    }
    while (e.top < frame.height && frame.at(column, e.top) == 0) {
        ++e.top;
    }
    while (e.bottom > 0 && frame.at(column, e.bottom - 1) == 0) {
        --e.bottom;
    }
    return Edges{frameAt.x + e.left, frameAt.y + e.top, frameAt.x + e.right, frameAt.y + e.bottom};
}

// The viewer's window in weston's frame, once the frame is drawn and still.
struct Framed {
    Geometry client, frameAt;
    Image frame;  // the frame window's picture, the client area in it
};

bool operator==(const Framed& a, const Framed& b)
{
    return a.client == b.client && a.frameAt == b.frameAt && a.frame == b.frame;
}

// Something drawn outside the client area: the frame's own pixels.
bool frameDrawn(const Framed& f)
{
    const int left = f.client.x - f.frameAt.x, top = f.client.y - f.frameAt.y;
    for (int y = 0; y < f.frame.height; ++y) {
        for (int x = 0; x < f.frame.width; ++x) {
            const bool inside = x >= left && x < left + f.client.width && y >= top && y < top + f.client.height;
            if (!inside && f.frame.at(x, y) != 0) {
                return true;
            }
        }
    }
    return false;
}

// weston frames, places and draws the window a moment after it maps: waits
// until the frame is drawn and two looks 100 ms apart see it the same.
::testing::AssertionResult settledFrame(e2e::ViewerWindow& window, Framed& seen)
{
    if (!window.waitManaged(milliseconds(10000))) {
        return ::testing::AssertionFailure() << "weston put no frame round the window";
    }
    Framed last{};
    for (int i = 0; i < 100; ++i) {
        seen = Framed{window.geometry(), window.frameGeometry(), window.captureFrame()};
        if (frameDrawn(seen) && seen == last) {
            return ::testing::AssertionSuccess();
        }
        last = seen;
        window.settle(milliseconds(100));
    }
    return ::testing::AssertionFailure() << "weston's frame did not settle in 10 s";
}

class WaylandTest : public e2e::ViewerCase {
protected:
    void SetUp() override
    {
        weston_ = std::make_unique<e2e::Weston>(kScreenWidth, kScreenHeight);
        // The first X client: weston starts XWayland for it.
        x_ = std::make_unique<e2e::XServer>(weston_->xDisplay());
        xwayland_ = weston_->xwayland();
        ASSERT_GT(xwayland_, 0) << "no XWayland under weston:\n" << weston_->log();
        // The viewer starts once weston's window manager has the screen, as a
        // program on a desktop starts in a session already running.
        ASSERT_TRUE(x_->waitWindowManager(milliseconds(20000))) << "weston's window manager did not start";
    }

    void TearDown() override
    {
        finish();
        if (!weston_) {
            return;  // weston did not start: SetUp said why
        }
        // XWayland stayed up throughout: the one weston started for this case, never ended or restarted.
        EXPECT_EQ(weston_->xwayland(), xwayland_) << weston_->log();
        EXPECT_EQ(weston_->log().find("xserver exited"), std::string::npos) << weston_->log();
        keepPictureIfFailed();
        x_.reset();
        std::string left;
        for (const std::string& process : weston_->stop()) {
            left += " " + process;
        }
        EXPECT_EQ(left, "") << "still running after weston ended";
    }

    // Starts the viewer as a program of the Wayland session (its WAYLAND_DISPLAY
    // and runtime folder set, as a desktop sets them); argv[0] titles its window.
    void start(const std::vector<std::string>& argv)
    {
        finish();
        viewer_ = std::make_unique<e2e::Process>(x_->name(), argv, e2e::viewerPath(), weston_->clientEnvironment());
        window_ = std::make_unique<e2e::ViewerWindow>(*x_, milliseconds(20000), argv[0]);
        // Input waits until weston has framed and drawn the window.
        ASSERT_TRUE(settledFrame(*window_, framed_));
    }

    std::unique_ptr<e2e::Weston> weston_;
    std::unique_ptr<e2e::XServer> x_;
    pid_t xwayland_ = -1;
    Framed framed_;  // the window in its frame, as it settled after start()
};

TEST_F(WaylandTest, TheWindowIsWhereItAsksInsideTheCompositorsFrame)
{
    ASSERT_NO_FATAL_FAILURE(start({e2e::viewerPath()}));
    EXPECT_EQ(window_->geometry().width, 636);
    EXPECT_EQ(window_->geometry().height, 512);
    Geometry asked{};
    ASSERT_TRUE(window_->askedPlacement(asked)) << "the viewer asked no position";
    EXPECT_EQ(asked.x, 320);
    EXPECT_EQ(asked.y, 256);
    EXPECT_EQ(asked.width, 636);
    EXPECT_EQ(asked.height, 512);

    // weston places the window as it maps, but XWayland hears where only with
    // the window's next frame: until then the frame may stand at 0,0 on the X
    // side. A key and its undo give two frames, and the rest picture again.
    const Image rest = window_->capture();
    for (const bool ctrl : {false, true}) {
        window_->pressKey(XK_k, ctrl);
        ASSERT_TRUE(window_->waitFrame()) << "no frame after k" << (ctrl ? " with Ctrl" : "");
    }
    Framed framed;
    ASSERT_TRUE(settledFrame(*window_, framed));
    EXPECT_EQ(window_->capture(), rest) << "k and Ctrl+K did not give back the rest picture";
    seen_ = framed.frame;
    const Geometry g = framed.client;
    const Edges e = drawnEdges(framed.frame, framed.frameAt, g);
    // The frame surrounds the client area; above it is the title bar.
    const int border = g.x - e.left, titleBar = g.y - e.top;
    EXPECT_GT(border, 0);
    EXPECT_GT(titleBar, border) << "no title bar above the client area";
    EXPECT_GT(e.right, g.x + g.width);
    EXPECT_GT(e.bottom, g.y + g.height);
    // Right of and below the corner asked for, by no more than the frame's border and title bar.
    EXPECT_GE(g.x - asked.x, 0);
    EXPECT_LE(g.x - asked.x, border);
    EXPECT_GE(g.y - asked.y, 0);
    EXPECT_LE(g.y - asked.y, titleBar);
    std::printf("asked %d,%d %dx%d; client area %d,%d %dx%d; frame drawn %d,%d to %d,%d (border %d, title bar %d)\n",
                asked.x, asked.y, asked.width, asked.height, g.x, g.y, g.width, g.height, e.left, e.top, e.right,
                e.bottom, border, titleBar);
}

// The columns of the title bar with the title's text in them, [first, last + 1):
// the run of columns unlike the bar's own colour that holds or lies nearest
// its middle, letters a few pixels apart counting as one run (the buttons sit
// at its ends, well apart from a title).
std::pair<int, int> titleText(const Image& frame, const Edges& e, const Geometry& frameAt, const Geometry& client)
{
    const int top = e.top - frameAt.y, bottom = client.y - frameAt.y, left = e.left - frameAt.x,
              right = e.right - frameAt.x, middle = (left + right) / 2;
    const std::uint32_t bar = frame.at(left + 1, (top + bottom) / 2);
    std::vector<bool> text(static_cast<std::size_t>(frame.width), false);
    for (int x = left + 1; x < right - 1; ++x) {
        for (int y = top + 1; y < bottom - 1; ++y) {
            text[x] = text[x] || frame.at(x, y) != bar;
        }
    }
    std::pair<int, int> best{0, 0};
    int bestDistance = frame.width;
    for (int x = left; x < right;) {
        if (!text[x]) {
            ++x;
            continue;
        }
        int end = x, gap = 0;
        for (int i = x; i < right && gap <= 6; ++i) {
            gap = text[i] ? 0 : gap + 1;
            end = text[i] ? i + 1 : end;
        }
        const int distance = middle < x ? x - middle : (middle >= end ? middle - end + 1 : 0);
        if (distance < bestDistance) {
            best = {x, end};
            bestDistance = distance;
        }
        x = end + 1;
    }
    return best;
}

TEST_F(WaylandTest, TheFramesTitleIsTheCommandAsTyped)
{
    // The same program run by its whole path and by a bare name, as a shell on the PATH would.
    std::vector<int> widths;
    for (const std::string& command : {e2e::viewerPath(), std::string("handview")}) {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(start({command}));
        EXPECT_EQ(window_->title(), command);
        const Framed& framed = framed_;
        const Image& frame = framed.frame;
        seen_ = frame;
        const auto text =
            titleText(frame, drawnEdges(frame, framed.frameAt, framed.client), framed.frameAt, framed.client);
        EXPECT_GT(text.second - text.first, 0) << "no title drawn in the title bar";
        widths.push_back(text.second - text.first);
        std::printf("title \"%s\": drawn from %d to %d of the frame's %d\n", command.c_str(), text.first, text.second,
                    frame.width);
    }
    EXPECT_LT(widths[1], widths[0]) << "the bare name's title is no narrower than the whole path's";
}

TEST_F(WaylandTest, ItsPicturesAreXvfbsPixelForPixelForTheSameInput)
{
    e2e::XServer xvfb(kScreenWidth, kScreenHeight);
    e2e::Process plainViewer(xvfb.name(), {e2e::viewerPath()});
    e2e::ViewerWindow plain(xvfb);
    ASSERT_NO_FATAL_FAILURE(start({e2e::viewerPath()}));

    // The input as steps (tests/e2e/steps.h), drags from the window's centre.
    const Geometry g = window_->geometry();
    const auto from = [&](int dx, int dy) {
        return std::to_string(g.width / 2 + dx) + "," + std::to_string(g.height / 2 + dy);
    };
    const std::pair<const char*, std::string> steps[] = {
        {"at rest", ""},
        {"k raises the middle finger's base joint", "key k"},
        {"Ctrl+J lowers the base joint of the finger next to the thumb", "key ctrl+j"},
        {"a left drag turns the camera",
         "drag left " + from(0, 0) + " " + from(8, 3) + " " + from(20, 7) + " " + from(30, 12)},
        {"a right drag zooms", "drag right " + from(0, 0) + " " + from(0, 6) + " " + from(0, 15) + " " + from(2, 24)},
    };
    Image before;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& [name, step] = steps[i];
        SCOPED_TRACE(name);
        if (!step.empty()) {
            // A drag waits for each motion's frame, and fails without one.
            EXPECT_NO_THROW(e2e::runStep(plain, step)) << "under Xvfb";
            EXPECT_NO_THROW(e2e::runStep(*window_, step)) << "under weston";
        }
        plain.settle(milliseconds(100));
        window_->settle(milliseconds(100));
        const Image there = plain.capture();
        seen_ = window_->capture();
        const long differ = e2e::differing(seen_, there);
        EXPECT_EQ(differ, 0) << "pixels unlike Xvfb's";
        if (before.width > 0) {
            EXPECT_GT(e2e::differing(there, before), 0) << "the input changed nothing";
        }
        std::printf("%s: %ld of %d pixels unlike Xvfb's, %ld changed by the step\n", name, differ,
                    seen_.width * seen_.height, before.width > 0 ? e2e::differing(there, before) : 0L);
        before = there;
        if (differ != 0) {
            e2e::writePng(there, e2e::artifactDir() + "/WaylandTest.xvfb." + std::to_string(i) + ".png");
        }
    }
    e2e::expectEndsOnEscape(plain, plainViewer);
}

TEST_F(WaylandTest, EscapeEndsItWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(start({e2e::viewerPath()}));
    seen_ = window_->capture();
    e2e::expectEndsOnEscape(*window_, *viewer_);
}

TEST_F(WaylandTest, TheFramesCloseButtonEndsItWithStatusZero)
{
    ASSERT_NO_FATAL_FAILURE(start({e2e::viewerPath()}));
    const Geometry g = framed_.client, frameAt = framed_.frameAt;
    seen_ = framed_.frame;
    const Edges e = drawnEdges(seen_, frameAt, g);
    // The close button is the title bar's last: along the bar's middle row, the
    // run of pixels unlike the bar nearest its right end.
    const int row = (e.top + g.y) / 2 - frameAt.y, border = g.x - e.left;
    const std::uint32_t bar = seen_.at(e.right - frameAt.x - (border + 1) / 2, row);
    int x = e.right - frameAt.x - (border + 1) / 2;
    while (x > 0 && seen_.at(x, row) == bar) {
        --x;
    }
    const int buttonRight = x + 1;
    while (x > 0 && seen_.at(x, row) != bar) {
        --x;
    }
    const int buttonLeft = x + 1, width = buttonRight - buttonLeft;
    ASSERT_GE(width, 8) << "no close button at the title bar's right end";
    ASSERT_LE(width, 64) << "no close button at the title bar's right end";
    const int clickX = frameAt.x + (buttonLeft + buttonRight) / 2, clickY = frameAt.y + row;
    std::printf("close button from %d to %d of the frame's row %d; clicked at %d,%d\n", buttonLeft, buttonRight, row,
                clickX, clickY);

    window_->pointerTo(clickX - g.x, clickY - g.y);
    window_->button(1, true);
    window_->button(1, false);
    window_->sync();
    e2e::expectEndsCleanly(*viewer_, "a click on the frame's close button");
}

}  // namespace
