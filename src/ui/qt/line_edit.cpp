#include "ui/qt/line_edit.h"

#include "wizard/single_line.h"

#include <QValidator>

namespace harimo::ui::qt {
namespace {

// Qt's edit hands every change to its validator, with the cursor where the
// change ended, and takes back the text and cursor it gives: the way in for
// a paste, a drop, the middle button's selection and an input method alike.
class TFirstLine : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override {
        const auto kept = wizard::FirstLineOfInsertion(
            text.toStdString(), static_cast<std::size_t>(QStringView(text).left(cursor).toUtf8().size()));
        if (kept) {
            text = QString::fromStdString(kept->text);
            cursor =
                static_cast<int>(QString::fromUtf8(kept->text.data(), static_cast<qsizetype>(kept->cursor)).size());
        }
        return Acceptable;
    }
};

}  // namespace

TLineEdit::TLineEdit(bool inputMethod, QWidget* parent) : QLineEdit(parent), inputMethod_(inputMethod) {
    setValidator(new TFirstLine(this));
    setAttribute(Qt::WA_InputMethodEnabled, inputMethod_);
}

QVariant TLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !inputMethod_) return false;
    return QLineEdit::inputMethodQuery(query);
}

}  // namespace harimo::ui::qt
