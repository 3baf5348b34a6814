/*
 * Checks how the outside configuration text becomes typed values. ConfigurationJson::Decode
 * accepts or refuses the document's shape and keeps its numbers as optional texts;
 * ConfigurationParser::Parse then turns these into a Configuration, under the number rules tested
 * through NumberText. A refused document comes back as an error string, while a number that cannot
 * be read is written to the log. The last test covers two small helpers, the clock and the random
 * list item.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/wrenly/ConfigurationJson.h"
#include "services/wrenly/ConfigurationParser.h"
#include "services/wrenly/ListExtensions.h"
#include "services/wrenly/NumberText.h"
#include "services/wrenly/TimeUtils.h"

namespace {

using wrenly::Config::Configuration;
using wrenly::Config::ConfigurationJson;
using wrenly::Config::ConfigurationParser;
using wrenly::Config::ContentEntry;
using wrenly::Config::ContentType;
using wrenly::Utils::NumberText;

// Numbers are quoted because the decoder accepts only texts for them. "extra" is a key the decoder
// passes over, and the second content entry leaves fields out and has a type that is not known, to
// show the defaults.
const char* const kDocument = R"({
  "app_id": "app-17", "config_ts": "1700000000", "adn_ts": "11", "cdn_ts": "12", "meta_ts": "13",
  "extra": {"ignored": [1, 2, 3]},
  "networks": [
    {"network_id": "1", "type_id": "2", "network_iid": "mediation_sdk", "type_iid": "interstitial", "weight": "0.75"},
    {"network_id": "3", "type_id": "4", "network_iid": "engine_ads", "type_iid": "video", "weight": "2"}
  ],
  "content": [
    {"name": "promo", "type": "video", "file": "promo/a.mp4", "validto": "1900000000", "limit": "3",
     "url": "https://example.invalid/a", "metats": "5", "filets": "6"},
    {"name": "banner", "type": "png", "file": "b.png"}
  ],
  "meta": [{"key": "show_type", "value": "1"}, {"key": "interstitial_delay", "value": "45"}]
})";

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. If decoding
// fails, the test is marked as failed and goes on with whatever was filled in.
ConfigurationJson Decoded(const std::string& text) {
    ConfigurationJson json;
    std::string error;
    EXPECT_TRUE(ConfigurationJson::Decode(text, "test.json", json, error)) << error;
    return json;
}

TEST(WrenlyConfigurationParser, ReadsEveryFieldInDocumentOrder) {
    std::shared_ptr<Configuration> c;
    ASSERT_TRUE(ConfigurationParser::Parse(Decoded(kDocument), c));
    EXPECT_EQ(c->ApplicationKey, "app-17");
    EXPECT_EQ(c->ConfigurationTimestamp, 1700000000);
    EXPECT_EQ(c->AdsNetworksTimestamp, 11);
    EXPECT_EQ(c->ContentTimestamp, 12);
    EXPECT_EQ(c->MetadataTimestamp, 13);
    ASSERT_EQ(c->AdsNetworks.size(), 2u);
    EXPECT_EQ(c->AdsNetworks[0].Id, 1);
    EXPECT_EQ(c->AdsNetworks[0].TypeId, 2);
    EXPECT_EQ(c->AdsNetworks[0].NetworkName, "mediation_sdk");
    EXPECT_EQ(c->AdsNetworks[0].TypeName, "interstitial");
    EXPECT_DOUBLE_EQ(c->AdsNetworks[0].Weight(), 0.75);
    EXPECT_EQ(c->AdsNetworks[1].NetworkName, "engine_ads");
    // Content is optional, unlike the other two lists, so it must be checked before it is
    // dereferenced.
    ASSERT_TRUE(c->Content.has_value());
    ASSERT_EQ(c->Content->size(), 2u);
    EXPECT_EQ((*c->Content)[0], (ContentEntry{"promo", ContentType::Video, "promo/a.mp4", 1900000000, 3,
                                              "https://example.invalid/a", 5, 6}));
    // Absent content fields become 0 or empty without an error, whereas an absent timestamp or
    // network number fails the parse.
    EXPECT_EQ((*c->Content)[1], (ContentEntry{"banner", ContentType::Unknown, "b.png", 0, 0, "", 0, 0}));
    ASSERT_EQ(c->Metadata.size(), 2u);
    EXPECT_EQ(c->Metadata[1].Key, "interstitial_delay");
    EXPECT_EQ(c->Metadata[1].Value, "45");
}

TEST(WrenlyConfigurationParser, AbsentListsAreEmptyAndAbsentContentStaysAbsent) {
    std::shared_ptr<Configuration> c;
    // A null list is read like an absent one. Only content keeps the difference between absent and
    // empty.
    ASSERT_TRUE(ConfigurationParser::Parse(
        Decoded(R"({"config_ts": "1", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4", "networks": null})"), c));
    EXPECT_TRUE(c->AdsNetworks.empty());
    EXPECT_TRUE(c->Metadata.empty());
    EXPECT_FALSE(c->Content.has_value());
    EXPECT_EQ(c->ApplicationKey, "");
}

// Each document breaks one number; the log names the key and quotes the text.
TEST(WrenlyConfigurationParser, ABadTimestampOrNetworkNumberInvalidatesTheWholeConfiguration) {
    struct Case {
        std::string document;
        std::string logged;
    };
    // Leaves config_ts out, so that a case can put a broken one in front; `good` adds a valid one
    // for the cases that break a network instead.
    const std::string stamps = R"("app_id": "kept", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4")";
    const std::string good = R"("config_ts": "1", )" + stamps;
    // The range cases lie beyond their limits: 2147483648 is one more than the largest 32-bit
    // number, and the twenty nines exceed the largest 64-bit one, 9223372036854775807. "nan" and
    // "1e999" are refused because a weight must be finite.
    const std::vector<Case> cases = {
        {R"({"config_ts": "abc", )" + stamps + "}", "timestamps parser error: \"config_ts\": \"abc\" is not a whole number"},
        {R"({"app_id": "kept", "config_ts": "1", "cdn_ts": "3", "meta_ts": "4"})", "timestamps parser error: \"adn_ts\" is missing"},
        {R"({"config_ts": "99999999999999999999", )" + stamps + "}", "outside the range of a 64-bit whole number"},
        {"{" + good + R"(, "networks": [{"network_id": "1", "type_id": "2", "weight": "x"}]})",
         "ads network parser error: networks entry 0, \"weight\": \"x\" is not a number"},
        {"{" + good + R"(, "networks": [{"network_id": "1", "type_id": "2", "weight": "nan"}]})", "\"weight\": \"nan\""},
        {"{" + good + R"(, "networks": [{"network_id": "1", "type_id": "2", "weight": "1e999"}]})", "\"weight\": \"1e999\""},
        {"{" + good + R"(, "networks": [{"network_id": "2147483648", "type_id": "2", "weight": "1"}]})",
         "\"network_id\": \"2147483648\" is outside the range of a 32-bit whole number"},
        {"{" + good + R"(, "networks": [{"network_id": "1", "weight": "1"}]})", "\"type_id\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        engine::LogCapture log;
        std::shared_ptr<Configuration> configuration;
        EXPECT_FALSE(ConfigurationParser::Parse(Decoded(c.document), configuration));
        // The configuration is handed out even when Parse returns false, with the application key
        // filled in. Callers must go by the return value and not by the pointer.
        ASSERT_TRUE(configuration);
        EXPECT_EQ(configuration->ApplicationKey, "kept");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
}

TEST(WrenlyConfigurationParser, ABadContentNumberCutsOnlyThatEntryShort) {
    engine::LogCapture log;
    std::shared_ptr<Configuration> c;
    // Fields are read in the order validto, limit, metats, filets. In entry 0 the 100 is stored,
    // "x" stops the entry, and the 7 and 8 after it are never read. The next entry is read as
    // usual, with the spaces around its 4 ignored.
    ASSERT_TRUE(ConfigurationParser::Parse(Decoded(R"({"config_ts": "1", "adn_ts": "2", "cdn_ts": "3", "meta_ts": "4",
        "content": [{"name": "a", "type": "gif", "validto": "100", "limit": "x", "metats": "7", "filets": "8"},
                    {"name": "b", "type": "image", "limit": " 4 "}]})"),
                                           c));
    ASSERT_EQ(c->Content->size(), 2u);
    EXPECT_EQ((*c->Content)[0], (ContentEntry{"a", ContentType::Gif, "", 100, 0, "", 0, 0}));
    EXPECT_EQ((*c->Content)[1].Limit, 4);
    EXPECT_EQ((*c->Content)[1].Type, ContentType::Image);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "content parse error: content entry 0, \"limit\": \"x\""));
}

TEST(WrenlyConfigurationParser, ContentTypesMatchExactly) {
    // Neither case nor spaces are evened out here, so " gif" is unknown although a number with a
    // leading space is accepted.
    const std::vector<std::pair<std::string, ContentType>> cases = {
        {"image", ContentType::Image}, {"gif", ContentType::Gif},     {"video", ContentType::Video},
        {"Image", ContentType::Unknown}, {" gif", ContentType::Unknown}, {"", ContentType::Unknown}};
    for (const auto& [text, type] : cases) EXPECT_EQ(ConfigurationParser::ParseContentType(text), type) << text;
}

// Outside text that is not the document's shape is refused with the source and the place.
TEST(WrenlyConfigurationJson, RefusesBrokenDocumentsNamingSourceAndPlace) {
    // Broken syntax is placed by line and column, a wrong shape by its path in the document. The
    // first text has 18 characters, so the missing rest is reported at column 19. Of 200 nested
    // lists the first 100 are accepted and the one at column 101 is refused. A key given twice and
    // bytes that are not UTF-8 are refused as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"config_ts\": \"1\",", "cdn: line 1, column 19: "},
        {"not json", "cdn: line 1, column 2: "},
        {"[1]", "cdn: /: the document must be an object, not a list"},
        {R"({"config_ts": 5})", "cdn: /config_ts: must be a text, not 5"},
        {R"({"networks": {"a": 1}})", "cdn: /networks: must be a list, not an object"},
        {R"({"meta": [{"key": "k"}, 3]})", "cdn: /meta/1: must be an object, not 3"},
        {R"({"content": [{"limit": true}]})", "cdn: /content/0/limit: must be a text, not true"},
        {R"({"a": 1, "a": 2})", "cdn: "},
        {std::string(200, '[') + std::string(200, ']'), "cdn: line 1, column 101: "},
        {std::string("{\"app_id\": \"\xff\"}"), "cdn: line 1, column "},
        {std::string("{\"\xff\x01\": [}"), "cdn: line 1, column "},
        {std::string("{\"config_ts\": 5, \"\xc3\xa9\": {\"x\": \"\x7f\"}}"), "cdn: /config_ts: must be a text"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        ConfigurationJson json;
        std::string error;
        EXPECT_FALSE(ConfigurationJson::Decode(text, "cdn", json, error));
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
        // The case with the doubled key pins only the source name, so this makes sure that a
        // reason follows it.
        EXPECT_GT(error.size(), std::string("cdn: ").size()) << error;
        // The server's bytes never reach a log line raw.
        for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << error;
    }
}

TEST(WrenlyConfigurationJson, EncodesBackWhatItDecoded) {
    ConfigurationJson json = Decoded(R"({"app_id": "a", "config_ts": null, "meta": [{"key": "k"}]})");
    EXPECT_FALSE(json.config_ts.has_value());
    EXPECT_FALSE(json.meta.at(0).value.has_value());
    // A second pass through text shows that ToJson writes what Decode accepts, and that absent
    // fields do not come back as empty ones.
    ConfigurationJson again = Decoded(json.ToJson().dump());
    EXPECT_EQ(again.app_id, "a");
    EXPECT_EQ(again.meta.at(0).key, "k");
    EXPECT_FALSE(again.content.has_value());
}

TEST(WrenlyNumberText, ReadsDecimalTextLikeTheServerWritesIt) {
    struct Case {
        std::string text;
        bool ok;
        std::int64_t value;
    };
    // Spaces and tabs around the number and one sign are allowed; fractions, group separators and
    // hexadecimal are not. Both ends of the 32-bit range are accepted, and one more than the upper
    // end is refused.
    const std::vector<Case> int32Cases = {
        {"7", true, 7},      {" -7\t", true, -7},     {"+7", true, 7},          {"7.5", false, 0},  {"", false, 0},
        {"  ", false, 0},    {"1,000", false, 0},     {"0x10", false, 0},       {"+-1", false, 0},  {"--1", false, 0},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483648LL}, {"2147483648", false, 0},
    };
    for (const Case& c : int32Cases) {
        std::int32_t value = 0;
        std::string error;
        EXPECT_EQ(NumberText::ParseInt32(c.text, value, error), c.ok) << c.text;
        // The value counts only on success. On failure the error must quote the text exactly as it
        // was given.
        if (c.ok) EXPECT_EQ(value, c.value) << c.text;
        else EXPECT_NE(error.find("\"" + c.text + "\""), std::string::npos) << error;
    }
    std::int64_t big = 0;
    std::string error;
    // The largest value must come back exactly, which a detour through a double would not manage.
    EXPECT_TRUE(NumberText::ParseInt64("9223372036854775807", big, error));
    EXPECT_EQ(big, INT64_MAX);

    const std::vector<std::pair<std::string, double>> doubles = {{"0.25", 0.25}, {" 1e3 ", 1000.0}, {"-2", -2.0}, {"+.5", 0.5}};
    for (const auto& [text, expected] : doubles) {
        double value = 0;
        EXPECT_TRUE(NumberText::ParseDouble(text, value, error)) << text;
        EXPECT_DOUBLE_EQ(value, expected);
    }
    // Words for values that are not finite are refused like other words, and 1e400 because it is
    // beyond the range of a double.
    for (const char* bad : {"nan", "inf", "-infinity", "1e400", "1,5", "x", ""}) {
        double value = 0;
        EXPECT_FALSE(NumberText::ParseDouble(bad, value, error)) << bad;
    }
}

TEST(WrenlyUtils, NowSecondsTruncatesAndRandomItemHandlesEmptyLists) {
    wrenly::Utils::TimeUtils::SetNowOverride(10.9);
    EXPECT_EQ(wrenly::Utils::TimeUtils::NowSeconds(), 10);
    // The override is static: left in place it would make the next check, and later tests, see the
    // time 10.
    wrenly::Utils::TimeUtils::ClearNowOverride();
    EXPECT_GT(wrenly::Utils::TimeUtils::NowSeconds(), 1700000000);

    using wrenly::Utils::ListExtensions;
    // The type is spelled out because a null pointer gives the compiler nothing to deduce it from.
    // A null or empty list yields the element type's default value.
    EXPECT_EQ(ListExtensions::RandomItem<std::string>(nullptr), "");
    EXPECT_EQ(ListExtensions::RandomItem(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::RandomItem(std::vector<int>{42}), 42);
    std::vector<int> seen(3, 0);
    // Each item equals its own index, so the drawn value can count itself. With equal chances, 300
    // draws miss one of the three only about once in 10^52 runs.
    for (int i = 0; i < 300; ++i) ++seen[static_cast<size_t>(ListExtensions::RandomItem(std::vector<int>{0, 1, 2}))];
    for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
