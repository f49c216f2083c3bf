// Putting the newest backup back without the wizard (harimo --restore), over
// real files, with the system's boxes scripted.
#include "wizard/restore.h"

#include "logic/backup.h"
#include "platform/utf8.h"
#include "support/temp_folder.h"
#include "wizard/messages.h"

#include <gtest/gtest.h>

#include <deque>

namespace harimo::wizard {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

constexpr std::uint32_t kEnter = 36;

class TBoxes : public TFolderDialogs {
public:
    explicit TBoxes(TPressGuard& guard) : guard_(guard) {}
    std::deque<bool> answers;
    std::vector<std::string> questions, told;
    int heldKeyActed = 0;

    bool AskYesNo(const std::string& question) override {
        // Enter, held since Harimo was started, answers no box.
        if (guard_.KeyWouldAct(kEnter, TKeyPhase::Repeat, 1030)) ++heldKeyActed;
        questions.push_back(question);
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void Tell(const std::string& text, bool error) override { told.push_back((error ? "error: " : "") + text); }

    std::optional<std::string> ChooseFolder(const std::string&, const std::string&,
                                            const std::vector<std::string>&) override {
        ADD_FAILURE() << "the folder is known";
        return std::nullopt;
    }
    TFolderAction AskWhatToDo(const std::string&, const std::string&, std::span<const TFolderAction>) override {
        ADD_FAILURE() << "no warning box";
        return TFolderAction::End;
    }
    std::size_t AskWhich(const std::string&, const std::string&, const std::vector<std::string>&) override {
        ADD_FAILURE() << "no box of several";
        return 0;
    }
    bool CanRestartAsAdministrator() override { return false; }
    bool RestartAsAdministrator(const std::string&, std::span<const std::string>) override { return false; }

private:
    TPressGuard& guard_;
};

class Restore : public ::testing::Test {
protected:
    void SetUp() override { guard.Key(kEnter, TKeyPhase::Press, 1000); }

    // A backup of settings.txt and Win操作.cfg as "first", then both "second".
    logic::TBackup BackUpFirst() {
        WriteBytes(mivo / "settings.txt", "first");
        WriteBytes(mivo / "Win操作.cfg", "window first");
        const std::vector<std::string> names = {"settings.txt", "Win操作.cfg"};
        const logic::TBackup backup = *logic::BackUp(mivo.Utf8(), names, {2026, 12, 17, 9, 30, 5}).backup;
        WriteBytes(mivo / "settings.txt", "second");
        WriteBytes(mivo / "Win操作.cfg", "window second");
        return backup;
    }

    testing::TTempFolder mivo;
    TPressGuard guard;
    TBoxes boxes{guard};
};

TEST_F(Restore, NothingToPutBackIsOneLineAndStatusOne) {
    EXPECT_EQ(RestoreNewest(boxes, guard, mivo.Utf8()), 1);
    EXPECT_EQ(boxes.told,
              std::vector<std::string>{"error: " + std::string(kNothingToRestoreText) + mivo.Utf8() + "\n"});
    EXPECT_TRUE(boxes.questions.empty());
    EXPECT_EQ(ListingOf(mivo.Utf8()).status, 1);
}

// The question names the time, the files and the folder; no changes nothing.
TEST_F(Restore, NoChangesNothing) {
    BackUpFirst();
    boxes.answers = {false};
    EXPECT_EQ(RestoreNewest(boxes, guard, mivo.Utf8()), 0);
    ASSERT_EQ(boxes.questions.size(), 1u);
    EXPECT_EQ(boxes.questions.front(), Filled(kRestoreQuestion, {"2026年12月17日 9:30:05", "settings.txt, Win操作.cfg",
                                                                 platform::ShownPath(mivo.Utf8())}));
    EXPECT_EQ(boxes.heldKeyActed, 0) << "the key that started Harimo answered the question";
    EXPECT_TRUE(boxes.told.empty());
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "second");
    EXPECT_EQ(logic::ListBackups(mivo.Utf8()).size(), 1u);
}

// Yes puts the files back byte for byte and keeps the ones it replaced in
// a new backup, which it names.
TEST_F(Restore, YesPutsTheFilesBackAndKeepsTheReplacedOnes) {
    BackUpFirst();
    boxes.answers = {true};
    EXPECT_EQ(RestoreNewest(boxes, guard, mivo.Utf8()), 0);
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "first");
    EXPECT_EQ(ReadBytes(mivo / "Win操作.cfg"), "window first");
    const auto backups = logic::ListBackups(mivo.Utf8());
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(ReadBytes(backups.front().folder + "/settings.txt"), "second");
    EXPECT_EQ(boxes.told,
              std::vector<std::string>{Filled(kRestoredText, {logic::FolderNameOf(backups.front().name)}) + "\n"});

    // The listing shows both, newest first.
    const TListing listing = ListingOf(mivo.Utf8());
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.text, Filled(kBackupListHeading, {platform::ShownPath(mivo.Utf8())}) + "\n" +
                                logic::FolderNameOf(backups.front().name) + "  " +
                                logic::ShownTime(backups.front().name.time) + "  settings.txt, Win操作.cfg\n" +
                                "2026-12-17_093005  2026年12月17日 9:30:05  settings.txt, Win操作.cfg\n");
}

TEST_F(Restore, AFileThatMayNotBeReplacedIsToldAndNothingChanges) {
    BackUpFirst();
    testing::MakeReadOnly(mivo / "Win操作.cfg");
    boxes.answers = {true};
    EXPECT_EQ(RestoreNewest(boxes, guard, mivo.Utf8()), 1);
    ASSERT_EQ(boxes.told.size(), 1u);
    EXPECT_TRUE(boxes.told.front().starts_with("error: " + std::string(kNotRestoredText) + "\n・Win操作.cfg："))
        << boxes.told.front();
    EXPECT_TRUE(boxes.told.front().ends_with(std::string("\n\n") + kNothingChangedText + "\n")) << boxes.told.front();
    EXPECT_EQ(ReadBytes(mivo / "settings.txt"), "second");
    EXPECT_EQ(logic::ListBackups(mivo.Utf8()).size(), 1u);
}

}  // namespace
}  // namespace harimo::wizard
