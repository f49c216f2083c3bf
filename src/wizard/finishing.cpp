/*
 * Reads the answers from the window's rows and runs the two finishing actions on them. Each action
 * either closes the window on success or, on failure, leaves it open and shows an error box
 * through ShowError, which first tells the guard that a box appeared.
 */
#include "wizard/finishing.h"

#include "logic/keyboard_sets.h"

namespace harimo::wizard {
namespace {

using form::TKind;

// The file's name without its folder, whichever separator the system uses.
std::string FileNameOf(const std::string& path) {
    // Either separator counts, so "C:\a/b.txt" gives "b.txt"; a path with no separator comes back
    // whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TFinishing::TFinishing(const TPartContext& context, std::string mivoFolder, const logic::TKeptSettings& kept)
    : TPart(context), mivoFolder_(std::move(mivoFolder)), kept_(kept) {}

TReadAnswers TFinishing::ReadAnswers() const {
    TReadAnswers read;
    for (const TControlDef& row : roles_.table) {
        // Rows without an answer field are skipped. A radio button sets its value only while
        // checked, while a check box always sets 1 or 0.
        if (!row.answer.field) continue;
        const logic::TAnswerField field = *row.answer.field;
        switch (row.kind) {
        case TKind::RadioButton:
            if (dialog_.Checked(row)) logic::SetAnswer(read.answers, field, row.answer.value);
            break;
        case TKind::CheckBox: logic::SetAnswer(read.answers, field, dialog_.Checked(row) ? 1 : 0); break;
        default:
            // Only the first refusal is kept; later ones do not replace it.
            if (auto refused = logic::SetTextAnswer(read.answers, field, dialog_.Text(row)); refused && !read.refusal)
                read.refusal = refused;
            break;
        }
    }
    return read;
}

void TFinishing::InstallKeyboards() {
    const logic::TInstallResult result = logic::InstallKeyboardSets(ReadAnswers().answers, mivoFolder_);
    if (!result.Ok()) {
        ShowError(result.Message());
        return;
    }
    dialog_.Close();
}

void TFinishing::WriteSettings() {
    const TReadAnswers read = ReadAnswers();
    // A refused text stops the write before any file is touched.
    if (read.refusal) {
        ShowError(read.refusal->Message());
        return;
    }
    const logic::TSettingsWriteResult result = logic::WriteSettingsFile(read.answers, mivoFolder_, kept_);
    if (!result.Ok()) {
        ShowError(result.Message());
        return;
    }
    dialog_.Close();
}

void TFinishing::ChooseLayoutFile() {
    guard_.Appeared();
    // Cancelling leaves the edit as it was.
    if (const auto chosen = dialog_.ChooseFile(mivoFolder_)) dialog_.SetText(roles_.layoutFile, FileNameOf(*chosen));
}

// A box that opens while a key is held, or under a second click, takes
// nothing from either: the message stays to be read.
void TFinishing::ShowError(const std::string& message) {
    guard_.Appeared();
    dialog_.ShowError(message);
}

}  // namespace harimo::wizard
