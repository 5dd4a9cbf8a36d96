/*
 * Feeds the background, sound and font loaders lists they must refuse, and checks that they return
 * false and report a readable error. The background and sound cases go in as text. The font cases
 * need real files, so they work in a temporary directory that is removed at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/sound_bank.hpp"
#include "platform/gfx/backgrounds.hpp"
#include "platform/gfx/text.hpp"

namespace {

namespace fs = std::filesystem;

// 100,000 arrays inside one another, closed properly, so depth is the only thing wrong with it.
const std::string kDeep = std::string(100'000, '[') + std::string(100'000, ']');

TEST(AssetLists, BackgroundsAreBoundedSoTilingStaysSmall) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The fourth case has a good size, so the name alone fails it. The fifth is cut off after six
    // characters, which puts the error at column 7.
    const Case cases[] = {
        {R"({"0": {"size": [1, 1], "layers": []}})",
         "b.json: 0: \"size\" must be [w, h], each from 64 to 4096"},
        {R"({"0": {"size": [512, 1e300], "layers": []}})", "\"size\" must be [w, h]"},
        {R"({"0": {"size": [100000, 384], "layers": []}})", "\"size\" must be [w, h]"},
        {R"({"0": {"name": [512, 384], "size": [512, 384], "layers": []}})",
         "b.json: 0: \"name\" must be a text"},
        {R"({"0": )", "b.json: not valid JSON at line 1, column 7"},
        {R"({"0": {"layers": )" + kDeep + "}}", "b.json: nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        rt::BackgroundSet set;
        std::vector<std::string> errors;
        // The text is cut to 60 characters because the nested case would print 200,000 brackets on
        // failure.
        EXPECT_FALSE(set.loadText(c.text, "b.json", errors)) << c.text.substr(0, 60);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    rt::BackgroundSet set;
    std::vector<std::string> errors;
    // Both limits are themselves allowed, and an empty layer list is no error, so the refusals
    // above come from the sizes.
    EXPECT_TRUE(set.loadText(R"({"0": {"size": [64, 4096], "layers": []}})", "b.json", errors));
}

TEST(AssetLists, SoundsNestedTooDeeplyAreRefusedWhole) {
    rt::SoundBank bank;
    std::vector<std::string> errors;
    EXPECT_FALSE(bank.loadText(R"({"snd_a": {"layers": )" + kDeep + "}}", "s.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "s.json: nested deeper than 32 levels");
}

TEST(AssetLists, FontSizesAreWholeAndSane) {
    std::string tmpl = (fs::temp_directory_path() / "pushpull_fonts_XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs the string's own buffer and
    // `tmpl` is read only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    // Pasted into the JSON as they stand: whole but huge, not whole, below 4, a string, above 512.
    for (const char* size : {"1e300", "2.5", "0", "\"32\"", "100000"}) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // load reads it.
        std::ofstream(dir / "fonts.json")
            << R"({"font0": {"file": "DejaVuSans-Bold.ttf", "size": )" << size << "}}";
        rt::FontSet fonts;
        std::vector<std::string> errors;
        EXPECT_FALSE(fonts.load((dir / "fonts.json").string(), {dir.string()}, errors)) << size;
        ASSERT_EQ(errors.size(), 1u) << size;
        EXPECT_NE(errors[0].find("fonts.json: font0: \"size\" must be a whole number from 4 to 512"),
                  std::string::npos)
            << errors[0];
    }
    // Opening a FIFO normally waits for a writer, and none ever comes here. A loader that missed
    // the file's kind would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    rt::FontSet fonts;
    std::vector<std::string> errors;
    EXPECT_FALSE(fonts.load((dir / "fifo.json").string(), {dir.string()}, errors));  // at once, not blocked
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(not a regular file)"), std::string::npos) << errors[0];
    fs::remove_all(dir);
}

}  // namespace
