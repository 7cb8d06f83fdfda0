// Checks the end-to-end suites share: how the viewer ended, and what a
// sanitizer said while it ran; and the fixture the Xvfb and Wayland suites
// build on.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#pragma once

#include <gtest/gtest.h>

#include "x_harness.h"

#include <X11/keysym.h>

#include <cstdio>
#include <memory>
#include <string>

namespace e2e {

// Sanitizer reports (the sanitizer build of the viewer writes them to standard error).
inline ::testing::AssertionResult noSanitizerReport(const Process& process)
{
    const std::string errors = process.errors();
    if (errors.find("Sanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos) {
        return ::testing::AssertionFailure() << "the viewer reported:\n" << errors;
    }
    return ::testing::AssertionSuccess();
}

// What was done (`what`) ends the viewer within `timeout` (5 s; Wine takes
// longer) through its normal exit (where the sanitizer build checks for
// leaks) with status 0 and no sanitizer report.
inline void expectEndsCleanly(Process& viewer, const std::string& what, milliseconds timeout = milliseconds(5000))
{
    const Exit exit = viewer.waitExit(timeout);
    EXPECT_TRUE(exit.exited) << "still running after " << what;
    EXPECT_TRUE(exit.normal && exit.status == 0)
        << what << " did not end the viewer with status 0: " << viewer.errors();
    EXPECT_TRUE(noSanitizerReport(viewer));
}

inline void expectEndsOnEscape(ViewerWindow& window, Process& viewer)
{
    window.pressKey(XK_Escape);
    expectEndsCleanly(viewer, "Escape");
}

// A case with the viewer and its window: after it, a viewer still running is
// ended with Escape and how it ended is checked, and the picture the case
// last looked at is saved where it failed.
class ViewerCase : public ::testing::Test {
protected:
    void finish()
    {
        if (viewer_ && window_ && viewer_->running()) {
            expectEndsOnEscape(*window_, *viewer_);
        } else if (viewer_) {
            EXPECT_TRUE(noSanitizerReport(*viewer_));
        }
        window_.reset();
        viewer_.reset();
    }

    // From TearDown: the picture in seen_, saved as SUITE.CASE.png where the case failed.
    void keepPictureIfFailed()
    {
        if (!HasFailure() || seen_.width == 0) {
            return;
        }
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path = artifactDir() + "/" + info->test_suite_name() + "." + info->name() + ".png";
        if (writePng(seen_, path)) {
            std::printf("the picture this case saw: %s\n", path.c_str());
        }
    }

    std::unique_ptr<Process> viewer_;
    std::unique_ptr<ViewerWindow> window_;
    Image seen_;  // saved if the case fails
};

}  // namespace e2e
