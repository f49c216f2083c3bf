/*
 * Reads the settings file once, when constructed, and fills a page's controls when FillPage is
 * called for it. Values come from the answers read and from the keyboard variants in use in Mivo's
 * folder. filled_ records each page handled, so a later call for the same page does nothing.
 */
#include "wizard/start_from_file.h"

#include "logic/keyboard_in_use.h"
#include "platform/cp932.h"
#include "wizard/messages.h"

namespace harimo::wizard {
namespace {

using form::TKind;
using logic::TAnswerField;

// The line of settings.txt that an answer is written to.
const logic::TSettingLine* SettingOf(TAnswerField field) {
    // A linear search over the setting lines, returning null when no line writes this answer.
    for (const logic::TSettingLine& setting : logic::kSettingLines) {
        if (setting.answer == field) return &setting;
    }
    return nullptr;
}

}  // namespace

TStartFromFile::TStartFromFile(const TPartContext& context, std::string mivoFolder)
    : TPart(context), mivoFolder_(std::move(mivoFolder)), read_(logic::ReadSettingsFile(mivoFolder_)) {}

void TStartFromFile::FillPage(logic::TPage page) {
    if (Filled(page)) return;
    filled_[static_cast<std::size_t>(page)] = true;
    FillSettings(page);
    if (page == roles_.hiraganaTold.page) FillKeyboard(TAnswerField::HiraganaSet, roles_.hiraganaTold);
    if (page == roles_.letterTold.page) FillKeyboard(TAnswerField::LetterSet, roles_.letterTold);
}

// Each control of the page of a setting read takes its value; a line tells
// of each that kept its default.
void TStartFromFile::FillSettings(logic::TPage page) {
    // The source text is shown whenever it is non-empty, even when the file was not read.
    if (const std::string source = read_.SourceText(); !source.empty() && roles_.sourceTold.page == page)
        dialog_.SetText(roles_.sourceTold, source);
    if (read_.file != logic::TSettingsRead::TFile::Read) return;
    if (roles_.keptTold.page == page) dialog_.SetText(roles_.keptTold, kKeptSettingsText);
    const logic::TWizardAnswers& values = read_.answers;
    for (const TControlDef& row : roles_.table) {
        if (row.page != page) continue;
        // A row that tells something gets the defaulted-settings text for its key instead of a
        // value.
        if (row.tells) {
            if (const std::string told = read_.DefaultedText(row.tells); !told.empty()) dialog_.SetText(row, told);
            continue;
        }
        const logic::TSettingLine* setting = row.answer.field ? SettingOf(*row.answer.field) : nullptr;
        // Settings not read with status Read leave the control as the form made it.
        if (!setting || read_.StatusOf(setting->key) != logic::TSettingStatus::Read) continue;
        const TAnswerField field = *row.answer.field;
        switch (row.kind) {
        // Only MetricsMode radio buttons are set, and only the one whose value matches. The others
        // are not unchecked here.
        case TKind::RadioButton:
            if (field == TAnswerField::MetricsMode && row.answer.value == values.MetricsMode)
                dialog_.SetChecked(row, true);
            break;
        case TKind::CheckBox:
            // A check box whose field isn't TimerFlag takes FontBold.
            dialog_.SetChecked(row, field == TAnswerField::TimerFlag ? values.TimerFlag : values.FontBold);
            break;
        // Text answers are held in CP932 and converted to UTF-8 for the control.
        default: dialog_.SetText(row, platform::Cp932ToUtf8(logic::TextAnswer(values, field))); break;
        }
    }
}

// The keyboard's choice of the variant in use, named by `told`.
void TStartFromFile::FillKeyboard(TAnswerField choice, const TControlDef& told) {
    const auto inUse =
        logic::VariantInUse(mivoFolder_, choice == TAnswerField::HiraganaSet ? logic::TLayoutKeyboard::Hiragana
                                                                             : logic::TLayoutKeyboard::Letter);
    // No variant in use: the radio buttons and the label stay as they are.
    if (!inUse) return;
    for (const TControlDef& row : roles_.table) {
        // Each matching radio button is checked and its caption is written to `told`, so the last
        // match's caption stays.
        if (row.kind == TKind::RadioButton && row.answer.field == choice &&
            row.answer.value == static_cast<int>(*inUse)) {
            dialog_.SetChecked(row, true);
            dialog_.SetText(told, wizard::Filled(kInUseText, {row.caption}));
        }
    }
}

}  // namespace harimo::wizard
