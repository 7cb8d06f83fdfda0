// The built viewer, run in a private X server and driven by real input.
// Pictures are checked by probing where the model and the projection put
// the hand, and by comparing the program's pictures with each other.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "e2e_checks.h"
#include "x_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::expectEndsOnEscape;
using e2e::Image;
using e2e::milliseconds;
using e2e::noSanitizerReport;

// --- where the model lands on the screen -------------------------------------------

struct Point {
    double x, y, z;
};

struct Camera {
    double distance = 7.5, azimuth = 0.0, tilt = 0.0;  // model units, degrees
};

struct Pixel {
    double x, y;  // window pixels from the top-left corner
};

// The viewer's projection (90 degrees vertical field of view) and view
// transform, worked out here independently of the program.
Pixel project(Point p, int width, int height, Camera camera = Camera{})
{
    const double a = -camera.azimuth * M_PI / 180.0, t = -camera.tilt * M_PI / 180.0;
    const double x1 = p.x * std::cos(a) - p.y * std::sin(a), y1 = p.x * std::sin(a) + p.y * std::cos(a);
    const double y2 = y1 * std::cos(t) - p.z * std::sin(t), z2 = y1 * std::sin(t) + p.z * std::cos(t);
    const double depth = camera.distance - z2;  // in front of the eye
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = x1 / depth / aspect, ndcY = y2 / depth;
    return Pixel{(ndcX + 1.0) * width / 2.0, (1.0 - ndcY) * height / 2.0};
}

bool drawn(std::uint32_t pixel)
{
    return pixel != 0;
}

