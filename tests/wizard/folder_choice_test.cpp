// Finding Mivo's folder at start: the chooser asked again until a folder of
// Mivo's is picked, or another one is confirmed; the folders found on the
// computer proposed; a folder Harimo cannot write in told at once, with the
// ways out it has.
#include "wizard/folder_choice.h"
#include "wizard/messages.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

namespace harimo::wizard {
namespace {
using logic::TMivoPlace;

using testing::TTempFolder;
using wizard::TFolderAction;

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += " " + item;
    return text;
}

std::string NameOf(TFolderAction action) {
    switch (action) {
    case TFolderAction::RestartAsAdministrator: return "restart";
    case TFolderAction::ChooseAnother: return "another";
    case TFolderAction::End: return "end";
    }
    return "?";
}

// The dialogs as a user answers them, in turn; what was asked is recorded.
// Each is answered with Enter, pressed a second after it opened and held on
// into the next: no box may take anything from the key that answered the one
// before (heldKeyActed counts those that would have).
class TScriptedDialogs : public TSystemDialogs {
public:
    explicit TScriptedDialogs(TPressGuard& guard) : guard_(guard) {}
    std::deque<std::optional<std::string>> folders;  // what the chooser returns
    std::deque<bool> answers;                        // what the yes/no question gets
    std::deque<TFolderAction> actions;               // what the warning box gets
    std::deque<bool> restarts;                       // whether a restart starts
    std::deque<std::size_t> picks;                   // what the box of several gets
    bool elevatable = false;
    std::vector<std::string> asked;
    std::string lastChosen, lastDetail, lastQuestion;
    int heldKeyActed = 0;

    void Answer() {
        constexpr std::uint32_t kEnter = 36;
        if (guard_.KeyWouldAct(kEnter, TKeyPhase::Repeat, TEventTime(clock_ + 30))) ++heldKeyActed;
        guard_.Key(kEnter, TKeyPhase::Release, TEventTime(clock_ + 40));
        clock_ += 1000;
        guard_.Key(kEnter, TKeyPhase::Press, TEventTime(clock_));
    }

    std::optional<std::string> ChooseFolder(const std::string&, const std::string& startIn,
                                            const std::vector<std::string>& proposed) override {
        Answer();
        asked.push_back("choose " + startIn + (proposed.empty() ? "" : " proposing" + Joined(proposed)));
        auto next = folders.front();
        folders.pop_front();
        lastChosen = next.value_or("");
        return next;
    }
    bool AskYesNo(const std::string& question) override {
        Answer();
        // The question names the folder on a line of its own.
        lastQuestion = question;
        const bool named = question.find("\n" + lastChosen + "\n") != std::string::npos;
        asked.push_back(named ? "question " + lastChosen : "question without the folder");
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    TFolderAction AskWhatToDo(const std::string& instruction, const std::string& detail,
                              std::span<const TFolderAction> offered) override {
        Answer();
        std::string line = instruction == wizard::kCannotWriteInstruction ? "box" : "box with another instruction";
        // The detail begins with the folder, on a line of its own.
        line.append(" ").append(detail, 0, detail.find('\n')).append(":");
        for (const TFolderAction action : offered) line.append(" ").append(NameOf(action));
        asked.push_back(line);
        lastDetail = detail;
        const TFolderAction action = actions.front();
        actions.pop_front();
        return action;
    }
    std::size_t AskWhich(const std::string& instruction, const std::string& detail,
                         const std::vector<std::string>& choices) override {
        std::string line = instruction == wizard::kSeveralMivoInstruction && detail == wizard::kSeveralMivoExplanation
                               ? "which"
                               : "which with other texts";
        for (const std::string& choice : choices) line.append(choice == choices.front() ? " " : " | ").append(choice);
        asked.push_back(line);
        const std::size_t pick = picks.front();
        picks.pop_front();
        return pick;
    }
    bool CanRestartAsAdministrator() override { return elevatable; }
    void Tell(const std::string& text, bool error) override { asked.push_back((error ? "error " : "tell ") + text); }
    bool RestartAsAdministrator(const std::string& folder, std::span<const std::string> options) override {
        asked.push_back("restart " + folder);
        for (const std::string& option : options) asked.back() += " " + option;
        const bool started = restarts.front();
        restarts.pop_front();
        return started;
    }

private:
    TPressGuard& guard_;
    std::uint64_t clock_ = 1000;
};

class FolderChoice : public ::testing::Test {
protected:
    TTempFolder home, mivo, other;
    TPressGuard guard;
    TScriptedDialogs dialogs{guard};
    std::vector<std::string> found;                        // what the search finds
    std::map<std::string, platform::TErrorCode> refusing;  // folders that refuse new files
    std::map<std::string, TMivoPlace> places;              // where the folders found lie; others at their paths
    int searches = 0;

