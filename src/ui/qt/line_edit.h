// The window's one-line edits, the key list's own edit among them: what is
// pasted or dropped into one keeps its first line, as in Windows' edit (the
// rule is the core's: wizard::FirstLineOfInsertion), and one whose row says
// so takes no input method.
#pragma once

#include <QLineEdit>

namespace harimo::ui::qt {

class TLineEdit : public QLineEdit {
    Q_OBJECT
public:
    TLineEdit(bool inputMethod, QWidget* parent);

    // An input method asks whether the edit takes it (Qt::ImEnabled): Qt's
    // edit says yes whatever its Qt::WA_InputMethodEnabled, so it is told
    // here.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    bool inputMethod_;
};

}  // namespace harimo::ui::qt
