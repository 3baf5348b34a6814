#pragma once
// The translation table: one column per language, one row per key, read from the resource
// "Localization" (Resources/Localization.csv). Get answers the text of a key in a language; a
// selection raises OnLanguageChanged.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

class LocalizationSystem {
public:
    struct LanguageData {
        std::string Language;
        std::unordered_map<std::string, std::string> KeyValues;
    };

    static constexpr const char* LocalizationFile = "Localization";
    static constexpr const char* DefaultLanguageName = "English";

    static void Load();
    // Loads from a CSV text directly (the resource's contents; tests).
    static void LoadFromText(std::string_view text, const std::string& fileName);

    static const std::vector<std::string>& LanguagesNames();
    static const std::vector<std::string>& Keys();
    static bool LanguageExists(const std::string& language);

    static const std::optional<std::string>& SelectedLanguage() { return selected_; }
    static void SetSelectedLanguage(const std::string& language);

    // (text, line height in percent); with includeLineHeight the text carries the line-height markup.
    static std::pair<std::string, float> Get(const std::string& key, const std::string& language, bool includeLineHeight);
    static std::pair<std::string, float> Get(const std::string& key, bool includeLineHeight = false);

    static inline engine::Event<> OnLanguageChanged;

    static void ResetForTests();

private:
    static inline std::vector<LanguageData> languages_;
    static inline std::optional<std::vector<std::string>> languagesNames_;
    static inline std::optional<std::vector<std::string>> keys_;
    static inline std::optional<std::string> selected_;
};
