// Test helpers on real files: a temporary folder removed with its content,
// whole-file reads and writes, and a lock held by another process.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace harimo::testing {

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

// A lock on a file held by a child process for the lifetime of this object.
class THeldLock {
public:
    enum class TKind { Flock, RecordLock };
    THeldLock(const std::string& path, TKind kind);
    ~THeldLock();
    THeldLock(const THeldLock&) = delete;
    THeldLock& operator=(const THeldLock&) = delete;

private:
    int release_ = -1;  // write end of the pipe the child waits on
    int child_ = -1;
};

}  // namespace harimo::testing
