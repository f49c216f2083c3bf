// The places of a Linux desktop where the keyboard program, a Windows
// program, lives: the Wine prefixes of the user, and the media mounted for
// the user by the desktop (udisks mounts them in /media/$USER or
// /run/media/$USER).
#include "platform/search_environment.h"

#include "platform/file_ops.h"
#include "platform/folder_ops.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace harimo::platform {
namespace {

// getpwuid may return null, and its result is overwritten by the next such call, so callers copy
// the fields at once.
const passwd* Account() { return getpwuid(getuid()); }

std::string HomeFolder() {
    // An unset or empty HOME falls back to the account's home folder, or to empty.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* account = Account();
    return account && account->pw_dir ? account->pw_dir : "";
}

std::string UserName() {
    const passwd* account = Account();
    // Unlike the home folder, the account name comes first, and USER is used only when there is no
    // account entry.
    if (account && account->pw_name) return account->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath resolves links and dot names; a path that does not exist gives an empty string.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

TSearchEnvironment SearchEnvironment() {
    TSearchEnvironment environment;
    std::vector<std::string> prefixes;
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) prefixes.emplace_back(prefix);
    if (const std::string home = HomeFolder(); !home.empty()) {
        environment.home = Canonical(home);
        prefixes.push_back(home + "/.wine");
        const std::string managed = home + "/.local/share/wineprefixes";  // winetricks keeps its prefixes here
        // SubFolders gives nothing when this folder does not exist.
        for (const std::string& name : SubFolders(managed)) prefixes.push_back(managed + "/" + name);
    }
    for (const std::string& prefix : prefixes) {
        const std::string canonical = Canonical(prefix);
        // Only a folder with drive_c counts as a prefix. Comparing real paths keeps
        // WINEPREFIX=~/.wine from being listed twice.
        if (canonical.empty() || CheckFolder(canonical + "/drive_c") != kErrorSuccess) continue;
        if (std::find(environment.winePrefixes.begin(), environment.winePrefixes.end(), canonical) ==
            environment.winePrefixes.end()) {
            environment.winePrefixes.push_back(canonical);
        }
    }
    if (const std::string user = UserName(); !user.empty()) {
        // Both folders are given whether or not they exist.
        environment.mediaFolders = {"/media/" + user, "/run/media/" + user};
    }
    // An unreadable mount table reads as empty and gives no network folders.
    std::ifstream mounts("/proc/self/mounts");
    const std::string table((std::istreambuf_iterator<char>(mounts)), std::istreambuf_iterator<char>());
    environment.networkFolders = NetworkMountPoints(table);
    return environment;
}

}  // namespace harimo::platform
