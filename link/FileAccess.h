#pragma once
// The program's files on disk: the path a chosen name is saved under, a save
// that never leaves a half-written file in place of an earlier one, and a
// read that never waits on a file that is not a regular one. Both sides take
// only regular files, by the same check.

#include "link/BSTM.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The kind of a file that is there.
enum class FileType : uint8_t { Regular, Folder, NamedPipe, CharacterDevice, BlockDevice, Socket, Other };

// Why a file was refused: a file that is there but is not a regular one
// (its type); or else the system's reason: its error number where it is
// known, so that a window can say it in the user's language, and its words
// as Qt's own file errors put them; or a write cut short with no reason
// given, by how many of how many bytes were written.
struct FileRefusal {
    FileType type = FileType::Regular;
    std::string reason;   // when type is Regular
    int error = 0;        // errno, 0 when not known
    uint64_t written = 0; // a write cut short: the bytes written
    uint64_t total = 0;   // ... of these; 0 for every other refusal
    bool operator==(const FileRefusal&) const = default;
};

// The chosen path with `extension` (".prs", ".unt") in place of everything
// from the first '.' of its file name on. The folders on the way are kept
// whole, dots and all: "my.sets/club.a.b" becomes "my.sets/club.unt".
std::string PathWithExtension(const std::string& chosen, std::string_view extension);

// Writes the bytes to `path`. A new file or a regular one is written through
// a temporary file that replaces the target only once every byte is on
// disk. A target that exists and is not a regular file (a FIFO, a device,
// a folder), or that cannot be looked at for another reason than not
// existing (a link loop, no access), is refused and left as it was.
// Nothing when all went well.
std::optional<FileRefusal> SaveWholeFile(const std::string& path, std::span<const uint8_t> bytes);

// The start of a regular file: its size when it was opened and its first
// bytes, at most the limit asked for (fewer when the file is shorter, or
// when it shrank meanwhile); or why it was refused.
struct FileRead {
    std::optional<FileRefusal> refusal;
    uint64_t size = 0;
    BSTM bytes;
};

// Reads the start of the file at `path`, at most `limit` bytes. Anything
// that is not a regular file is refused before it is opened, and the file is
// opened so that the open cannot wait (a FIFO or a device put in its place
// meanwhile is refused as well): a FIFO or a terminal never holds the
// caller.
FileRead ReadFileStart(const std::string& path, std::size_t limit);
