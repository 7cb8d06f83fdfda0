// Drives the built viewer in a private X server as a person would: real
// input through XTest, frames waited for through XDamage, the window read
// back with XGetImage. One header for the suites; each part is a file of its own.
#pragma once

#include "harness_util.h"  // viewerPath, artifactDir
#include "image.h"
#include "mixed_input.h"
#include "process.h"
#include "steps.h"
#include "viewer_window.h"
#include "weston.h"
#include "x_server.h"
