/*
 * Pins down the path from CSV text to a looked-up translation: first the reader's handling of
 * quotes, backslashes and line ends, then the table that is built from its rows. The header row
 * supplies the language names, and later rows supply a key and one text per language. The
 * localization system is static, so selection, table and subscribers are shared by its tests
 * unless reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/localization/qCsvReader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvReader, QuotesBackslashesAndLineEnds) {
    struct Row {
        const char* text;
        Rows expected;
    };
    // Quotes are dropped but protect a comma between them, and a backslash is dropped while the
    // character after it stays, so a\nb reads as anb. A line end splits rows only when more text
    // follows: at the very end its line feed stays in the last cell, as in "d\n".
    std::vector<Row> rows = {
        {"a\"b\"c,d\n", {{"abc", "d\n"}}},
        {"a\"\",b\nx", {{"a", "b"}, {"x"}}},
        {"\"x,y\",z\nq", {{"x,y", "z"}, {"q"}}},
        {"a\\nb,c\r\nd", {{"anb", "c"}, {"d"}}},
        {"k,v\r\n", {{"k", "v\n"}}},
        {"k,v\\", {}},  // a last backslash loses the last row
        {"", {}},
        {"\xEF\xBB\xBFkey,English\nhi,Hi", {{"\xEF\xBB\xBFkey", "English"}, {"hi", "Hi"}}},
    };
    for (auto& r : rows) EXPECT_EQ(qCsvReader(r.text).Read(), r.expected) << r.text;
}

class Localization : public ::testing::Test {
protected:
    // Resetting on both sides keeps a table or handler from leaking into a neighbouring test.
    void SetUp() override { LocalizationSystem::ResetForTests(); }
    void TearDown() override { LocalizationSystem::ResetForTests(); }
};

TEST_F(Localization, LooksUpByLanguageWithLineHeightAndNoFallback) {
    // The German cell of quit is empty, whereas only_en has no German cell at all. Both read as
    // empty text, but the missing one is also logged, and neither falls back to English.
    LocalizationSystem::LoadFromText(
        "key,English,German,Japanese\nplay,Play,Spielen,PlayJ\nquit,Quit,,QuitJ\nonly_en,Only\n", "test.csv");
    EXPECT_EQ(LocalizationSystem::LanguagesNames(), (std::vector<std::string>{"English", "German", "Japanese"}));
    EXPECT_EQ(LocalizationSystem::Get("play", "German", false).first, "Spielen");
    EXPECT_EQ(LocalizationSystem::Get("play", "Japanese", true).first, "<line-height=120%>PlayJ</line-height>");
    EXPECT_EQ(LocalizationSystem::Get("play", "English", true).first, "<line-height=100%>Play</line-height>");
    engine::LogCapture log;
    EXPECT_EQ(LocalizationSystem::Get("only_en", "German", false).first, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[German] Couldn't find entry for given key: \"only_en\" returning empty string"));
    EXPECT_EQ(LocalizationSystem::Get("quit", "German", false).first, "") << "an empty cell is an empty text";
}

TEST_F(Localization, UnknownSelectionSelectsEnglishAndAlwaysRaises) {
    LocalizationSystem::LoadFromText("key,English,German\nplay,Play,Spielen", "test.csv");
    int raised = 0;
    LocalizationSystem::OnLanguageChanged += {this, [&] { ++raised; }};
    LocalizationSystem::SetSelectedLanguage("German");
    LocalizationSystem::SetSelectedLanguage("German");
    LocalizationSystem::SetSelectedLanguage("Klingon");
    // Selecting German a second time raises again, and so does the unknown name, which makes
    // three.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(*LocalizationSystem::SelectedLanguage(), "English");
}

TEST_F(Localization, BadTablesAreReportedAndTheRestLoads) {
    {
        engine::LogCapture log;
        LocalizationSystem::LoadFromText("key\nplay", "test.csv");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not enough data"));
    }
    engine::LogCapture log;
    // One row has a cell too many and the next repeats its key; neither stops the load.
    LocalizationSystem::LoadFromText("key,English\nplay,Play,Extra\nplay,Again\nquit,Quit", "test.csv");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "failed at index 1: test.csv: row 2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key already exists: play"));
    EXPECT_EQ(LocalizationSystem::Get("play", "English", false).first, "Play") << "the first text wins";
    EXPECT_EQ(LocalizationSystem::Get("quit", "English", false).first, "Quit") << "rows after the bad one load";
    EXPECT_EQ(LocalizationSystem::Keys().size(), 3u);
}

}  // namespace
