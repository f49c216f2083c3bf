/*
 * Gives tests real files. TTempFolder creates a randomly named folder under the system temporary
 * directory, and on destruction makes everything in it writable again before removing it all.
 * PathOf and Utf8Of move between UTF-8 strings and filesystem paths, so names with Japanese
 * characters come through unchanged, and the whole-file reads and writes throw when they fail.
 * MakeReadOnly and THeldLock have one implementation per platform. For THeldLock, another process
 * holds the file, reports with one byte on a pipe whether it managed, and lets go once the object
 * closes its end of a second pipe.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif
#endif

namespace harimo::testing {

namespace fs = std::filesystem;

fs::path PathOf(std::string_view utf8) {
    // Reading the bytes as char8_t makes the path take them as UTF-8 whatever the locale's narrow
    // encoding is.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const fs::path& path) {
    // The reverse of PathOf: the path's UTF-8 bytes copied into a plain string.
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

TTempFolder::TTempFolder() {
    std::random_device random;
    // create_directory returns false when the name already exists, so a clash just tries a new
    // random name; after 100 failures the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("harimo-test-" + std::to_string(random()));
        std::error_code error;
        // The error_code form makes a failure lead to another attempt instead of an exception.
        if (fs::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // Restore write permission first, so that folders and files a test made
    // read-only can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Changing permissions through a link would change its target, so links are skipped.
        if (it->is_symlink(ignored)) continue;  // its target may lie outside
        // owner_all is added to each entry; the iterator visits a folder before entering it, so a
        // folder made unreadable gets access back before its content is listed.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // The top folder itself is not among the iterated entries, so it gets its permissions here.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Every error is ignored, so the destructor never throws.
    fs::remove_all(path_, ignored);
}

std::string TTempFolder::Utf8() const { return Utf8Of(path_); }

// The name may hold slashes, as in "keys/ひらがな１.cfg"; the result is UTF-8 like the rest of Harimo's
// paths.
std::string TTempFolder::operator/(std::string_view name) const { return Utf8Of(path_ / PathOf(name)); }

std::vector<std::string> TTempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(Utf8Of(entry.path().filename()));
    // Sorted, so comparisons do not depend on the order in which the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

void MakeMivoFolder(const TTempFolder& folder, bool withKeys) {
    // Five layout names: each gets base.cfg in the folder and, with keys, base plus a full-width
    // digit from 1 to 4 in keys, which makes 6 files at the top and 21 in keys.
    static const char* const layouts[] = {"ひらがな", "半角小文字", "半角大文字", "全角小文字", "全角大文字"};
    for (const char* base : layouts) WriteBytes(folder / (std::string(base) + ".cfg"), "old");
    WriteBytes(folder / "Win操作.cfg", "old");
    if (!withKeys) return;
    fs::create_directory(folder.path() / "keys");
    for (const char* base : layouts) {
        for (const char* digit : {"１", "２", "３", "４"}) {
            const std::string name = std::string(base) + digit + ".cfg";
            // Each variant holds its own name, so a copy shows which file it came from.
            WriteBytes(folder / ("keys/" + name), name);
        }
    }
    WriteBytes(folder / "keys/Win操作.cfg", "Win操作.cfg");
}

std::string FixturePath(std::string_view name) {
    // An empty variable counts as unset; the fallback is the source-tree folder fixed at build
    // time.
    const char* folder = std::getenv("HARIMO_FIXTURES");
    return std::string(folder && *folder ? folder : HARIMO_FIXTURES_SOURCE) + "/" + std::string(name);
}

std::string ReadBytes(const std::string& path) {
    // Binary mode, so CR LF reaches the caller unchanged.
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    // trunc replaces any old content; the stream state is checked after the write, so a failed
    // open and a failed write both throw.
    std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

#ifdef _WIN32

void MakeReadOnly(const std::string& path) {
    const std::wstring wide = PathOf(path).wstring();
    // The read-only flag is added to the attributes the file already has.
    if (!SetFileAttributesW(wide.c_str(), GetFileAttributesW(wide.c_str()) | FILE_ATTRIBUTE_READONLY)) {
        throw std::runtime_error("cannot make " + path + " read-only");
    }
}

// The child is this platform's file holder, harimo_hold_file.exe beside the
// test program: it opens the file without write sharing, says so with one
// byte on its output and holds it until its input is closed.
THeldLock::THeldLock(const std::string& path, TKind) {
    // Inheritable handles, so the child can use the pipe ends it receives as its input and output.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, toChild = nullptr, fromChild = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &toChild, &inherit, 0) || !CreatePipe(&fromChild, &childOut, &inherit, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    // The parent's ends must not be inherited: if the child held the write end of its own input,
    // closing it here would never end the child's input.
    SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The holder program is looked for beside the running executable.
    const fs::path holder = fs::path(self).parent_path() / "harimo_hold_file.exe";
    // Both paths are quoted, so spaces in them survive the command line.
    std::wstring command = L"\"" + holder.wstring() + L"\" \"" + PathOf(path).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child's ends are closed here once it has them, so the child's exit or the parent's close
    // reaches the other side as end of file.
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!started) throw std::runtime_error("cannot start " + Utf8Of(holder));
    CloseHandle(process.hThread);
    release_ = toChild;
    child_ = process.hProcess;
    char status = '0';
    DWORD got = 0;
    // Blocks until the child writes its byte or exits; only '1' means it holds the file.
    const bool told = ReadFile(fromChild, &status, 1, &got, nullptr) && got == 1;
    CloseHandle(fromChild);
    if (!told || status != '1') throw std::runtime_error("child could not hold " + path);
}

THeldLock::~THeldLock() {
    // Closing the write end ends the child's input, which releases the file; the wait makes sure
    // it is released before the destructor returns.
    CloseHandle(release_);
    WaitForSingleObject(child_, INFINITE);
    CloseHandle(child_);
}

#else

// By its permission bits; on a file system that keeps none (NTFS through
// ntfs-3g), by the Windows read-only attribute it shows instead.
void MakeReadOnly(const std::string& path) {
    struct stat st {};
    // After chmod 0444, stat confirms that no write bit is left, since some file systems accept
    // chmod and keep nothing.
    if (chmod(path.c_str(), 0444) == 0 && stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return;
#if defined(__linux__)
    unsigned char attributes[4] = {};
    // The attribute is read whole, and only that one bit is added before it is written back, so
    // the file's other attributes stay.
    if (getxattr(path.c_str(), "system.ntfs_attrib_be", attributes, sizeof attributes) == sizeof attributes) {
        attributes[3] |= 0x01;  // FILE_ATTRIBUTE_READONLY
        if (setxattr(path.c_str(), "system.ntfs_attrib_be", attributes, sizeof attributes, 0) == 0) return;
    }
#endif
    throw std::runtime_error("cannot make " + path + " read-only");
}

THeldLock::THeldLock(const std::string& path, TKind kind) {
    int wait[2], ready[2];
    // wait carries the release from parent to child; ready carries the one-byte status from child
    // to parent.
    if (pipe(wait) != 0 || pipe(ready) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The child closes the ends it does not use, so the parent's wait[1] is the only writer
        // left and closing it ends the child's read.
        close(wait[1]);
        close(ready[0]);
        // The record lock below is a write lock, which needs a descriptor open for writing.
        const int fd = open(path.c_str(), O_RDWR);
        bool locked = false;
        if (fd >= 0) {
            if (kind == TKind::Flock) {
                // flock blocks while another process holds the file; F_SETLK fails at once instead
                // of waiting.
                locked = flock(fd, LOCK_EX) == 0;
            } else {
                struct flock lock {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                // The value-initialized start and length 0 lock from the start to the end of the
                // file, however long it grows.
                locked = fcntl(fd, F_SETLK, &lock) == 0;
            }
        }
        const char status = locked ? '1' : '0';
        (void)!write(ready[1], &status, 1);
        char byte;
        (void)!read(wait[0], &byte, 1);  // returns when the parent closes its end
        // _exit skips the atexit handlers and the flushing of stdio buffers copied from the
        // parent; ending the process drops the lock.
        _exit(0);
    }
    close(wait[0]);
    close(ready[1]);
    release_ = wait[1];
    child_ = pid;
    char status = '0';
    // If the child dies before writing, its write end is closed on both sides and read returns 0,
    // which counts as a failure.
    const bool told = read(ready[0], &status, 1) == 1;
    close(ready[0]);
    if (!told || status != '1') throw std::runtime_error("child could not lock " + path);
}

THeldLock::~THeldLock() {
    // The child's read returns, it exits and its lock goes; waitpid reaps the child, so the file
    // is free once the destructor returns.
    close(release_);
    int status = 0;
    waitpid(child_, &status, 0);
}

#endif

}  // namespace harimo::testing
