// Made by tools/make-images.py with the side picture, which is stored
// without what is written here: the frame that marks the row being scanned
// on the keyboard of the picture, row by row, and the key marked at rest, at
// the picture's natural size (x1 and y1 outside).
#pragma once

#include <array>

namespace harimo::form {

struct TScanFrame {
    int x0, y0, x1, y1;
};
inline constexpr std::array kScanFrames{
    TScanFrame{8, 18, 99, 43},
    TScanFrame{8, 40, 99, 65},
    TScanFrame{8, 62, 99, 87},
    TScanFrame{8, 84, 99, 109},
    TScanFrame{8, 106, 99, 131},
};
inline constexpr int kScanFrameWidth = 3;
inline constexpr unsigned kScanFrameColour = 0xE87828;  // 0xRRGGBB
// The picture at rest: the frame on this row, and inside it this key
// filled with its colour.
inline constexpr int kScannedRowAtRest = 2;
inline constexpr TScanFrame kMarkedKeyAtRest{59, 69, 70, 80};
inline constexpr unsigned kMarkedKeyColour = 0xFCC896;

}  // namespace harimo::form
