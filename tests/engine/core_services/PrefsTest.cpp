/*
 * Checks the saved settings kept by Prefs: typed values set in memory, written to prefs.json by
 * Save and read back after a simulated restart. Tests on the fixture work in a folder of their
 * own, and dropping the state in memory makes the next access read the file again. From there they
 * cover type mismatches, deletions, files that are broken or too large, and saves that fail. The
 * last two tests call Parse and Serialize directly on text.
 */
#include "engine/core/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core_services/TempDir.h"

namespace {

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

// Prefs is used through static calls, so its state would leak from one test into the next; the
// fixture clears it on both sides of a test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set first, so that a load after the reset finds this test's file and not
        // that of an earlier one.
        Files::SetPersistentDataPath(dir.Path());
        Prefs::ResetForTests();
    }
    void TearDown() override { Prefs::ResetForTests(); }

    // What a new run of the game sees.
    void Restart() { Prefs::ResetForTests(); }
    std::string PrefsFile() const { return dir.File("prefs.json"); }

    test::TempDir dir;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("AskedGDPRConsent", 1);
    Prefs::SetInt("Negative", -42);
    Prefs::SetInt64("TimePlayed", 5'000'000'000LL);
    Prefs::SetFloat("mapeditor_cam_zoom", 0.1f);
    Prefs::SetFloat("Whole", 3.0f);
    Prefs::SetFloat("Huge", 1e20f);
    Prefs::SetFloat("Tiny", -1.5e-30f);
    // Quotes, a backslash, a newline and a tab must be escaped in JSON, while \xC3\xA9 is one
    // character in UTF-8; the string has to come back byte for byte.
    Prefs::SetString("_wrenly_config_backup", "{\"ads\": [1, 2]}\n\t\"quoted\" \xC3\xA9 \\");
    Prefs::SetString("Empty", "");
    ASSERT_TRUE(Prefs::Save());

    Restart();
    EXPECT_EQ(Prefs::GetInt("AskedGDPRConsent"), 1);
    EXPECT_EQ(Prefs::GetInt("Negative"), -42);
    EXPECT_EQ(Prefs::GetInt64("TimePlayed"), 5'000'000'000LL);
    EXPECT_EQ(Prefs::GetFloat("mapeditor_cam_zoom"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("Whole", 9.0f), 3.0f);  // still a float, though it has no fraction
    EXPECT_EQ(Prefs::GetFloat("Huge"), 1e20f);
    EXPECT_EQ(Prefs::GetFloat("Tiny"), -1.5e-30f);
    EXPECT_EQ(Prefs::GetString("_wrenly_config_backup"), "{\"ads\": [1, 2]}\n\t\"quoted\" \xC3\xA9 \\");
    // An empty string is a stored value, not a missing key, so the default must not replace it.
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    EXPECT_EQ(Prefs::GetString("Empty", "default"), "");
}

TEST_F(PrefsTest, FileHoldsPlainJsonIntegersFloatsAndStrings) {
    Prefs::SetInt("i", 7);
    Prefs::SetInt64("big", -9'000'000'000LL);
    Prefs::SetFloat("f", 2.0f);
    Prefs::SetFloat("g", 0.1f);
    Prefs::SetString("s", "7");
    ASSERT_TRUE(Prefs::Save());

    const std::string text = test::ReadFile(PrefsFile());
    auto json = nlohmann::json::parse(text);
    ASSERT_TRUE(json.is_object());
    EXPECT_TRUE(json["i"].is_number_integer());
    EXPECT_TRUE(json["big"].is_number_integer());
    EXPECT_TRUE(json["f"].is_number_float());
    EXPECT_TRUE(json["s"].is_string());
    EXPECT_NE(text.find("\"f\": 2.0"), std::string::npos) << text;
    // The comma matters: 0.1f widened to a double prints as 0.10000000149011612, and a search
    // without the comma would match that too.
    EXPECT_NE(text.find("\"g\": 0.1,"), std::string::npos) << "floats are written in their short form:\n" << text;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
    Prefs::SetInt("int", 5);
    Prefs::SetInt64("wide", 1LL << 40);
    Prefs::SetFloat("float", 1.0f);
    Prefs::SetString("text", "5");
    // The checks run on values still in memory and again on values parsed from the file, since the
    // kind has to survive the JSON form: 1.0 must not come back as an integer.
    for (bool restarted : {false, true}) {
        if (restarted) {
            ASSERT_TRUE(Prefs::Save());
            Restart();
        }
        SCOPED_TRACE(restarted ? "after a restart" : "before saving");
        EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("int", "d"), "d");
        EXPECT_EQ(Prefs::GetInt64("int"), 5);
        EXPECT_EQ(Prefs::GetInt("wide", -1), -1);  // does not fit an int
        EXPECT_EQ(Prefs::GetInt64("wide"), 1LL << 40);
        EXPECT_EQ(Prefs::GetInt("float", -1), -1);
        EXPECT_EQ(Prefs::GetString("float", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("text", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetInt("missing", 12), 12);
        EXPECT_FALSE(Prefs::HasKey("missing"));
    }
}

TEST_F(PrefsTest, DeletingKeysIsSavedToo) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "x");
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never there");
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));

    // The keys of the first save are in the file by now, so this save has to write an empty set
    // over them; merging with the old content would bring them back.
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST_F(PrefsTest, LoadsLazilyAndOnlyRewritesAfterAChange) {
    // A hand-written file, with entries of kinds the settings do not hold.
    const std::string handWritten =
        "{ \"Lives\": 3, \"Volume\": 0.75, \"Name\": \"Bear\",\n"
        "  \"Nothing\": null, \"Flag\": true, \"List\": [1, [2]], \"Far\": 1e300 }";
    // Written after the reset in SetUp and before the first read, which is when the file gets
    // loaded. The log capture below must also be in place by then to see the warnings.
    test::WriteFile(PrefsFile(), handWritten);
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Lives"), 3);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("Name"), "Bear");
    // 1e300 is a valid JSON number but far past the float maximum of about 3.4e38, so it is
    // skipped like null, true and the list, with a warning that names the key.
    for (const char* key : {"Nothing", "Flag", "List", "Far"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }

    ASSERT_TRUE(Prefs::Save());  // nothing changed: the file is left as it is
    EXPECT_EQ(test::ReadFile(PrefsFile()), handWritten);
    Prefs::SetInt("Lives", 3);  // the same value is no change either
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(test::ReadFile(PrefsFile()), handWritten);

    Prefs::SetInt("Lives", 2);
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("Lives"), 2);
    EXPECT_EQ(Prefs::GetString("Name"), "Bear");
}

TEST_F(PrefsTest, BrokenFileStartsEmptyAndIsKeptAsBadOnTheNextSave) {
    // The third line has two blanks before the word, hence column 3. Lives stands before the
    // fault, yet it is not kept either: nothing from a file that fails to parse is used.
    const std::string broken = "{\n  \"Lives\": 3,\n  oops\n}";
    test::WriteFile(PrefsFile(), broken);
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Lives", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, PrefsFile()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 3, column 3")) << "the message names the position";
    EXPECT_EQ(test::ReadFile(PrefsFile()), broken);  // reading never overwrites

    Prefs::SetInt("Lives", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(test::ReadFile(PrefsFile() + ".bad"), broken);
    Restart();
    EXPECT_EQ(Prefs::GetInt("Lives"), 1);
}

