/*
 * Checks the file-reading, output-path and JSON-parsing helpers, mostly through inputs they must
 * refuse. File tests work in a fresh temporary folder per test, so they can create pipes,
 * oversized files and missing paths without touching each other. JSON tests need no folder and
 * pass text straight to the parser. Refusals are matched against the exact reason in most cases,
 * so rewording a message in the helpers means updating the expected strings here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/util/files.hpp"
#include "platform/util/json_text.hpp"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // string, and the folder name is known only after the call.
        std::string tmpl = (fs::temp_directory_path() / "pushpull_files_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilesTest, ReadsARegularFileWhole) {
    // The explicit length 9 keeps the zero byte and what follows it; without it the string would
    // end after five characters. The temporary stream closes at the end of the statement, so the
    // bytes are on disk before the read.
    std::ofstream(dir / "a.json", std::ios::binary) << std::string("{\"a\":\0 1}", 9);
    std::string text, why;
    ASSERT_TRUE(rt::readTextFile((dir / "a.json").string(), text, &why)) << why;
    EXPECT_EQ(text, std::string("{\"a\":\0 1}", 9));
}

// None of these may block or read without end; each is refused at once with its reason.
TEST_F(FilesTest, OnlyRegularFilesOfABoundedSizeAreRead) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "big") << std::string(2000, 'x');
    struct Case {
        fs::path path;
        const char* why;
    };
    const Case cases[] = {{dir / "fifo", "not a regular file"},
                          {"/dev/zero", "not a regular file"},
                          {dir, "a folder, not a file"},
                          {dir / "missing", "No such file or directory"},
                          {dir / "big", "larger than 1000 bytes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // The preset value shows that a refused read leaves the caller's text untouched.
        std::string text = "kept", why;
        EXPECT_FALSE(rt::readTextFile(c.path.string(), text, &why, 1000));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(text, "kept");
    }
}

TEST_F(FilesTest, OutputPathsAreCheckedWithoutCreatingTheFile) {
    // An existing file must be accepted as well, since output may overwrite it.
    std::ofstream(dir / "old.png") << "x";
    std::string why;
    EXPECT_TRUE(rt::canWriteFile((dir / "new.png").string(), why)) << why;
    EXPECT_FALSE(fs::exists(dir / "new.png"));
    EXPECT_TRUE(rt::canWriteFile((dir / "old.png").string(), why)) << why;
    EXPECT_FALSE(rt::canWriteFile((dir / "no_folder" / "x.png").string(), why));
    EXPECT_EQ(why, "no folder " + (dir / "no_folder").string());
    EXPECT_FALSE(rt::canWriteFile(dir.string(), why));
    EXPECT_EQ(why, "a folder, not a file");
    EXPECT_FALSE(rt::canWriteFile("", why));
}

TEST(JsonText, NestingIsBoundedBeforeAnyDeepValueIsBuilt) {
    std::string error;
    // Far deeper than the stack could take if the value were built and copied recursively.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    EXPECT_FALSE(rt::parseJson(deep, error));
    EXPECT_EQ(error, "nested deeper than 32 levels");
    const std::string deepObjects = [] {
        std::string s;
        for (int i = 0; i < 200'000; ++i) s += "{\"a\":";
        return s + "1" + std::string(200'000, '}');
    }();
    EXPECT_FALSE(rt::parseJson(deepObjects, error));

    // Pins the boundary: 32 nested arrays parse, and one more pair of brackets makes 33 and fails.
    const std::string atLimit = std::string(32, '[') + std::string(32, ']');
    EXPECT_TRUE(rt::parseJson(atLimit, error)) << error;
    EXPECT_FALSE(rt::parseJson("[" + atLimit + "]", error));
}

TEST(JsonText, ErrorsAreShortAndSayWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {{"{\"a\": 1,\n \"b\": }", "not valid JSON at line 2, column 7"},
                          {"", "not valid JSON at line 1, column 1"},
                          {"[1, 2", "not valid JSON at line 1, column 6"},
                          {"[1e999]", "not valid JSON: a number out of range"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::parseJson(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
