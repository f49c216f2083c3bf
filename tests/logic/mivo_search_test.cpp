// Finding Mivo's folders on a computer whose places are made up in a
// temporary folder: Wine prefixes, media, Windows' own folders. What is
// found, in which order, how deep, and what is never entered.
#include "logic/mivo_search.h"

#include "platform/file_ops.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace harimo::logic {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

class MivoSearch : public ::testing::Test {
protected:
    TTempFolder root;

    // A folder below the root, made with its parents; as the search names it.
    std::string Folder(const std::string& relative) const {
        fs::create_directories(root.path() / testing::PathOf(relative));
        std::string path = root.Utf8();
        for (char c : relative) path += c == '/' ? platform::kFolderSeparator : c;
        return path.insert(root.Utf8().size(), 1, platform::kFolderSeparator);
    }
    // A folder of Mivo's (it has keys).
    std::string Mivo(const std::string& relative) const {
        const std::string folder = Folder(relative);
        fs::create_directory(root.path() / testing::PathOf(relative) / "keys");
        return folder;
    }
};

TEST_F(MivoSearch, FindsMivoInWinePrefixesAndOnMediaInTheirOrder) {
    const std::string installed = Mivo("prefix/drive_c/Program Files (x86)/Mivo");
    const std::string byMaker = Mivo("prefix/drive_c/Program Files/メーカー/Mivo");
    Mivo("prefix/drive_c/Program Files/a/b/Mivo");  // three levels down: too deep
    const std::string onDesktop = Mivo("prefix/drive_c/users/先生/Desktop/Mivo");
    const std::string inDocuments = Mivo("prefix/drive_c/users/先生/Documents/道具/Mivo 2");
    const std::string stick = Mivo("media/user/STICK");  // the stick itself holds Mivo
    const std::string card = Mivo("media/user/CARD/Mivo");
    Folder("media/user/WIN/Windows");  // a Windows partition: searched like drive C:
    const std::string partition = Mivo("media/user/WIN/Users/家族/Desktop/ツール/Mivo");

    platform::TSearchEnvironment environment;
    environment.winePrefixes = {Folder("prefix")};
    environment.mediaFolders = {Folder("media/user"), Folder("media/nobody-else")};
    const std::vector<std::string> expected = {byMaker, installed, onDesktop, inDocuments, card, stick, partition};
    EXPECT_EQ(FindMivoFolders(environment), expected);
}

TEST_F(MivoSearch, FindsMivoInWindowsPlacesInTheirOrder) {
    platform::TSearchEnvironment environment;
    environment.programFolders = {Folder("Program Files"), Folder("Program Files (x86)")};
    environment.userFolders = {Folder("Desktop"), Folder("Documents")};
    environment.removableDrives = {Folder("E")};
    const std::vector<std::string> expected = {Mivo("Program Files (x86)/Mivo"), Mivo("Desktop/Mivo"),
                                               Mivo("Documents/仕事/Mivo"), Mivo("E/Mivo")};
    Mivo("Program Files (x86)/Mivo/keys/Mivo");  // inside a Mivo: no further Mivo
    EXPECT_EQ(FindMivoFolders(environment), expected);
}

TEST_F(MivoSearch, NeverEntersANetworkMountNorFollowsALink) {
    platform::TSearchEnvironment environment;
    environment.userFolders = {Folder("Documents")};
    Mivo("Documents/share/Mivo");
    environment.networkFolders = {Folder("Documents/share")};
#ifndef _WIN32
    // A link may lead anywhere, into itself too; a junction is Windows' kind.
    fs::create_directory_symlink(root.path() / "Documents" / "share" / "Mivo", root.path() / "Documents" / "link");
    fs::create_directory_symlink(root.path() / "Documents", root.path() / "Documents" / "loop");
#endif
    EXPECT_EQ(FindMivoFolders(environment), std::vector<std::string>{});
}

// A program folder that is full (or on a slow disk) takes its share of the
// time, not all of it: the Mivo in the next place is still found in a
// fraction of the time a look through the full one takes.
TEST_F(MivoSearch, AFullPlaceDoesNotHideTheNext) {
    platform::TSearchEnvironment environment;
    environment.programFolders = {Folder("Program Files"), Folder("Program Files (x86)")};
    for (int i = 0; i < 3000; ++i)
        fs::create_directory(root.path() / "Program Files" / ("program " + std::to_string(i)));
    const std::vector<std::string> expected = {Mivo("Program Files (x86)/Mivo")};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(FindMivoFolders(environment, std::chrono::hours(1)), expected);
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(FindMivoFolders(environment, whole / 5), expected)
        << "a look through everything took " << whole.count() << " ms";
}

TEST_F(MivoSearch, GivesUpWhenItsTimeIsSpent) {
    platform::TSearchEnvironment environment;
    environment.userFolders = {Folder("Desktop")};
    Mivo("Desktop/Mivo");
    EXPECT_EQ(FindMivoFolders(environment, std::chrono::milliseconds(-1)), std::vector<std::string>{});
}

