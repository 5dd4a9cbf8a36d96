/*
 * Follows rt::SaveStore from opening a session to the bytes on disk. Reads and writes go to a copy
 * in memory; a session that wrote something saves it on close, through a temp file that takes the
 * save file's place, and one that wrote nothing leaves the file alone. Tests often build a second
 * store on the same folder, since the first would answer from memory and prove nothing about the
 * file. The rest covers damaged files, failed saves, unusable folders and a writer killed in the
 * middle of a save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/ini/save_store.hpp"

namespace {

namespace fs = std::filesystem;
using rt::SaveStore;

// Binary mode and the raw buffer keep NUL and invalid bytes as they are, which the damaged-file
// test relies on when it compares the kept copy.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// bytes are there for the next line to read.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pushpull_save_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "SaveGame.sav";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A store whose log lines land in `logs`.
    SaveStore store(const fs::path& folder) {
        // Stores made by one test share this list, so log counts add up across them unless the
        // test clears it.
        return SaveStore(folder.string(), [this](const std::string& line) { logs.push_back(line); });
    }
    SaveStore store() { return store(dir); }

    fs::path dir, file;
    std::vector<std::string> logs;
};

TEST_F(SaveStoreTest, MissingFileReadsDefaultsSilentlyAndReadingCreatesNoFile) {
    SaveStore save = store();
    EXPECT_EQ(save.path(), file.string());
    {
        // The inner scope closes the session before the file is looked for, so a save made on
        // closing would be noticed.
        auto s = save.open();
        EXPECT_EQ(s.readReal("SOUNDS", "FX", 1), 1);
        EXPECT_EQ(s.readReal("Levels", "L2", 0), 0);
        EXPECT_EQ(s.readText("BACKGROUND", "MAPS", "BASIC"), "BASIC");
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveStoreTest, WritesAreInTheFileOnceTheSessionCloses) {
    SaveStore save = store();
    auto s = save.open();
    s.writeReal("POINTS", "FINAL", 1234);
    s.writeText("MASKOTKI", "OBRAZEK", "CYBER");
    EXPECT_FALSE(fs::exists(file)) << "a write waits for the close";
    // Closing also frees the store for the next open(): s is still in scope when `again` is opened
    // below.
    s.close();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.tmp"));

    {  // closed by its destructor this time
        auto again = save.open();
        again.writeReal("Aczki", "Master of time", 1);
    }
    // A new store has to read the file; the old one could answer from its own copy.
    SaveStore fresh = store();
    auto r = fresh.open();
    EXPECT_EQ(r.readReal("POINTS", "FINAL", 0), 1234);
    EXPECT_EQ(r.readText("MASKOTKI", "OBRAZEK", "BASIC"), "CYBER");
    EXPECT_EQ(r.readReal("Aczki", "Master of time", 0), 1);
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveStoreTest, SessionsWithoutWritesLeaveTheFileAlone) {
    writeFile(file, "[Levels]\nL2 = 1\n");  // not as we would spell it, so a rewrite would show
    // A save puts a new file under the old name, so the inode would change even if the text came
    // out the same.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    SaveStore save = store();
    for (int i = 0; i < 3; ++i) {
        auto s = save.open();
        EXPECT_EQ(s.readReal("Levels", "L2", 0), 1);
    }
    // Moving hands over the session. Neither the explicit close of the target nor the destruction
    // of the emptied source may cause a save or count as a second open session.
    SaveStore::Session moved = save.open();
    SaveStore::Session target = std::move(moved);
    target.close();
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(readFile(file), "[Levels]\nL2 = 1\n");
}

TEST_F(SaveStoreTest, ParsedOnceUntilReloaded) {
    writeFile(file, "[POINTS]\nPENCILS=3\n");
    SaveStore save = store();
    EXPECT_EQ(save.open().readReal("POINTS", "PENCILS", 0), 3);
    // Changed behind the store's back: the next read still gives 3 from memory, and 5 appears
    // after reload().
    writeFile(file, "[POINTS]\nPENCILS=5\n");
    EXPECT_EQ(save.open().readReal("POINTS", "PENCILS", 0), 3);
    save.reload();
    EXPECT_EQ(save.open().readReal("POINTS", "PENCILS", 0), 5);
}

TEST_F(SaveStoreTest, DamagedFileIsKeptAsideAndPlayStartsFromDefaults) {
    using namespace std::string_literals;
    // Each damaged file in turn; none replaces a copy kept before it.
    const std::pair<std::string, std::string> damaged[] = {
        {"[POINTS]\nFINAL=12\0\n"s, "SaveGame.sav.damaged"},
        {"[POINTS]\nFINAL=\xff\xfe\n", "SaveGame.sav.damaged2"},
        {"garbage\nmore\n", "SaveGame.sav.damaged3"}};
    for (const auto& [text, kept] : damaged) {
        logs.clear();
        // From the second round on, this overwrites the good file that the round before left
        // behind, while the copies already kept stay in the folder. That is why the expected names
        // run on to damaged2 and damaged3.
        writeFile(file, text);
        SaveStore save = store();
        {
            auto s = save.open();
            EXPECT_EQ(s.readReal("POINTS", "FINAL", 0), 0);
        }
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0], "save file was damaged, kept as " + kept + "; starting with defaults");
        // The damaged file was moved, not copied: its old name is free until the next write.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readFile(dir / kept), text);

        save.open().writeReal("POINTS", "FINAL", 7);  // a fresh, good file from then on
        SaveStore fresh = store();
        EXPECT_EQ(fresh.open().readReal("POINTS", "FINAL", 0), 7);
        // Still the one line from this round: neither the save nor the second store had anything
        // to report.
        EXPECT_EQ(logs.size(), 1u);
    }
    // The first copy still has its own bytes after two more files were put aside.
    EXPECT_EQ(readFile(dir / "SaveGame.sav.damaged"), damaged[0].first);
}

TEST_F(SaveStoreTest, ABadLineIsSkippedWithAWarningAndTheRestRead) {
    writeFile(file, "[Levels]\nL2=1\nL3 garbage\nL4=1\n");
    SaveStore save = store();
    auto s = save.open();
    EXPECT_EQ(s.readReal("Levels", "L2", 0), 1);
    EXPECT_EQ(s.readReal("Levels", "L4", 0), 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file.string() + " line 3: "), std::string::npos) << logs[0];
    EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.damaged"));
}

TEST_F(SaveStoreTest, AStaleTempFileNeverStandsInForTheSaveFile) {
    writeFile(file, "[POINTS]\nFINAL=10\n");
    // The leftover differs in value and has an invalid byte, so reading it by mistake would show
    // either as 99 or as a damage message.
    writeFile(dir / "SaveGame.sav.tmp", "[POINTS]\nFINAL=99\n\xff torn");
    SaveStore save = store();
    EXPECT_EQ(save.open().readReal("POINTS", "FINAL", 0), 10);
    save.open().writeReal("POINTS", "PENCILS", 2);
    EXPECT_EQ(readFile(file), "[POINTS]\nFINAL=10\nPENCILS=2\n");
    EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.tmp"));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedAndTheCopyInMemoryKept) {
    fs::create_directory(dir / "SaveGame.sav.tmp");  // blocks the temp file, even for root
    SaveStore save = store();
    save.open().writeReal("POINTS", "PENCILS", 4);
    ASSERT_EQ(logs.size(), 1u);
    // A match at position 0 means the line starts with this text; whatever reason follows is left
    // open.
    EXPECT_EQ(logs[0].rfind("could not save " + file.string(), 0), 0u) << logs[0];
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(save.open().readReal("POINTS", "PENCILS", 0), 4);

    fs::remove(dir / "SaveGame.sav.tmp");
    save.open().writeReal("POINTS", "FINAL", 9);  // the next write saves everything kept
    // PENCILS=4 failed to reach the disk in its own session, so finding it here shows that a save
    // writes the whole document, not just the keys of the latest session.
    SaveStore fresh = store();
    auto s = fresh.open();
    EXPECT_EQ(s.readReal("POINTS", "PENCILS", 0), 4);
    EXPECT_EQ(s.readReal("POINTS", "FINAL", 0), 9);
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SaveStoreTest, WithoutAUsableFolderProgressIsKeptInMemory) {
    writeFile(dir / "a_file", "x");
    // Nothing can be created below a regular file, not even by root, so this folder is unusable
    // whoever runs the test.
    SaveStore save = store(dir / "a_file" / "saves");
    // The message comes from building the store, before any session, and the sessions below do not
    // repeat it.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("no usable save folder; progress is kept in memory only", 0), 0u) << logs[0];
    // An empty path tells callers that there is no file behind the store.
    EXPECT_EQ(save.path(), "");
    save.open().writeReal("Levels", "L2", 1);
    EXPECT_EQ(save.open().readReal("Levels", "L2", 0), 1);
    EXPECT_EQ(logs.size(), 1u);

    SaveStore memory = store("");  // asked for no folder: nothing to say
    memory.open().writeText("MASKOTKI", "OBRAZEK", "GLASS");
    EXPECT_EQ(memory.open().readText("MASKOTKI", "OBRAZEK", ""), "GLASS");
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SaveStoreTest, AMissingFolderIsCreated) {
    SaveStore save = store(dir / "new" / "deeper");
    save.open().writeReal("Levels", "L2", 1);
    EXPECT_TRUE(fs::exists(dir / "new" / "deeper" / "SaveGame.sav"));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SaveStoreTest, OpeningTwiceAtOnceIsCaughtInDebugBuilds) {
    SaveStore save = store();
    // In a debug build the block runs in a child process that must die with this message. With
    // NDEBUG it runs here in the test itself, so its write really happens and the checks below can
    // look for it.
    EXPECT_DEBUG_DEATH(
        {
            auto first = save.open();
            auto second = save.open();
            second.writeReal("Levels", "L2", 1);
        },
        "already open");
#ifdef NDEBUG  // release builds just carry on
    // The new store checks the file, the next line checks the first store's memory.
    EXPECT_EQ(store().open().readReal("Levels", "L2", 0), 1);
    EXPECT_EQ(save.open().readReal("Levels", "L2", 0), 1);
#endif
}

TEST_F(SaveStoreTest, AWriterKilledMidSaveLeavesTheOldOrTheNewFile) {
    // Big enough that a save takes a while, so the kills land inside the write, the sync and the rename.
    constexpr int keys = 300;
    // One round gives the same text to the 300 keys, so a file mixed from two rounds shows up as
    // unequal values. Round 27 has the letter of round 1, 'b', as 27 % 26 = 1, but the number at
    // the end still tells them apart.
    auto writeRound = [](SaveStore& save, int round) {
        auto s = save.open();
        for (int k = 0; k < keys; ++k)
            s.writeText("Big", "K" + std::to_string(k),
                        std::string(1500, 'a' + round % 26) + std::to_string(round));
        s.writeReal("Big", "Round", round);
    };
    {
        // Round 0 is saved completely before the first kill, so from here on a whole file must
        // exist however early a writer dies.
        SaveStore first = store();
        writeRound(first, 0);
    }
    // The fixed seed repeats the same delays, from 0 to 40 ms, though where a kill lands still
    // depends on the machine.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int lastRound = 0;
    for (int attempt = 0; attempt < 15; ++attempt) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child loops until it is killed, so it does not fall through into the parent's
            // checks. It has its own store with a silent log, since its copy of `logs` is out of
            // the parent's reach.
            SaveStore save(dir.string(), [](const std::string&) {});
            for (int round = lastRound + 1;; ++round) writeRound(save, round);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Shows that the signal ended the child; one that stopped by itself would have tested
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        SaveStore reader = store();
        auto s = reader.open();
        // A missing file or key gives -1, which is below any lastRound and fails the next check.
        const int round = static_cast<int>(s.readReal("Big", "Round", -1));
        // Equal is allowed: the kill may land before the child has finished its first new round. A
        // lower number would mean that a finished save was lost.
        EXPECT_GE(round, lastRound) << "attempt " << attempt;
        const std::string expected = std::string(1500, 'a' + round % 26) + std::to_string(round);
        int torn = 0;
        // The comparison adds 1 for each key that does not belong to the round just read.
        for (int k = 0; k < keys; ++k) torn += s.readText("Big", "K" + std::to_string(k), "") != expected;
        EXPECT_EQ(torn, 0) << "attempt " << attempt << " read round " << round;
        EXPECT_TRUE(logs.empty()) << logs.front();
        EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.damaged"));
        // The next child counts on from what is really in the file, not from what the killed one
        // attempted.
        lastRound = round;
    }
}

TEST(SaveStoreFolder, DefaultFolderIsTheUsersDataFolder) {
    std::string tmpl = (fs::temp_directory_path() / "pushpull_xdg_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied now because setenv may invalidate the pointer from getenv. Afterwards `old` serves
    // only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", tmpl.c_str(), 1);
    const std::string folder = SaveStore::defaultFolder();
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, tmpl + "/pushpull/");
    // The call creates the folder as well as naming it; the test made just its parent.
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(tmpl);
}

}  // namespace
