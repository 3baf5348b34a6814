/*
 * Keeps the translations in static tables filled from one CSV text, with a separate key-to-text
 * map for each language column. The getters load the table on demand, so no explicit Load is
 * needed before them. A selection is checked against the language names, stored and then
 * announced, and the Get overload without a language reads that stored choice.
 */
#include "foundation/localization/LocalizationSystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "foundation/localization/qCsvReader.h"

namespace {
// The list getters return references, so they need an empty list that outlives the call when
// loading gave nothing.
const std::vector<std::string> kNone;
}

void LocalizationSystem::Load() {
    auto* table = engine::Resources::Load<engine::TextAsset>(LocalizationFile);
    if (!table) {
        engine::Log::Error("Couldn't find localization file. Expected path: Resources/Localization.csv");
        return;
    }
    LoadFromText(table->text(), "Resources/Localization.csv");
}

void LocalizationSystem::LoadFromText(std::string_view text, const std::string& fileName) {
    languages_.clear();
    auto rows = qCsvReader(text).Read();
    // Column 0 holds the keys, so the header needs at least two cells to name one language.
    if (rows.empty() || rows[0].size() < 2) {
        engine::Log::Error("Not enough data");
        return;
    }
    std::vector<std::string> names;
    std::string namesLog = "Languages:";
    for (size_t i = 1; i < rows[0].size(); ++i) {
        // Header cell i becomes languages_[i - 1]; the rows below rely on the same shift.
        languages_.push_back({rows[0][i], {}});
        names.push_back(rows[0][i]);
        namesLog += "\n" + rows[0][i];
    }
    languagesNames_ = names;
    engine::Log::Info(namesLog);

    std::vector<std::string> keys;
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string& key = row.empty() ? std::string() : row[0];
        keys.push_back(key);
        // A row shorter than the header leaves its key absent from the remaining languages, not
        // empty, so Get reports it as missing there.
        for (size_t i = 1; i < row.size(); ++i) {
            if (i - 1 >= languages_.size()) {
                // A cell beyond the last language: reported with its place and left out, so one
                // stray comma does not take every text of the game with it.
                engine::Log::Error(engine::Format("failed at index {0}: {1}", i - 1,
                                                  engine::Format("{0}: row {1} (key \"{2}\") has {3} cells, the header has {4}",
                                                                 fileName, r + 1, key, row.size(), rows[0].size())));
                break;
            }
            auto& map = languages_[i - 1].KeyValues;
            // Checked per language: the first text of a repeated key is kept, and an error is
            // logged for each cell that repeats it.
            if (map.count(key)) {
                engine::Log::Error("Key already exists: " + key);
                continue;
            }
            map.emplace(key, row[i]);
        }
    }
    keys_ = keys;
    std::string keysLog = "Localization Keys:";
    for (auto& k : keys) keysLog += "\n" + k;
    engine::Log::Info(keysLog);
}

const std::vector<std::string>& LocalizationSystem::LanguagesNames() {
    // While no load has succeeded the optional stays unset, so the next call tries again.
    if (!languagesNames_) Load();
    return languagesNames_ ? *languagesNames_ : kNone;
}

const std::vector<std::string>& LocalizationSystem::Keys() {
    if (!keys_) Load();
    return keys_ ? *keys_ : kNone;
}

bool LocalizationSystem::LanguageExists(const std::string& language) {
    for (auto& n : LanguagesNames())
        if (n == language) return true;
    return false;
}

// An unknown name selects the default language. The choice is stored before the event is raised
// because handlers read it, and the event is raised even when the language stays the same.
void LocalizationSystem::SetSelectedLanguage(const std::string& language) {
    selected_ = LanguageExists(language) ? language : std::string(DefaultLanguageName);
    OnLanguageChanged.Invoke();
}

// Language and key must match exactly; a miss logs an error and gives an empty text with height
// 100.
std::pair<std::string, float> LocalizationSystem::Get(const std::string& key, const std::string& language,
                                                      bool includeLineHeight) {
    if (languages_.empty()) Load();
    for (auto& l : languages_) {
        if (l.Language != language) continue;
        auto it = l.KeyValues.find(key);
        if (it == l.KeyValues.end()) continue;
        // Chosen by column name, so renaming one of these two columns in the table header would
        // bring its height down to 100.
        float lineHeight = language == "Chinese (simplified)" ? 130.0f : language == "Japanese" ? 120.0f : 100.0f;
        if (!includeLineHeight) return {it->second, lineHeight};
        // The cast makes the markup carry a whole number, such as 120 for Japanese.
        return {engine::Format("<line-height={0}%>{1}</line-height>", static_cast<int>(lineHeight), it->second),
                lineHeight};
    }
    engine::Log::Error("[" + language + "] Couldn't find entry for given key: \"" + key + "\" returning empty string");
    return {std::string(), 100.0f};
}

std::pair<std::string, float> LocalizationSystem::Get(const std::string& key, bool includeLineHeight) {
    return Get(key, selected_.value_or(std::string()), includeLineHeight);
}

// Unsets the lists so that the next getter loads again, and drops the event's handlers, which must
// then subscribe anew.
void LocalizationSystem::ResetForTests() {
    languages_.clear();
    languagesNames_.reset();
    keys_.reset();
    selected_.reset();
    OnLanguageChanged.Clear();
}
