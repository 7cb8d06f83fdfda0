// Checks the end-to-end suites share: how the viewer ended, and what a
// sanitizer said while it ran.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break it.
#pragma once

#include <gtest/gtest.h>

#include "x_harness.h"

#include <X11/keysym.h>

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

// What was done (`what`) ends the viewer within 5 s through its normal exit
// (where the sanitizer build checks for leaks) with status 0 and no sanitizer report.
inline void expectEndsCleanly(Process& viewer, const std::string& what)
{
    const Exit exit = viewer.waitExit(milliseconds(5000));
    EXPECT_TRUE(exit.exited && exit.normal && exit.status == 0)
        << what << " did not end the viewer with status 0: " << viewer.errors();
    EXPECT_TRUE(noSanitizerReport(viewer));
}

inline void expectEndsOnEscape(ViewerWindow& window, Process& viewer)
{
    window.pressKey(XK_Escape);
    expectEndsCleanly(viewer, "Escape");
}

}  // namespace e2e