    void SetUp() override {
        std::filesystem::create_directory(mivo.path() / "keys");
        std::filesystem::create_directory(other.path() / "keys");
    }
    void TearDown() override {
        EXPECT_EQ(dialogs.heldKeyActed, 0) << "a box took a press from the key that answered the one before";
    }
    std::optional<std::string> Choose(const std::string& given, const std::string& current,
                                      std::span<const std::string> options = {}) {
        const TFolderServices services{
            [this] {
                ++searches;
                return found;
            },
            [this](const std::string& folder) {
                const auto it = refusing.find(folder);
                return it == refusing.end() ? platform::kErrorSuccess : it->second;
            },
            [this](const std::string& folder) {
                const auto it = places.find(folder);
                return it == places.end() ? TMivoPlace{TMivoPlace::TKind::Path, "", folder} : it->second;
            }};
        return FolderToWorkOn(dialogs, guard, given, current, services, options);
    }
};

TEST_F(FolderChoice, TheFolderGivenOrAMivoFolderToStartInIsTakenUnasked) {
    found = {other.Utf8()};
    EXPECT_EQ(Choose(home.Utf8(), mivo.Utf8()), home.Utf8());
    EXPECT_EQ(Choose("", mivo.Utf8()), mivo.Utf8());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(searches, 0) << "nothing is searched for where nothing is asked";
}

TEST_F(FolderChoice, OutsideMivoTheChooserIsAskedUntilAMivoFolderIsPicked) {
    dialogs.folders = {home.Utf8(), mivo.Utf8()};
    dialogs.answers = {false};
    EXPECT_EQ(Choose("", home.Utf8()), mivo.Utf8());
    const std::vector<std::string> expected = {"choose " + home.Utf8(), "question " + home.Utf8(),
                                               "choose " + home.Utf8()};
    EXPECT_EQ(dialogs.asked, expected);
}

// A chooser may hand back a folder that is not there (a name typed into
// it): asked again from its parent, never taken.
TEST_F(FolderChoice, AChosenFolderThatIsNotThereIsAskedAgain) {
    dialogs.folders = {home / "missing", mivo.Utf8()};
    EXPECT_EQ(Choose("", home.Utf8()), mivo.Utf8());
    const std::vector<std::string> expected = {"choose " + home.Utf8(), "choose " + home.Utf8()};
    EXPECT_EQ(dialogs.asked, expected);
}

TEST_F(FolderChoice, AnotherFolderConfirmedIsTakenAndCancellingGivesNone) {
    dialogs.folders = {home.Utf8()};
    dialogs.answers = {true};
    EXPECT_EQ(Choose("", home.Utf8()), home.Utf8());
    dialogs.folders = {std::nullopt};
    EXPECT_EQ(Choose("", home.Utf8()), std::nullopt);
}

// The one folder found is proposed the first time; after a folder that is
// not Mivo's was refused, the chooser opens where the user was, proposing
// none.
TEST_F(FolderChoice, TheFolderFoundIsProposedFirst) {
    found = {mivo.Utf8()};
    dialogs.folders = {home.Utf8(), other.Utf8()};
    dialogs.answers = {false};
    EXPECT_EQ(Choose("", home.Utf8()), other.Utf8());
    const std::vector<std::string> expected = {"choose " + home.Utf8() + " proposing " + mivo.Utf8(),
                                               "question " + home.Utf8(), "choose " + home.Utf8()};
    EXPECT_EQ(dialogs.asked, expected);
}

// Several found are told apart by where each lies, in the box's words; the
// box's choices: one of them, the chooser with all of them proposed, or
// the end (also what closing the box chooses).
TEST_F(FolderChoice, SeveralFoundAreToldApartBeforeTheChooser) {
    TTempFolder third;
    found = {mivo.Utf8(), other.Utf8(), third.Utf8()};
    places = {{mivo.Utf8(), {TMivoPlace::TKind::WinePrefix, "~/.wine", "C:\\Program Files (x86)\\Mivo"}},
              {other.Utf8(), {TMivoPlace::TKind::Medium, "STICK", "道具/Mivo"}},
              {third.Utf8(), {TMivoPlace::TKind::Medium, "CARD", ""}}};
    const std::string box =
        "which Wine（~/.wine）の C:\\Program Files (x86)\\Mivo | ドライブ「STICK」の 道具/Mivo | "
        "ドライブ「CARD」 | 別のフォルダーを選ぶ | 終了する";
    dialogs.picks = {1};
    EXPECT_EQ(Choose("", home.Utf8()), other.Utf8());
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{box});

