// File replacement on POSIX: temporary file, fsync, rename, fsync of the folder.
#include "platform/file_ops.h"

#include "platform/cp932.h"
#include "platform/posix/file_descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace harimo::platform {
namespace {

constexpr int kMaxSymlinkHops = 40;  // as the kernel's own limit

// What a replaced file keeps of its mode: read, write and execute for
// owner, group and others. Set-user-ID and set-group-ID are not carried
// over to a file Harimo writes.
constexpr mode_t kPermissionBits = 0777;

// What an existing destination had, for its replacement to keep.
struct TExisting {
    mode_t mode;  // its permission bits
    uid_t owner;
    gid_t group;
};

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error code for a failed call on `path`. A missing entry is told apart
// as Windows tells it: a missing file in an existing folder is "file not
// found" (2), a missing folder on the way "path not found" (3).
TErrorCode ErrorCodeForPath(int errnoValue, const std::string& path) {
    if (errnoValue == ENOENT) {
        struct stat st {};
        if (stat(ParentOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kErrorPathNotFound;
    }
    return ErrorCodeFromErrno(errnoValue);
}

// Follows symbolic links to the file that writing through `path` would
// reach; that file need not exist yet.
TErrorCode ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0) {
            return errno == ENOENT ? kErrorSuccess : ErrorCodeForPath(errno, target);
        }
        if (!S_ISLNK(st.st_mode)) return kErrorSuccess;
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return ErrorCodeFromErrno(errno);
        std::string next(link.data(), static_cast<std::size_t>(n));
        target = next.starts_with('/') ? next : ParentOf(target) + "/" + next;
    }
    return ErrorCodeFromErrno(ELOOP);
}

bool LockedByAnotherProcess(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    flock(fd, LOCK_UN);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // the whole file
    return fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// A file on an NTFS partition may carry Windows' read-only attribute, which
// the keyboard program's own system honours. ntfs-3g shows a file's Windows
// attributes as an extended attribute (big-endian); elsewhere there is none.
bool HasWindowsReadOnlyAttribute(const std::string& path) {
#if defined(__linux__)
    constexpr unsigned char kReadOnly = 0x01;  // FILE_ATTRIBUTE_READONLY
    unsigned char attributes[4] = {};
    if (getxattr(path.c_str(), "system.ntfs_attrib_be", attributes, sizeof attributes) != sizeof attributes)
        return false;
    return (attributes[3] & kReadOnly) != 0;
#else
    (void)path;
    return false;
#endif
}

// What an existing destination allows. `existing` receives its mode and
// ownership, or nothing when there is no file yet.
TErrorCode CheckTarget(const std::string& target, std::optional<TExisting>& existing) {
    existing.reset();
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        return errno == ENOENT ? kErrorSuccess : ErrorCodeForPath(errno, target);
    }
    existing = TExisting{st.st_mode & kPermissionBits, st.st_uid, st.st_gid};
    if (!S_ISREG(st.st_mode)) return kErrorAccessDenied;
    // No write bit at all is what a read-only attribute looks like here; it
    // holds for root too, whom access() would let through.
    if ((st.st_mode & 0222) == 0 || HasWindowsReadOnlyAttribute(target)) return kErrorAccessDenied;
    if (access(target.c_str(), W_OK) != 0) return ErrorCodeFromErrno(errno);
    const TFileDescriptor fd(open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.valid() && LockedByAnotherProcess(fd.get())) return kErrorSharingViolation;
    return kErrorSuccess;
}

// Removes temporary files for `target` that a process which no longer runs
// left behind (it was killed, or the machine lost power, between creating
// and renaming). The process id is part of each name; a running Harimo's
// file is left alone. Failures only mean that a stale file stays.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string directory = ParentOf(target);
    const std::string stem = std::string(kTemporaryPrefix) + BaseNameOf(target) + "-";
    DIR* dir = opendir(directory.c_str());  // closed below; readdir needs the DIR
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(stem)) continue;
        const std::string pidText(name.substr(stem.size(), name.find('-', stem.size()) - stem.size()));
        char* end = nullptr;
        const long pid = std::strtol(pidText.c_str(), &end, 10);
        if (end == pidText.c_str() || *end != '\0' || pid <= 0) continue;
        if (pid == getpid() || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            unlink((directory + "/" + std::string(name)).c_str());
        }
    }
    closedir(dir);
}

