/*
 * Keeps named values in one process-wide store that is filled from the file on first use and
 * written back only by Save. Every accessor goes through Loaded(), so reading or setting a key is
 * enough to trigger the load. Getters look values up with Find, and setters go through Put, which
 * marks the store dirty only for a real change. Save does nothing while the store is clean. Parse
 * feeds the parser's events to Reader, and Serialize writes text that Parse reads back with the
 * same kinds.
 */
#include "engine/core/Prefs.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct Store {
    bool loaded = false;
    bool dirty = false;   // differs from the file
    bool broken = false;  // the file could not be read: it is kept until the next Save
    std::string path;
    Prefs::Values values;
};

// Built on the first call, so code that runs during static initialisation can use it too.
Store& State() {
    static Store store;
    return store;
}

// Parser offsets can lie past the last byte when the input ends early, so the offset is clamped
// before the line and column are worked out.
std::string Position(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return "byte " + std::to_string(offset) + " (" + JsonLimits::LineColumn(text, offset) + ")";
}

// Finds where the root value starts, so that an error about the root points at it: "  [1]" gives
// 2. Blank text gives its own size.
size_t FirstNonSpace(std::string_view text) {
    size_t i = text.find_first_not_of(" \t\r\n");
    return i == std::string_view::npos ? text.size() : i;
}

// Builds the flat key-value map straight from the parser's events: no document tree, and nlohmann's
// parser keeps its nesting on a heap stack, so deep input costs no call stack.
class Reader {
public:
    // Keeps views of the text and the file name, so both must outlive the reader. A null warnings
    // pointer drops the messages about skipped entries.
    Reader(std::string_view text, std::string_view fileName, std::vector<std::string>* warnings)
        : text_(text), fileName_(fileName), warnings_(warnings) {}

    Prefs::Values values;
    std::string error;

    bool null() { return Skip("null"); }
    bool boolean(bool) { return Skip("a boolean"); }
    bool number_integer(std::int64_t v) { return Keep(v); }
    // The parser reports non-negative integers here and negative ones through number_integer.
    // 9223372036854775807 is kept; one more is skipped with a warning, since the cast would turn
    // it negative.
    bool number_unsigned(std::uint64_t v) {
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return Skip("an integer beyond 64 bits");
        return Keep(static_cast<std::int64_t>(v));
    }
    bool number_float(double v, const std::string& token) {
        // Read the token as a float itself: going through the double could round twice.
        float f = 0.0f;
        auto r = std::from_chars(token.data(), token.data() + token.size(), f);
        // The token must be consumed whole. A value too small for a float, such as 1e-60, makes
        // from_chars fail, and the cast from the double then gives 0.
        if (r.ec != std::errc() || r.ptr != token.data() + token.size()) f = static_cast<float>(v);
        if (!std::isfinite(f)) return Skip("a number beyond the float range");
        return Keep(f);
    }
    bool string(std::string& v) { return Keep(std::move(v)); }
    bool binary(Json::binary_t&) { return Skip("binary data"); }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) { return depth_ == 0 ? NotAnObject() : Open(); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k) {
        // Keys inside nested containers are ignored, so key_ still names the top-level entry.
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // The parser counts the bytes it has read, so the offending byte is one before that:
        // position 5 is offset 4.
        Fail(position > 0 ? position - 1 : 0, JsonLimits::Reason(ex.what()));
        return false;
    }

private:
    // Only values directly inside the root object are stored; deeper ones are dropped silently.
    // When a key is repeated, the last value that can be stored wins.
    bool Keep(Prefs::Value v) {
        if (depth_ == 0) return NotAnObject();
        if (depth_ == 1) values[key_] = std::move(v);
        return true;
    }
    // Returns true inside the object so that one unsuitable entry doesn't cost the rest of the
    // file.
    bool Skip(const char* what) {
        if (depth_ == 0) return NotAnObject();
        if (depth_ == 1 && warnings_)
            warnings_->push_back(std::string(fileName_) + ": key \"" + key_ + "\" holds " + what + ", which is ignored");
        return true;
    }
    bool Open() {
        // With 64 containers open, the 65th stops the parse.
        if (depth_ >= Prefs::kMaxDepth) {
            Fail(JsonLimits::NestingOffset(text_, depth_ + 1), "nested deeper than " + std::to_string(Prefs::kMaxDepth) + " levels");
            return false;
        }
        // Must run before depth_ goes up: Skip warns only at depth 1, which gives one warning for
        // the whole nested value.
        if (depth_ == 1) Skip("an array or object");
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool NotAnObject() {
        Fail(FirstNonSpace(text_), "the file is not one JSON object");
        return false;
    }
    void Fail(size_t offset, const std::string& why) {
        // The first error is the one that counts; later ones don't replace it.
        if (error.empty()) error = std::string(fileName_) + ": " + why + " at " + Position(text_, offset);
    }

    std::string_view text_;
    std::string_view fileName_;
    std::vector<std::string>* warnings_;
    std::string key_;
    int depth_ = 0;
};

