// The side picture as Qt shows it: stored once, as the keyboard alone, with
// the marks of the picture at rest or the scan's frame drawn on it
// (form/scan_marks.h).
#pragma once

#include <QImage>
#include <QPixmap>

#include <optional>

namespace harimo::ui::qt {

class TSidePicture {
public:
    TSidePicture();

    // The picture at rest: the frame on the third row and its marked key.
    const QPixmap& AtRest() const { return rest_; }
    // The picture with the scan's frame on `row`. The keyboard alone is read
    // again at the first frame, not kept from the start: most runs never
    // scan.
    QPixmap WithFrame(int row);

    // The reaction test's picture: the keyboard alone with `row` lit, or
    // with no mark.
    QPixmap WithLitRow(std::optional<int> row);

private:
    const QImage& Keyboard();

    QPixmap rest_;
    QImage keyboard_;
};

}  // namespace harimo::ui::qt
