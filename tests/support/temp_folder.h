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
    // The folder, and a name in it, as UTF-8: the form Harimo keeps paths in.
    std::string Utf8() const;
    std::string operator/(std::string_view name) const;

    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

std::filesystem::path PathOf(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

// Fills `folder` as a Mivo folder: every layout file in use holds "old",
// and (with `withKeys`) every variant in keys holds its own file name.
void MakeMivoFolder(const TTempFolder& folder, bool withKeys = true);

// A file of tests/fixtures: from the folder HARIMO_FIXTURES names in the
// environment (the Windows tests get a copy there), else from the source tree.
std::string FixturePath(std::string_view name);

// Whole files, named in UTF-8.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

// Gives a file the read-only mark of the platform: no write bits on Linux,
// the read-only attribute on Windows.
void MakeReadOnly(const std::string& path);

// A file held by another process for the lifetime of this object, the way
// programs of the platform hold a file they write: a lock on Linux (flock or
// a POSIX record lock), an open without write sharing on Windows (where the
// kind makes no difference).
class THeldLock {
public:
    enum class TKind { Flock, RecordLock };
    THeldLock(const std::string& path, TKind kind);
    ~THeldLock();
    THeldLock(const THeldLock&) = delete;
    THeldLock& operator=(const THeldLock&) = delete;

private:
#ifdef _WIN32
    void* release_ = nullptr;  // write end of the pipe the child waits on
    void* child_ = nullptr;
#else
    int release_ = -1;  // write end of the pipe the child waits on
    int child_ = -1;
#endif
};

}  // namespace harimo::testing
