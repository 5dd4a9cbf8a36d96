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
    std::string why;
    if (ec)
        why = ec.message();
    else if (!std::filesystem::is_directory(dir_, ec))
        why = "not a folder";
    else if (::access(dir_.c_str(), W_OK | X_OK) != 0)
        why = errorText();
    if (!why.empty()) {
        log_("no usable save folder; progress is kept in memory only (" + dir_ + ": " + why + ")");
        dir_.clear();
    }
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

void SaveStore::load() {
    loaded_ = true;
    ini_ = IniFile();
    if (dir_.empty()) return;
    const std::string file = path();
    // A file we cannot read might still be good: keep to memory rather than overwrite it later.
    auto unreadable = [&] {
        log_("could not read " + file + " (" + errorText() + "); progress is kept in memory only");
        dir_.clear();
    };
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT) unreadable();  // a first start has no file: defaults, nothing to say
        return;
    }
    std::string text;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return unreadable();

    IniParseResult result = ini_.parse(text);
    if (result.damaged) {
        const std::string kept = file + ".damaged";
        if (std::rename(file.c_str(), kept.c_str()) == 0) {
            log_("save file was damaged, kept as SaveGame.sav.damaged; starting with defaults");
        } else {
            log_("save file " + file + " was damaged (" + result.reason + ") and could not be kept as " +
                 kept + " (" + errorText() + "); progress is kept in memory only");
            dir_.clear();
        }
        return;
    }
    for (const std::string& warning : result.warnings) log_(file + " " + warning);
}

void SaveStore::save() {
    if (dir_.empty()) return;
    const std::string file = path(), tmp = file + ".tmp";
    auto fail = [&](const std::string& step, bool removeTmp) {
        log_("could not save " + file + " (" + step + ": " + errorText() + "); progress is kept in memory");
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
    if (std::exchange(wrote_, false)) store->save();
}

}  // namespace rt
