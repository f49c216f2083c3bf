#include "ui/qt/side_picture.h"

#include "form/form1_definition.h"
#include "form/scan_marks.h"

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QResource>

namespace harimo::ui::qt {
namespace {

const char* const kKeyboardResource = ":/harimo/side-keys.rgb";

// A side picture at its natural size, from its pixels as they are: an image
// reader would first scan Qt's image plugins, a cost of the start-up.
QImage PictureOf(const QString& resource) {
    constexpr int kWidth = form::kImageRect.width, kHeight = form::kImageRect.height;
    const QByteArray data = QResource(resource).uncompressedData();
    if (data.size() != kWidth * kHeight * 3) return {};
    return QImage(reinterpret_cast<const uchar*>(data.constData()), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888)
        .copy();
}
// Marks (form/scan_marks.h) drawn on `picture` (stored as the keyboard
// alone).
QImage WithFills(QImage picture, const std::vector<form::TPictureFill>& fills) {
    QPainter painter(&picture);
    for (const form::TPictureFill& fill : fills)
        painter.fillRect(fill.x0, fill.y0, fill.x1 - fill.x0, fill.y1 - fill.y0, QColor::fromRgb(fill.colour));
    painter.end();
    return picture;
}

}  // namespace

TSidePicture::TSidePicture()
    : rest_(QPixmap::fromImage(
          WithFills(PictureOf(QString::fromLatin1(kKeyboardResource)), form::ScanMarks(std::nullopt)))) {}

const QImage& TSidePicture::Keyboard() {
    if (keyboard_.isNull()) keyboard_ = PictureOf(QString::fromLatin1(kKeyboardResource));
    return keyboard_;
}

QPixmap TSidePicture::WithFrame(int row) { return QPixmap::fromImage(WithFills(Keyboard(), form::ScanMarks(row))); }

QPixmap TSidePicture::WithLitRow(std::optional<int> row) {
    return QPixmap::fromImage(WithFills(Keyboard(), form::LitRowMarks(row)));
}

}  // namespace harimo::ui::qt
