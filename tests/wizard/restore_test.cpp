// Putting a backup back without the wizard (harimo --restore), over real
// files, with the system's boxes scripted.
#include "wizard/restore.h"

#include "logic/backup.h"
#include "platform/utf8.h"
#include "support/temp_folder.h"
#include "wizard/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

namespace harimo::wizard {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

constexpr std::uint32_t kEnter = 36;

// The boxes, answered by the caption of the button to press.
class TBoxes : public TSystemDialogs {
public:
    explicit TBoxes(TPressGuard& guard) : guard_(guard) {}
    std::deque<std::string> presses;
    struct TAsked {
        std::string instruction, detail;
        std::vector<std::string> choices;
    };
    std::vector<TAsked> asked;
    std::vector<std::string> told;
    int heldKeyActed = 0;
    int answerActedAgain = 0;

    std::size_t AskWhich(const std::string& instruction, const std::string& detail,
                         const std::vector<std::string>& choices) override {
        // Enter, held since Harimo was started, answers no box.
        if (guard_.KeyWouldAct(kEnter, TKeyPhase::Repeat, TEventTime(1030))) ++heldKeyActed;
        AnswerHeld();
        asked.push_back({instruction, detail, choices});
        if (presses.empty()) {
            ADD_FAILURE() << "a box more than expected: " << instruction;
            return choices.size() - 1;
        }
        const std::string press = presses.front();
        presses.pop_front();
        // The box is answered by Enter, which is then held on.
        answeredAt_ += 5000;
        guard_.Key(kEnter, TKeyPhase::Release, TEventTime(answeredAt_ - 1000));
        guard_.Key(kEnter, TKeyPhase::Press, TEventTime(answeredAt_));
        const auto found = std::find(choices.begin(), choices.end(), press);
        if (found == choices.end()) {
            ADD_FAILURE() << "no button " << press << " in the box " << instruction;
            return choices.size() - 1;
        }
        return static_cast<std::size_t>(found - choices.begin());
    }
    void Tell(const std::string& text, bool error) override {
        AnswerHeld();
        told.push_back((error ? "error: " : "") + text);
    }

    std::optional<std::string> ChooseFolder(const std::string&, const std::string&,
                                            const std::vector<std::string>&) override {
        ADD_FAILURE() << "the folder is known";
        return std::nullopt;
    }
    bool AskYesNo(const std::string&) override {
        ADD_FAILURE() << "no yes/no question";
        return false;
    }
    TFolderAction AskWhatToDo(const std::string&, const std::string&, std::span<const TFolderAction>) override {
        ADD_FAILURE() << "no warning box";
        return TFolderAction::End;
    }
    bool CanRestartAsAdministrator() override { return false; }
    bool RestartAsAdministrator(const std::string&, std::span<const std::string>) override { return false; }

private:
    // The Enter that answered the box before, still held, answers nothing
    // that comes after it.
    void AnswerHeld() {
        if (answeredAt_ > 1000 && guard_.KeyWouldAct(kEnter, TKeyPhase::Repeat, TEventTime(answeredAt_ + 30)))
            ++answerActedAgain;
    }

    TPressGuard& guard_;
    std::uint64_t answeredAt_ = 1000;
};

class Restore : public ::testing::Test {
protected:
    void SetUp() override { guard.Key(kEnter, TKeyPhase::Press, TEventTime(1000)); }

    std::string Folder() const { return platform::ShownPath(mivo.Utf8()); }
    // A backup of settings.txt and Win操作.cfg as `content` (Win操作.cfg
    // absent, made new, without `window`), made at `at`; then both files
    // "changed".
    logic::TBackup BackUp(const std::string& content, const platform::TLocalTime& at, bool window = true) {
        WriteBytes(mivo / "settings.txt", content);
        if (window) {
            WriteBytes(mivo / "Win操作.cfg", "window " + content);
        } else {
            fs::remove(testing::PathOf(mivo / "Win操作.cfg"));
        }
        const std::vector<std::string> names = {"settings.txt", "Win操作.cfg"};
        const logic::TBackup backup = *logic::BackUp(mivo.Utf8(), names, at).backup;
        WriteBytes(mivo / "settings.txt", "changed");
        WriteBytes(mivo / "Win操作.cfg", "window changed");
        return backup;
    }
    int RestoreNamed(const std::string& named = {}) { return RestoreBackup(boxes, guard, mivo.Utf8(), named); }

