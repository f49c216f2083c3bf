// Made by tools/make-images.py with the side pictures: the frame that marks
// the row being scanned on the keyboard of the picture, row by row, at the
// picture's natural size (x1 and y1 outside the frame).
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
// The row the picture at rest marks, and the colour of its marked key.
inline constexpr int kScannedRowAtRest = 2;
inline constexpr unsigned kMarkedKeyColour = 0xFCC896;

}  // namespace harimo::form