TEST_F(PrefsTest, AFileOverItsLimitIsBrokenAndKept) {
    // Padded with blanks to the size under test: at the limit it is still read.
    const std::string object = R"({"Lives": 3})";
    struct Case {
        size_t size;
        bool read;
    } cases[] = {{Prefs::kMaxFileBytes, true}, {Prefs::kMaxFileBytes + 1, false}, {Prefs::kMaxFileBytes * 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The 12-byte object is padded with real blanks up to at most one byte over the limit. The
        // 64 MiB case gets the rest from resize_file, so the test neither builds nor writes that
        // much data.
        test::WriteFile(PrefsFile(), object + std::string(std::min(c.size, Prefs::kMaxFileBytes + 1) - object.size(), ' '));
        std::filesystem::resize_file(PrefsFile(), c.size);  // sparse beyond that
        Restart();
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("Lives", -1), c.read ? 3 : -1);
        EXPECT_EQ(log.Contains(LogLevel::Error, PrefsFile() + ": is larger than 8 MiB"), !c.read);
        EXPECT_EQ(std::filesystem::file_size(PrefsFile()), c.size) << "reading never overwrites";
    }
}

TEST_F(PrefsTest, FailedSaveKeepsTheValuesForTheNextTry) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Files::CreateDirectories(PrefsFile()));  // a folder where the file should go
    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, PrefsFile()));

    // No value is set between the two saves. The second one writes only if the failed save left
    // the change marked as unsaved; otherwise Save would skip the file and the value would be lost
    // at the restart.
    std::filesystem::remove(PrefsFile());
    EXPECT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
    LogCapture log;
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Prefs::HasKey("nan"));
    EXPECT_FALSE(Prefs::HasKey("inf"));
    EXPECT_EQ(log.Count("must be finite"), 2u);
}

