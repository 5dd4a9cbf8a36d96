#include "platform/ini/save_store.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/util/files.hpp"

namespace rt {

namespace {
constexpr const char* kFileName = "SaveGame.sav";
std::string errorText() {
    return std::strerror(errno);
}
}  // namespace

SaveStore::SaveStore(std::string dir, LogSink log) : dir_(std::move(dir)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "pushpull: %s\n", line.c_str()); };
    if (dir_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (!ec && !std::filesystem::is_directory(dir_, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        log_("no usable save folder; progress is kept in memory only (" + dir_ + ": " + ec.message() + ")");
        dir_.clear();
        return;
    }
    if (::access(dir_.c_str(), W_OK | X_OK) != 0) {
        // The file may still be read; what is written stays in memory.
        log_("save folder " + dir_ + " is read-only (" + errorText() + "); progress is kept in memory only");
        readOnly_ = true;
        return;
    }
    // A temporary file left by a kill mid-save is never the save file: the rename had not happened.
    const std::filesystem::path tmp = path() + ".tmp";
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp, ec)))
        std::filesystem::remove(tmp, ec);
}

std::string SaveStore::path() const {
    return dir_.empty() ? std::string() : (std::filesystem::path(dir_) / kFileName).string();
}

SaveStore::Session SaveStore::open() {
    // The game's handlers close every session before they return, so a second open is a bug in the caller.
    assert(openSessions_ == 0 && "the save file is already open");
    if (!loaded_) load();
    ++openSessions_;
    return Session(this);
}

void SaveStore::reload() {
    load();
}

// SaveGame.sav.damaged for the first damaged file, then .damaged2, .damaged3, ...: an earlier copy
// is never replaced, since it may hold the progress someone wants back.
static std::string freeDamagedName(const std::string& file) {
    std::error_code ec;
    std::string name = file + ".damaged";
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)) && n <= 1000; ++n)
        name = file + ".damaged" + std::to_string(n);
    return name;
}

void SaveStore::load() {
    loaded_ = true;
    ini_ = IniFile();
    if (dir_.empty()) return;
    const std::string file = path();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return;  // a first start: defaults
    std::string text, why;
    if (!readTextFile(file, text, &why)) {
        // A file we cannot read might still be good: keep to memory rather than overwrite it later.
        log_("could not read " + file + " (" + why + "); progress is kept in memory only");
        readOnly_ = true;
        return;
    }
    IniParseResult result = ini_.parse(text);
    if (result.damaged) {
        const std::string kept = freeDamagedName(file);
        const std::string keptName = std::filesystem::path(kept).filename().string();
        if (!readOnly_ && std::rename(file.c_str(), kept.c_str()) == 0) {
            log_("save file was damaged, kept as " + keptName + "; starting with defaults");
        } else {
            log_("save file " + file + " was damaged (" + result.reason + ") and could not be kept as " +
                 keptName + "; progress is kept in memory only");
            readOnly_ = true;
        }
        return;
    }
    for (const std::string& warning : result.warnings) log_(file + " " + warning);
}

void SaveStore::save() {
    if (dir_.empty() || readOnly_) return;
    const std::string file = path(), tmp = file + ".tmp";
    auto fail = [&](const std::string& step, bool removeTmp) {
        // A full disk fails every write the same way: one line until a save gets through again.
        if (!failing_)
            log_("could not save " + file + " (" + step + ": " + errorText() +
                 "); progress is kept in memory");
        failing_ = true;
        if (removeTmp) std::remove(tmp.c_str());
    };
    const std::string text = ini_.serialise();
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("creating " + tmp, false);
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                   ::fsync(::fileno(f)) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && written) written = false, err = errno;
    errno = err;
    if (!written) return fail("writing " + tmp, true);
    // Only a complete, synced file takes the place of the old one.
    if (std::rename(tmp.c_str(), file.c_str()) != 0) return fail("renaming " + tmp, true);
    failing_ = false;
    int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);  // makes the rename itself durable; some file systems cannot, which is harmless
        ::close(folder);
    }
}

std::string SaveStore::defaultFolder() {
    char* p = SDL_GetPrefPath("", "pushpull");
    if (!p) return {};
    std::string dir(p);
    SDL_free(p);
    return dir;
}

SaveStore::Session& SaveStore::Session::operator=(Session&& other) noexcept {
    if (this != &other) {
        close();
        store_ = std::exchange(other.store_, nullptr);
        wrote_ = other.wrote_;
    }
    return *this;
}

double SaveStore::Session::readReal(std::string_view section, std::string_view key, double def) const {
    assert(store_ && "save session used after close");
    return store_ ? store_->ini_.readReal(section, key, def) : def;
}

std::string SaveStore::Session::readText(std::string_view section, std::string_view key,
                                         std::string_view def) const {
    assert(store_ && "save session used after close");
    return store_ ? store_->ini_.readText(section, key, def) : std::string(def);
}

void SaveStore::Session::writeReal(std::string_view section, std::string_view key, double value) {
    assert(store_ && "save session used after close");
    if (!store_) return;
    store_->ini_.writeReal(section, key, value);
    wrote_ = true;
}

void SaveStore::Session::writeText(std::string_view section, std::string_view key, std::string_view text) {
    assert(store_ && "save session used after close");
    if (!store_) return;
    store_->ini_.writeText(section, key, text);
    wrote_ = true;
}

void SaveStore::Session::close() {
    SaveStore* store = std::exchange(store_, nullptr);
    if (!store) return;
    --store->openSessions_;
    if (!std::exchange(wrote_, false)) return;
    if (store->held_)
        store->pending_ = true;
    else
        store->save();
}

}  // namespace rt
