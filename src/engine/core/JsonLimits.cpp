/*
 * Parses JSON text under limits on size and nesting, and turns failures into a place and a short
 * reason. ReadFile checks the size, loads the text and passes it to Parse, which runs nlohmann's
 * SAX parser over a DomBuilder. The builder grows the tree itself so that it can refuse duplicate
 * keys and deep nesting as they occur, and returns false to stop the parse. The remaining
 * functions are text helpers for locating, shortening and escaping what goes into messages.
 */
#include "engine/core/JsonLimits.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the document from SAX events with an explicit stack of open containers. Only the
// innermost open container grows, so the pointers to the outer ones stay valid.
class DomBuilder {
public:
    DomBuilder(std::string_view text, int maxDepth, Json& root, JsonParseError& error)
        : text_(text), maxDepth_(maxDepth), root_(root), error_(error) {}

    // Put never returns null, so the scalar handlers always let the parser go on.
    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(v) != nullptr; }
    bool string(std::string& v) { return Put(std::move(v)) != nullptr; }
    bool binary(Json::binary_t&) { return Fail(text_.size(), "binary data is not JSON text"); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Runs before the key's value arrives. The key is only held in key_ here; Put adds it to the
    // object, so a match in `object` means an earlier member had the same name.
    bool key(std::string& k) {
        Json& object = *open_.back();
        if (object.contains(k)) {
            error_.where = PathOfOpen();
            error_.message = "duplicate key \"" + k + "\"";
            return false;
        }
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // nlohmann already counts lines and columns; reuse its "line L, column C".
        auto at = what.find(" at line ");
        auto colon = what.find(':', at == std::string::npos ? 0 : at);
        if (at != std::string::npos && colon != std::string::npos) {
            // The 4 skips " at ", leaving the text from "line" up to the colon.
            error_.where = what.substr(at + 4, colon - at - 4);
            error_.message = JsonLimits::Reason(what);
        } else {
            // The position counts characters read, so the last one read is at position - 1; zero
            // is guarded because the subtraction would wrap.
            Fail(position > 0 ? position - 1 : 0, JsonLimits::Reason(what));
        }
        return false;
    }

private:
    template <class V>
    Json* Put(V&& value) {
        // With nothing open, the value is the document itself, be it a scalar or the outermost
        // container.
        if (open_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            // The size before the append is the index the new element will get.
            steps_.back() = std::to_string(parent.size());
            parent.emplace_back(std::forward<V>(value));
            return &parent.back();
        }
        steps_.back() = JsonLimits::PathStep(key_);
        Json& slot = parent[key_];
        slot = Json(std::forward<V>(value));
        return &slot;
    }
    bool Open(Json container) {
        // Checked before anything is added. With a limit of 2, "[[[" fails at the third bracket,
        // when two containers are open, and NestingOffset finds that bracket as the first to reach
        // depth 3.
        if (static_cast<int>(open_.size()) >= maxDepth_)
            return Fail(JsonLimits::NestingOffset(text_, maxDepth_ + 1),
                        "nested deeper than " + std::to_string(maxDepth_) + " levels");
        // Put must come before the pushes: it attaches the child to its parent and records the
        // child's step in the parent's entry. The child then gets an empty step of its own.
        Json* child = Put(std::move(container));
        open_.push_back(child);
        steps_.emplace_back();
        return true;
    }
    bool Close() {
        open_.pop_back();
        steps_.pop_back();
        return true;
    }
    std::string PathOfOpen() const {
        // steps_[i] names the child being filled inside open_[i]; the open object is open_.back().
        std::string path;
        // The last step is left out because it names a child of the open object, not the object.
        // For a second "b" in {"a":[{"b":1,"b":2}]} the steps are a, 0, b and the path is "/a/0".
        for (size_t i = 0; i + 1 < steps_.size(); ++i) path += "/" + steps_[i];
        return path.empty() ? "/" : path;
    }
    bool Fail(size_t offset, std::string message) {
        error_.where = JsonLimits::LineColumn(text_, offset);
        error_.message = std::move(message);
        return false;
    }

    std::string_view text_;
    int maxDepth_;
    Json& root_;
    JsonParseError& error_;
    // open_ and steps_ grow and shrink together, one step for each open container.
    std::vector<Json*> open_;
    std::vector<std::string> steps_;
    std::string key_;
};

}  // namespace

bool JsonLimits::Parse(std::string_view text, Json& out, JsonParseError& error, int maxDepth) {
    error = {};
    // Built apart from `out`, which is assigned only after success, so a failed parse leaves the
    // caller's value as it was.
    Json root;
    DomBuilder builder(text, maxDepth, root, error);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // allocation failures; the parser itself reports through the handler
        error.message = e.what();
        ok = false;
    }
    if (!ok) {
        if (error.message.empty()) error.message = "not valid JSON";
        return false;
    }
    out = std::move(root);
    return true;
}

bool JsonLimits::ReadFile(const std::string& path, Json& out, JsonParseError& error, std::size_t maxBytes) {
    error = {};
    std::error_code ec;
    // The size is asked for first so that an oversized file is refused without being loaded.
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error.message = "cannot be read: " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        error.message = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                        " allowed for a JSON file";
        return false;
    }
    std::string why;
    auto text = Files::ReadAll(path, &why);
    if (!text) {
        error.message = why.empty() ? "cannot be read" : why;
        return false;
    }
    if (text->size() > maxBytes) {  // it grew since the size check
        error.message = "is larger than the " + std::to_string(maxBytes) + " bytes allowed for a JSON file";
        return false;
    }
    return Parse(*text, out, error);
}

// Returns the offset of the bracket that first reaches `depth`, or the text's length if none does.
// Brackets inside strings don't count, and the escape flag keeps \" from ending a string early.
size_t JsonLimits::NestingOffset(std::string_view text, int depth) {
    int level = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++level == depth) return i;
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return text.size();
}

// Strips up to two prefixes in order: the bracketed exception tag, then "parse error ..." through
// its first ": ". Text without them comes back unchanged.
std::string JsonLimits::Reason(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.starts_with("parse error")) {
        size_t colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return std::string(what);
}

std::string JsonLimits::LineColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Escapes as JSON Pointer does, so a slash in a key can't pass for a separator: "a/b~c" becomes
// "a~1b~0c".
std::string JsonLimits::PathStep(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string JsonLimits::Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "a list";
        case Json::value_t::null: return "null";
        default: break;
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw while a
    // message is being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 45 bytes plus the three dots keep the result within 48.
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    return text;
}

std::string JsonLimits::Printable(std::string_view message) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(message.size());
    // The bytes are read as unsigned so that those from 0x80 up shift to a valid index into kHex.
    // A newline, 0x0A, becomes \x0A, and each byte of a non-ASCII character is escaped separately.
    for (unsigned char c : message) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

}  // namespace engine
