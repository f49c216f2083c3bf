#include "ui/qt/controls.h"

#include "ui/qt/accessibility.h"
#include "ui/qt/fonts.h"
#include "ui/qt/key_list.h"
#include "ui/qt/line_edit.h"
#include "ui/qt/up_down.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string_view>

namespace harimo::ui::qt {
namespace {

using form::TControlDef;
using form::TKind;

QFont FontOf(const form::TFontDef& def, QFont font) {
    if (def.family) font.setFamily(InstalledFamily(def.family));
    if (def.pixels) font.setPixelSize(def.pixels);
    font.setBold(def.bold);
    return font;
}

QWidget* WidgetOfKind(const TControlDef& row, QWidget* parent) {
    const QString caption = Utf8Text(row.caption);
    const bool inputMethod = !(row.flags & form::kNoInputMethod);
    const bool checked = row.flags & form::kChecked;
    switch (row.kind) {
    case TKind::Label: return new QLabel(caption, parent);
    case TKind::RadioButton: {
        auto* radio = new QRadioButton(caption, parent);
        radio->setChecked(checked);
        radio->setAccessibleName(caption);
        return radio;
    }
    case TKind::CheckBox: {
        auto* check = new QCheckBox(parent);
        check->setChecked(checked);
        return check;
    }
    case TKind::PushButton: {
        auto* button = new QPushButton(caption, parent);
        button->setAccessibleName(caption);
        return button;
    }
    case TKind::Edit: {
        // The accessible role before anything of the edit is announced: the
        // first event makes its interface, once.
        auto* edit = new TLineEdit(inputMethod, parent);
        if (row.spinner) SetAccessibleRole(edit, TAccessibleRole::SpinnerEdit);
        edit->setText(Utf8Text(row.text));
        return edit;
    }
    case TKind::UpDown: return new TUpDown(form::kUpDownMin, form::kUpDownMax, parent);
    case TKind::ComboBox: {
        auto* combo = new TKeyList(parent);
        SetAccessibleRole(combo, TAccessibleRole::NamedCombo);
        combo->setEditable(true);
        combo->setLineEdit(new TLineEdit(inputMethod, combo));
        combo->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);  // the list's own, as its edit's
        combo->setInsertPolicy(QComboBox::NoInsert);                  // typed names stay typed, the list stays as it is
        QStringList keys;
        for (const char* key : form::KeyNames()) keys.append(QString::fromLatin1(key));
        combo->addItems(keys);
        // Qt's combo box completes a typed "A" to "Alt" as it is typed; the
        // user's text is to stay exactly as typed, so it gets no completer.
        combo->setCompleter(nullptr);
        const QString text = Utf8Text(row.text);
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setEditText(text);
        return combo;
    }
    }
    return new QWidget(parent);
}

}  // namespace

QWidget* CreateControl(const TControlDef& row, QWidget* parent) {
    QWidget* widget = WidgetOfKind(row, parent);
    widget->setObjectName(QString::fromLatin1(row.name));
    if (const char* name = form::AccessibleNameOf(row)) widget->setAccessibleName(Utf8Text(name));
    if (const char* description = form::AccessibleDescriptionOf(row))
        widget->setAccessibleDescription(Utf8Text(description));
    if (row.font.family || row.font.pixels || row.font.bold) widget->setFont(FontOf(row.font, parent->font()));
    if (row.flags & form::kDisabled) widget->setEnabled(false);
    if (row.kind != TKind::Label && row.kind != TKind::UpDown) {
        const bool checked = row.flags & form::kChecked;
        widget->setFocusPolicy(form::IsTabStop(row, checked) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (row.width > 0) {
        int width = row.width;
        // A caption in the substitute font may need more room than laid out.
        if (row.kind == TKind::RadioButton) width = std::max(width, widget->sizeHint().width());
        widget->setGeometry(row.x, row.y, width, row.height);
    } else {
        widget->move(row.x, row.y);
        widget->adjustSize();
    }
    return widget;
}

QString Utf8Text(const char* utf8) { return QString::fromUtf8(utf8 ? utf8 : ""); }

}  // namespace harimo::ui::qt