// The shortest text that reads back as the same float, with a fraction or an exponent so that it
// reads back as a float at all ("3.0", "0.1", "1e+20").
std::string FloatText(float f) {
    char buf[32];
    std::string text(buf, std::to_chars(buf, buf + sizeof buf, f).ptr);
    // Without the suffix 3.0f would be written as "3" and come back as an integer, and GetFloat
    // would return its default.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string JsonString(const std::string& text) {
    try {
        // dump() throws on invalid UTF-8. The fallback changes only the written text; the value in
        // memory keeps its bytes.
        return Json(text).dump();
    } catch (const Json::type_error&) {
        Log::Warning("Prefs: a stored key or text is not valid UTF-8; its bad bytes are written as U+FFFD");
        return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void Load(Store& s) {
    s = Store{};
    // Set before anything can fail, so a missing or broken file is not read again on every access.
    s.loaded = true;
    s.path = Prefs::FilePath();
    if (!Files::Exists(s.path)) return;
    std::string error;
    auto text = Files::ReadAll(s.path, &error, Prefs::kMaxFileBytes);
    std::optional<Prefs::Values> values;
    if (text) {
        std::vector<std::string> warnings;
        values = Prefs::Parse(*text, s.path, &error, &warnings);
        for (auto& w : warnings) Log::Warning("Prefs: " + w);
    }
    if (!values) {
        Log::Error("Prefs: " + error + "; starting with no stored settings (the file stays until the next save)");
        // The store is broken but not dirty, so Save leaves the file alone until some value
        // changes.
        s.broken = true;
        return;
    }
    s.values = std::move(*values);
}

Store& Loaded() {
    Store& s = State();
    if (!s.loaded) Load(s);
    return s;
}

// Gives null both for an absent key and for a value of another kind. The pointer leads into the
// map, so it must be used before that entry is changed or erased.
template <typename T>
const T* Find(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Prefs::Value v) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(v));
    } else if (it->second != v) {
        it->second = std::move(v);
    } else {
        return;
    }
    s.dirty = true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const std::int64_t* v = Find<std::int64_t>(key);
    // The range is checked before the cast: a stored 3000000000 gives the default, not a wrapped
    // number.
    return (v && *v >= INT_MIN && *v <= INT_MAX) ? static_cast<int>(*v) : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, std::int64_t{value}); }

std::int64_t Prefs::GetInt64(std::string_view key, std::int64_t defaultValue) {
    const std::int64_t* v = Find<std::int64_t>(key);
    return v ? *v : defaultValue;
}

void Prefs::SetInt64(std::string_view key, std::int64_t value) { Put(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Prefs: " + std::string(key) + " is not set: a stored float must be finite");
        return;
    }
    Put(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
    Store& s = Loaded();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    Store& s = Loaded();
    s.values.clear();
    // Dirty even if the map was already empty, so after a broken load DeleteAll and Save still
    // replace the file.
    s.dirty = true;
}

// Each failure returns with dirty still set, so a later call tries again.
bool Prefs::Save() {
    Store& s = Loaded();
    if (!s.dirty) return true;
    const std::string folder = std::filesystem::path(s.path).parent_path().string();
    if (!folder.empty() && !Files::CreateDirectories(folder)) return false;
    if (s.broken) {
        // Keep what could not be read, in case someone wants it back.
        const std::string bad = s.path + ".bad";
        std::error_code ec;
        std::filesystem::rename(s.path, bad, ec);
        // A failed move stops the save only while the broken file still exists, because writing
        // would then overwrite it.
        if (ec && Files::Exists(s.path)) {
            Log::Error("Prefs: cannot move the broken " + s.path + " to " + bad + " (" + ec.message() + "); not saving");
            return false;
        }
        Log::Warning("Prefs: the broken " + s.path + " is kept as " + bad);
        // Cleared before the write, so a retry after a failed write doesn't try to move the file
        // again.
        s.broken = false;
    }
    if (!Files::WriteAtomic(s.path, Serialize(s.values))) return false;
    s.dirty = false;
    return true;
}

std::string Prefs::FilePath() { return Files::PersistentDataPath() + "/" + std::string(kFileName); }

std::optional<Prefs::Values> Prefs::Parse(std::string_view text, std::string_view fileName, std::string* error,
                                          std::vector<std::string>* warnings) {
    Reader reader(text, fileName, warnings);
    // Returns false when a Reader callback stops it, on a syntax error and on extra text after the
    // root object. Values gathered up to then are discarded with the reader.
    bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
    if (!ok || !reader.error.empty()) {
        if (error) *error = reader.error.empty() ? std::string(fileName) + ": unreadable" : reader.error;
        return std::nullopt;
    }
    return std::move(reader.values);
}

std::string Prefs::Serialize(const Values& values) {
    // Written by hand rather than through a JSON tree, which would hold floats as doubles.
    if (values.empty()) return "{}\n";
    std::string out = "{\n";
    for (const auto& [key, value] : values) {
        // The opening "{\n" is two characters, so a longer text already holds an entry and needs a
        // comma. The map is sorted by key, so equal values always give the same text.
        if (out.size() > 2) out += ",\n";
        out += "  " + JsonString(key) + ": ";
        if (auto* i = std::get_if<std::int64_t>(&value))
            out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&value))
            out += FloatText(*f);
        else
            out += JsonString(std::get<std::string>(value));
    }
    return out + "\n}\n";
}

void Prefs::ResetForTests() { State() = Store{}; }

}  // namespace engine
