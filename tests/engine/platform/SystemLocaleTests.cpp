/*
 * Checks how a locale name becomes a country and a language, which environment variable supplies
 * the name, and how the language is spelled out for translation tables. The environment tests
 * change variables of the whole process, so a guard object restores them after each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/SystemLocale.h"

using engine::platform::SystemLocale;

namespace {

// Encoding and modifier are cut off, letter case is normalised, and both "_" and "-" separate the
// parts. A missing or unusable country becomes US and keeps the language, as in "es_419". An
// unusable language discards the country too: "d3_DE" gives US and en, not DE.
TEST(SystemLocale, ParsesLocaleNames) {
    struct Case {
        const char* name;
        const char* country;
        const char* language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "DE", "de"},
        {"de_AT.UTF-8@euro", "AT", "de"},
        {"pt_BR", "BR", "pt"},
        {"en_GB@euro", "GB", "en"},
        {"EN_gb", "GB", "en"},
        {"fr-CA", "CA", "fr"},
        {"fil_PH.UTF-8", "PH", "fil"},
        {"fr", "US", "fr"},
        {"es_419", "US", "es"},
        {"C", "US", "en"},
        {"C.UTF-8", "US", "en"},
        {"POSIX", "US", "en"},
        {"", "US", "en"},
        {"english_1234", "US", "en"},
        {"_DE", "US", "en"},
        {"d3_DE", "US", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemLocale locale = SystemLocale::Parse(c.name);
        EXPECT_EQ(locale.CountryCode(), c.country);
        EXPECT_EQ(locale.LanguageCode(), c.language);
    }
}

// Sets the three variables for one case and puts the old values back.
class LocaleEnvironment {
public:
    // A null argument means the variable is unset, which differs from set but empty. All old
    // values are copied as strings before the first change, because setenv may invalidate what
    // getenv returned.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        Apply(0, all);
        Apply(1, messages);
        Apply(2, lang);
    }
    ~LocaleEnvironment() {
        // A variable that did not exist before is removed again, not left behind as an empty one.
        for (int i = 0; i < 3; ++i) Apply(i, saved_[i] ? saved_[i]->c_str() : nullptr);
    }

private:
    void Apply(int i, const char* value) {
        if (value) ::setenv(kNames[i], value, 1);
        else ::unsetenv(kNames[i]);
    }
    // The order matches the constructor's arguments and the indexes of saved_.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

TEST(SystemLocale, EnvironmentPrecedenceIsThatOfMessageTexts) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* country;
    };
    // An empty variable counts as unset: the third case skips two empty ones and takes IT from
    // LANG.
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", "FR"},
        {nullptr, "de_DE.UTF-8", "it_IT.UTF-8", "DE"},
        {"", "", "it_IT.UTF-8", "IT"},
        {"C.UTF-8", nullptr, "it_IT.UTF-8", "US"},  // a set LC_ALL wins even when it is C
        {nullptr, nullptr, nullptr, "US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        // Lives for one pass of the loop, so each case starts from the original environment.
        LocaleEnvironment env(c.all, c.messages, c.lang);
        EXPECT_EQ(SystemLocale::FromEnvironment().CountryCode(), c.country);
    }
}

TEST(SystemLocale, NamesTheLanguageAsTranslationTablesDo) {
    EXPECT_EQ(SystemLocale("DE", "de").SystemLanguageName(), "German");
    EXPECT_EQ(SystemLocale("US", "en").SystemLanguageName(), "English");
    EXPECT_EQ(SystemLocale("CN", "zh").SystemLanguageName(), "Chinese (simplified)");
    // The same language code "zh" gives two names, so the country decides here. A language without
    // a name, like "fil" below, gives an empty string.
    EXPECT_EQ(SystemLocale("TW", "zh").SystemLanguageName(), "Chinese (traditional)");
    EXPECT_EQ(SystemLocale("PH", "fil").SystemLanguageName(), "");
}

}  // namespace
