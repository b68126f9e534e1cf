#include "platform/PortList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `name` is `prefix` followed by one or more digits and nothing else.
bool IsNumbered(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), IsDigit);
}

// Kinds of device that are a port when their node exists, and the on-board
// UART slots, which are one only when a chip is there.
constexpr std::string_view kUartPrefix = "ttyS";
constexpr std::array<std::string_view, 5> kDevicePrefixes{"ttyUSB", "ttyACM", "ttyAMA", "rfcomm", kUartPrefix};

std::string CanonicalPath(const std::string& path)
{
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr)
        return {};
    return buf;
}

std::string LinkText(const std::string& path)
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    if (n < 0)
        return {};
    return std::string(buf, static_cast<size_t>(n));
}

// A link to the slave side of a pseudo-terminal. Links that reach a
// terminal only through /proc (stdin, stdout, the fd folder) lead to
// whatever terminal the lister itself runs on and are not ports.
bool IsPtyLink(const std::string& path)
{
    if (LinkText(path).find("/proc/") != std::string::npos)
        return false;
    const std::string target = CanonicalPath(path);
    constexpr std::string_view pts = "/dev/pts/";
    if (target.size() <= pts.size() || std::string_view(target).substr(0, pts.size()) != pts)
        return false;
    return std::all_of(target.begin() + static_cast<std::ptrdiff_t>(pts.size()), target.end(), IsDigit);
}

// The kernel creates a ttyS node for every UART slot it reserves, whether a
// chip is there or not. The port's own serial information tells; when the
// port cannot be asked (in use, no permission, not a UART driver) the kernel's
// description of the tty decides.
bool HasUart(const std::string& path, const std::string& sysEntry)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        serial_struct info{};
        const int rc = ::ioctl(fd, TIOCGSERIAL, &info);
        ::close(fd);
        if (rc == 0)
            return info.type != PORT_UNKNOWN;
    } else if (errno == EIO || errno == ENXIO || errno == ENODEV) {
        return false; // an empty slot refuses to open
    }
    struct stat st{};
    return ::stat((sysEntry + "/device").c_str(), &st) == 0;
}

bool IsPort(const std::string& folder, const std::string& sysFolder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    struct stat lst{};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) && IsPtyLink(path))
        return true;
    for (std::string_view prefix : kDevicePrefixes)
        if (IsNumbered(name, prefix))
            return prefix != kUartPrefix || HasUart(path, sysFolder + "/" + name);
    return false;
}

} // namespace

std::span<const std::string_view> PortList::DevicePrefixes()
{
    return kDevicePrefixes;
}

bool PortList::NaturalLess(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t ie = i;
            size_t je = j;
            while (ie < a.size() && IsDigit(a[ie]))
                ++ie;
            while (je < b.size() && IsDigit(b[je]))
                ++je;
            // Compare the runs as numbers: without leading zeros the longer
            // run is the larger number.
            std::string_view na = a.substr(i, ie - i);
            std::string_view nb = b.substr(j, je - j);
            while (na.size() > 1 && na.front() == '0')
                na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0')
                nb.remove_prefix(1);
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    return a < b; // equal as numbers (ttyS1, ttyS01): keep a fixed order
}

std::vector<std::string> PortList::List(const std::string& deviceFolder, const std::string& sysTtyFolder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(deviceFolder.c_str());
    if (dir == nullptr)
        return {};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (IsPort(deviceFolder, sysTtyFolder, name))
            names.push_back(name);
    }
    ::closedir(dir);

    std::sort(names.begin(), names.end(), NaturalLess);
    std::vector<std::string> paths;
    std::set<std::string> devices;
    for (const std::string& name : names) {
        const std::string path = deviceFolder + "/" + name;
        const std::string device = CanonicalPath(path);
        if (!device.empty() && !devices.insert(device).second)
            continue;
        paths.push_back(path);
    }
    return paths;
}