// A temporary file beside `target`, open for writing, removed again unless
// Commit() renames it over the target.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target) : target_(target) {}
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        fd_.reset(-1);
        if (!path_.empty()) unlink(path_.c_str());
    }

    // Created with 0666 and so with what the umask allows, in the group the
    // folder gives new files, as a new file would be; Commit() gives it what
    // a file that already existed had. The umask is not touched: it belongs
    // to the whole process, whose other threads may be creating files.
    TErrorCode Create() {
        RemoveStaleTemporaries(target_);
        static unsigned counter = 0;
        const std::string stem = ParentOf(target_) + "/" + std::string(kTemporaryPrefix) + BaseNameOf(target_) + "-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const std::string candidate =
                stem + std::to_string(getpid()) + "-" + std::to_string(now.tv_nsec) + "-" + std::to_string(++counter);
            fd_.reset(open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd_.valid()) {
                path_ = candidate;
                return kErrorSuccess;
            }
            if (errno != EEXIST) return ErrorCodeForPath(errno, candidate);
        }
        return ErrorCodeFromErrno(EEXIST);
    }

    int fd() const { return fd_.get(); }

    TErrorCode WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = write(fd_.get(), data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return ErrorCodeFromErrno(errno);
            }
            if (n == 0) return kErrorDiskFull;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return kErrorSuccess;
    }

    // Gives the file what `existing` had, when given, and makes its content
    // durable; then renames it over the target and makes the rename durable
    // too.
    TErrorCode Commit(const std::optional<TExisting>& existing) {
        if (existing && fchmod(fd_.get(), KeepOwnership(*existing)) != 0) return ErrorCodeFromErrno(errno);
        if (fsync(fd_.get()) != 0) return ErrorCodeFromErrno(errno);
        if (!fd_.Close()) return ErrorCodeFromErrno(errno);
        if (rename(path_.c_str(), target_.c_str()) != 0) return ErrorCodeForPath(errno, target_);
        path_.clear();
        // The new content is in place; syncing the folder only makes the
        // rename survive a power cut, and some file systems refuse it.
        TFileDescriptor dir(open(ParentOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.valid()) fsync(dir.get());
        return kErrorSuccess;
    }

private:
    // Gives the file the owner (when root) and the group that `existing`
    // had, and returns the permission bits it is to have. A group the user
    // is no member of cannot be given, nor ownership on a file system that
    // keeps none (FUSE, exFAT): the file then stays in the group the folder
    // gave it, and that group gets no more than others may, so that nobody
    // gains access the old file did not give. Done before fchmod, since a
    // change of owner may clear bits of the mode.
    mode_t KeepOwnership(const TExisting& existing) const {
        struct stat now {};
        if (fstat(fd_.get(), &now) != 0) return existing.mode;  // not on an open file; the mode at least
        const bool root = geteuid() == 0;
        const bool sameGroup = now.st_gid == existing.group;
        if (sameGroup && (!root || now.st_uid == existing.owner)) return existing.mode;
        if (fchown(fd_.get(), root ? existing.owner : static_cast<uid_t>(-1), existing.group) == 0 || sameGroup) {
            return existing.mode;
        }
        return (existing.mode & ~mode_t{070}) | ((existing.mode & 07) << 3);
    }

    std::string target_;
    std::string path_;
    TFileDescriptor fd_;
};

// Copies the rest of `in` into `out`. The kernel copies without passing the
// data through this process where it can (copy_file_range); where it
// cannot, a read and write loop takes over from the same offsets. Either
// way the writeback of each chunk starts as soon as it is written, so that
// the final fsync waits for little more than the last chunk.
TErrorCode CopyContent(int in, TTemporaryFile& out) {
    constexpr std::size_t kChunk = std::size_t{8} << 20;
    off_t written = 0;
    const auto writeBehind = [&](ssize_t n) {
        sync_file_range(out.fd(), written, n, SYNC_FILE_RANGE_WRITE);
        written += n;
    };
    for (;;) {
        const ssize_t n = copy_file_range(in, nullptr, out.fd(), nullptr, kChunk, 0);
        if (n == 0) return kErrorSuccess;
        if (n > 0) {
            writeBehind(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != ENOSYS && errno != EXDEV && errno != EOPNOTSUPP && errno != EINVAL)
            return ErrorCodeFromErrno(errno);
        break;  // not supported here: copy through a buffer
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrorCodeFromErrno(errno);
        }
        if (n == 0) return kErrorSuccess;
        if (TErrorCode rc = out.WriteAll(buffer.data(), static_cast<std::size_t>(n))) return rc;
        writeBehind(n);
    }
}

