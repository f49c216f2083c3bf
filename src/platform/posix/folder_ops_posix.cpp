// Folders and whole files on POSIX.
#include "platform/folder_ops.h"

#include "platform/file_ops.h"
#include "platform/posix/file_descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace harimo::platform {
namespace {

// Locks that the file system cannot give: the mark is made all the same,
// and IsHeld cannot tell.
bool LocksUnsupported(int error) { return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP; }

// The entries directly in `folder` of the type `type` (DT_DIR or DT_REG: a
// link is neither), in name order.
std::vector<std::string> NamesIn(const std::string& folder, unsigned char type) {
    // Unreadable or missing folders give an empty list. The type comes from the directory entry,
    // and from lstat only when the entry gives none, so a link is never counted as its target.
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());  // closed below; readdir needs the DIR
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char found = entry->d_type;
        if (found == DT_UNKNOWN) {  // some file systems do not say
            struct stat st {};
            // Where lstat fails too, the entry stays unknown and is left out of both lists.
            if (lstat((folder + "/" + std::string(name)).c_str(), &st) == 0)
                found = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (found == type) names.emplace_back(name);
    }
    closedir(dir);
    // std::sort on std::string orders by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Mode 0777 is cut down by the process umask, as for any new folder; an existing entry of any kind
// gives already exists.
TErrorCode MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0777) != 0) {
        if (errno == EEXIST) return kErrorAlreadyExists;
        if (errno == ENOENT) return kErrorPathNotFound;
        return ErrorCodeFromErrno(errno);
    }
    // The new entry survives a power cut only once its parent is synced;
    // some file systems refuse that, and the folder is made all the same.
    const TFileDescriptor parent(open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.valid()) fsync(parent.get());
    return kErrorSuccess;
}

std::vector<std::string> SubFolders(const std::string& folder) { return NamesIn(folder, DT_DIR); }

std::vector<std::string> FilesIn(const std::string& folder) { return NamesIn(folder, DT_REG); }

TErrorCode RemoveFile(const std::string& path) {
    struct stat st {};
    // lstat, not stat: a link to a folder is removed as a link, while a real folder is refused
    // before unlink is tried.
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrorAccessDenied;
    if (unlink(path.c_str()) != 0) return errno == ENOENT ? kErrorFileNotFound : ErrorCodeFromErrno(errno);
    return kErrorSuccess;
}

TErrorCode RemoveEmptyFolder(const std::string& path) {
    if (rmdir(path.c_str()) != 0) {
        // POSIX lets rmdir report a non-empty folder with either errno, so both map to one code.
        if (errno == ENOTEMPTY || errno == EEXIST) return kErrorFolderNotEmpty;
        return errno == ENOENT ? kErrorPathNotFound : ErrorCodeFromErrno(errno);
    }
    return kErrorSuccess;
}

TErrorCode ReadWholeFile(const std::string& path, std::string& content, std::size_t limit) {
    content.clear();
    // Opening without waiting keeps a named pipe from blocking; fstat then refuses it as not a
    // regular file.
    const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return errno == ENOENT ? kErrorFileNotFound : ErrorCodeFromErrno(errno);
    const int fd = file.get();
    TErrorCode result = kErrorSuccess;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        result = ErrorCodeFromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result = kErrorAccessDenied;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = ErrorCodeFromErrno(errno);
                break;
            }
            if (n == 0) break;
            // The limit is checked per chunk before appending. With a limit of 100000, a file of
            // 100000 bytes is read whole, while one of 100001 bytes fails on the second chunk
            // (65536 + 34465).
            if (content.size() + static_cast<std::size_t>(n) > limit) {
                result = kErrorFileTooLarge;
                break;
            }
            content.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // On any failure the caller gets an empty string, never part of the file.
    if (result != kErrorSuccess) content.clear();
    return result;
}

TErrorCode THeldFile::Make(const std::string& path, std::string_view content) {
    // A descriptor still held from an earlier Make is closed first, and its lock with it.
    LetGo();
    // O_EXCL makes an existing file fail with already exists; O_NOFOLLOW refuses a link at the
    // path.
    TFileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd.valid()) return errno == EEXIST ? kErrorAlreadyExists : ErrorCodeFromErrno(errno);
    // Where the file system gives no locks, the file is still written and kept, unlocked.
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && !LocksUnsupported(errno)) return ErrorCodeFromErrno(errno);
    while (!content.empty()) {
        const ssize_t n = write(fd.get(), content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrorCodeFromErrno(errno);
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    // Durable before the work it marks begins.
    if (fsync(fd.get()) != 0) return ErrorCodeFromErrno(errno);
    // The descriptor stays open in handle_ so that the flock lasts until LetGo closes it.
    handle_ = fd.Release();
    return kErrorSuccess;
}

void THeldFile::LetGo() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
    handle_ = -1;
}

// Reports held when another open file holds the lock, and also where locks are unsupported, so
// such a file system reads as busy; a missing file or a link is not held.
bool IsHeld(const std::string& path) {
    const TFileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (!fd.valid()) return false;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK || LocksUnsupported(errno);
    flock(fd.get(), LOCK_UN);
    return false;
}

}  // namespace harimo::platform
