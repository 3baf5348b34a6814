#pragma once
// The locale of the process (LC_ALL, else LC_MESSAGES, else LANG, as for message texts), or fixed
// codes for tests. A missing or malformed part reads as "US" / "en".

#include <string_view>

#include "engine/platform/ILocale.h"

namespace engine::platform {

class SystemLocale final : public ILocale {
public:
    SystemLocale(std::string country, std::string language);
    static SystemLocale FromEnvironment();
    // "de_AT.UTF-8@euro" gives AT / de; "C", "POSIX" and "" give the defaults.
    static SystemLocale Parse(std::string_view localeName);
    static std::string LanguageName(std::string_view languageCode, std::string_view countryCode);

    std::string CountryCode() const override { return country_; }
    std::string LanguageCode() const override { return language_; }
    std::string SystemLanguageName() const override { return LanguageName(language_, country_); }

    static constexpr std::string_view kDefaultCountry = "US";
    static constexpr std::string_view kDefaultLanguage = "en";

private:
    std::string country_;
    std::string language_;
};

}  // namespace engine::platform
