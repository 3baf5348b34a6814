/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and masks.
 * Load reads a file and hands the text to Parse, which feeds LayersReader from the JSON parser's
 * events; the table is replaced only when the whole text was accepted. Lookups read the table
 * directly, so their results follow the latest Load, Set or ResetToDefault.
 */
#include "engine/physics/PhysicsLayers.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace engine {

namespace {

PhysicsLayers::Names DefaultNames() {
    PhysicsLayers::Names n;
    n[0] = "Default";
    return n;
}

// Built on first use, so lookups work before anything is loaded. LayerToName and All return
// references into it, whose contents change when the table is replaced.
PhysicsLayers::Names& Table() {
    static PhysicsLayers::Names names = DefaultNames();
    return names;
}

// Reads the flat array straight from the parser's events: no document tree and no recursion, and
// anything but one array of at most 32 strings is refused at the entry where it appears.
class LayersReader {
public:
    using Json = nlohmann::json;
    explicit LayersReader(std::string_view fileName) : fileName_(fileName) {}

    PhysicsLayers::Names names;
    size_t count = 0;
    std::string error;

    bool null() { return Refuse("null"); }
    bool boolean(bool) { return Refuse("a boolean"); }
    bool number_integer(std::int64_t) { return Refuse("a number"); }
    bool number_unsigned(std::uint64_t) { return Refuse("a number"); }
    bool number_float(double, const std::string&) { return Refuse("a number"); }
    bool binary(Json::binary_t&) { return Refuse("binary data"); }
    bool start_object(std::size_t) { return Refuse("an object"); }
    // Not reached, because start_object already stops the parse; the parser's interface requires
    // it, as it does key.
    bool end_object() { return false; }
    bool key(std::string&) { return false; }
    bool start_array(std::size_t) {
        // Only the outermost array is allowed: a second array inside it is refused as an entry.
        if (depth_ > 0) return Refuse("an array");
        ++depth_;
        return true;
    }
    bool end_array() {
        --depth_;
        return true;
    }
    bool string(std::string& v) {
        if (depth_ == 0) return Fail("the file is not a JSON array of layer names");
        // Checked before the write, so a 33rd name never lands past the end of names.
        if (count >= PhysicsLayers::kCount) return Fail("more than 32 layer names");
        names[count++] = std::move(v);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Keeps only the text after the last colon and space, dropping the library's prefix.
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        // The parser counts bytes from 1 and the message from 0, so position 5 is reported as byte
        // 4.
        error = std::string(fileName_) + ": at byte " + std::to_string(position > 0 ? position - 1 : 0) + ": " + what;
        return false;
    }

private:
    bool Refuse(const char* what) {
        if (depth_ == 0) return Fail("the file is not a JSON array of layer names");
        // Entries count from 0: a number after one name is reported as entry 1.
        return Fail(std::string("entry ") + std::to_string(count) + " is " + what + ", not a layer name");
    }
    bool Fail(const std::string& why) {
        if (error.empty()) error = std::string(fileName_) + ": " + why;
        return false;
    }
    // A view, so the caller's file name must outlive the reader.
    std::string_view fileName_;
    int depth_ = 0;
};

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const Names& t = Table();
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < kCount; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Table()[static_cast<size_t>(layer)];
}

// Names that are not found add no bit. A name at layer 3 adds 1 << 3 = 8.
LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) bits |= 1u << l;
    return LayerMask(bits);
}

std::optional<PhysicsLayers::Names> PhysicsLayers::Parse(std::string_view text, std::string_view fileName,
                                                         std::string* error) {
    LayersReader reader(fileName);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    // A short array is valid JSON and passes the reader, so the count needs its own check; unnamed
    // layers must still be listed.
    if (ok && reader.count != kCount)
        reader.error = std::string(fileName) + ": " + std::to_string(reader.count) + " layer names, expected 32";
    if (!ok || !reader.error.empty()) {
        if (error) *error = reader.error.empty() ? std::string(fileName) + ": not a layer table" : reader.error;
        return std::nullopt;
    }
    return reader.names;
}

bool PhysicsLayers::Load(const std::string& path, std::string* error) {
    std::string readError;
    auto text = Files::ReadAll(path, &readError);
    if (!text) {
        if (error) *error = readError;
        return false;
    }
    auto names = Parse(*text, path, error);
    // A failed parse leaves the previous table in place, and Parse has already filled in the
    // error.
    if (!names) return false;
    Table() = std::move(*names);
    return true;
}

void PhysicsLayers::Set(const Names& names) { Table() = names; }
void PhysicsLayers::ResetToDefault() { Table() = DefaultNames(); }
const PhysicsLayers::Names& PhysicsLayers::All() { return Table(); }

}  // namespace engine
