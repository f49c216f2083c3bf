// File replacement on POSIX: temporary file, fsync, rename, fsync of the folder.
#include "../file_ops.h"

#include "../cp932.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace harimo::platform {
namespace {

constexpr int kMaxSymlinkHops = 40;  // as the kernel's own limit

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file that writing through `path` would
// reach; that file need not exist yet.
TErrorCode ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0) {
            return errno == ENOENT ? kErrorSuccess : ErrorCodeFromErrno(errno);
        }
        if (!S_ISLNK(st.st_mode)) return kErrorSuccess;
        std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return ErrorCodeFromErrno(errno);
        std::string next(link.data(), static_cast<std::size_t>(n));
        target = next.starts_with('/') ? next : DirectoryOf(target) + "/" + next;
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

// What an existing destination allows. `mode` receives its permission bits,
// or nothing when there is no file yet.
TErrorCode CheckReplaceable(const std::string& target, std::optional<mode_t>& mode) {
    mode.reset();
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        return errno == ENOENT ? kErrorSuccess : ErrorCodeFromErrno(errno);
    }
    mode = st.st_mode & 07777;
    if (!S_ISREG(st.st_mode)) return kErrorAccessDenied;
    // No write bit at all is what a read-only attribute looks like here; it
    // holds for root too, whom access() would let through.
    if ((st.st_mode & 0222) == 0) return kErrorAccessDenied;
    if (access(target.c_str(), W_OK) != 0) return ErrorCodeFromErrno(errno);
    const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        const bool locked = LockedByAnotherProcess(fd);
        close(fd);
        if (locked) return kErrorSharingViolation;
    }
    return kErrorSuccess;
}

// Removes temporary files for `target` that a process which no longer runs
// left behind (it was killed, or the machine lost power, between creating
// and renaming). The process id is part of each name; a running Harimo's
// file is left alone. Failures only mean that a stale file stays.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string directory = DirectoryOf(target);
    const std::string stem = std::string(kTemporaryPrefix) + BaseNameOf(target) + "-";
    DIR* dir = opendir(directory.c_str());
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

mode_t ModeForNewFile() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A temporary file beside `target`, open for writing, removed again unless
// Commit() renames it over the target.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target) : target_(target) {}
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
    }

    TErrorCode Create() {
        RemoveStaleTemporaries(target_);
        static unsigned counter = 0;
        const std::string stem = DirectoryOf(target_) + "/" + std::string(kTemporaryPrefix) + BaseNameOf(target_) + "-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const std::string candidate = stem + std::to_string(getpid()) + "-" +
                                          std::to_string(now.tv_nsec) + "-" + std::to_string(++counter);
            fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ >= 0) {
                path_ = candidate;
                return kErrorSuccess;
            }
            if (errno != EEXIST) return ErrorCodeFromErrno(errno);
        }
        return ErrorCodeFromErrno(EEXIST);
    }

    int fd() const { return fd_; }

    TErrorCode WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = write(fd_, data, size);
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

    // Makes the content durable with `mode`, then renames it over the target
    // and makes the rename durable too.
    TErrorCode Commit(mode_t mode) {
        if (fchmod(fd_, mode) != 0) return ErrorCodeFromErrno(errno);
        if (fsync(fd_) != 0) return ErrorCodeFromErrno(errno);
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) return ErrorCodeFromErrno(errno);
        if (rename(path_.c_str(), target_.c_str()) != 0) return ErrorCodeFromErrno(errno);
        path_.clear();
        // The new content is in place; syncing the folder only makes the
        // rename survive a power cut, and some file systems refuse it.
        const int dir = open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return kErrorSuccess;
    }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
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
        if (errno != ENOSYS && errno != EXDEV && errno != EOPNOTSUPP && errno != EINVAL) return ErrorCodeFromErrno(errno);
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
// file beside it. `mode` receives the existing file's permission bits.
TErrorCode BeginReplacement(const std::string& destination, std::optional<TTemporaryFile>& temporary,
                            std::optional<mode_t>& mode) {
    std::string target;
    if (TErrorCode rc = ResolveLinks(destination, target)) return rc;
    if (TErrorCode rc = CheckReplaceable(target, mode)) return rc;
    temporary.emplace(target);
    return temporary->Create();
}

class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() { if (fd_ >= 0) close(fd_); }
    int get() const { return fd_; }
private:
    int fd_;
};

}  // namespace

std::string NativePath(std::string_view cp932Path) {
    std::string path = Cp932ToUtf8(cp932Path);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

TErrorCode WriteFileReplacing(const std::string& path, std::string_view content) {
    std::optional<TTemporaryFile> temporary;
    std::optional<mode_t> mode;
    if (TErrorCode rc = BeginReplacement(path, temporary, mode)) return rc;
    if (TErrorCode rc = temporary->WriteAll(content.data(), content.size())) return rc;
    return temporary->Commit(mode.value_or(ModeForNewFile()));
}

TErrorCode CopyFileReplacing(const std::string& source, const std::string& destination) {
    TFileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return ErrorCodeFromErrno(errno);
    struct stat sourceStat {};
    if (fstat(in.get(), &sourceStat) != 0) return ErrorCodeFromErrno(errno);
    if (S_ISDIR(sourceStat.st_mode)) return kErrorAccessDenied;

    std::optional<TTemporaryFile> temporary;
    std::optional<mode_t> existingMode;  // replaced by the source's
    if (TErrorCode rc = BeginReplacement(destination, temporary, existingMode)) return rc;
    if (TErrorCode rc = CopyContent(in.get(), *temporary)) return rc;
    const timespec times[2] = {{0, UTIME_NOW}, sourceStat.st_mtim};
    if (futimens(temporary->fd(), times) != 0) return ErrorCodeFromErrno(errno);
    return temporary->Commit(sourceStat.st_mode & 07777);
}

}  // namespace harimo::platform
