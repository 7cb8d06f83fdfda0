// The Windows build, handview.exe, run under Wine in a private X server and
// driven by the same real input as the Linux build: its window, its pictures
// (pixel for pixel the Linux build's for the same input: both are drawn by the
// same Mesa underneath), its standard output and its exit status.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "x_harness.h"

#include <X11/keysym.h>

#include <algorithm>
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

struct Key {
    unsigned long keysym;
    bool ctrl;
    const char* name;
};

// Every binding, through the keys a user presses: the control codes from
// Ctrl with a letter, and Return and Tab as keys of their own.
// clang-format off
const Key kBoundKeys[] = {
    {XK_f, false, "f"},         {XK_F, false, "F"},       {XK_f, true, "Ctrl+F"},
    {XK_d, false, "d"},         {XK_D, false, "D"},       {XK_d, true, "Ctrl+D"},
    {XK_j, false, "j"},         {XK_J, false, "J"},       {XK_j, true, "Ctrl+J"},
    {XK_m, false, "m"},         {XK_M, false, "M"},       {XK_m, true, "Ctrl+M"},  {XK_Return, false, "Return"},
    {XK_k, false, "k"},         {XK_K, false, "K"},       {XK_k, true, "Ctrl+K"},
    {XK_comma, false, ","},     {XK_less, false, "<"},    {XK_i, true, "Ctrl+I"},  {XK_Tab, false, "Tab"},
    {XK_l, false, "l"},         {XK_L, false, "L"},       {XK_l, true, "Ctrl+L"},
    {XK_period, false, "."},    {XK_greater, false, ">"}, {XK_o, true, "Ctrl+O"},
    {XK_f, false, "f"},         {XK_k, false, "k"},       {XK_period, false, "."},
};
// clang-format on
const Key kUnboundKeys[] = {
    {XK_i, false, "i"},
    {XK_BackSpace, false, "BackSpace"},
    {XK_space, false, "space"},
    {XK_5, false, "5"},
};

void keep(Seen& run, e2e::ViewerWindow& window, const std::string& step)
{
    window.settle(milliseconds(100));
    run.steps.push_back(step);
    run.pictures.push_back(window.capture());
}

// A drag with one button: press at `from`, one motion event (and frame) per step.
void drag(e2e::ViewerWindow& window, unsigned int xButton, std::pair<int, int> from,
          const std::vector<std::pair<int, int>>& steps, bool release = true)
{
    EXPECT_TRUE(window.drag(xButton, from, steps, release)) << "no frame after a drag step";
}

// The same real input for either program, a picture kept after each step.
Seen drive(e2e::XServer& server, std::unique_ptr<e2e::Process> viewer, const std::string& title)
{
    Seen run;
    e2e::ViewerWindow window(server, milliseconds(60000), title);
    keep(run, window, "first picture");
    for (const Key& key : kBoundKeys) {
        window.pressKey(key.keysym, key.ctrl);
        EXPECT_TRUE(window.waitFrame()) << "no frame after " << key.name;
        keep(run, window, key.name);
    }
    for (const Key& key : kUnboundKeys) {
        window.pressKey(key.keysym, key.ctrl);
        run.idleFrames.push_back(window.framesWithin(milliseconds(300)));
    }
    // Orbit 40 px right and 20 px up, then zoom in by 30 px (3 units).
    drag(window, 1, {300, 300}, {{320, 290}, {340, 280}});
    keep(run, window, "left drag");
    drag(window, 3, {300, 300}, {{300, 320}, {300, 330}});
    keep(run, window, "right drag");
    // Every button is up: a middle drag now only says so, once for each motion.
    drag(window, 2, {200, 200}, {{210, 200}, {220, 205}, {230, 210}});
    keep(run, window, "middle drag after all releases");
    // A wheel notch moves the anchor but not the mode; a left drag orbits again.
    window.pointerTo(250, 250);
    window.button(4, true);
    window.button(4, false);
    drag(window, 1, {250, 250}, {{240, 260}});
    keep(run, window, "wheel, then left drag");
    // As a user dragging the window's edge: the projection follows the new
    // shape. Such a resize is carried out by a window manager, and Wine 10
    // takes none that comes without one.
    e2e::Process windowManager(server.name(), {"openbox"}, HANDVIEW_OPENBOX);
    EXPECT_TRUE(window.waitManaged(milliseconds(10000))) << "the window manager did not take the window in";
    window.settle();
    window.resize(400, 500);
    EXPECT_TRUE(window.waitFrame()) << "no frame after the resize";
    keep(run, window, "resized to 400 x 500");
    // With a window manager, keys go to the window it made active.
    EXPECT_TRUE(window.activate(milliseconds(5000))) << "the window did not get the keyboard focus";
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
    const e2e::Exit exit = viewer->waitExit(milliseconds(10000));
    EXPECT_TRUE(exit.exited && exit.normal && exit.status == 0) << viewer->errors();
}

TEST_F(WindowsBuildTest, SameInputGivesTheLinuxBuildsPicturesOutputAndStatus)
{
    e2e::XServer server(kScreenWidth, kScreenHeight);
    const Seen onLinux = drive(server, startLinux(server), e2e::viewerPath());
    const Seen onWindows = drive(server, startWindows(server), windowsPath(kExe));

    ASSERT_EQ(onLinux.pictures.size(), onWindows.pictures.size());
    for (std::size_t i = 0; i < onLinux.pictures.size(); ++i) {
        SCOPED_TRACE("after " + onLinux.steps[i]);
        const Image& a = onLinux.pictures[i];
        const Image& b = onWindows.pictures[i];
        const bool resized = i + 1 == onLinux.pictures.size();
        ASSERT_EQ(a.width, resized ? 400 : kWidth);
        ASSERT_EQ(a.height, resized ? 500 : kHeight);
        ASSERT_EQ(b.width, a.width);
        ASSERT_EQ(b.height, a.height);
        if (a != b) {
            const long differ = e2e::differing(a, b);
            const std::string base = e2e::artifactDir() + "/windows-step" + std::to_string(i);
            e2e::writePng(a, base + "-onLinux.png");
            e2e::writePng(b, base + "-onWindows.png");
            ADD_FAILURE() << differ << " pixels differ; both pictures saved as " << base << "-*.png";
        }
        if (i > 0 && i <= std::size(kBoundKeys)) {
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
    const e2e::Exit exit = viewer->waitExit(milliseconds(10000));
    ASSERT_TRUE(exit.exited) << "still running after WM_DELETE_WINDOW";
    EXPECT_TRUE(exit.normal);
    EXPECT_EQ(exit.status, 0) << viewer->errors();
}

TEST_F(WindowsBuildTest, VersionIsPrintedInTextModeWithoutAWindow)
{
    e2e::XServer server(kScreenWidth, kScreenHeight);
    auto viewer = startWindows(server, {"--version"});
    const e2e::Exit exit = viewer->waitExit(milliseconds(60000));
    ASSERT_TRUE(exit.exited);
    EXPECT_TRUE(exit.normal);
    EXPECT_EQ(exit.status, 0) << viewer->errors();
    EXPECT_EQ(viewer->output(), "handview " HANDVIEW_EXPECTED_VERSION "\r\n");
}

}  // namespace
