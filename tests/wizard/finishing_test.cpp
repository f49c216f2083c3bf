// The answers as the controls hold them and the two finishing actions,
// through the core and a dialog that records the primitives: what is read
// from which control, what a refused text does, the layout file's chooser.
#include "wizard/wizard_core.h"

#include "support/recording_dialog.h"
#include "wizard/core_fixture.h"

#include <gtest/gtest.h>

namespace harimo::wizard {
namespace {

using logic::TPage;
using testing::TRecordingDialog;

class Finishing : public CoreFixture {};

TEST_F(Finishing, TheFileChosenGivesItsNameAloneAndCancellingKeepsTheEdit) {
    for (const char* path : {"C:\\Mivo\\keys\\ひらがな２.cfg", "/home/user/mivo/keys/ひらがな２.cfg"}) {
        dialog.fileToChoose = path;
        core.Click(R("Button13"));
        EXPECT_EQ(dialog.State("Edit4").text, "ひらがな２.cfg") << path;
    }
    dialog.fileToChoose.reset();
    dialog.Type("Edit4", "mine.cfg");
    core.Click(R("Button13"));
    EXPECT_EQ(dialog.State("Edit4").text, "mine.cfg");
}

TEST_F(Finishing, RefusedTextShowsTheErrorAndWritesNothingThenTheAnswerIsWrittenAndTheWindowCloses) {
    dialog.Type("ComboBox1", "キー\xF0\x9F\x98\x80");  // an emoji: no form in code page 932
    core.Click(R("Button10"));
    ASSERT_EQ(dialog.errors.size(), 1u);
    EXPECT_FALSE(dialog.closed);
    EXPECT_TRUE(folder.Entries().empty());
    dialog.Type("ComboBox1", "Space");
    core.Click(R("Button10"));
    EXPECT_TRUE(dialog.closed);
    EXPECT_NE(testing::ReadBytes(folder / "settings.txt").find("PressKey = \"Space\"\r\n"), std::string::npos);
}

// The answers of a window nobody has touched are the answers' defaults:
// the window definition's first states and texts and TWizardAnswers{}
// cannot drift apart.
TEST_F(Finishing, AFreshWindowReadsAsTheDefaultAnswers) {
    const TReadAnswers read = core.ReadAnswers();
    EXPECT_FALSE(read.refusal);
    EXPECT_TRUE(read.answers == logic::TWizardAnswers{});
}

// Each kind of binding: a radio button gives its value when checked, a
// check box its state, an edit and the key list their text.
struct TBindingCase {
    const char* name;
    const char* control;
    const char* typed;  // nullptr: checked instead
    std::function<bool(const logic::TWizardAnswers&)> holds;
};
const TBindingCase kBindingCases[] = {
    {"AKeyboardChoice", "RadioButton5", nullptr,
     [](const auto& a) { return a.HiraganaSet == logic::TKeyboardSetChoice::ksType3; }},
    {"NoLetterKeyboard", "RadioButton12", nullptr,
     [](const auto& a) { return a.LetterSet == logic::TKeyboardSetChoice::ksNone; }},
    {"TheEnvironmentPath", "RadioButton2", nullptr, [](const auto& a) { return !a.KeyboardPath; }},
    {"RelativeCoordinates", "RadioButton13", nullptr, [](const auto& a) { return a.MetricsMode == 1; }},
    {"ACheckBox", "CheckBox2", nullptr, [](const auto& a) { return a.FontBold && !a.TimerFlag; }},
    {"AnEdit", "Edit2", "12", [](const auto& a) { return a.MainWindowSize == "12"; }},
    {"TheKeyList", "ComboBox1", "F13", [](const auto& a) { return a.PressKey == "F13"; }},
};
void PrintTo(const TBindingCase& c, std::ostream* out) { *out << c.name; }
class AnswerBinding : public Finishing, public ::testing::WithParamInterface<TBindingCase> {};
TEST_P(AnswerBinding, ReadsTheControlIntoItsAnswer) {
    const TBindingCase& c = GetParam();
    if (c.typed) {
        dialog.Type(c.control, c.typed);
    } else {
        dialog.Check(c.control);
    }
    EXPECT_TRUE(c.holds(core.ReadAnswers().answers));
}
INSTANTIATE_TEST_SUITE_P(Finishing, AnswerBinding, ::testing::ValuesIn(kBindingCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::wizard
