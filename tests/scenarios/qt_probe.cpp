// Reads the Qt window from inside its own process for the scenario tests,
// the way harimo_inspect reads the Win32 window from outside: loaded into
// the real harimo with LD_PRELOAD, it answers on the local socket named by
// HARIMO_PROBE_SOCKET, one request a connection:
//   "state" -> window X Y W H / client W H / origin X Y / page NAME /
//              focus NAME / NAME X Y W H ENABLED CHECKED "TEXT" for each
//              control shown (client coordinates; a line break of TEXT
//              as \n)
//   "box"   -> box TITLE / text TEXT / button X Y W H TEXT (screen
//              coordinates) of an open message box
//   "chooser" -> chooser X Y W H / name TEXT of an open folder chooser
//   "scan"  -> scan ROW|rest|none: where the side picture shows the scan's
//              frame, as Image1 draws itself
//   "timers" -> timer NAME for each of the window's timers that runs
//   "input-time" -> input-time MS: the time the window system gave the last
//              key or mouse-button event that reached a window of the
//              program's (0 before any)
// Nothing in the program knows of it: it starts with the application
// (qAddPreRoutine) and only reads.
#include "form/form1_definition.h"
#include "support/scan_frame_reader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

#include <string_view>

namespace {

QWidget* Form() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1") && widget->isVisible()) return widget;
    }
    return nullptr;
}

bool IsNamed(const QWidget* widget) {
    if (widget->objectName() == QLatin1String("btnBack")) return true;
    for (const auto& def : harimo::form::FormControls()) {
        if (widget->objectName() == QLatin1String(def.name)) return true;
    }
    return false;
}

QString TextOf(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

QString State() {
    QWidget* form = Form();
    if (!form) return {};
    QStringList lines;
    const QRect frame = form->frameGeometry();
    const QPoint origin = form->mapToGlobal(QPoint(0, 0));
    lines << QStringLiteral("window %1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    lines << QStringLiteral("client %1 %2").arg(form->width()).arg(form->height());
    lines << QStringLiteral("origin %1 %2").arg(origin.x()).arg(origin.y());
    if (auto* pages = form->findChild<QStackedWidget*>(QStringLiteral("PageControl1"))) {
        lines << QStringLiteral("page ") + pages->currentWidget()->objectName();
    }
    if (QApplication::activeWindow() == form) {
        for (QWidget* focus = QApplication::focusWidget(); focus && focus != form; focus = focus->parentWidget()) {
            if (IsNamed(focus)) {
                lines << QStringLiteral("focus ") + focus->objectName();
                break;
            }
        }
    }
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!IsNamed(widget) || !widget->isVisible()) continue;
        const QPoint at = widget->mapTo(form, QPoint(0, 0));
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible()) {
            lines << QStringLiteral("dropped ") + combo->objectName();
        }
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 \"%8\"")
                     .arg(widget->objectName())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(widget->width())
                     .arg(widget->height())
                     .arg(widget->isEnabled() ? 1 : 0)
                     .arg(button && button->isChecked() ? 1 : 0)
                     .arg(TextOf(widget).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Box() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return {};
    QString answer = QStringLiteral("box %1\ntext %2\n").arg(box->windowTitle(), box->text());
    if (!box->informativeText().isEmpty())
        answer += QStringLiteral("text %1\n").arg(box->informativeText().replace('\n', ' '));
    for (QAbstractButton* button : box->buttons()) {
        if (!button->isVisible()) continue;
        const QPoint at = button->mapToGlobal(QPoint(0, 0));
        answer += QStringLiteral("button %1 %2 %3 %4 %5\n")
                      .arg(at.x())
                      .arg(at.y())
                      .arg(button->width())
                      .arg(button->height())
                      .arg(button->text());
    }
    return answer;
}

// Qt's own folder chooser (the one with a side list), with what its file
// name edit holds; the platform's has no widgets to read.
QString Chooser() {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser || !chooser->isVisible()) return {};
    const QRect frame = chooser->frameGeometry();
    QString answer =
        QStringLiteral("chooser %1 %2 %3 %4\n").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && !name->text().isEmpty()) {
        answer += QStringLiteral("name %1\n").arg(name->text());
    }
    for (const QUrl& place : chooser->sidebarUrls()) answer += QStringLiteral("place %1\n").arg(place.toLocalFile());
    return answer;
}

QString Scan() {
    QWidget* form = Form();
    auto* picture = form ? form->findChild<QLabel*>(QStringLiteral("Image1")) : nullptr;
    if (!picture) return {};
    const QImage image = picture->grab().toImage();
    const std::string shown = harimo::testing::ScanFrameShown(
        [&image](int x, int y) { return static_cast<unsigned>(image.pixel(x, y)) & 0xffffffu; });
    return QStringLiteral("scan %1\n").arg(QString::fromStdString(shown));
}

QString Timers() {
    QWidget* form = Form();
    if (!form) return {};
    QString answer;
    for (QTimer* timer : form->findChildren<QTimer*>()) {
        if (timer->isActive() && !timer->objectName().isEmpty())
            answer += QStringLiteral("timer %1\n").arg(timer->objectName());
    }
    return answer;
}

// The last key or mouse-button event's time, as it reaches its window
// (before the program's own filter may drop it).
class TInputTimes : public QObject {
public:
    using QObject::QObject;
    quint64 last = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (watched->isWindowType()) last = static_cast<QInputEvent*>(event)->timestamp();
            break;
        default: break;
        }
        return false;
    }
};
TInputTimes* gInputTimes = nullptr;

QString InputTime() { return QStringLiteral("input-time %1\n").arg(gInputTimes ? gInputTimes->last : 0); }

void Listen() {
    gInputTimes = new TInputTimes(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gInputTimes);
    auto* server = new QLocalServer(QCoreApplication::instance());
    const QString name = qEnvironmentVariable("HARIMO_PROBE_SOCKET");
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        qWarning("harimo probe: cannot listen on %s", qPrintable(name));
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (!socket->canReadLine()) return;
                const QByteArray request = socket->readLine().trimmed();
                const QString answer = request == "box"          ? Box()
                                       : request == "chooser"    ? Chooser()
                                       : request == "scan"       ? Scan()
                                       : request == "timers"     ? Timers()
                                       : request == "input-time" ? InputTime()
                                                                 : State();
                socket->write(answer.toUtf8());
                socket->disconnectFromServer();
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void StartWithTheApplication() {
    // Queued: the application is still being made when this runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Listen, Qt::QueuedConnection);
}

[[maybe_unused]] const bool kRegistered = [] {
    qAddPreRoutine(StartWithTheApplication);
    return true;
}();

}  // namespace