#ifndef _WIN32
// Where a folder found lies, on Linux: in a prefix (named from the home
// folder when it lies there), on a medium, or at its path.
struct TPlaceCase {
    const char* name;
    const char* folder;
    TMivoPlace::TKind kind;
    const char* container;
    const char* inside;
};
void PrintTo(const TPlaceCase& row, std::ostream* out) { *out << row.name; }

using enum TMivoPlace::TKind;
const TPlaceCase kPlaces[] = {
    {"InThePrefixAtHome", "/home/u/.wine/drive_c/Program Files (x86)/Mivo", WinePrefix, "~/.wine",
     "C:\\Program Files (x86)\\Mivo"},
    {"InAManagedPrefix", "/home/u/.local/share/wineprefixes/office/drive_c/users/u/Desktop/Mivo", WinePrefix,
     "~/.local/share/wineprefixes/office", "C:\\users\\u\\Desktop\\Mivo"},
    {"InAPrefixElsewhere", "/opt/wine/drive_c/Mivo", WinePrefix, "/opt/wine", "C:\\Mivo"},
    {"NotInTheDriveOfAPrefix", "/home/u/.wine/dosdevices/Mivo", Path, "", "/home/u/.wine/dosdevices/Mivo"},
    {"OnAStick", "/media/u/STICK/道具/Mivo", Medium, "STICK", "道具/Mivo"},
    {"TheStickItself", "/run/media/u/MIVO", Medium, "MIVO", ""},
    {"ANameThatOnlyBeginsLikeAMediaFolder", "/media/u2/STICK/Mivo", Path, "", "/media/u2/STICK/Mivo"},
    {"ElsewhereAtItsPath", "/srv/Mivo", Path, "", "/srv/Mivo"},
};

class MivoPlaces : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(MivoPlaces, TellWhereAFolderLies) {
    platform::TSearchEnvironment environment;
    environment.home = "/home/u";
    environment.winePrefixes = {"/home/u/.wine", "/home/u/.local/share/wineprefixes/office", "/opt/wine"};
    environment.mediaFolders = {"/media/u", "/run/media/u"};
    const TPlaceCase& row = GetParam();
    const TMivoPlace place = PlaceOf(row.folder, environment);
    EXPECT_EQ(place.kind, row.kind);
    EXPECT_EQ(place.container, row.container);
    EXPECT_EQ(place.inside, row.inside);
}

INSTANTIATE_TEST_SUITE_P(MivoSearch, MivoPlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& row) { return std::string(row.param.name); });
#endif

// The network's file systems, by the type the mount table names; paths with
// blanks as the table escapes them.
TEST(NetworkMounts, AreReadFromTheMountTable) {
    const char* const table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "server:/export /home/u/nfs nfs4 rw 0 0\n"
        "//nas/share /media/u/My\\040Share cifs rw 0 0\n"
        "u@host: /home/u/remote fuse.sshfs rw 0 0\n"
        "/dev/sdb1 /media/u/STICK vfat rw 0 0\n"
        "/dev/fuse /run/user/1000/doc fuse.portal rw 0 0\n"
        "sysfs /sys sysfs rw 0 0";
    const std::vector<std::string> expected = {"/home/u/nfs", "/media/u/My Share", "/home/u/remote"};
    EXPECT_EQ(platform::NetworkMountPoints(table), expected);
}

#ifndef _WIN32
// The Wine prefixes of the user whose home is made up here: each once, by
// its real path, and only those that are prefixes (have a drive C:).
TEST(SearchEnvironment, TakesEachWinePrefixOnce) {
    TTempFolder home;
    for (const char* prefix :
         {".wine/drive_c", ".local/share/wineprefixes/office/drive_c", ".local/share/wineprefixes/empty"}) {
        fs::create_directories(home.path() / prefix);
    }
    fs::create_directory_symlink(home.path() / ".wine", home.path() / "wine-link");
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldPrefix = std::getenv("WINEPREFIX");
    const std::string savedPrefix = oldPrefix ? oldPrefix : "";
    setenv("HOME", home.Utf8().c_str(), 1);
    setenv("WINEPREFIX", (home / "wine-link").c_str(), 1);  // ~/.wine by another name
    const platform::TSearchEnvironment environment = platform::SearchEnvironment();
    setenv("HOME", oldHome.c_str(), 1);
    if (oldPrefix) {
        setenv("WINEPREFIX", savedPrefix.c_str(), 1);
    } else {
        unsetenv("WINEPREFIX");
    }
    const std::string real = testing::Utf8Of(fs::canonical(home.path()));
    const std::vector<std::string> expected = {real + "/.wine", real + "/.local/share/wineprefixes/office"};
    EXPECT_EQ(environment.winePrefixes, expected);
    EXPECT_EQ(environment.home, real);
    ASSERT_EQ(environment.mediaFolders.size(), 2u);
    EXPECT_TRUE(environment.mediaFolders[0].starts_with("/media/")) << environment.mediaFolders[0];
    EXPECT_TRUE(environment.mediaFolders[1].starts_with("/run/media/")) << environment.mediaFolders[1];
}
#endif

}  // namespace
}  // namespace harimo::logic