    testing::TTempFolder mivo;
    TPressGuard guard;
    TBoxes boxes{guard};
};

constexpr platform::TLocalTime kFirst{2026, 12, 17, 9, 30, 5}, kSecond{2026, 12, 18, 9, 0, 0};

TEST_F(Restore, NothingToPutBackIsOneLineAndStatusOne) {
    EXPECT_EQ(RestoreNamed(), 1);
    EXPECT_EQ(boxes.told, std::vector<std::string>{"error: " + std::string(kNothingToRestoreText) + Folder() + "\n"});
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_EQ(ListingOf(mivo.Utf8()).status, 1);
}

// The question names the time, the files put back and removed, and the
// folder; 「やめる」 changes nothing.
TEST_F(Restore, TheQuestionNamesWhatChangesAndEndingChangesNothing) {
    BackUp("first", kFirst, false);
    boxes.presses = {kEndChoice};
    EXPECT_EQ(RestoreNamed(), 0);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked.front().instruction, Filled(kRestoreInstruction, {"2026年12月17日 9:30:05"}));
    EXPECT_EQ(boxes.asked.front().detail, Filled(kRestoreFilesText, {"settings.txt"}) + "\n" +
                                              Filled(kRestoreRemovesText, {"Win操作.cfg"}) + "\n\n" +
                                              Filled(kRestoreFolderText, {Folder()}));
    EXPECT_EQ(boxes.asked.front().choices, (std::vector<std::string>{kRestoreChoice, kEndChoice}));
    EXPECT_EQ(boxes.heldKeyActed, 0) << "the key that started Harimo answered the question";
    EXPECT_TRUE(boxes.told.empty());
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "changed");
    EXPECT_EQ(logic::ListBackups(mivo.Utf8()).size(), 1u);
}

// Putting back puts the files back byte for byte, removes the one the run
// made, and keeps the ones it replaced in a new backup, which it names.
TEST_F(Restore, PuttingBackRestoresTheFolderAndKeepsWhatItReplaced) {
    BackUp("first", kFirst, false);
    boxes.presses = {kRestoreChoice};
    EXPECT_EQ(RestoreNamed(), 0);
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "first");
    EXPECT_FALSE(fs::exists(testing::PathOf(mivo / "Win操作.cfg")));
    const auto backups = logic::ListBackups(mivo.Utf8());
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(ReadBytes(backups.front().folder + "/settings.txt"), "changed");
    EXPECT_EQ(ReadBytes(backups.front().folder + "/Win操作.cfg"), "window changed");
    EXPECT_EQ(boxes.told,
              std::vector<std::string>{Filled(kRestoredText, {logic::FolderNameOf(backups.front().name)}) + "\n"});
    EXPECT_EQ(boxes.answerActedAgain, 0) << "the key that answered the question answered the box after it";

    // The listing shows both, newest first, what each removes, and which
    // holds what the folder holds now.
    const TListing listing = ListingOf(mivo.Utf8());
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.text, Filled(kBackupListHeading, {Folder()}) + "\n" + logic::FolderNameOf(backups.front().name) +
                                "  " + logic::ShownTime(backups.front().name.time) + "  settings.txt, Win操作.cfg\n" +
                                "2026-12-17_093005  2026年12月17日 9:30:05  settings.txt  " +
                                Filled(kListRemovesText, {"Win操作.cfg"}) + "  " + kListInPlaceText + "\n");
}