    dialogs.asked.clear();
    dialogs.picks = {3};
    dialogs.folders = {mivo.Utf8()};
    EXPECT_EQ(Choose("", home.Utf8()), mivo.Utf8());
    const std::vector<std::string> chooser = {
        box, "choose " + home.Utf8() + " proposing " + mivo.Utf8() + " " + other.Utf8() + " " + third.Utf8()};
    EXPECT_EQ(dialogs.asked, chooser);

    dialogs.asked.clear();
    dialogs.picks = {4};
    EXPECT_EQ(Choose("", home.Utf8()), std::nullopt);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{box});
    EXPECT_EQ(searches, 3) << "searched once a start";
}

// A folder picked from the box is checked as any other.
TEST_F(FolderChoice, AFolderPickedThatRefusesIsToldToo) {
    found = {mivo.Utf8(), other.Utf8()};
    refusing = {{other.Utf8(), platform::kErrorAccessDenied}};
    dialogs.picks = {1};
    dialogs.actions = {TFolderAction::End};
    EXPECT_EQ(Choose("", home.Utf8()), std::nullopt);
    const std::vector<std::string> expected = {
        "which " + mivo.Utf8() + " | " + other.Utf8() + " | 別のフォルダーを選ぶ | 終了する",
        "box " + other.Utf8() + ": another end"};
    EXPECT_EQ(dialogs.asked, expected);
}

// Every way to a folder is checked, before anything else is asked; the box
// offers a restart as administrator only where rights were missing and the
// system has more to give.
struct TRefusalCase {
    const char* name;
    platform::TErrorCode error;
    bool elevatable;
    const char* offered;
    const char* reason;  // in the box's detail
};

const TRefusalCase kRefusals[] = {
    {"NoRightNoElevation", platform::kErrorAccessDenied, false, "another end", wizard::kNoRightToWriteText},
    {"NoRightElevatable", platform::kErrorAccessDenied, true, "restart another end", wizard::kNoRightToWriteText},
    {"TooLongAPathIsNoMatterOfRights", platform::kErrorFilenameTooLong, true, "another end", wizard::kPathTooLongText},
    {"AnotherError", 1117, true, "another end", "I/O エラー (1117)"},
    {"GoneMeanwhile", platform::kErrorPathNotFound, true, "another end", wizard::kFolderGoneText},
};

void PrintTo(const TRefusalCase& c, std::ostream* out) { *out << c.name; }

class FolderRefusal : public FolderChoice, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(FolderRefusal, IsToldAtOnceWithTheWaysOut) {
    const TRefusalCase& c = GetParam();
    dialogs.elevatable = c.elevatable;
    for (const std::string& start : {std::string("given"), std::string("current"), std::string("chosen")}) {
        SCOPED_TRACE(start);
        dialogs.asked.clear();
        refusing = {{mivo.Utf8(), c.error}};
        dialogs.actions = {TFolderAction::End};
        if (start == "chosen") dialogs.folders = {mivo.Utf8()};
        const auto folder = start == "given" ? Choose(mivo.Utf8(), home.Utf8())
                                             : Choose("", start == "current" ? mivo.Utf8() : home.Utf8());
        EXPECT_EQ(folder, std::nullopt);
        ASSERT_FALSE(dialogs.asked.empty());
        EXPECT_EQ(dialogs.asked.back(), "box " + mivo.Utf8() + ": " + c.offered);
        EXPECT_NE(dialogs.lastDetail.find(c.reason), std::string::npos) << dialogs.lastDetail;
    }
}

