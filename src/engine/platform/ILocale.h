#pragma once
// The device's region and language.

#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

class ILocale : public IPlatformService {
public:
    // Two capital letters, "US".
    virtual std::string CountryCode() const = 0;
    // Two or three small letters, "en".
    virtual std::string LanguageCode() const = 0;
    // The language's English name as translation tables head their columns ("German"); empty
    // when the language is not one the table of names knows.
    virtual std::string SystemLanguageName() const = 0;
};

}  // namespace engine::platform
