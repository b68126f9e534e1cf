#pragma once
// Writing the program's files: the path a chosen name is saved under, and a
// save that never leaves a half-written file in place of an earlier one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The chosen path with `extension` (".prs", ".unt") in place of everything
// from the first '.' of its file name on. The folders on the way are kept
// whole, dots and all: "my.sets/club.a.b" becomes "my.sets/club.unt".
std::string PathWithExtension(const std::string& chosen, std::string_view extension);

// Writes the bytes to `path`. A new file or a regular one is written through
// a temporary file that replaces the target only once every byte is on
// disk. A target that exists and is not a regular file (a FIFO, a device,
// a folder), or that cannot be looked at for another reason than not
// existing (a link loop, no access), is refused and left as it was.
// Nothing when all went well, otherwise the system's reason (without the
// path), for the message the user sees.
std::optional<std::string> SaveWholeFile(const std::string& path, std::span<const uint8_t> bytes);