INSTANTIATE_TEST_SUITE_P(Wizard, FolderRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FolderChoice, ARestartThatStartsEndsThisOneAndOneDeclinedAsksAgain) {
    refusing = {{mivo.Utf8(), platform::kErrorAccessDenied}};
    dialogs.elevatable = true;
    dialogs.actions = {TFolderAction::RestartAsAdministrator, TFolderAction::RestartAsAdministrator};
    dialogs.restarts = {false, true};
    EXPECT_EQ(Choose(mivo.Utf8(), home.Utf8()), std::nullopt);
    const std::string box = "box " + mivo.Utf8() + ": restart another end";
    const std::vector<std::string> expected = {box, "restart " + mivo.Utf8(), box, "restart " + mivo.Utf8()};
    EXPECT_EQ(dialogs.asked, expected);

    // Started to put a backup back, the new one is started to do that too.
    dialogs.asked.clear();
    dialogs.actions = {TFolderAction::RestartAsAdministrator};
    dialogs.restarts = {true};
    const std::string restore[] = {"--restore"};
    EXPECT_EQ(Choose(mivo.Utf8(), home.Utf8(), restore), std::nullopt);
    EXPECT_EQ(dialogs.asked.back(), "restart " + mivo.Utf8() + " --restore");
}

// Another folder is chosen among the other folders found, or from the
// refused one's parent with them proposed; one that refuses too is told in
// turn.
TEST_F(FolderChoice, AnotherFolderIsChosenAndCheckedInTurn) {
    TTempFolder third;
    std::filesystem::create_directory(third.path() / "keys");
    refusing = {{mivo.Utf8(), platform::kErrorAccessDenied}, {other.Utf8(), platform::kErrorAccessDenied}};
    found = {mivo.Utf8(), other.Utf8(), third.Utf8()};
    dialogs.actions = {TFolderAction::ChooseAnother, TFolderAction::ChooseAnother};
    dialogs.picks = {0};
    dialogs.folders = {third.Utf8()};
    EXPECT_EQ(Choose(mivo.Utf8(), home.Utf8()), third.Utf8());
    const std::string parent = testing::Utf8Of(mivo.path().parent_path());
    const std::vector<std::string> expected = {
        "box " + mivo.Utf8() + ": another end",
        "which " + other.Utf8() + " | " + third.Utf8() + " | 別のフォルダーを選ぶ | 終了する",
        "box " + other.Utf8() + ": another end", "choose " + parent + " proposing " + third.Utf8()};
    EXPECT_EQ(dialogs.asked, expected);
}

#ifndef _WIN32
// A Linux folder's name is bytes: both boxes name it as a file manager
// shows it (code page 932's lead bytes as U+FFFD), while the folder itself
// is what is taken.
TEST_F(FolderChoice, AFolderNamedInCodePage932IsShownAsAFileManagerShowsIt) {
    const std::string folder = home.Utf8() + "/\x83\x7e\x81\x5b\x83\x7b";  // 「ミーボ」
    const std::string shown = home.Utf8() + "/\uFFFD~\uFFFD[\uFFFD{";
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::path(folder)));
    dialogs.folders = {folder};
    dialogs.answers = {true};
    EXPECT_EQ(Choose("", home.Utf8()), folder);
    EXPECT_NE(dialogs.lastQuestion.find("\n" + shown + "\n"), std::string::npos) << dialogs.lastQuestion;

    refusing = {{folder, platform::kErrorAccessDenied}};
    dialogs.actions = {TFolderAction::End};
    EXPECT_EQ(Choose(folder, home.Utf8()), std::nullopt);
    EXPECT_EQ(dialogs.asked.back(), "box " + shown + ": another end");
}
#endif

}  // namespace
}  // namespace harimo::wizard
