// What a file keeps when Harimo replaces it, on real files: its own mode,
// group and (for root) owner, whatever the variant copied over it has; and
// what a file made new gets: the folder's defaults, never the variant's
// mode. Both replacements share the rule, so each case runs for both.
#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace harimo::logic {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

enum class TOperation { Write, Copy };
// The group of the user who writes (what the folder gives a new file of
// theirs), or another group that the writer may give a file.
enum class TGroup { Writers, Other };

struct TReplacedCase {
    const char* name;
    TOperation operation;
    std::optional<mode_t> before;   // the destination's mode; nothing: there is none yet
    TGroup group;                   // the destination's group; for a new one, the set-group-ID folder's
    bool otherOwner = false;        // the destination belongs to another user
    bool writerNotInGroup = false;  // written by another user, who is no member of the destination's group
    mode_t mode = 0;                // expected after
    TGroup groupAfter = TGroup::Writers;
};
void PrintTo(const TReplacedCase& c, std::ostream* out) { *out << c.name; }

using enum TOperation;
using enum TGroup;

const TReplacedCase kCases[] = {
    {"WrittenKeepsItsModeAndGroup", Write, 0640, Other, false, false, 0640, Other},
    {"CopiedKeepsItsModeAndGroupNotTheVariants", Copy, 0640, Other, false, false, 0640, Other},
    {"CopiedKeepsAModeTheVariantLacks", Copy, 0666, Writers, false, false, 0666, Writers},
    {"SetIdBitsAreNotKept", Copy, 06750, Writers, false, false, 0750, Writers},
    {"NewWrittenTakesTheUmasksMode", Write, std::nullopt, Writers, false, false, 0640, Writers},
    {"NewCopyTakesTheUmasksModeNotTheVariants", Copy, std::nullopt, Writers, false, false, 0640, Writers},
    {"NewWrittenTakesTheGroupItsFolderGives", Write, std::nullopt, Other, false, false, 0640, Other},
    {"NewCopyTakesTheGroupItsFolderGives", Copy, std::nullopt, Other, false, false, 0640, Other},
    // Root keeps the owner too.
    {"WrittenKeepsItsOwner", Write, 0640, Other, true, false, 0640, Other},
    {"CopiedKeepsItsOwner", Copy, 0604, Writers, true, false, 0604, Writers},
    // A group the writer may not give: the file stays in the writer's, and
    // that group gets no more than others.
    {"WrittenByANonMemberGivesItsGroupNoMoreThanOthers", Write, 0660, Other, false, true, 0600, Writers},
    {"CopiedByANonMemberGivesItsGroupNoMoreThanOthers", Copy, 0664, Other, false, true, 0644, Writers},
};

// The user and group the non-member cases write as (Debian's nobody).
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// A group other than the process's own that it may give a file: any for
// root, else one the user is a member of.
std::optional<gid_t> OtherGroup() {
    if (geteuid() == 0) return 4242;
    std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
    getgroups(static_cast<int>(groups.size()), groups.data());
    for (const gid_t group : groups) {
        if (group != getegid()) return group;
    }
    return std::nullopt;
}

// The umask of the cases, put back afterwards (the test is one thread).
class TUmask {
public:
    explicit TUmask(mode_t mask) : saved_(umask(mask)) {}
    ~TUmask() { umask(saved_); }
    TUmask(const TUmask&) = delete;
    TUmask& operator=(const TUmask&) = delete;

private:
    mode_t saved_;
};

class ReplacedFile : public ::testing::TestWithParam<TReplacedCase> {};

TEST_P(ReplacedFile, KeepsWhatItHadAndANewOneGetsWhatItsFolderGives) {
    const TReplacedCase& c = GetParam();
    const bool root = geteuid() == 0;
    if ((c.otherOwner || c.writerNotInGroup) && !root) GTEST_SKIP() << "another owner or another writer needs root";
    const std::optional<gid_t> other = OtherGroup();
    if ((c.group == Other || c.groupAfter == Other) && !other) {
        GTEST_SKIP() << "the test user is a member of no second group, and not root";
    }
    testing::TTempFolder folder;
    const std::string source = folder / "variant.cfg", destination = folder / "in-use.cfg";
    WriteBytes(source, "variant");
    ASSERT_EQ(chmod(source.c_str(), 0755), 0);  // the variant's mode, never taken
    const uid_t writer = c.writerNotInGroup ? kNobody : geteuid();
    const gid_t writers = c.writerNotInGroup ? kNogroup : getegid();
    const gid_t group = c.group == Other ? *other : writers;
    const uid_t owner = c.otherOwner ? kNobody : writer;
    if (c.before) {
        WriteBytes(destination, "old");
        ASSERT_EQ(chown(destination.c_str(), owner, group), 0);
        ASSERT_EQ(chmod(destination.c_str(), *c.before), 0);
    } else if (c.group == Other) {
        // A folder that gives new files its own group.
        ASSERT_EQ(chown(folder.Utf8().c_str(), static_cast<uid_t>(-1), group), 0);
        ASSERT_EQ(chmod(folder.Utf8().c_str(), 02775), 0);
    }
    if (c.writerNotInGroup) {
        ASSERT_EQ(chown(folder.Utf8().c_str(), kNobody, kNogroup), 0);
    }

    const TUmask mask(027);
    const auto replace = [&] {
        return c.operation == Write ? platform::WriteFileReplacing(destination, "new")
                                    : platform::CopyFileReplacing(source, destination);
    };
    if (c.writerNotInGroup) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = setgroups(0, nullptr) == 0 && setgid(kNogroup) == 0 && setuid(kNobody) == 0;
            _exit(dropped && replace() == platform::kErrorSuccess ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the replacement as another user failed";
    } else {
        ASSERT_EQ(replace(), platform::kErrorSuccess);
    }

    EXPECT_EQ(ReadBytes(destination), c.operation == Write ? "new" : "variant");
    struct stat st {};
    ASSERT_EQ(stat(destination.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(st.st_gid, c.groupAfter == Other ? *other : writers);
    EXPECT_EQ(st.st_uid, owner);
}

INSTANTIATE_TEST_SUITE_P(Posix, ReplacedFile, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace harimo::logic
