// Finding the keyboard program's folders on this computer, for Harimo
// started without one (as from a menu): a look into the places where Mivo
// is put - the program folders, the desktop and documents (Windows', and
// those inside each Wine prefix), removable media - a few levels deep and
// for a bounded time, so that the folder chooser can open on what it found.
#pragma once

#include "platform/search_environment.h"

#include <chrono>
#include <string>
#include <vector>

namespace harimo::logic {

// One folder to look into, and how many levels below it.
struct TSearchPlace {
    std::string folder;
    int depth = 0;
};

// The folders to look into, in order: for Windows, Program Files (and x86),
// the desktop and documents, removable drives; inside each Wine prefix, the
// same folders of its drive C: (every user's desktop and documents); each
// mounted medium, and, when it holds Windows (a Windows partition), its
// program folders and users' desktops and documents too.
std::vector<TSearchPlace> SearchPlaces(const platform::TSearchEnvironment& environment);

// How long a search may take at most: it runs before the first window.
inline constexpr std::chrono::milliseconds kSearchBudget{400};

// The folders of the keyboard program (IsMivoFolder) in those places, each
// once, in the places' order; never entering a network file system nor
// following a link, and giving up on what is left when `budget` is spent.
std::vector<std::string> FindMivoFolders(const platform::TSearchEnvironment& environment,
                                         std::chrono::milliseconds budget = kSearchBudget);

// Where a folder found lies, so that several of the same name can be told
// apart: in a Wine prefix, on a medium, or just at its path.
struct TMivoPlace {
    enum class TKind { Path, WinePrefix, Medium };
    TKind kind = TKind::Path;
    // The prefix, named from the home folder as ~ when it lies there; or
    // the medium's name (its mount point's); empty for a path.
    std::string container;
    // In a prefix: the path on its drive C:, as Windows programs name it
    // (C:\Program Files (x86)\Mivo); on a medium: the path from its root,
    // empty for the medium itself; else the whole path.
    std::string inside;
};
TMivoPlace PlaceOf(const std::string& folder, const platform::TSearchEnvironment& environment);

}  // namespace harimo::logic
