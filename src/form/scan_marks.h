// What a window draws on the side picture, which is stored without it
// (resources/side-keys.*): the scan's frame on a row, or at rest the frame on
// kScannedRowAtRest and the key marked in it; for the reaction test a row's
// keys lit, or nothing. Both windows fill these
// rectangles, on the picture at its natural size or at twice it, and so
// show what tools/make-images.py drew, pixel for pixel: the marks cover only
// the keyboard's background and the inside of a key.
#pragma once

#include "form/scan_frames.h"

#include <optional>
#include <vector>

namespace harimo::form {

// A rectangle of the picture at its natural size (x1 and y1 outside) and
// its colour, 0xRRGGBB.
struct TPictureFill {
    int x0, y0, x1, y1;
    unsigned colour;
};

// The frame on `row`; nothing: the picture at rest.
inline std::vector<TPictureFill> ScanMarks(std::optional<int> row) {
    const TScanFrame& f = kScanFrames.at(static_cast<std::size_t>(row.value_or(kScannedRowAtRest)));
    constexpr int w = kScanFrameWidth;
    constexpr unsigned c = kScanFrameColour;
    std::vector<TPictureFill> fills{{f.x0, f.y0, f.x1, f.y0 + w, c},
                                    {f.x0, f.y1 - w, f.x1, f.y1, c},
                                    {f.x0, f.y0, f.x0 + w, f.y1, c},
                                    {f.x1 - w, f.y0, f.x1, f.y1, c}};
    if (!row) {
        const TScanFrame& k = kMarkedKeyAtRest;
        fills.push_back({k.x0, k.y0, k.x1, k.y1, kMarkedKeyColour});
    }
    return fills;
}

// The reaction test's picture: every key of `row` filled with the marked
// key's colour, the row lit; nothing: the keyboard with no mark, as it is
// stored.
inline std::vector<TPictureFill> LitRowMarks(std::optional<int> row) {
    std::vector<TPictureFill> fills;
    if (row) {
        for (const TScanFrame& k : kRowKeys.at(static_cast<std::size_t>(*row)))
            fills.push_back({k.x0, k.y0, k.x1, k.y1, kMarkedKeyColour});
    }
    return fills;
}

}  // namespace harimo::form
