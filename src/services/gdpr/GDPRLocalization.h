#pragma once
// The consent pages' texts, read from a CSV text asset: a header row of language names ("English",
// "German", ...) and one row per text key. "{GAME_NAME}" in a text becomes the game's name.
//
//   GDPRLocalization texts(debug);
//   texts.LoadLocalization(csv, "Hewquest");
//   std::string title = texts.GetLocalizedString("gdpr3_top_label");
//
// Lookups use the device's language and fall back to English for a missing language or an empty
// cell. Faults of the table (a row wider than the header, a language named twice, no English
// column) are reported with the asset's name and line; the rest of the table still loads.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextAsset;
}

namespace Brightloom::GDPR {

struct LocalizedString {
    std::string StringKey;
    std::map<std::string, std::string, std::less<>> LocalizedValues;  // language name -> text
};

class GDPRLocalization {
public:
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kGameNameTag = "{GAME_NAME}";

    explicit GDPRLocalization(bool enableDebugMessages = false) : debug_(enableDebugMessages) {}

    // Loading. False when there is no asset or no header row.
    bool LoadLocalization(const engine::TextAsset* csv, std::string_view gameName);
    bool LoadFromText(std::string_view text, std::string_view assetName, std::string_view gameName);

    // Lookups.
    // The text in the device's language, else English; empty when the key is unknown.
    std::string GetLocalizedString(std::string_view key) const;
    // The language lookups use: the device's system-language name, else English.
    const std::string& Language() const { return language_; }
    const std::vector<std::string>& AvailableLanguages() const { return languages_; }
    const std::vector<LocalizedString>& Strings() const { return strings_; }
    // The table's faults found by the last load, each naming the asset and the line.
    const std::vector<std::string>& Problems() const { return problems_; }

    // The CSV rules, exposed for tests and the fuzz target.
    // Fields of one (already trimmed) line: commas inside double quotes do not split, a final
    // empty field is dropped.
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // A field with the game's name put in, the surrounding quotes taken off, trimmed.
    static std::string CorrectField(std::string_view field, std::string_view gameName);

private:
    void Warn(const std::string& message) const;
    void Problem(std::string message);
    static std::string DeviceLanguage();

    bool debug_ = false;
    std::string language_{kEnglish};
    std::vector<std::string> languages_;
    std::vector<LocalizedString> strings_;
    std::vector<std::string> problems_;
};

}  // namespace Brightloom::GDPR