TEST(PrefsParseTest, RejectsWhatIsNotOneObjectNamingThePosition) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // Offsets count from 0: in {"a": 1} {} the second object opens at byte 9. In the nesting case
    // the outer object is level 1 and the first bracket, at byte 6, is level 2, so level 65 falls
    // on byte 6 + 63 = 69.
    const Case cases[] = {
        {"", "byte 0"},
        {"   ", "byte 3"},
        {"[1, 2]", "not one JSON object at byte 0"},
        {"  5", "not one JSON object at byte 2"},
        {"{\"a\": 1} {}", "byte 9"},
        {"{\"a\": 1,}", "byte 8"},
        {"{\"a\": \"\xff\"}", "byte"},
        {"{\"a\": 01}", "byte"},
        {"{\"a\": 1e999}", "number overflow"},
        {"{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper than 64 levels at byte 69"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Prefs::Parse(c.text, "prefs.json", &error)) << c.text;
        EXPECT_NE(error.find("prefs.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(PrefsParseTest, KeepsTheLastOfRepeatedKeysAndTheEdgesOfEachKind) {
    std::vector<std::string> warnings;
    // The value of "over" is one past the int64 maximum, so it is dropped with a warning, while
    // the repeated "k" causes none. A fraction or an exponent makes a number a float even when its
    // value is whole, as in 1.0 and 2e3.
    auto values = Prefs::Parse(
        "{\"k\": 1, \"k\": 2, \"min\": -9223372036854775808, \"max\": 9223372036854775807, "
        "\"over\": 9223372036854775808, \"f\": 1.0, \"e\": 2e3, \"s\": \"\\u00e9\\n\"}",
        "prefs.json", nullptr, &warnings);
    ASSERT_TRUE(values);
    EXPECT_EQ(std::get<std::int64_t>(values->at("k")), 2);
    EXPECT_EQ(std::get<std::int64_t>(values->at("min")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(std::get<std::int64_t>(values->at("max")), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(values->contains("over"));
    EXPECT_EQ(std::get<float>(values->at("f")), 1.0f);
    EXPECT_EQ(std::get<float>(values->at("e")), 2000.0f);
    EXPECT_EQ(std::get<std::string>(values->at("s")), "\xC3\xA9\n");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"over\""), std::string::npos) << warnings[0];

    // What Serialize writes reads back the same.
    EXPECT_EQ(Prefs::Parse(Prefs::Serialize(*values), "again", nullptr), values);
}

}  // namespace
