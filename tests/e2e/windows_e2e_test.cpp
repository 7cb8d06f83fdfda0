// The Windows build, handview.exe, run under Wine in a private X server and
// driven by the same real input as the Linux build: its window, its pictures
// (pixel for pixel the Linux build's for the same input: both are drawn by the
// same Mesa underneath), its standard output and its exit status.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "e2e_checks.h"
#include "placement.h"
#include "x_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::Image;
using e2e::milliseconds;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kWidth = 636, kHeight = 512;  // the client area on that screen

const std::string kExe = HANDVIEW_WINDOWS_EXE;

// Under Wine a program started by its Unix path sees itself on drive Z:, and
// that is the argv[0] Windows passes it.
std::string windowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The prefix the wine_prefix fixture made; no Mono or Gecko installer, no Wine chatter.
std::vector<std::string> wineEnvironment()
{
    return {"WINEPREFIX=" HANDVIEW_WINE_PREFIX, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="};
}

std::unique_ptr<e2e::Process> startWindows(const e2e::XServer& server, std::vector<std::string> arguments = {})
{
    std::vector<std::string> argv = {"wine", kExe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<e2e::Process>(server.name(), argv, HANDVIEW_WINE, wineEnvironment());
}

std::unique_ptr<e2e::Process> startLinux(const e2e::XServer& server)
{
    return std::make_unique<e2e::Process>(server.name(), std::vector<std::string>{e2e::viewerPath()});
}

// Ends the Wine server of the prefix, so that the next case starts afresh on its own X server.
void stopWineServer()
{
    e2e::Process stop("", {"wineserver", "-k"}, HANDVIEW_WINESERVER, wineEnvironment());
    stop.waitExit(milliseconds(10000));
    e2e::Process wait("", {"wineserver", "-w"}, HANDVIEW_WINESERVER, wineEnvironment());
    wait.waitExit(milliseconds(10000));
}

std::string withoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// What one program showed and said for the whole of the input below.
struct Seen {
    std::vector<std::string> steps;  // what led to each picture
    std::vector<Image> pictures;
    std::vector<int> idleFrames;  // frames drawn after each unbound key
    std::string output;
    e2e::Exit exit{};
};

// Keys the viewer binds to nothing, by their X keysym names (as the steps
// name keys): they must draw no frame (with the window manager running, the
// window active).
const char* const kUnboundKeys[] = {"i", "BackSpace", "space", "5"};

void keep(Seen& run, e2e::ViewerWindow& window, const std::string& step)
{
    window.settle(milliseconds(100));
    run.steps.push_back(step);
    run.pictures.push_back(window.capture());
}

// The same real input for either program: the web test's steps, through the
// desktop steps' own interpreter, a picture kept after each step; then the
// unbound keys, each watched for a frame, and Escape.
Seen drive(e2e::XServer& server, std::unique_ptr<e2e::Process> viewer, const std::string& title)
{
    Seen run;
    e2e::ViewerWindow window(server, milliseconds(60000), title);
    std::unique_ptr<e2e::Process> windowManager;
    keep(run, window, "first picture");
    for (const std::string& step : e2e::readSteps(HANDVIEW_STEPS)) {
        // The page (the screen) resized resizes the window, as a user dragging
        // its edge would. Such a resize is carried out by a window manager,
        // and Wine 10 takes none that comes without one.
        if (step.rfind("page ", 0) == 0 && !windowManager) {
            windowManager =
                std::make_unique<e2e::Process>(server.name(), std::vector<std::string>{"openbox"}, HANDVIEW_OPENBOX);
            EXPECT_TRUE(window.waitManaged(milliseconds(10000))) << "the window manager did not take the window in";
            window.settle();
        }
        e2e::runStep(window, step);
        window.settle();
        keep(run, window, step);
    }
    // With a window manager, keys go to the window it made active.
    EXPECT_TRUE(window.activate(milliseconds(5000))) << "the window did not get the keyboard focus";
    for (const char* const name : kUnboundKeys) {
        window.pressKey(XStringToKeysym(name));
        run.idleFrames.push_back(window.framesWithin(milliseconds(300)));
    }
    window.pressKey(XK_Escape);
    run.exit = viewer->waitExit(milliseconds(10000));
    run.output = viewer->output();
    return run;
}

class WindowsBuildTest : public ::testing::Test {
protected:
    void TearDown() override { stopWineServer(); }
};

TEST_F(WindowsBuildTest, WindowHasTheLinuxClientSizeAndTheCommandAsItsTitle)
{
    e2e::XServer server(kScreenWidth, kScreenHeight);
    auto viewer = startWindows(server);
    e2e::ViewerWindow window(server, milliseconds(60000), windowsPath(kExe));
    const e2e::Geometry g = window.geometry();
    EXPECT_EQ(g.width, kWidth);
    EXPECT_EQ(g.height, kHeight);
    // Windows puts the outer corner of the frame at (320, 256) and the client
    // area inside it: below the caption, right of the border. With no window
    // manager here nothing draws the frame, but the client keeps its place.
    const int border = g.x - kScreenWidth / 4, caption = g.y - kScreenHeight / 4;
    EXPECT_GT(border, 0);
    EXPECT_LT(border, 16);
    EXPECT_GT(caption, border);
    EXPECT_LT(caption, 48);
    window.pressKey(XK_Escape);
    e2e::expectEndsCleanly(*viewer, "Escape", milliseconds(10000));
}

TEST_F(WindowsBuildTest, SameInputGivesTheLinuxBuildsPicturesOutputAndStatus)
{
    e2e::XServer server(kScreenWidth, kScreenHeight);
    const Seen onLinux = drive(server, startLinux(server), e2e::viewerPath());
    const Seen onWindows = drive(server, startWindows(server), windowsPath(kExe));

    ASSERT_EQ(onLinux.pictures.size(), onWindows.pictures.size());
    WindowPlacement size = windowPlacement(kScreenWidth, kScreenHeight);
    for (std::size_t i = 0; i < onLinux.pictures.size(); ++i) {
        SCOPED_TRACE("after " + onLinux.steps[i]);
        const Image& a = onLinux.pictures[i];
        const Image& b = onWindows.pictures[i];
        int pageWidth = 0, pageHeight = 0;
        if (std::sscanf(onLinux.steps[i].c_str(), "page %d %d", &pageWidth, &pageHeight) == 2) {
            size = windowPlacement(pageWidth, pageHeight);
        }
        ASSERT_EQ(a.width, size.width);
        ASSERT_EQ(a.height, size.height);
        ASSERT_EQ(b.width, a.width);
        ASSERT_EQ(b.height, a.height);
        if (a != b) {
            const long differ = e2e::differing(a, b);
            const std::string base = e2e::artifactDir() + "/windows-step" + std::to_string(i);
            e2e::writePng(a, base + "-onLinux.png");
            e2e::writePng(b, base + "-onWindows.png");
            ADD_FAILURE() << differ << " pixels differ; both pictures saved as " << base << "-*.png";
        }
        // Every bound key changes the picture.
        const std::string& step = onLinux.steps[i];
        const bool unbound = std::any_of(std::begin(kUnboundKeys), std::end(kUnboundKeys),
                                         [&](const char* name) { return step == std::string("key ") + name; });
        if (step.rfind("key ", 0) == 0 && !unbound) {
            EXPECT_NE(onLinux.pictures[i], onLinux.pictures[i - 1]) << "the key changed nothing";
        }
    }
    EXPECT_EQ(onWindows.idleFrames, std::vector<int>(std::size(kUnboundKeys), 0)) << "an unbound key drew a frame";
    EXPECT_EQ(onLinux.output, "unknown action 3\nunknown action 3\nunknown action 3\n");
    EXPECT_EQ(withoutCarriageReturns(onWindows.output), onLinux.output);
    EXPECT_EQ(onWindows.output, "unknown action 3\r\nunknown action 3\r\nunknown action 3\r\n")
        << "Windows text mode ends each line with CR LF";
    EXPECT_TRUE(onLinux.exit.exited && onLinux.exit.normal && onLinux.exit.status == 0);
    EXPECT_TRUE(onWindows.exit.exited && onWindows.exit.normal && onWindows.exit.status == 0)
        << "Escape did not end handview.exe with status 0";
}

TEST_F(WindowsBuildTest, ClosingTheWindowEndsWithStatusZero)
{
    e2e::XServer server(kScreenWidth, kScreenHeight);
    auto viewer = startWindows(server);
    e2e::ViewerWindow window(server, milliseconds(60000), windowsPath(kExe));
    window.requestClose();
    e2e::expectEndsCleanly(*viewer, "WM_DELETE_WINDOW", milliseconds(10000));
}

TEST_F(WindowsBuildTest, VersionIsPrintedInTextModeWithoutAWindow)
{
    e2e::XServer server(kScreenWidth, kScreenHeight);
    auto viewer = startWindows(server, {"--version"});
    e2e::expectEndsCleanly(*viewer, "--version", milliseconds(60000));
    EXPECT_EQ(viewer->output(), "handview " HANDVIEW_EXPECTED_VERSION "\r\n");
}

}  // namespace