// The steps both replacements share: follow links to the file that writing
// would reach, refuse it when read-only or locked, and open the temporary
// file beside it. `existing` receives what the existing file had.
TErrorCode BeginReplacement(const std::string& destination, std::optional<TTemporaryFile>& temporary,
                            std::optional<TExisting>& existing) {
    std::string target;
    if (TErrorCode rc = ResolveLinks(destination, target)) return rc;
    if (TErrorCode rc = CheckTarget(target, existing)) return rc;
    temporary.emplace(target);
    return temporary->Create();
}

// Opens the source of a copy, a regular file only. Opened without waiting:
// a named pipe would otherwise block here until some writer came along.
TErrorCode OpenSource(const std::string& source, TFileDescriptor& in, struct stat& sourceStat) {
    in.reset(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid()) return ErrorCodeForPath(errno, source);
    if (fstat(in.get(), &sourceStat) != 0) return ErrorCodeFromErrno(errno);
    if (!S_ISREG(sourceStat.st_mode)) return kErrorAccessDenied;
    return kErrorSuccess;
}

}  // namespace

bool PathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

TErrorCode CheckFolder(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno == ENAMETOOLONG ? kErrorFilenameTooLong : kErrorPathNotFound;
    return S_ISDIR(st.st_mode) ? kErrorSuccess : kErrorDirectory;
}

std::string AbsolutePath(const std::string& path) {
    std::string whole = path;
    if (!path.starts_with('/')) {
        // Linux names a current folder of up to PATH_MAX bytes; one deeper
        // has no name to give, and none is made up.
        std::vector<char> current(PATH_MAX);
        if (getcwd(current.data(), current.size()) == nullptr) return {};
        whole = std::string(current.data()) + "/" + path;
    }
    // By name, as the path was typed: ".." takes away the name before it.
    std::vector<std::string_view> names;
    const std::string_view rest = whole;
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t end = std::min(rest.find('/', at), rest.size());
        const std::string_view name = rest.substr(at, end - at);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        at = end + 1;
    }
    std::string absolute;
    for (const std::string_view name : names) absolute.append("/").append(name);
    return absolute.empty() ? "/" : absolute;
}

TErrorCode CheckCanReplace(const std::string& path) {
    std::string target;
    if (TErrorCode rc = ResolveLinks(path, target)) return rc;
    TTemporaryFile temporary(target);  // removed again as it goes
    return temporary.Create();
}

std::string NativePath(std::string_view cp932Path) {
    std::string path = Cp932ToUtf8(cp932Path);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

TErrorCode WriteFileReplacing(const std::string& path, std::string_view content) {
    std::optional<TTemporaryFile> temporary;
    std::optional<TExisting> existing;
    if (TErrorCode rc = BeginReplacement(path, temporary, existing)) return rc;
    if (TErrorCode rc = temporary->WriteAll(content.data(), content.size())) return rc;
    return temporary->Commit(existing);
}

TErrorCode CheckReplaceable(const std::string& path) {
    std::string target;
    if (TErrorCode rc = ResolveLinks(path, target)) return rc;
    std::optional<TExisting> existing;
    return CheckTarget(target, existing);
}

TErrorCode CheckReadable(const std::string& source) {
    TFileDescriptor in;
    struct stat sourceStat {};
    return OpenSource(source, in, sourceStat);
}

std::optional<std::string> VirtualStoreCopyOf(const std::string&) { return std::nullopt; }

TErrorCode CopyFileReplacing(const std::string& source, const std::string& destination) {
    TFileDescriptor in;
    struct stat sourceStat {};
    if (TErrorCode rc = OpenSource(source, in, sourceStat)) return rc;
    if (fcntl(in.get(), F_SETFL, fcntl(in.get(), F_GETFL) & ~O_NONBLOCK) != 0) return ErrorCodeFromErrno(errno);

    std::optional<TTemporaryFile> temporary;
    std::optional<TExisting> existing;  // what the file in use had, never the source's mode
    if (TErrorCode rc = BeginReplacement(destination, temporary, existing)) return rc;
    if (TErrorCode rc = CopyContent(in.get(), *temporary)) return rc;
    const timespec times[2] = {{0, UTIME_NOW}, sourceStat.st_mtim};
    if (futimens(temporary->fd(), times) != 0) return ErrorCodeFromErrno(errno);
    return temporary->Commit(existing);
}

}  // namespace harimo::platform
