// Where on this computer the keyboard program's folder may lie, for the
// search when Harimo is started without one (as from a menu): the places the
// system and the user have, as paths. Which of their folders to look into,
// and how deep, is the search's own business (logic/mivo_search.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace harimo::platform {

struct TSearchEnvironment {
    // Windows: Program Files and Program Files (x86).
    std::vector<std::string> programFolders;
    // Windows: the user's desktop and documents.
    std::vector<std::string> userFolders;
    // Windows: the roots of removable drives ("E:\").
    std::vector<std::string> removableDrives;
    // Linux: the Wine prefixes there are ($WINEPREFIX, ~/.wine, those in
    // ~/.local/share/wineprefixes), each once.
    std::vector<std::string> winePrefixes;
    // Linux: the user's home folder by its real path, from which the texts
    // name a prefix in it (~/.wine).
    std::string home;
    // Linux: the folders whose sub-folders are mounted media (/media/$USER,
    // /run/media/$USER): sticks, cards, Windows partitions.
    std::vector<std::string> mediaFolders;
    // Mount points of network file systems, never entered: a search must
    // not wait for a server.
    std::vector<std::string> networkFolders;
};

// This computer's and this user's places.
TSearchEnvironment SearchEnvironment();

// The mount points of network file systems in a mount table in the form of
// /proc/self/mounts (blanks and the like escaped as \040).
std::vector<std::string> NetworkMountPoints(std::string_view mounts);

}  // namespace harimo::platform
