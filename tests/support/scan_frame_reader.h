// Where the side picture shows the scan's frame, read from its pixels as a
// screenshot shows them: the row framed ("0" ... "4"), "rest" for the
// picture as it rests (its third row framed with the marked key), or
// "none". Each row is known by its frame's left bar halfway down the row,
// where no other row's frame reaches.
#pragma once

#include "form/scan_frames.h"

#include <cstdlib>
#include <string>

namespace harimo::testing {

// `colourAt(x, y)`: the colour (0xRRGGBB) at (x, y) of the picture at its
// natural size.
template <typename TColourAt>
std::string ScanFrameShown(TColourAt colourAt) {
    const auto near = [](unsigned a, unsigned b) {
        for (int shift : {16, 8, 0}) {
            if (std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)) > 24) return false;
        }
        return true;
    };
    int framed = -1, count = 0;
    for (std::size_t row = 0; row < form::kScanFrames.size(); ++row) {
        const form::TScanFrame& f = form::kScanFrames[row];
        if (near(colourAt(f.x0 + form::kScanFrameWidth / 2, (f.y0 + f.y1) / 2), form::kScanFrameColour)) {
            framed = static_cast<int>(row);
            ++count;
        }
    }
    if (count != 1) return "none";
    // The marked key: the middle of the framed row, third key.
    const form::TScanFrame& f = form::kScanFrames[static_cast<std::size_t>(framed)];
    const bool marked = near(colourAt(f.x0 + 4 + 2 * 22 + 8, (f.y0 + f.y1) / 2), form::kMarkedKeyColour);
    if (marked) return framed == form::kScannedRowAtRest ? "rest" : "none";
    return std::to_string(framed);
}

}  // namespace harimo::testing