// Any complete backup can be reached: the box goes on to the one before,
// and --restore=NAME names one; a name there is none of is told.
TEST_F(Restore, AnOlderBackupIsReachedFromTheBoxOrByItsName) {
    BackUp("first", kFirst);
    BackUp("second", kSecond);
    boxes.presses = {Filled(kOlderBackupChoice, {"2026年12月17日 9:30:05"}), kRestoreChoice};
    EXPECT_EQ(RestoreNamed(), 0);
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked[1].instruction, Filled(kRestoreInstruction, {"2026年12月17日 9:30:05"}));
    EXPECT_EQ(boxes.asked[1].choices, (std::vector<std::string>{kRestoreChoice, kEndChoice})) << "the oldest";
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "first");
    EXPECT_EQ(boxes.answerActedAgain, 0) << "the key that answered a box answered the one after it";

    boxes.asked.clear();
    boxes.presses = {kRestoreChoice};
    EXPECT_EQ(RestoreNamed("2026-12-18_090000"), 0);
    EXPECT_EQ(boxes.asked.front().instruction, Filled(kRestoreInstruction, {"2026年12月18日 9:00:00"}));
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "second");

    boxes.told.clear();
    EXPECT_EQ(RestoreNamed("2026-01-01_000000"), 1);
    EXPECT_EQ(boxes.told,
              std::vector<std::string>{"error: " + Filled(kNoSuchBackupText, {"2026-01-01_000000", Folder()}) + "\n"});
}

// The way back is the backup made last that would change anything: one of
// the files as they still are (the backup a put-back that was undone left)
// is passed by. A backup that lacks a file it lists says so and offers the
// one before.
TEST_F(Restore, TheWayBackPassesByWhatWouldChangeNothingOrCannotBeDone) {
    BackUp("first", kFirst);
    const logic::TBackup second = BackUp("second", kSecond);
    // The files as the second backup holds them, as after an undone put-back.
    WriteBytes(mivo / "settings.txt", "second");
    WriteBytes(mivo / "Win操作.cfg", "window second");
    boxes.presses = {kEndChoice};
    EXPECT_EQ(RestoreNamed(), 0);
    EXPECT_EQ(boxes.asked.front().instruction, Filled(kRestoreInstruction, {"2026年12月17日 9:30:05"}));

    WriteBytes(mivo / "settings.txt", "changed");
    fs::remove(testing::PathOf(second.folder + "/Win操作.cfg"));
    boxes.asked.clear();
    boxes.presses = {Filled(kOlderBackupChoice, {"2026年12月17日 9:30:05"}), kRestoreChoice};
    EXPECT_EQ(RestoreNamed(), 0);
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked.front().instruction,
              Filled(kBackupIncompleteText, {"2026年12月18日 9:00:00", "Win操作.cfg"}));
    EXPECT_EQ(boxes.asked.front().choices,
              (std::vector<std::string>{Filled(kOlderBackupChoice, {"2026年12月17日 9:30:05"}), kEndChoice}));
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "first");
}

TEST_F(Restore, AFileThatMayNotBeReplacedIsToldAndNothingChanges) {
    BackUp("first", kFirst);
    testing::MakeReadOnly(mivo / "Win操作.cfg");
    boxes.presses = {kRestoreChoice};
    EXPECT_EQ(RestoreNamed(), 1);
    ASSERT_EQ(boxes.told.size(), 1u);
    EXPECT_TRUE(boxes.told.front().starts_with("error: " + std::string(kNotRestoredText) + "\n・Win操作.cfg："))
        << boxes.told.front();
    EXPECT_TRUE(boxes.told.front().ends_with(std::string("\n\n") + kNothingChangedText + "\n")) << boxes.told.front();
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "changed");
    EXPECT_EQ(logic::ListBackups(mivo.Utf8()).size(), 1u);
}

}  // namespace
}  // namespace harimo::wizard
