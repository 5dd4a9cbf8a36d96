/*
 * Puts rt::SaveStore in folders that work against it: read-only, holding a leftover temp file,
 * refusing saves, or with a FIFO where the save file belongs. The fixture makes a new temporary
 * folder for each test and collects the store's log lines, so the tests check how often it speaks
 * as well as what it keeps. A session from save.open() used within one statement closes at the end
 * of that statement, and a write is saved at that close.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/ini/save_store.hpp"

namespace {

namespace fs = std::filesystem;
using rt::SaveStore;

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs fn where folder permissions hold: as root, in a child that has given up root (root may write
// to a read-only folder). fn returns what went wrong, or "" when all went well.
std::string asUnprivileged(const std::function<std::string()>& fn) {
    // Without root, fn runs in this process. With root it runs in a copy, where changes to the
    // fixture are lost, so the returned string is the one result to rely on.
    if (::geteuid() != 0) return fn();
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. The child leaves through _exit, so it does not return into gtest or run the
        // fixture's TearDown on the shared folder.
        std::string failure = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? fn() : "could not give up root";
        (void)!::write(pipe[1], failure.data(), failure.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string failure;
    char buf[256];
    // The read returns 0 once no write end is open, which is why the parent closed its own first.
    // Reading before waitpid keeps a long message from filling the pipe and blocking both sides.
    for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;) failure.append(buf, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crashed child may have sent nothing, and an empty string would pass for success.
    return WIFEXITED(status) ? failure : "the child died";
}

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pushpull_savefolder_XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so tmpl holds the real name only
        // after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "SaveGame.sav";
    }
    void TearDown() override {
        // Removing entries needs write permission on the folder, which the read-only test takes
        // away.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    SaveStore store() {
        // The callback holds the fixture's address, so a store must not outlive the test body.
        return SaveStore(dir.string(), [this](const std::string& line) { logs.push_back(line); });
    }
    fs::path dir, file;
    std::vector<std::string> logs;
};

TEST_F(SaveFolderTest, AReadOnlyFolderStillGivesItsFileAndKeepsWritesInMemory) {
    std::ofstream(file) << "[Levels]\nL2=1\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The bits for others matter when the test starts as root: the child then is neither owner nor
    // root, and mkdtemp gives access to the owner alone.
    fs::permissions(
        dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // Problems are returned as text because a failed gtest check inside a forked child would not
    // reach the parent's result.
    std::string failure = asUnprivileged([&]() -> std::string {
        SaveStore save = store();
        if (save.open().readReal("Levels", "L2", 0) != 1) return "the file was not read";
        save.open().writeReal("Levels", "L3", 1);
        save.open().writeReal("Levels", "L4", 1);
        if (save.open().readReal("Levels", "L3", 0) != 1) return "a write was lost from memory";
        // Two writes were made, yet one line is expected: the read-only folder is reported once.
        if (logs.size() != 1) return std::to_string(logs.size()) + " log lines";
        if (logs[0].find("is read-only") == std::string::npos) return "log: " + logs[0];
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(readFile(file), "[Levels]\nL2=1\n");
}

TEST_F(SaveFolderTest, ATempFileLeftByAKillIsRemovedAtStart) {
    std::ofstream(file) << "[POINTS]\nFINAL=10\n";
    std::ofstream(dir / "SaveGame.sav.tmp") << "[POINTS]\nFINAL=9";
    // Building the store is enough to remove the leftover; no session has been opened yet.
    SaveStore save = store();
    EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.tmp"));
    EXPECT_EQ(save.open().readReal("POINTS", "FINAL", 0), 10);
    EXPECT_TRUE(logs.empty());

    fs::create_directory(dir / "SaveGame.sav.tmp");  // not ours to remove
    // The empty directory would yield to a plain fs::remove, so its survival shows that the store
    // looks at the type first.
    SaveStore again = store();
    EXPECT_TRUE(fs::is_directory(dir / "SaveGame.sav.tmp"));
}

TEST_F(SaveFolderTest, AFailingDiskIsLoggedOnceUntilASaveGetsThrough) {
    SaveStore save = store();
    fs::create_directory(dir / "SaveGame.sav.tmp");  // every save fails, as on a full disk
    for (int i = 1; i <= 5; ++i) save.open().writeReal("POINTS", "FINAL", i);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(save.open().readReal("POINTS", "FINAL", 0), 5);

    fs::remove(dir / "SaveGame.sav.tmp");
    save.open().writeReal("POINTS", "FINAL", 6);
    EXPECT_EQ(readFile(file), "[POINTS]\nFINAL=6\n");
    fs::create_directory(dir / "SaveGame.sav.tmp");
    // This failure adds the second line and the next write adds none: 1 + 1 = 2.
    save.open().writeReal("POINTS", "FINAL", 7);
    save.open().writeReal("POINTS", "FINAL", 8);
    EXPECT_EQ(logs.size(), 2u);  // a new failure after a good save is news again
}

TEST_F(SaveFolderTest, ASaveFileThatIsNoRegularFileIsNeitherWaitedOnNorReplaced) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that opened it
    // plainly would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    SaveStore save = store();
    save.open().writeReal("Levels", "L2", 1);
    EXPECT_EQ(save.open().readReal("Levels", "L2", 0), 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("(not a regular file); progress is kept in memory only"), std::string::npos)
        << logs[0];
    EXPECT_TRUE(fs::is_fifo(file));
}

}  // namespace