// Every pixel within `r` of the probe is drawn (or, for `want` false, background).
::testing::AssertionResult probe(const Image& image, Pixel at, bool want, int r = 2)
{
    const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                return ::testing::AssertionFailure() << "probe (" << x << ", " << y << ") is off the window";
            }
            if (drawn(image.at(x, y)) != want) {
                std::ostringstream colour;
                colour << std::hex << image.at(x, y);
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << colour.str()
                                                     << ", expected " << (want ? "the hand" : "background");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The run of drawn pixels through (x, y), along a row or a column: [first, last + 1).
std::pair<int, int> run(const Image& image, int x, int y, bool horizontal)
{
    auto at = [&](int i) { return horizontal ? image.at(i, y) : image.at(x, i); };
    const int limit = horizontal ? image.width : image.height;
    int first = horizontal ? x : y, last = first;
    while (first > 0 && drawn(at(first - 1))) {
        --first;
    }
    while (last + 1 < limit && drawn(at(last + 1))) {
        ++last;
    }
    return {first, last + 1};
}

struct Box {
    Point min, max;
};

// The window rectangle that holds a model-space box, `margin` pixels wider all round.
struct Rect {
    double left, top, right, bottom;
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

Rect screenRect(const Box& b, int width, int height, double margin = 2.0)
{
    Rect r{1e9, 1e9, -1e9, -1e9};
    for (double x : {b.min.x, b.max.x}) {
        for (double y : {b.min.y, b.max.y}) {
            for (double z : {b.min.z, b.max.z}) {
                const Pixel p = project({x, y, z}, width, height);
                r = Rect{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
            }
        }
    }
    return Rect{r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

// The palm's front face (3 units wide, z = 0.5) along a row below the thumb:
// its ends where the projection of this window and camera puts them. Returns its width in pixels.
int expectPalmSpan(const Image& image, int width, int height, Camera camera = Camera{})
{
    const Pixel left = project({-1.5, 0.25, 0.5}, width, height, camera);
    const Pixel right = project({1.5, 0.25, 0.5}, width, height, camera);
    const auto span = run(image, width / 2, static_cast<int>(left.y), true);
    EXPECT_NEAR(span.first, left.x, 1.5) << "palm's left edge, camera distance " << camera.distance;
    EXPECT_NEAR(span.second, right.x, 1.5) << "palm's right edge, camera distance " << camera.distance;
    return span.second - span.first;
}

// The pedestal in a column at x = 0.8: its front and top faces reach from
// y = -6 at the front up to its back top edge (y = -2, z = -0.5).
void expectPedestalSpan(const Image& image, int width, int height)
{
    const Pixel bottom = project({0.8, -6, 0.5}, width, height), top = project({0.8, -2, -0.5}, width, height);
    const int row = static_cast<int>(project({0.8, -4, 0.5}, width, height).y);
    const auto span = run(image, static_cast<int>(bottom.x), row, false);
    EXPECT_NEAR(span.first, top.y, 1.5) << "pedestal's top";
    EXPECT_NEAR(span.second, bottom.y, 1.5) << "pedestal's bottom";
}

// --- the fixture -----------------------------------------------------------------

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kWidth = 636, kHeight = 512;  // the window on that screen

class ViewerTest : public e2e::ViewerCase {
protected:
    static void SetUpTestSuite() { server_ = new e2e::XServer(kScreenWidth, kScreenHeight); }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override { start(server_, {e2e::viewerPath()}); }

    void TearDown() override
    {
        finish();
        keepPictureIfFailed();
    }

    void start(e2e::XServer* server, const std::vector<std::string>& argv,
               const std::vector<std::string>& environment = {}, const std::string& program = std::string())
    {
        finish();
        viewer_ = std::make_unique<e2e::Process>(server->name(), argv, program, environment);
        window_ = std::make_unique<e2e::ViewerWindow>(*server);
        look();
    }

    // The picture now, kept to be saved if the case fails.
    Image look()
    {
        seen_ = window_->capture();
        return seen_;
    }

    void key(unsigned long keysym, bool ctrl = false)
    {
        window_->pressKey(keysym, ctrl);
        ASSERT_TRUE(window_->waitFrame()) << "no frame after key " << keysym << (ctrl ? " with Ctrl" : "");
        window_->settle(milliseconds(30));
    }

    // A drag with one button: press at `from`, one motion event per step, release.
    void drag(unsigned int xButton, Pixel from, std::vector<Pixel> steps, bool releaseAtEnd = true)
    {
        std::vector<std::pair<int, int>> points;
        for (const Pixel& p : steps) {
            points.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        }
        ASSERT_TRUE(window_->drag(xButton, {static_cast<int>(from.x), static_cast<int>(from.y)}, points, releaseAtEnd))
            << "no frame after a drag step";
        window_->settle(milliseconds(100));
    }

    static e2e::XServer* server_;
};

e2e::XServer* ViewerTest::server_ = nullptr;

// --- window ------------------------------------------------------------------------

TEST_F(ViewerTest, WindowIsPlacedFromTheScreenAndTitledWithTheCommand)
{
    const e2e::Geometry g = window_->geometry();
    EXPECT_EQ(g.x, 320);
    EXPECT_EQ(g.y, 256);
    EXPECT_EQ(g.width, 636);
    EXPECT_EQ(g.height, 512);
    EXPECT_EQ(window_->title(), e2e::viewerPath());
}

TEST_F(ViewerTest, TitleIsArgvZeroExactlyWhateverTheToolkitTakesOut)
{
    // Started through a relative path from here, as a shell would run it.
    const std::string relative = std::filesystem::relative(e2e::viewerPath()).string();
    const std::vector<std::vector<std::string>> commands = {
        {relative},
        {relative, "-sync"},
        {relative, "-sync", "--help"},  // only a first argument asks for the usage text
        {"handview"},
        {"handview", "-sync", "extra", "words"},
        {e2e::viewerPath(), "-sync", "-display", server_->name()},
    };
    for (const auto& argv : commands) {
        SCOPED_TRACE(argv[0] + (argv.size() > 1 ? " " + argv[1] : std::string()));
        start(server_, argv, {}, argv[0] == relative ? relative : std::string());
        EXPECT_EQ(window_->title(), argv[0]);
        const e2e::Geometry g = window_->geometry();
        EXPECT_EQ(g.width, 636);
        EXPECT_EQ(g.height, 512);
    }
}

TEST(SmallScreenTest, EveryDivisionTruncates)
{
    e2e::XServer server(642, 481);
    e2e::Process viewer(server.name(), {e2e::viewerPath()});
    e2e::ViewerWindow window(server);
    const e2e::Geometry g = window.geometry();
    EXPECT_EQ(g.x, 160);
    EXPECT_EQ(g.y, 120);
    EXPECT_EQ(g.width, 317);
    EXPECT_EQ(g.height, 240);
    expectEndsOnEscape(window, viewer);
}

// --- the first picture ----------------------------------------------------------------

TEST_F(ViewerTest, FirstPictureShowsTheHandWhereTheProjectionPutsIt)
{
    const Image image = look();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    for (Pixel corner : {Pixel{2, 2}, Pixel{kWidth - 3, 2}, Pixel{2, kHeight - 3}, Pixel{kWidth - 3, kHeight - 3}}) {
        EXPECT_TRUE(probe(image, corner, false));
    }
    EXPECT_EQ(image.at(0, 0), 0u) << "the background is black";

    auto at = [](Point p) { return project(p, kWidth, kHeight); };
    // Front faces (z = 0.5) of: the palm, the pedestal, the middle finger's
    // distal segment, the thumb's distal segment.
    EXPECT_TRUE(probe(image, at({0, 1, 0.5}), true)) << "palm centre";
    EXPECT_TRUE(probe(image, at({0, -4, 0.5}), true)) << "pedestal";
    EXPECT_TRUE(probe(image, at({0, 5.75, 0.5}), true)) << "middle fingertip segment";
    EXPECT_TRUE(probe(image, at({-5.25, 1, 0.5}), true)) << "thumb's outer segment";
    EXPECT_TRUE(probe(image, at({0, -1, 1}), true)) << "wrist";
    // Just beyond the model's extents: above the fingertips (their tops at
    // y = 6.275), left of the thumb's end (x = -5.625), right of the palm.
    EXPECT_TRUE(probe(image, at({0, 6.6, 0.5}), false)) << "above the fingertips";
    EXPECT_TRUE(probe(image, at({-6.0, 1, 0.5}), false)) << "left of the thumb";
    EXPECT_TRUE(probe(image, at({2.0, 1, 0.5}), false)) << "right of the palm";
    EXPECT_TRUE(probe(image, at({-2.0, -3, 0.5}), false)) << "left of the pedestal";

    expectPalmSpan(image, kWidth, kHeight);
    expectPedestalSpan(image, kWidth, kHeight);
}

// --- keys ----------------------------------------------------------------------------

enum Digit { THUMB, FINGER1, FINGER2, FINGER3 };

struct KeyCase {
    const char* name;
    unsigned long keysym;
    bool ctrl;
    Digit digit;
    bool tip;
    unsigned long undoKeysym;
    bool undoCtrl;
};

// The model-space box that holds what a joint moves at a 5 degree turn, and
// the part of it that only a base joint moves.
Box movedBy(Digit digit, bool tip)
{
    if (digit == THUMB) {
        return Box{{-5.8, 0.4, -1.0}, {tip ? -4.1 : -1.4, 1.6, 1.2}};
    }
    const double x = (digit - FINGER2) * 1.2;
    return Box{{x - 0.65, tip ? 4.2 : 1.9, -1.0}, {x + 0.65, 6.6, 1.2}};
}

TEST_F(ViewerTest, EachBoundKeyMovesItsOwnJointAndItsUndoGivesBackTheRestPicture)
{
    const KeyCase cases[] = {
        {"f", XK_f, false, THUMB, false, XK_f, true},
        {"F", XK_F, false, THUMB, false, XK_f, true},
        {"Ctrl+F", XK_f, true, THUMB, false, XK_f, false},
        {"d", XK_d, false, THUMB, true, XK_d, true},
        {"D", XK_D, false, THUMB, true, XK_d, true},
        {"Ctrl+D", XK_d, true, THUMB, true, XK_d, false},
        {"j", XK_j, false, FINGER1, false, XK_j, true},
        {"J", XK_J, false, FINGER1, false, XK_j, true},
        {"Ctrl+J", XK_j, true, FINGER1, false, XK_j, false},
        {"m", XK_m, false, FINGER1, true, XK_Return, false},
        {"M", XK_M, false, FINGER1, true, XK_m, true},
        {"Return", XK_Return, false, FINGER1, true, XK_m, false},
        {"k", XK_k, false, FINGER2, false, XK_k, true},
        {"K", XK_K, false, FINGER2, false, XK_k, true},
        {"Ctrl+K", XK_k, true, FINGER2, false, XK_k, false},
        {"comma", XK_comma, false, FINGER2, true, XK_Tab, false},
        {"less-than", XK_less, false, FINGER2, true, XK_i, true},
        {"Tab", XK_Tab, false, FINGER2, true, XK_comma, false},
        {"l", XK_l, false, FINGER3, false, XK_l, true},
        {"L", XK_L, false, FINGER3, false, XK_l, true},
        {"Ctrl+L", XK_l, true, FINGER3, false, XK_l, false},
        {"full stop", XK_period, false, FINGER3, true, XK_o, true},
        {"greater-than", XK_greater, false, FINGER3, true, XK_o, true},
        {"Ctrl+O", XK_o, true, FINGER3, true, XK_period, false},
    };
    const Image rest = look();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        key(c.keysym, c.ctrl);
        const Image posed = look();
        const Rect region = screenRect(movedBy(c.digit, c.tip), kWidth, kHeight);
        const Rect tipRegion = screenRect(movedBy(c.digit, true), kWidth, kHeight, 0.0);
        int changed = 0, outside = 0, nearBase = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (posed.at(x, y) != rest.at(x, y)) {
                    ++changed;
                    outside += !region.holds(x, y);
                    nearBase += !tipRegion.holds(x, y);
                }
            }
        }
        EXPECT_GT(changed, 20) << "the picture hardly changed";
        EXPECT_EQ(outside, 0) << "pixels changed outside the joint's digit";
        if (c.tip) {
            EXPECT_EQ(nearBase, 0) << "a middle joint moved more than the distal segment";
        } else {
            EXPECT_GT(nearBase, 0) << "a base joint left the proximal segment in place";
        }
        key(c.undoKeysym, c.undoCtrl);
        EXPECT_TRUE(look() == rest) << "undoing did not give back the rest picture";
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(ViewerTest, SeventyTwoPressesOfOneKeyComeFullCircle)
{
    const Image rest = look();
    for (int i = 0; i < 71; ++i) {
        key(XK_f);
        if (i == 17) {
            // thumbBase 90: the thumb points at the eye. Its near end shows where
            // its base is; nothing is left where it lay, and it has not swung up
            // or down within the screen's plane.
            const Image image = look();
            EXPECT_TRUE(probe(image, project({-2, 1, 3.625}, kWidth, kHeight), true)) << "near end";
            EXPECT_TRUE(probe(image, project({-5.25, 1, 0.5}, kWidth, kHeight), false)) << "old tip";
            EXPECT_TRUE(probe(image, project({-2, -2.6, 0.5}, kWidth, kHeight), false)) << "swung down";
            EXPECT_TRUE(probe(image, project({-2.2, 4.6, 0.5}, kWidth, kHeight), false)) << "swung up";
        }
        ASSERT_FALSE(look() == rest) << "press " << i + 1 << " of f gave the rest picture";
    }
    key(XK_f);
    EXPECT_TRUE(look() == rest);
}

// Each unbound key is followed by k, a sentinel that must draw: the first
// frame after the key is then the sentinel's own (k's picture), where a
// frame drawn for the unbound key would show the rest pose first. Ctrl+K
// takes the hand back to rest for the next key.
TEST_F(ViewerTest, UnboundKeysChangeNothingAndDrawNoFrame)
{
    const Image rest = look();
    key(XK_k);
    const Image sentinel = look();
    ASSERT_FALSE(sentinel == rest);
    key(XK_k, true);
    ASSERT_TRUE(look() == rest);
    for (unsigned long keysym : {XK_i, XK_BackSpace, XK_o, XK_space, XK_5}) {
        SCOPED_TRACE(keysym);
        window_->pressKey(keysym);
        window_->pressKey(XK_k);
        ASSERT_TRUE(window_->waitFrame()) << "no frame after the sentinel";
        EXPECT_TRUE(look() == sentinel) << "the first frame after the key was not the sentinel's";
        key(XK_k, true);
        EXPECT_TRUE(look() == rest);
    }
}

TEST_F(ViewerTest, EscapeEndsTheProcessWithStatusZero)
{
    key(XK_k);
    window_->pressKey(XK_Escape);
    e2e::expectEndsCleanly(*viewer_, "Escape");
    EXPECT_EQ(viewer_->output(), "");
}

// --- mouse ---------------------------------------------------------------------------

// At azimuth 90 the hand lies on its side, turned clockwise: the fingers
// point to the right of the screen, the thumb up, the pedestal to the left.
void expectOnItsSide(const Image& turned)
{
    const Camera onItsSide{7.5, 90.0, 0.0};
    EXPECT_TRUE(probe(turned, project({0, 5.75, 0.5}, kWidth, kHeight, onItsSide), true)) << "fingertip";
    EXPECT_TRUE(probe(turned, project({-5.25, 1, 0.5}, kWidth, kHeight, onItsSide), true)) << "thumb tip";
    EXPECT_TRUE(probe(turned, project({0, -4, 0.5}, kWidth, kHeight, onItsSide), true)) << "pedestal";
    EXPECT_TRUE(probe(turned, project({0, 5.75, 0.5}, kWidth, kHeight), false)) << "fingertips at rest";
    EXPECT_TRUE(probe(turned, project({0, -4, 0.5}, kWidth, kHeight), false)) << "pedestal at rest";
}

TEST_F(ViewerTest, LeftDragOrbitsAndDraggingBackRestoresTheRestPicture)
{
    const Image rest = look();
    const Pixel from{200, 300};
    drag(1, from, {{230, 300}, {260, 300}, {290, 300}});  // 90 px right: azimuth 90
    expectOnItsSide(look());

    drag(1, {400, 100}, {{370, 100}, {340, 100}, {310, 100}});
    EXPECT_TRUE(look() == rest);
}

TEST_F(ViewerTest, RightDragDownMakesTheHandLargerAndUpSmaller)
{
    auto palmWidth = [&](double distance) { return expectPalmSpan(look(), kWidth, kHeight, Camera{distance, 0, 0}); };
    const int atRest = palmWidth(7.5);
    drag(3, {300, 100}, {{300, 110}, {300, 120}});  // 20 px down: 2 units nearer
    const int nearer = palmWidth(5.5);
    drag(3, {300, 300}, {{300, 280}, {300, 260}});  // 40 px up: 4 units farther
    const int farther = palmWidth(9.5);
    EXPECT_GT(nearer, atRest);
    EXPECT_LT(farther, atRest);
}

TEST_F(ViewerTest, MiddleDragAfterAllButtonsAreReleasedOnlyPrintsItsLine)
{
    drag(1, {100, 100}, {});  // a left click: afterwards no button is held
    const Image rest = look();
    drag(2, {100, 100}, {{120, 100}, {140, 110}, {160, 120}}, false);
    EXPECT_EQ(viewer_->output(), "unknown action 3\nunknown action 3\nunknown action 3\n");
    EXPECT_TRUE(look() == rest);
    window_->button(2, false);
    window_->sync();

    // A left drag still orbits afterwards.
    drag(1, {100, 100}, {{130, 100}});
    EXPECT_FALSE(look() == rest);
    EXPECT_EQ(viewer_->output(), "unknown action 3\nunknown action 3\nunknown action 3\n");
}

TEST_F(ViewerTest, FirstDragWithTheMiddleButtonOrbits)
{
    const Image rest = look();
    drag(2, {200, 300}, {{230, 300}, {260, 300}, {290, 300}});
    expectOnItsSide(look());
    EXPECT_EQ(viewer_->output(), "");
}

// --- reshape ---------------------------------------------------------------------------

TEST_F(ViewerTest, ResizingKeepsTheProjectionInStep)
{
    for (const auto& size : {std::pair<int, int>{400, 500}, {700, 300}}) {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        window_->resize(w, h);
        ASSERT_TRUE(window_->waitFrame());
        window_->settle();
        const Image image = look();
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        // Horizontal and vertical measures of the model agree with one projection
        // of this window's shape: the hand is not stretched.
        expectPalmSpan(image, w, h);
        expectPedestalSpan(image, w, h);
        const Pixel centre = project({0, -1, 0}, w, h);
        const auto across = run(image, static_cast<int>(centre.x), static_cast<int>(centre.y), true);
        const double expectedWidth = 2.0 / std::sqrt(7.5 * 7.5 - 1.0) * (h / 2.0);  // the wrist's silhouette
        EXPECT_NEAR(across.second - across.first, expectedWidth, 2.0);
        EXPECT_TRUE(probe(image, project({0, 5.75, 0.5}, w, h), true)) << "fingertip";
        EXPECT_TRUE(probe(image, project({-5.25, 1, 0.5}, w, h), true)) << "thumb tip";
    }
}

// --- the joint axis ----------------------------------------------------------------------

// Every joint turns about (0, 90, 1), about 0.64 degrees off its frame's y
// axis. At thumbBase 90 the thumb points at the eye and, through that tilt,
// dips by 3.625 sin(0.64) = 0.04 units. On a 4096 x 3072 screen (a 2044 x 1536
// window) the near end of the thumb then sits some 5 pixels lower than a turn
// about the y axis itself would put it.
TEST(JointAxisTest, TheThumbTurnedNinetyDegreesDipsByTheAxisTilt)
{
    e2e::XServer server(4096, 3072);
    e2e::Process viewer(server.name(), {e2e::viewerPath()});
    e2e::ViewerWindow window(server);
    const int w = 2044, h = 1536;
    ASSERT_EQ(window.geometry().width, w);
    for (int i = 0; i < 18; ++i) {
        window.pressKey(XK_f);
        ASSERT_TRUE(window.waitFrame());
    }
    window.settle();
    const Image image = window.capture();

    // The thumb's near face, 3.625 out from its base joint at (-2, 1, 0), for
    // a turn of 90 degrees about the unit axis (0, cos e, sin e).
    auto nearFace = [&](double e) {
        const double s = std::sin(e), c = std::cos(e);
        const Point centre{-2.0, 1.0 - 3.625 * s, 3.625 * c};
        const Point up{-s, c * c, c * s};  // the face's up direction, turned with it
        const Pixel top = project({centre.x + 0.5 * up.x, centre.y + 0.5 * up.y, centre.z + 0.5 * up.z}, w, h);
        const Pixel bottom = project({centre.x - 0.5 * up.x, centre.y - 0.5 * up.y, centre.z - 0.5 * up.z}, w, h);
        return std::make_pair(top, bottom);
    };
    const auto expected = nearFace(std::atan2(1.0, 90.0));
    const auto aboutY = nearFace(0.0);
    ASSERT_GT(expected.first.y - aboutY.first.y, 4.0);  // the two really are told apart

    // The face looks straight at the light: the brightest run in its column.
    const int column = static_cast<int>((expected.first.x + expected.second.x) / 2.0);
    const int middle = static_cast<int>((expected.first.y + expected.second.y) / 2.0);
    auto bright = [&](int y) { return ((image.at(column, y) >> 8) & 0xFF) > 150; };
    ASSERT_TRUE(bright(middle)) << "no thumb face at the middle of where it should be";
    int top = middle, bottom = middle;
    while (top > 0 && bright(top - 1)) {
        --top;
    }
    while (bottom + 1 < h && bright(bottom + 1)) {
        ++bottom;
    }
    EXPECT_NEAR(top, expected.first.y, 1.5) << "a turn about the y axis would give " << aboutY.first.y;
    EXPECT_NEAR(bottom + 1, expected.second.y, 1.5) << "a turn about the y axis would give " << aboutY.second.y;
    if (::testing::Test::HasFailure()) {
        e2e::writePng(image, e2e::artifactDir() + "/JointAxisTest.png");
    }
    expectEndsOnEscape(window, viewer);
}

// --- soak ------------------------------------------------------------------------------

// 20,000 real X events of every kind the viewer takes. The viewer must keep
// up, keep its memory from growing once the toolkit and Mesa have settled in (during
// the first 2,000), and still end on Escape with status 0.
//
// The viewer runs with the C library's allocator told to hand freed memory
// back at once (fixed trim and mmap thresholds). By default it keeps up to a
// megabyte of freed toolkit and Mesa memory in some runs and not in others,
// which says nothing about growth; this way the resident size follows the
// memory actually in use, and a leak of 64 bytes a motion event shows.
TEST_F(ViewerTest, SoakOfTwentyThousandEventsKeepsItAliveAndItsMemoryFlat)
{
    start(server_, {e2e::viewerPath()},
          {"GLIBC_TUNABLES=glibc.malloc.trim_threshold=131072:glibc.malloc.mmap_threshold=131072"});
    // Mesa's rasteriser keeps its working memory at the largest a frame has
    // needed, and a frame needs the most when the hand fills the window: show
    // it that close once during the warm-up, whatever the random drags do later.
    drag(3, {300, 100}, {{300, 115}, {300, 125}, {300, 135}});  // distance 4: the palm fills the window
    drag(3, {300, 400}, {{300, 385}, {300, 375}, {300, 365}});  // and back to 7.5
    e2e::MixedInput input(*window_, 20261222u);
    int sent = input.send(2000);
    window_->settle(milliseconds(100));
    ASSERT_TRUE(viewer_->running()) << viewer_->errors();
    const long rssAfterWarmUp = viewer_->residentKb();
    while (sent < 20000) {
        sent += input.send(500);
        ASSERT_TRUE(viewer_->running()) << "the viewer died after " << sent << " events: " << viewer_->errors();
    }
    window_->settle(milliseconds(200));
    const long rssAtEnd = viewer_->residentKb();
    std::printf("resident size after 2,000 events: %ld kB; after %d: %ld kB\n", rssAfterWarmUp, sent, rssAtEnd);
    if (HANDVIEW_VIEWER_SANITIZED) {
        std::printf("(the sanitizer build holds freed memory in quarantine: its size is not checked)\n");
    } else {
        // A leak grows it; a smaller resident size (pages the allocator or
        // the driver gave back, 1.6 MB once on a loaded machine) is no fault.
        EXPECT_LE(rssAtEnd - rssAfterWarmUp, 1024);
    }
    // The middle-button drags after a release reached the viewer and were refused.
    EXPECT_NE(viewer_->output().find("unknown action 3\n"), std::string::npos);
    // finish() ends it with Escape and checks for status 0.
}

// --- ending --------------------------------------------------------------------------

TEST_F(ViewerTest, ClosingTheWindowEndsWithStatusZero)
{
    window_->requestClose();
    e2e::expectEndsCleanly(*viewer_, "WM_DELETE_WINDOW");
}

TEST(EndingTest, WithNoXServerItExitsNonZeroWithTheToolkitsMessage)
{
    e2e::Process viewer("unix:/nonexistent/handview-test", {e2e::viewerPath()});
    const e2e::Exit exit = viewer.waitExit(milliseconds(10000));
    ASSERT_TRUE(exit.exited);
    EXPECT_TRUE(exit.normal);
    EXPECT_NE(exit.status, 0);
    EXPECT_NE(viewer.errors().find("failed to open display"), std::string::npos) << viewer.errors();
    EXPECT_TRUE(noSanitizerReport(viewer));
}

TEST(EndingTest, HelpAndVersionPrintAndEndWithoutOpeningTheDisplay)
{
    // A display that cannot be opened: trying to would end with status 1.
    struct Case {
        std::string option, expectedStart;
    };
    const Case cases[] = {
        {"--version", "handview " HANDVIEW_EXPECTED_VERSION "\n"},
        {"--help", "Usage: handview [--help | --version]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        e2e::Process viewer("unix:/nonexistent/handview-test", {"handview", c.option, "-display", ":0"});
        e2e::expectEndsCleanly(viewer, c.option, milliseconds(10000));
        EXPECT_EQ(viewer.output().rfind(c.expectedStart, 0), 0u) << viewer.output();
        EXPECT_EQ(viewer.errors(), "");
    }
}

TEST(EndingTest, WhenTheXServerDiesTheViewerEndsPromptlyWithAnError)
{
    e2e::XServer server(800, 600);
    e2e::Process viewer(server.name(), {e2e::viewerPath()});
    {
        e2e::ViewerWindow window(server);
        server.kill();
    }
    const e2e::Exit exit = viewer.waitExit(milliseconds(5000));
    ASSERT_TRUE(exit.exited) << "still running 5 s after its X server died";
    EXPECT_TRUE(!exit.normal || exit.status != 0) << "ended with status 0";
    EXPECT_TRUE(noSanitizerReport(viewer));
}

}  // namespace
