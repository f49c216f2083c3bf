#include "ui/qt/application_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace harimo::ui::qt {

// The windows carry the small sizes that a task bar and a title bar show;
// the desktop's larger sizes are installed with the .desktop file. Each size
// given is an X property the window has to upload. The pixels are read as
// they are (rows of r, g, b, a, made with the PNG files): decoding a PNG
// file, Qt would first load each of its image plugins to ask whether it
// reads the file, and then libpng, about 470 KiB of memory in all.
void GiveApplicationIcon() {
    static bool given = false;
    if (given) return;
    given = true;
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QByteArray pixels =
            QResource(QStringLiteral(":/harimo/icons/harimo-%1.rgba").arg(size)).uncompressedData();
        if (pixels.size() != size * size * 4) continue;
        // A copy: the pixmap may share the image's pixels, which are the
        // resource's only while `pixels` lives.
        icon.addPixmap(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4, QImage::Format_RGBA8888)
                .copy()));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace harimo::ui::qt
