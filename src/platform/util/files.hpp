#pragma once
#include <cstddef>
#include <string>

namespace rt {

// The largest file the game reads: a room, a script, an asset list or the save file. Real ones are
// tens of kilobytes; the bound only keeps a wrong path (a disk image, a log) from filling memory.
constexpr size_t kMaxReadBytes = size_t{32} << 20;

// The whole file as bytes; false if it cannot be read, with the reason in *why when given. Only a
// regular file of at most `limit` bytes is read: a FIFO, a device or a folder is refused at once,
// without waiting for a writer or reading without end.
bool readTextFile(const std::string& path, std::string& out, std::string* why = nullptr,
                  size_t limit = kMaxReadBytes);

// Whether a file can be written at path, checked before a run so a bad output path fails at the
// start and not after the whole run: an existing file (not a folder) we may write, or a new name in
// a folder we may write. The file itself is not created. False with the reason in why.
bool canWriteFile(const std::string& path, std::string& why);

}  // namespace rt
