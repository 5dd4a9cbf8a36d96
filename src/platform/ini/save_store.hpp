#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ini/ini_file.hpp"

namespace rt {

// The game's one save file, SaveGame.sav in a folder. The file is parsed once, on first use, and kept in
// memory, so an open, a few reads and a close cost no file access; a session that wrote something writes
// the whole file when it closes, atomically (SaveGame.sav.tmp, fsync, rename, fsync of the folder), so a
// crash or kill leaves the old file or the new one. No access ever fails: trouble with the folder or the
// file is logged once and play goes on with what is in memory.
class SaveStore {
public:
    using LogSink = std::function<void(const std::string&)>;

    // An empty dir keeps everything in memory. A folder that is missing is created; one that cannot be
    // used is logged and the store keeps to memory; a read-only one is logged, its file still read and
    // what is written kept in memory. A temporary file left by a killed save is removed. The default
    // sink writes "pushpull: <line>" to stderr.
    explicit SaveStore(std::string dir, LogSink log = {});
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;
    ~SaveStore() { releaseWrites(); }

    // One open of the file; it closes when destroyed or on close(). Only one may be open at a time.
    class Session {
    public:
        Session(Session&& other) noexcept : store_(other.store_), wrote_(other.wrote_) {
            other.store_ = nullptr;
        }
        Session& operator=(Session&& other) noexcept;
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session() { close(); }

        double readReal(std::string_view section, std::string_view key, double def) const;
        std::string readText(std::string_view section, std::string_view key, std::string_view def) const;
        void writeReal(std::string_view section, std::string_view key, double value);
        void writeText(std::string_view section, std::string_view key, std::string_view text);
        // Every write of this session is in the file once this returns; later calls do nothing.
        void close();

    private:
        friend class SaveStore;
        explicit Session(SaveStore* store) : store_(store) {}
        SaveStore* store_;
        bool wrote_ = false;
    };

    Session open();
    // Writes that belong together (a level's banked score and its lifetime totals, made a few frames
    // apart) reach the file as one: while held, a session's writes stay in memory, readable as ever,
    // and releaseWrites() writes the file once if anything was written. The runtime releases at every
    // room end, so nothing stays held past its room.
    void holdWrites() { held_ = true; }
    void releaseWrites() {
        held_ = false;
        if (std::exchange(pending_, false)) save();
    }
    bool holdingWrites() const { return held_; }
    // The file's full path; empty when the store has no folder.
    std::string path() const;
    // Drops the copy in memory and parses the file again (as at first use).
    void reload();
    // The user's data folder for the game (SDL_GetPrefPath), created if need be; "" if there is none.
    static std::string defaultFolder();

private:
    void load();
    void save();

    std::string dir_;
    LogSink log_;
    IniFile ini_;
    bool loaded_ = false;
    bool readOnly_ = false;  // the file is read, but nothing is written to the folder
    bool failing_ = false;   // the last save failed and was logged
    int openSessions_ = 0;
    bool held_ = false;     // writes wait for releaseWrites()
    bool pending_ = false;  // something was written while held
};

}  // namespace rt
