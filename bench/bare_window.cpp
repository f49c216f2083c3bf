// The yardstick for start-up: a bare Qt Widgets window of Harimo's size,
// built with the same compiler, flags and Qt. With --japanese-label it also
// shows one line of Japanese text in the IPA gothic font, which isolates
// what any window showing Japanese text pays for its font.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(592, 373);
    if (argc > 1 && QString::fromLatin1(argv[1]) == QStringLiteral("--japanese-label")) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        window.setFont(font);
        auto* label = new QLabel(QStringLiteral("標準で用意されているキーボードの種類を選択します。"), &window);
        label->move(176, 106);
        label->adjustSize();
    }
    window.show();
    return app.exec();
}
