/*
 * Stats the node and keeps it only when its group is not 0 and has both read and write permission.
 * It then looks up that group's name with getgrgid_r, falling back to the group's number.
 */
#include "platform/DeviceGroup.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

std::string DeviceGroup(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    // Group 0 is root's: telling a user to join it would be no advice.
    constexpr mode_t kReadWrite = S_IRGRP | S_IWGRP;
    if (st.st_gid == 0 || (st.st_mode & kReadWrite) != kReadWrite)
        return {};
    // When sysconf gives no bound, 1024 bytes is the first try, and each ERANGE doubles the buffer
    // until the entry fits.
    long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 1024);
    for (;;) {
        group entry {};
        group* found = nullptr;
        const int error = ::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == 0 && found != nullptr && found->gr_name != nullptr)
            return found->gr_name;
        // On a lookup error or a missing entry, the group's number is returned as text.
        return std::to_string(st.st_gid);
    }
}
