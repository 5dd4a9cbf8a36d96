/*
 * Reads whole files into memory under a size limit, and tests ahead of a run whether an output
 * path can be written. Both functions report failure through refuse, which stores the reason and
 * returns false. A failed read leaves the caller's text as it was, because the bytes gather in a
 * local string first.
 */
#include "platform/util/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rt {

namespace {

bool refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

std::string sizeText(size_t bytes) {
    // Exact multiples of 1 MiB are shown as such: 33554432 gives "32 MiB", 1000 gives "1000
    // bytes".
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

bool readTextFile(const std::string& path, std::string& out, std::string* why, size_t limit) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return refuse(why, std::strerror(errno));
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(why, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return refuse(why, "larger than " + sizeText(limit));
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may overwrite errno.
            int err = errno;
            ::close(fd);
            return refuse(why, std::strerror(err));
        }
        if (n == 0) break;
        // A file that grows while we read is held to the same bound.
        if (text.size() + static_cast<size_t>(n) > limit) {
            ::close(fd);
            return refuse(why, "larger than " + sizeText(limit));
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

bool canWriteFile(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    if (path.empty()) return refuse(&why, "no file name");
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (fs::exists(st)) {
        if (fs::is_directory(st)) return refuse(&why, "a folder, not a file");
        if (::access(path.c_str(), W_OK) != 0) return refuse(&why, std::strerror(errno));
        return true;
    }
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "run.txt" has no parent part, so the current folder is checked.
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, ec)) return refuse(&why, "no folder " + parent.string());
    // Creating a name in a folder takes search permission as well as write permission.
    if (::access(parent.c_str(), W_OK | X_OK) != 0) return refuse(&why, std::strerror(errno));
    return true;
}

}  // namespace rt
