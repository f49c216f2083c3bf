#include "platform/search_environment.h"

#include <array>

namespace harimo::platform {
namespace {

// File systems that reach over the network, by their type in the mount
// table; FUSE ones carry their program's name after "fuse.".
constexpr std::array<std::string_view, 13> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs", "lustre", "davfs", "coda"};
constexpr std::array<std::string_view, 7> kNetworkFuse = {
    "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse", "fuse.s3fs", "fuse.davfs2", "fuse.curlftpfs", "fuse.smbnetfs"};

bool IsNetworkType(std::string_view type) {
    for (std::string_view network : kNetworkTypes) {
        if (type == network) return true;
    }
    for (std::string_view network : kNetworkFuse) {
        if (type == network) return true;
    }
    return false;
}

// The table writes a blank, a tab, a line end and a backslash in a path as
// three octal digits after a backslash.
std::string Unescaped(std::string_view field) {
    std::string path;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const auto digit = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
            if (digit(i + 1) && digit(i + 2) && digit(i + 3)) {
                path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
                i += 3;
                continue;
            }
        }
        path += field[i];
    }
    return path;
}

}  // namespace

std::vector<std::string> NetworkMountPoints(std::string_view mounts) {
    std::vector<std::string> points;
    while (!mounts.empty()) {
        const std::size_t end = mounts.find('\n');
        std::string_view line = mounts.substr(0, end);
        mounts = end == std::string_view::npos ? std::string_view() : mounts.substr(end + 1);
        std::array<std::string_view, 3> fields;  // device, mount point, type
        std::size_t n = 0;
        while (n < fields.size() && !line.empty()) {
            const std::size_t blank = line.find(' ');
            fields[n++] = line.substr(0, blank);
            line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        }
        if (n == fields.size() && IsNetworkType(fields[2])) points.push_back(Unescaped(fields[1]));
    }
    return points;
}

}  // namespace harimo::platform
