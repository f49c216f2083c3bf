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
// The insides of each row's keys, which the reaction test fills with the
// marked key's colour to light the row.
inline constexpr std::array kRowKeys{
    std::array{TScanFrame{13, 23, 28, 38}, TScanFrame{35, 23, 50, 38}, TScanFrame{57, 23, 72, 38},
               TScanFrame{79, 23, 94, 38}},
    std::array{TScanFrame{13, 45, 28, 60}, TScanFrame{35, 45, 50, 60}, TScanFrame{57, 45, 72, 60},
               TScanFrame{79, 45, 94, 60}},
    std::array{TScanFrame{13, 67, 28, 82}, TScanFrame{35, 67, 50, 82}, TScanFrame{57, 67, 72, 82},
               TScanFrame{79, 67, 94, 82}},
    std::array{TScanFrame{13, 89, 28, 104}, TScanFrame{35, 89, 50, 104}, TScanFrame{57, 89, 72, 104},
               TScanFrame{79, 89, 94, 104}},
    std::array{TScanFrame{13, 111, 28, 126}, TScanFrame{35, 111, 50, 126}, TScanFrame{57, 111, 72, 126},
               TScanFrame{79, 111, 94, 126}},
};

}  // namespace harimo::form
