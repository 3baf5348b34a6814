/*
 * Loads a comma-separated table of texts, one row per key and one column per language, and answers
 * lookups in the device's language. LoadFromText cuts the text into lines, SplitFields cuts a line
 * into views, and CorrectField turns a view into the stored text. The first non-empty line sets up
 * columns, by which later rows are filed. GetLocalizedString searches strings_ and falls back to
 * English. Faults in the table go through Problem, missing keys and translations through Warn.
 */
#include "services/gdpr/GDPRLocalization.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"
#include "engine/platform/PlatformServices.h"

namespace Brightloom::GDPR {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The search goes on behind each match in the source text, so a tag inside the replacement is not
// replaced again. The searched text must not be empty, or the loop would not advance.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

// --- loading ---

bool GDPRLocalization::LoadLocalization(const engine::TextAsset* csv, std::string_view gameName) {
    if (!csv) {
        if (debug_) engine::Log::Error("GDPR: LOCALIZATION CSV IS MISSING!");
        languages_.clear();
        strings_.clear();
        problems_.clear();
        return false;
    }
    return LoadFromText(csv->text(), csv->name(), gameName);
}

bool GDPRLocalization::LoadFromText(std::string_view text, std::string_view assetName, std::string_view gameName) {
    languages_.clear();
    strings_.clear();
    problems_.clear();
    language_ = DeviceLanguage();

    const std::string where = "GDPR: " + std::string(assetName) + ": line ";
    std::vector<std::string> columns;  // language of each header field; empty = not a language
    bool haveHeader = false;
    size_t lineNumber = 0;
    size_t from = 0;
    // After the last line from is past text.size(), which ends the loop. A text that ends in a
    // newline gives one more, empty line, which is skipped.
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(from, end - from));
        from = end + 1;
        // Blank lines count too, so the reported number fits the line in the text.
        ++lineNumber;
        if (line.empty()) continue;

        std::vector<std::string_view> fields = SplitFields(line);
        if (!haveHeader) {
            haveHeader = true;
            // Column 0 holds the keys. A blank or repeated header field keeps the empty name, and
            // the values under it are dropped.
            columns.assign(fields.size(), {});
            for (size_t i = 1; i < fields.size(); ++i) {
                std::string name = CorrectField(fields[i], gameName);
                if (name.empty()) continue;
                bool taken = false;
                for (auto& known : languages_) taken = taken || known == name;
                if (taken) {
                    Problem(where + std::to_string(lineNumber) + ": the language \"" + name +
                            "\" is named twice; its second column is left out");
                    continue;
                }
                languages_.push_back(name);
                columns[i] = std::move(name);
            }
            bool english = false;
            for (auto& known : languages_) english = english || known == kEnglish;
            if (!english) Problem(where + std::to_string(lineNumber) + ": the header has no \"English\" column");
            continue;
        }
        // A longer row would index past columns below. A shorter one is accepted, and lookups of
        // its missing languages fall back to English.
        if (fields.size() > columns.size()) {
            Problem(where + std::to_string(lineNumber) + ": " + std::to_string(fields.size()) +
                    " fields, more than the header's " + std::to_string(columns.size()) + "; the row is left out");
            continue;
        }
        LocalizedString entry;
        entry.StringKey = CorrectField(fields[0], gameName);
        for (size_t i = 1; i < fields.size(); ++i)
            if (!columns[i].empty()) entry.LocalizedValues[columns[i]] = CorrectField(fields[i], gameName);
        strings_.push_back(std::move(entry));
    }

    if (!haveHeader) {
        Problem("GDPR: " + std::string(assetName) + ": the table is empty (no header row)");
        return false;
    }
    if (debug_)
        engine::Log::Warning(engine::Format("GDPR: LOCALIZATION CSV LOADED SUCCESFULLY! (AVALIABLE LANGUAGES: {0})",
                                            static_cast<int>(languages_.size())));
    return true;
}

// A comma splits only after an even number of quotes in the current field. In Key,"Yes, go" the
// first comma has none before it and splits; the second has one and stays in the text. The views
// point into the caller's text, which must outlive them.
std::vector<std::string_view> GDPRLocalization::SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    size_t quotes = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') ++quotes;
        else if (line[i] == ',' && quotes % 2 == 0) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
            quotes = 0;
        }
    }
    std::string_view last = line.substr(start);
    // An empty field after a trailing comma is dropped, so a,b, gives two fields. An empty line
    // still gives one, so fields[0] exists.
    if (!last.empty() || fields.empty()) fields.push_back(last);
    return fields;
}

std::string GDPRLocalization::CorrectField(std::string_view field, std::string_view gameName) {
    if (field.empty()) return {};
    std::string text = ReplaceAll(field, kGameNameTag, gameName);
    // The quotes become spaces and are trimmed away: "Hello" ends as Hello. The last character is
    // overwritten whatever it is, so a quoted field must end in its closing quote.
    if (!text.empty() && text.front() == '"') {
        text.front() = ' ';
        text.back() = ' ';
    }
    return std::string(Trim(text));
}

// --- lookups ---

std::string GDPRLocalization::GetLocalizedString(std::string_view key) const {
    const LocalizedString* found = nullptr;
    // With a repeated key the first row wins.
    for (auto& s : strings_)
        if (s.StringKey == key) {
            found = &s;
            break;
        }
    if (!found) {
        Warn("GDPR: KEY '" + std::string(key) + "' DOES NOT EXIST!");
        return {};
    }
    // An empty cell counts as a missing translation and leads to the English text.
    if (auto it = found->LocalizedValues.find(language_); it != found->LocalizedValues.end() && !it->second.empty())
        return it->second;
    Warn(engine::Format("GDPR: THERE IS NO '{0}' LOCALIZATION FOR '{1}' KEY. USING ENGLISH INSTEAD.", language_, key));
    auto english = found->LocalizedValues.find(kEnglish);
    return english == found->LocalizedValues.end() ? std::string() : english->second;
}

// An exception from the platform service and an empty name both lead to English, so neither makes
// loading fail.
std::string GDPRLocalization::DeviceLanguage() {
    try {
        std::string name = engine::platform::PlatformServices::Get<engine::platform::ILocale>().SystemLanguageName();
        if (!name.empty()) return name;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("GDPR: the device's language cannot be read (") + e.what() +
                             "); the texts are in English");
    }
    return std::string(kEnglish);
}

void GDPRLocalization::Warn(const std::string& message) const {
    if (debug_) engine::Log::Warning(message);
}

// Unlike Warn, this logs whatever debug_ says and keeps the message; logging comes first because
// the message is then moved away.
void GDPRLocalization::Problem(std::string message) {
    engine::Log::Error(message);
    problems_.push_back(std::move(message));
}

}  // namespace Brightloom::GDPR
