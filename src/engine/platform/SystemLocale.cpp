/*
 * Turns a locale name into country and language codes, and those codes into an English language
 * name. FromEnvironment picks a variable and hands it to Parse, which splits the name, checks each
 * part and normalises its letter case. LanguageName expects the form Parse produces: lower-case
 * language, upper-case country.
 */
#include "engine/platform/SystemLocale.h"

#include <cstdlib>
#include <utility>

namespace engine::platform {
namespace {

// Compares ASCII ranges, so the result does not depend on the C locale. An empty part counts as
// malformed.
bool AllLetters(std::string_view s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return !s.empty();
}

std::string WithCase(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

// Stores the codes as given, without the checks and case changes of Parse.
SystemLocale::SystemLocale(std::string country, std::string language)
    : country_(std::move(country)), language_(std::move(language)) {}

SystemLocale SystemLocale::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset and the search goes on. A malformed one ends it:
        // LC_ALL=C gives the defaults even when LANG is de_DE.
        if (value && *value) return Parse(value);
    }
    return Parse("");
}

SystemLocale SystemLocale::Parse(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]; some systems write en-US.
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    size_t sep = name.find_first_of("_-");
    // Without a separator sep is npos, and substr then takes the whole name as the language.
    std::string_view language = name.substr(0, sep);
    std::string_view country = sep == std::string_view::npos ? std::string_view() : name.substr(sep + 1);

    bool languageOk = AllLetters(language) && language.size() >= 2 && language.size() <= 3;
    // A country counts only beside a valid language: "C_DE" gives US / en. The reverse does not
    // hold: "de" gives US / de.
    bool countryOk = languageOk && AllLetters(country) && country.size() == 2;
    return SystemLocale(countryOk ? WithCase(country, true) : std::string(kDefaultCountry),
                        languageOk ? WithCase(language, false) : std::string(kDefaultLanguage));
}

std::string SystemLocale::LanguageName(std::string_view languageCode, std::string_view countryCode) {
    if (languageCode == "zh") {
        // Parse turns a bare "zh" into country US, which lands on simplified here.
        bool traditional = countryCode == "TW" || countryCode == "HK" || countryCode == "MO";
        return traditional ? "Chinese (traditional)" : "Chinese (simplified)";
    }
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"cs", "Czech"},     {"da", "Danish"},
        {"de", "German"},     {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},
        {"et", "Estonian"},   {"fi", "Finnish"},    {"fr", "French"},    {"he", "Hebrew"},
        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},
        {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
        {"nb", "Norwegian"},  {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},
        {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    for (auto& [code, name] : kNames)
        if (code == languageCode) return std::string(name);
    // An unlisted code, or a listed one in upper case such as "DE", gives an empty string.
    return {};
}

}  // namespace engine::platform
