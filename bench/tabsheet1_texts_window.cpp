// The yardstick for start-up that shows what Harimo's first page shows: a
// bare window of Harimo's size with TabSheet1's labels, radio buttons and
// push button, their captions, places and fonts read from the window
// definition (the rows of TabSheet1 in harimo::form::FormControls()), the
// layout's font families mapped to the installed fonts by the wizard's own
// InstalledFamily. No page container, no other page, no Back button, side
// picture or bevel, no handler, icon, translation or accessibility set-up:
// what is left is what any window pays to show this page's texts in these
// fonts and sizes.
//
// The controls are plain QLabel, QRadioButton and QPushButton, not text
// drawn with QPainter. The page has to show two radio buttons and a push
// button, not only their captions, and the widgets draw their captions
// through the same QPainter, text layout and glyph cache as drawText; what
// they add (the widgets themselves, the indicators, the button's frame) the
// page cannot do without. With --painter the same texts are drawn by
// QPainter::drawText alone, to see that share: about 5 % of the start-up
// (interleaved runs under bench/xwatch). bench/run does not use it.
#include "form/form1_definition.h"
#include "ui/qt/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace harimo::form;

std::vector<const TControlDef*> TabSheet1Controls() {
    std::vector<const TControlDef*> rows;
    for (const TControlDef& def : FormControls()) {
        if (def.page == harimo::logic::TPage::TabSheet1) rows.push_back(&def);
    }
    return rows;
}

// A row's font over the window font, as the wizard's window sets it (its
// own function for this is private to src/ui/qt/form1.cpp).
QFont FontOf(const TFontDef& def, QFont font) {
    if (def.family) font.setFamily(harimo::ui::qt::InstalledFamily(def.family));
    if (def.pixels) font.setPixelSize(def.pixels);
    font.setBold(def.bold);
    return font;
}

// The same texts in the same fonts at the same places, drawn as text alone.
class TTextsOnly : public QWidget {
public:
    explicit TTextsOnly(std::vector<const TControlDef*> rows) : rows_(std::move(rows)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const TControlDef* def : rows_) {
            painter.setFont(FontOf(def->font, font()));
            const QFontMetrics metrics(painter.font());
            painter.drawText(def->x, def->y + metrics.ascent(), QString::fromUtf8(def->caption));
        }
    }

private:
    std::vector<const TControlDef*> rows_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::vector<const TControlDef*> rows = TabSheet1Controls();
    if (rows.empty()) qFatal("the window definition has no controls on TabSheet1");
    const bool painterOnly = argc > 1 && QString::fromLatin1(argv[1]) == QStringLiteral("--painter");

    const std::unique_ptr<QWidget> shown =
        painterOnly ? std::make_unique<TTextsOnly>(rows) : std::make_unique<QWidget>();
    QWidget& window = *shown;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(kClientWidth, kClientHeight);
    QFont windowFont(harimo::ui::qt::InstalledFamily(kPGothic));
    windowFont.setPixelSize(kWindowFontPixels);
    window.setFont(windowFont);

    for (const TControlDef* def : painterOnly ? std::vector<const TControlDef*>{} : rows) {
        const QString caption = QString::fromUtf8(def->caption);
        QWidget* widget = nullptr;
        switch (def->kind) {
        case TKind::Label: widget = new QLabel(caption, &window); break;
        case TKind::RadioButton: {
            auto* radio = new QRadioButton(caption, &window);
            radio->setChecked(def->flags & kChecked);
            widget = radio;
            break;
        }
        case TKind::PushButton: widget = new QPushButton(caption, &window); break;
        default: qFatal("TabSheet1 has a control that is not a label, radio button or push button: %s", def->name);
        }
        if (def->font.family || def->font.pixels || def->font.bold) widget->setFont(FontOf(def->font, window.font()));
        if (def->width > 0) {
            // As in the wizard, a radio button is widened to its caption, so
            // that the caption is drawn whole in the installed font.
            int width = def->width;
            if (def->kind == TKind::RadioButton) width = std::max(width, widget->sizeHint().width());
            widget->setGeometry(def->x, def->y, width, def->height);
        } else {
            widget->move(def->x, def->y);
            widget->adjustSize();
        }
    }
    window.show();
    return app.exec();
}
