#include "logic/mivo_search.h"

#include "logic/mivo_folder.h"
#include "platform/file_ops.h"
#include "platform/folder_ops.h"
#include "platform/utf8.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace harimo::logic {
namespace {

using platform::kFolderSeparator;

// Mivo is installed directly in a program folder or in its maker's folder
// there; a user puts it on the desktop, in documents or on a stick, maybe in
// a folder of its own.
constexpr int kDepth = 2;

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder + name;
    return folder + kFolderSeparator + name;
}

bool IsFolder(const std::string& path) { return platform::CheckFolder(path) == platform::kErrorSuccess; }

// The places inside a Windows system's drive: Wine's drive_c, or a Windows
// partition mounted on Linux. Wine writes "users", Windows "Users": the
// name is taken as the drive has it. The users' own folders go by their
// English names, which both use on disk.
void AddWindowsDrive(std::vector<TSearchPlace>& places, const std::string& drive) {
    for (const char* programs : {"Program Files", "Program Files (x86)"})
        places.push_back({Join(drive, programs), kDepth});
    for (const std::string& users : platform::SubFolders(drive)) {
        if (!platform::EqualIgnoringAsciiCase(users, "users")) continue;
        const std::string folder = Join(drive, users);
        for (const std::string& user : platform::SubFolders(folder)) {
            for (const char* own : {"Desktop", "Documents", "My Documents"}) {
                places.push_back({Join(Join(folder, user), own), kDepth});
            }
        }
    }
}

bool IsUnder(const std::string& path, const std::string& folder) {
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/' || path[folder.size()] == '\\' ||
            folder.ends_with('/'));
}

// The part of `path` below `folder`, without the separators between.
std::string Below(const std::string& path, const std::string& folder) {
    const std::size_t start = path.find_first_not_of("/\\", folder.size());
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace

std::vector<TSearchPlace> SearchPlaces(const platform::TSearchEnvironment& environment) {
    std::vector<TSearchPlace> places;
    for (const std::string& folder : environment.programFolders) places.push_back({folder, kDepth});
    for (const std::string& folder : environment.userFolders) places.push_back({folder, kDepth});
    for (const std::string& drive : environment.removableDrives) places.push_back({drive, kDepth});
    for (const std::string& prefix : environment.winePrefixes) AddWindowsDrive(places, Join(prefix, "drive_c"));
    for (const std::string& media : environment.mediaFolders) {
        for (const std::string& name : platform::SubFolders(media)) {
            const std::string medium = Join(media, name);
            places.push_back({medium, kDepth});
            if (IsFolder(Join(medium, "Windows")) || IsFolder(Join(medium, "Program Files")))
                AddWindowsDrive(places, medium);
        }
    }
    return places;
}

std::vector<std::string> FindMivoFolders(const platform::TSearchEnvironment& environment,
                                         std::chrono::milliseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    const auto excluded = [&environment](const std::string& folder) {
        return std::any_of(environment.networkFolders.begin(), environment.networkFolders.end(),
                           [&folder](const std::string& network) { return IsUnder(folder, network); });
    };
    // Every place breadth first, and the places in turn, one folder each: a
    // Mivo near the top of any place is found before the time runs out,
    // however many folders another place holds (a full Program Files, a
    // slow disk).
    const std::vector<TSearchPlace> places = SearchPlaces(environment);
    std::vector<std::deque<std::pair<std::string, int>>> queues;
    for (const TSearchPlace& place : places) queues.push_back({{place.folder, 0}});
    std::vector<std::vector<std::string>> foundIn(places.size());
    for (bool searching = true; searching;) {
        searching = false;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (queues[i].empty()) continue;
            searching = true;
            if (std::chrono::steady_clock::now() > deadline) {
                searching = false;
                break;
            }
            auto [folder, level] = std::move(queues[i].front());
            queues[i].pop_front();
            if (excluded(folder)) continue;
            if (IsMivoFolder(folder)) {
                foundIn[i].push_back(folder);
                continue;  // Mivo's own folders (keys) are no further Mivo
            }
            if (level == places[i].depth) continue;
            for (const std::string& name : platform::SubFolders(folder))
                queues[i].emplace_back(Join(folder, name), level + 1);
        }
    }
    std::vector<std::string> found;
    for (const auto& folders : foundIn) {
        for (const std::string& folder : folders) {
            if (std::find(found.begin(), found.end(), folder) == found.end()) found.push_back(folder);
        }
    }
    return found;
}

TMivoPlace PlaceOf(const std::string& folder, const platform::TSearchEnvironment& environment) {
    for (const std::string& prefix : environment.winePrefixes) {
        const std::string drive = Join(prefix, "drive_c");
        if (!IsUnder(folder, drive)) continue;
        std::string inside = "C:\\";
        inside += Below(folder, drive);
        std::replace(inside.begin(), inside.end(), '/', '\\');
        const bool atHome = environment.home.size() > 1 && IsUnder(prefix, environment.home);
        return {TMivoPlace::TKind::WinePrefix,
                atHome ? std::string(1, '~').append(prefix, environment.home.size()) : prefix, inside};
    }
    for (const std::string& media : environment.mediaFolders) {
        if (!IsUnder(folder, media)) continue;
        const std::string medium = Below(folder, media);
        if (medium.empty()) continue;
        const std::size_t end = medium.find_first_of("/\\");
        if (end == std::string::npos) return {TMivoPlace::TKind::Medium, medium, ""};
        return {TMivoPlace::TKind::Medium, medium.substr(0, end), Below(medium, medium.substr(0, end))};
    }
    return {TMivoPlace::TKind::Path, "", folder};
}

}  // namespace harimo::logic
