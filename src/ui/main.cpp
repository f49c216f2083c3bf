// Harimo: start-up. The application's name is the caption of every message
// box; the window is created, shown and run until it is closed.
#include "form1.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to the
    // window caption.
    QApplication::setApplicationName(QStringLiteral("Harimo"));
    QApplication::setApplicationVersion(QStringLiteral("0.2.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("harimo"));
    QIcon icon;
    // With its size given, each picture is read only when a size is asked for.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/harimo/icons/harimo-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);

    harimo::ui::TForm1 form(QDir::currentPath().toStdString());
    form.show();
    return app.exec();
}
