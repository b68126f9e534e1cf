#include "link/FileAccess.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

FileType TypeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileType::Regular;
    if (S_ISDIR(mode))
        return FileType::Folder;
    if (S_ISFIFO(mode))
        return FileType::NamedPipe;
    if (S_ISCHR(mode))
        return FileType::CharacterDevice;
    if (S_ISBLK(mode))
        return FileType::BlockDevice;
    if (S_ISSOCK(mode))
        return FileType::Socket;
    return FileType::Other;
}

// The system's reason for an error number, in the words Qt's own file
// errors use, so that a refusal reads as a failed save does.
FileRefusal SystemRefusal(int error)
{
    return {FileType::Regular, qt_error_string(error).toStdString(), error};
}

// Qt's file classes give their reason in words only. Every system error
// they meet they word as qt_error_string does, so the number is the one
// whose words they are; among the numbers a file can meet. Words of Qt's
// own (an existing file that is not writable) keep the number unknown.
FileRefusal SystemRefusal(const QFileDevice& file)
{
    static const int kFileErrors[] = {EACCES, EPERM,  ENOENT, ENOTDIR, EISDIR, ENXIO, ENODEV, EBUSY,
                                      ENOSPC, EDQUOT, EROFS,  EFBIG,   EIO,    ELOOP, ENAMETOOLONG,
                                      EEXIST, EXDEV,  EMFILE, ENFILE,  ETXTBSY, EINVAL};
    const QString words = file.errorString();
    for (const int error : kFileErrors) {
        if (qt_error_string(error) == words)
            return SystemRefusal(error);
    }
    return {FileType::Regular, words.toStdString()};
}

// Looks at what is at `path` (through symbolic links) without opening it:
// nothing for a regular file, or for a name that does not exist when
// `missingIsFine`; otherwise why it is refused.
std::optional<FileRefusal> CheckRegular(const std::string& path, bool missingIsFine)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (missingIsFine && errno == ENOENT)
            return std::nullopt;
        return SystemRefusal(errno);
    }
    if (const FileType type = TypeOf(st.st_mode); type != FileType::Regular)
        return FileRefusal{type, {}};
    return std::nullopt;
}

} // namespace

std::string PathWithExtension(const std::string& chosen, std::string_view extension)
{
    const std::size_t nameStart = chosen.find_last_of('/') + 1;   // npos + 1 == 0
    const std::size_t dot = chosen.find('.', nameStart);
    std::string path = chosen.substr(0, dot);
    path += extension;
    return path;
}

std::optional<FileRefusal> SaveWholeFile(const std::string& path, std::span<const uint8_t> bytes)
{
    // A rename over a FIFO or a device node would replace it with a regular
    // file; such a target is not the program's to replace.
    // So is a target that cannot even be looked at (a link loop, a folder
    // without access): only a name that does not exist yet is created.
    if (std::optional<FileRefusal> refusal = CheckRegular(path, true))
        return refusal;
    // Qt refuses a file it may not write in words of its own, which tell no
    // reason; the system's (no permission, a read-only file system) do.
    if (::faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0
        && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemRefusal(errno);

    // Unbuffered, so that a write cut short (disk full, size limit) shows in
    // its count here instead of vanishing in the flush before the rename.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SystemRefusal(file);
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data()), size);
    if (written != size) {
        FileRefusal refusal = file.error() != QFileDevice::NoError
            ? SystemRefusal(file)
            : FileRefusal{FileType::Regular,
                          "only " + std::to_string(written) + " of " + std::to_string(bytes.size())
                              + " bytes could be written",
                          0, uint64_t(std::max<qint64>(written, 0)), bytes.size()};
        file.cancelWriting();
        return refusal;
    }
    if (!file.commit())
        return SystemRefusal(file);
    return std::nullopt;
}

FileRead ReadFileStart(const std::string& path, std::size_t limit)
{
    // The look before the open keeps devices closed: opening a terminal or
    // a serial port has effects of its own.
    if (std::optional<FileRefusal> refusal = CheckRegular(path, false))
        return {std::move(refusal), 0, {}};
    // Without waiting: a FIFO put in the file's place since the look opens
    // at once, and the look at the open file refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {SystemRefusal(errno), 0, {}};
    FileRead result;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.refusal = SystemRefusal(errno);
    } else if (const FileType type = TypeOf(st.st_mode); type != FileType::Regular) {
        result.refusal = FileRefusal{type, {}};
    } else {
        // A regular file is read as any other: the reads may wait again
        // (a network or FUSE file system would answer "try again").
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result.size = uint64_t(st.st_size);
        result.bytes.resize(limit);
        std::size_t got = 0;
        while (got < limit) {
            const ssize_t n = ::read(fd, result.bytes.data() + got, limit - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.refusal = SystemRefusal(errno);
                break;
            }
            if (n == 0)
                break;
            got += std::size_t(n);
        }
        result.bytes.resize(got);
    }
    ::close(fd);
    return result;
}
