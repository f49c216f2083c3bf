#include "temp_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <algorithm>

namespace harimo::testing {

TTempFolder::TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "harimo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // Restore write permission first, so that folders a test made read-only
    // can be emptied.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TTempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

THeldLock::THeldLock(const std::string& path, TKind kind) {
    int wait[2], ready[2];
    if (pipe(wait) != 0 || pipe(ready) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(wait[1]);
        close(ready[0]);
        const int fd = open(path.c_str(), O_RDWR);
        bool locked = false;
        if (fd >= 0) {
            if (kind == TKind::Flock) {
                locked = flock(fd, LOCK_EX) == 0;
            } else {
                struct flock lock {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                locked = fcntl(fd, F_SETLK, &lock) == 0;
            }
        }
        const char status = locked ? '1' : '0';
        (void)!write(ready[1], &status, 1);
        char byte;
        (void)!read(wait[0], &byte, 1);  // returns when the parent closes its end
        _exit(0);
    }
    close(wait[0]);
    close(ready[1]);
    release_ = wait[1];
    child_ = pid;
    char status = '0';
    const bool told = read(ready[0], &status, 1) == 1;
    close(ready[0]);
    if (!told || status != '1') throw std::runtime_error("child could not lock " + path);
}

THeldLock::~THeldLock() {
    close(release_);
    int status = 0;
    waitpid(child_, &status, 0);
}

}  // namespace harimo::testing
