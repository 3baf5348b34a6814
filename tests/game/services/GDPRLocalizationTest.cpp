/*
 * Exercises the consent texts' CSV table from single fields up to lookups by device language.
 * Field tests call the static split and correct steps directly; the others load a whole table from
 * a string or a text asset and then ask for keys or read the list of problems. The device language
 * comes from a scoped ILocale service that the fixture swaps, and the class reads it without being
 * told of the change. Faults in a table are gathered as problems while the usable rows still load,
 * whereas a missing or blank table makes loading fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SystemLocale.h"
#include "services/gdpr/GDPRLocalization.h"

namespace {

using Brightloom::GDPR::GDPRLocalization;
using engine::platform::ILocale;
using engine::platform::PlatformServices;
using engine::platform::SystemLocale;

// Starts with an English device in the US; tests that need another language call UseLanguage
// before they load a table.
class GDPRTexts : public ::testing::Test {
protected:
    // Takes the language first, while SystemLocale takes the country first, so the two arguments
    // change places on the way.
    void UseLanguage(const char* language, const char* country) {
        locale_.reset();  // the old scope restores what it found before the new one takes over
        locale_ = std::make_unique<PlatformServices::Scoped<ILocale>>(std::make_shared<SystemLocale>(country, language));
    }
    std::unique_ptr<PlatformServices::Scoped<ILocale>> locale_ =
        std::make_unique<PlatformServices::Scoped<ILocale>>(std::make_shared<SystemLocale>("US", "en"));
};

TEST_F(GDPRTexts, FieldRules) {
    // A line is first split and then each field is corrected: outer quotes go, doubled quotes
    // become one and {GAME_NAME} is replaced. For "a,," the split sees a and two empty fields and
    // drops the last, which leaves a and one empty text.
    struct Case {
        const char* line;
        std::vector<std::string> fields;  // after correction with the game's name "Hewquest"
    } cases[] = {
        {R"(greeting,"Hello, {GAME_NAME}")", {"greeting", "Hello, Hewquest"}},
        {"a,,c", {"a", "", "c"}},
        {"a,b,", {"a", "b"}},  // only the final empty field goes
        {"a,,", {"a", ""}},
        {R"(a,"say ""hi"", {GAME_NAME}")", {"a", R"(say ""hi"", Hewquest)"}},
        {R"(a, "kept" )", {"a", R"("kept")"}},  // a quote after a space is text
        {R"(a,")", {"a", ""}},
        {R"(a,"x,y,z)", {"a", "x,y,"}},  // an unclosed quote runs to the end; its last letter goes
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (auto field : GDPRLocalization::SplitFields(c.line))
            got.push_back(GDPRLocalization::CorrectField(field, "Hewquest"));
        EXPECT_EQ(got, c.fields) << c.line;
    }
}

TEST_F(GDPRTexts, QuotedCommaWithTheGameNameStaysOneText) {
    GDPRLocalization texts;
    // The lines end in a carriage return and a newline. The return must not stay on the last
    // field, or the closing quote would no longer be its last character and the header would not
    // read as English.
    ASSERT_TRUE(texts.LoadFromText("key,English\r\nhello,\"Hello, {GAME_NAME}\"\r\n", "Texts.csv", "Hewquest"));
    EXPECT_EQ(texts.GetLocalizedString("hello"), "Hello, Hewquest");
    EXPECT_TRUE(texts.Problems().empty());
}

TEST_F(GDPRTexts, DeviceLanguageElseEnglishWithWarningsOnlyInDebug) {
    // The blank line is skipped and the spaces around keys and values are trimmed. The row only_en
    // ends in an empty field and wide_open stops short of the German column; both count as having
    // no German text.
    const char* csv = "key,English,German\n\n  title , Title , Titel \nonly_en,Only,\nwide_open,Open\n";
    struct Case {
        const char* language;
        const char* country;
        const char* key;
        const char* expected;
        const char* warning;  // with the debug flag
    } cases[] = {
        {"de", "DE", "title", "Titel", nullptr},
        {"en", "US", "title", "Title", nullptr},
        {"de", "AT", "only_en", "Only", "GDPR: THERE IS NO 'German' LOCALIZATION FOR 'only_en' KEY. USING ENGLISH INSTEAD."},
        {"de", "DE", "wide_open", "Open", "GDPR: THERE IS NO 'German' LOCALIZATION FOR 'wide_open' KEY. USING ENGLISH INSTEAD."},
        {"fr", "FR", "title", "Title", "GDPR: THERE IS NO 'French' LOCALIZATION FOR 'title' KEY. USING ENGLISH INSTEAD."},
        {"xx", "US", "title", "Title", nullptr},  // a language without a name reads as English
        {"en", "US", "missing", "", "GDPR: KEY 'missing' DOES NOT EXIST!"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language, c.country);
        // The same lookup runs with and without the debug flag: the text returned must not depend
        // on it, while the warning and the load message must.
        for (bool debug : {false, true}) {
            engine::LogCapture log;
            GDPRLocalization texts(debug);
            ASSERT_TRUE(texts.LoadFromText(csv, "Texts.csv", "Hewquest"));
            EXPECT_EQ(texts.GetLocalizedString(c.key), c.expected) << c.language << " " << c.key;
            bool warned = c.warning && log.Contains(engine::LogLevel::Warning, c.warning);
            // A row with a warning expects it in the debug round and not in the other. The capture
            // is made afresh in each round, so a message from an earlier round cannot satisfy the
            // check.
            EXPECT_EQ(warned, debug && c.warning) << c.language << " " << c.key << " debug " << debug;
            // Two languages are counted, English and German; the key column is not one of them.
            EXPECT_EQ(log.Contains("LOADED SUCCESFULLY! (AVALIABLE LANGUAGES: 2)"), debug);
        }
    }
}

TEST_F(GDPRTexts, MissingAssetIsAnErrorOnlyInDebug) {
    for (bool debug : {false, true}) {
        engine::LogCapture log;
        GDPRLocalization texts(debug);
        EXPECT_FALSE(texts.LoadLocalization(nullptr, "Hewquest"));
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "GDPR: LOCALIZATION CSV IS MISSING!"), debug);
        // A lookup after a failed load is allowed and gives an empty text.
        EXPECT_EQ(texts.GetLocalizedString("anything"), "");
    }
    engine::TextAsset asset("GDPRTexts", "key,English\nok,Fine\n");
    GDPRLocalization texts;
    EXPECT_TRUE(texts.LoadLocalization(&asset, "Hewquest"));
    EXPECT_EQ(texts.GetLocalizedString("ok"), "Fine");
}

TEST_F(GDPRTexts, TableFaultsNameTheAssetAndLineAndTheRestLoads) {
    engine::LogCapture log;
    GDPRLocalization texts;
    ASSERT_TRUE(texts.LoadFromText("key,German,German,,Dutch\n"
                                   "a,A1,A2,A3,A4\n"
                                   "\n"
                                   "wide,1,2,3,4,5\n"
                                   "b,B1\n",
                                   "Broken.csv", "Hewquest"));
    EXPECT_EQ(texts.AvailableLanguages(), (std::vector<std::string>{"German", "Dutch"}));
    // The size is asserted before the indexing below, and the order is fixed: header faults come
    // before row faults.
    ASSERT_EQ(texts.Problems().size(), 3u);
    EXPECT_EQ(texts.Problems()[0], "GDPR: Broken.csv: line 1: the language \"German\" is named twice; its second column is left out");
    EXPECT_EQ(texts.Problems()[1], "GDPR: Broken.csv: line 1: the header has no \"English\" column");
    EXPECT_EQ(texts.Problems()[2], "GDPR: Broken.csv: line 4: 6 fields, more than the header's 5; the row is left out");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken.csv: line 4"));
    ASSERT_EQ(texts.Strings().size(), 2u);
    EXPECT_EQ(texts.Strings()[0].LocalizedValues.at("German"), "A1") << "the first column of a name counts";
    // Values keep their column position even though two columns before it are left out, so Dutch
    // reads the fifth field, A4.
    EXPECT_EQ(texts.Strings()[0].LocalizedValues.at("Dutch"), "A4");
    EXPECT_EQ(texts.Strings()[1].StringKey, "b");

    GDPRLocalization empty;
    // Text with nothing but blank lines has no header, so loading returns false and leaves one
    // problem that names the asset.
    EXPECT_FALSE(empty.LoadFromText(" \r\n\n", "Empty.csv", "Hewquest"));
    ASSERT_EQ(empty.Problems().size(), 1u);
    EXPECT_NE(empty.Problems()[0].find("Empty.csv"), std::string::npos);
}

// A repeated key is not an error for lookups: the later row is passed over and the first text is
// returned.
TEST_F(GDPRTexts, FirstRowOfAKeyWins) {
    GDPRLocalization texts;
    texts.LoadFromText("key,English\nk,first\nk,second\n", "Texts.csv", "");
    EXPECT_EQ(texts.GetLocalizedString("k"), "first");
}

}  // namespace
