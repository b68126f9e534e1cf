#include "link/FileSave.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

std::string PathWithExtension(const std::string& chosen, std::string_view extension)
{
    const std::size_t nameStart = chosen.find_last_of('/') + 1;   // npos + 1 == 0
    const std::size_t dot = chosen.find('.', nameStart);
    std::string path = chosen.substr(0, dot);
    path += extension;
    return path;
}

std::optional<std::string> SaveWholeFile(const std::string& path, std::span<const uint8_t> bytes)
{
    // A rename over a FIFO or a device node would replace it with a regular
    // file; such a target is not the program's to replace.
    // So is a target that cannot even be looked at (a link loop, a folder
    // without access): only a name that does not exist yet is created.
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        if (errno != ENOENT)
            return std::strerror(errno);
    } else if (!S_ISREG(target.st_mode)) {
        return "Not a regular file";
    }

    // Unbuffered, so that a write cut short (disk full, size limit) shows in
    // its count here instead of vanishing in the flush before the rename.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString().toStdString();
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data()), size);
    if (written != size) {
        std::string error = file.error() != QFileDevice::NoError
            ? file.errorString().toStdString()
            : "only " + std::to_string(written) + " of " + std::to_string(bytes.size()) + " bytes could be written";
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return std::nullopt;
}
