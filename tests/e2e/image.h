// A picture read back from a window, compared pixel for pixel and written
// as a PNG for a failing case to leave behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Image& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
    bool operator!=(const Image& o) const { return !(*this == o); }
};

// The pixels that differ between two pictures (all of them when their sizes do).
long differing(const Image& a, const Image& b);

// Writes an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace e2e
