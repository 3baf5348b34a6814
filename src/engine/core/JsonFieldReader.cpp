/*
 * Fills C++ fields from a JSON tree and reports problems with their path instead of stopping. A
 * stack of frames marks the record, list or map being read: Take finds the next value in the top
 * frame, Read hands it to a parser, and the Begin and End calls push and pop frames. An absent
 * field keeps the value the caller put there. Records note which names were asked for, so
 * EndRecord and Finish can report the rest as unknown; Finish therefore comes after all fields are
 * read. The JSON must outlive the reader, which keeps pointers into it.
 */
#include "engine/core/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/LayerNames.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string Got(const Json& v) { return ", got " + JsonLimits::Describe(v); }

// Accepts any JSON number with an integral value inside min to max, and writes out only on success
// so that the caller's default survives a bad value.
bool ReadInteger(const Json& v, int64_t min, int64_t max, int64_t& out, std::string& error) {
    int64_t value = 0;
    // Tested first because the library also calls unsigned numbers integers, and fetching one
    // above the signed maximum as int64_t would turn it negative.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            error = "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + Got(v);
            return false;
        }
        value = static_cast<int64_t>(u);
    } else if (v.is_number_integer()) {
        value = v.get<int64_t>();
    } else if (v.is_number_float()) {
        // 3.0 is taken as 3; 3.5 and numbers beyond 64 bits are not integers.
        double d = v.get<double>();
        // The bound of 9.2e18 lies just under 2^63, about 9.22e18, so the cast below stays within
        // int64_t.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) {
            error = "expected an integer" + Got(v);
            return false;
        }
        value = static_cast<int64_t>(d);
    } else {
        error = "expected an integer" + Got(v);
        return false;
    }
    if (value < min || value > max) {
        error = "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + Got(v);
        return false;
    }
    out = value;
    return true;
}

bool ReadNumber(const Json& v, double limit, double& out, std::string& error) {
    if (!v.is_number()) {
        error = "expected a number" + Got(v);
        return false;
    }
    double d = v.get<double>();
    // The limit lets callers narrow the result: with the largest float as limit, 1e39 is refused
    // although it is finite as a double.
    if (!std::isfinite(d) || std::abs(d) > limit) {
        error = "expected a finite number in range" + Got(v);
        return false;
    }
    out = d;
    return true;
}

// A fixed-size tuple of numbers written as a list (at least `minCount` of them; the rest keep their
// value) or as an object of the given keys (any subset).
template <class T>
bool ReadTuple(const Json& v, const char* const* keys, size_t count, size_t minCount, T* io, const std::string& form,
               std::string& error) {
    auto readOne = [&](const Json& e, T& out) {
        if constexpr (std::is_same_v<T, float>) {
            double d = 0;
            if (!ReadNumber(e, std::numeric_limits<float>::max(), d, error)) return false;
            out = static_cast<float>(d);
        } else {
            int64_t i = 0;
            if (!ReadInteger(e, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i, error))
                return false;
            out = static_cast<int>(i);
        }
        return true;
    };
    // The work happens in a copy, so a bad element leaves io as it was and omitted ones keep their
    // value. With (1, 2, 3) and a minimum of 2, [5, 6] gives (5, 6, 3) and {"y": 7} gives (1, 7,
    // 3). The array size means count must not exceed 4.
    T values[4];
    std::copy(io, io + count, values);
    if (v.is_array()) {
        if (v.size() < minCount || v.size() > count) {
            error = "expected " + form + Got(v);
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i)
            if (!readOne(v[i], values[i])) {
                // The inner message is wrapped, so the report names both the expected form and the
                // element at fault.
                error = "expected " + form + " (element " + std::to_string(i) + ": " + error + ")";
                return false;
            }
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            const Json& e = it.value();
            // The position of the key in keys is also the index of its value, so both must be in
            // the same order.
            auto* hit = std::find_if(keys, keys + count, [&key](const char* k) { return key == k; });
            if (hit == keys + count) {
                error = "expected " + form + " (unknown key \"" + key + "\")";
                return false;
            }
            if (!readOne(e, values[hit - keys])) {
                error = "expected " + form + " (\"" + key + "\": " + error + ")";
                return false;
            }
        }
    } else {
        error = "expected " + form + Got(v);
        return false;
    }
    // Reached only when all given elements were valid.
    std::copy(values, values + count, io);
    return true;
}

// Returns -1 for anything that is not a hexadecimal digit, which the caller tests before combining
// two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes '#' followed by 6 or 8 digits. "#FF8000" gives 1, 128 / 255 or about 0.502, and 0, while
// alpha keeps its initial 1. On failure out is not touched.
bool ReadHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // i steps over digit pairs after the '#' while c counts channels; the length check guarantees
    // that s[i + 1] exists.
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string EnumNames(const EnumInfo& info) {
    std::string out;
    for (auto& [name, value] : info.values) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Plain functions rather than member calls, so that Open can take them as pointers.
bool IsObject(const Json& v) { return v.is_object(); }
bool IsArray(const Json& v) { return v.is_array(); }

}  // namespace

JsonFieldReader::JsonFieldReader(const Json& fields, std::string path, std::string owner, const JsonReadContext& context)
    : context_(context), owner_(std::move(owner)) {
    frames_.push_back(Frame{&fields, std::move(path), FrameKind::Record});
    if (!fields.is_object()) {
        Problem(frames_.back().path, "expected an object of fields" + Got(fields));
        // With no node, Take finds nothing and Finish reports nothing, so a wrong root gives one
        // problem and all fields keep their defaults.
        frames_.back().node = nullptr;
    }
}

void JsonFieldReader::Finish() {
    // Checks the root record only; nested ones are checked by their own EndRecord.
    if (!frames_.empty()) ReportUnclaimed(frames_.front(), true);
}

void JsonFieldReader::Report(std::string_view field, std::string message) {
    std::string path = frames_.back().path;
    // An empty field name reports the open container itself.
    if (!field.empty()) path += "/" + JsonLimits::PathStep(field);
    Problem(path, std::move(message));
}

void JsonFieldReader::Problem(const std::string& path, std::string message) const {
    // Without a report callback problems are dropped, and reading goes on either way.
    if (context_.report) context_.report({context_.file, path, std::move(message)});
}

// Returns the value for the next read, or null when there is none, and sets path only when it
// finds one. Each call has an effect: it advances a list or claims a record's name.
const Json* JsonFieldReader::Take(std::string_view name, std::string& path) {
    Frame& f = frames_.back();
    if (!f.node) return nullptr;
    if (f.kind == FrameKind::List) {
        // Lists ignore the name and go by order: the third read in a list at "/items" returns
        // element 2 with the path "/items/2".
        if (f.next >= f.node->size()) return nullptr;
        path = f.path + "/" + std::to_string(f.next);
        return &(*f.node)[f.next++];
    }
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    // Claimed as soon as it is found, so a field with a bad value is reported once for the value
    // and not again as unknown. Map keys come from the data, so they need no claim.
    if (f.kind == FrameKind::Record) f.claimed.emplace_back(name);
    path = f.path + "/" + JsonLimits::PathStep(name);
    return &*it;
}

template <class T, class Parse>
void JsonFieldReader::Read(std::string_view name, T& out, Parse&& parse) {
    std::string path;
    const Json* v = Take(name, path);
    // Absence is not a problem: the caller's value simply stays.
    if (!v) return;
    std::string error;
    // The parser must leave out alone when it returns false, or a rejected value would replace the
    // default.
    if (!parse(*v, out, error)) Problem(path, std::move(error));
}

void JsonFieldReader::ReportUnclaimed(const Frame& frame, bool top) {
    // The root frame has no node when the JSON was not an object.
    if (!frame.node || !frame.node->is_object()) return;
    for (auto& [key, value] : frame.node->items()) {
        if (std::find(frame.claimed.begin(), frame.claimed.end(), key) != frame.claimed.end()) continue;
        std::string message = "unknown field \"" + key + "\"";
        // Only root fields name the owner; for nested ones the path has to tell the place.
        if (top && !owner_.empty()) message += " of " + owner_;
        Problem(frame.path + "/" + JsonLimits::PathStep(key), std::move(message));
    }
}

// --- values ---

void JsonFieldReader::Value(std::string_view name, bool& v) {
    Read(name, v, [](const Json& j, bool& out, std::string& error) {
        // Numbers and strings such as 1 or "true" are not converted.
        if (!j.is_boolean()) {
            error = "expected true or false" + Got(j);
            return false;
        }
        out = j.get<bool>();
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, int32_t& v) {
    Read(name, v, [](const Json& j, int32_t& out, std::string& error) {
        int64_t i = 0;
        // Read as 64 bits and checked against the 32-bit range, so an oversized number is a
        // problem rather than a wrapped value.
        if (!ReadInteger(j, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i, error))
            return false;
        out = static_cast<int32_t>(i);
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, int64_t& v) {
    Read(name, v, [](const Json& j, int64_t& out, std::string& error) {
        return ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out, error);
    });
}

void JsonFieldReader::Value(std::string_view name, float& v) {
    Read(name, v, [](const Json& j, float& out, std::string& error) {
        double d = 0;
        if (!ReadNumber(j, std::numeric_limits<float>::max(), d, error)) return false;
        out = static_cast<float>(d);
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, double& v) {
    Read(name, v, [](const Json& j, double& out, std::string& error) {
        // The limit is the largest double, so only the finiteness test can refuse a number here.
        return ReadNumber(j, std::numeric_limits<double>::max(), out, error);
    });
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
    Read(name, v, [](const Json& j, std::string& out, std::string& error) {
        if (!j.is_string()) {
            error = "expected a string" + Got(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, Vec2& v) {
    static const char* const keys[] = {"x", "y"};
    Read(name, v, [](const Json& j, Vec2& out, std::string& error) {
        float xy[2] = {out.x, out.y};
        // As a list both elements are required; as an object either may be left out and keeps its
        // value.
        if (!ReadTuple(j, keys, 2, 2, xy, "[x, y] or {\"x\": .., \"y\": ..}", error)) return false;
        out = {xy[0], xy[1]};
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, Vec3& v) {
    static const char* const keys[] = {"x", "y", "z"};
    Read(name, v, [](const Json& j, Vec3& out, std::string& error) {
        float xyz[3] = {out.x, out.y, out.z};
        // A minimum of 2 lets a list give only x and y, with z staying at its current value.
        if (!ReadTuple(j, keys, 3, 2, xyz, "[x, y, z] or {\"x\": .., \"y\": .., \"z\": ..}", error)) return false;
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, Vec2Int& v) {
    static const char* const keys[] = {"x", "y"};
    Read(name, v, [](const Json& j, Vec2Int& out, std::string& error) {
        int xy[2] = {out.x, out.y};
        // The int array makes ReadTuple parse integers, so 1.5 is refused while 2.0 is read as 2.
        if (!ReadTuple(j, keys, 2, 2, xy, "[x, y] of integers", error)) return false;
        out = {xy[0], xy[1]};
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, Vec3Int& v) {
    static const char* const keys[] = {"x", "y", "z"};
    Read(name, v, [](const Json& j, Vec3Int& out, std::string& error) {
        int xyz[3] = {out.x, out.y, out.z};
        if (!ReadTuple(j, keys, 3, 2, xyz, "[x, y, z] of integers", error)) return false;
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, Color& v) {
    static const char* const keys[] = {"r", "g", "b", "a"};
    Read(name, v, [](const Json& j, Color& out, std::string& error) {
        static const char* form = "[r, g, b, a], {\"r\": .., \"g\": .., \"b\": .., \"a\": ..} or \"#RRGGBBAA\"";
        if (j.is_string()) {
            // A string is tried as hexadecimal only; color names are not known here.
            if (ReadHexColor(j.get<std::string>(), out)) return true;
            error = std::string("expected ") + form + Got(j);
            return false;
        }
        float rgba[4] = {out.r, out.g, out.b, out.a};
        if (j.is_array() && j.size() == 3) rgba[3] = 1;  // [r, g, b] is opaque
        // Omitted alpha depends on the form: over a default alpha of 0.5, [1, 0, 0] gives 1
        // because of the line above, while {"r": 1} keeps 0.5.
        if (!ReadTuple(j, keys, 4, 3, rgba, form, error)) return false;
        out = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, Rect& v) {
    static const char* const keys[] = {"x", "y", "width", "height"};
    Read(name, v, [](const Json& j, Rect& out, std::string& error) {
        float r[4] = {out.x, out.y, out.width, out.height};
        // A list must give all four numbers, but an object may change the width alone, for
        // example.
        if (!ReadTuple(j, keys, 4, 4, r, "[x, y, width, height] or {\"x\": .., \"y\": .., \"width\": .., \"height\": ..}",
                       error))
            return false;
        out = {r[0], r[1], r[2], r[3]};
        return true;
    });
}

void JsonFieldReader::Value(std::string_view name, LayerMask& v) {
    const LayerNames* layers = context_.layers;
    Read(name, v, [layers](const Json& j, LayerMask& out, std::string& error) {
        static const char* form = "a layer mask (an integer, or a list of layer names)";
        if (j.is_number()) {
            int64_t bits = 0;
            // The full 32-bit range is allowed, so 4294967295 sets every layer, while -1 is
            // refused. ReadInteger's message is replaced by one that also mentions the list form.
            if (!ReadInteger(j, 0, 0xFFFFFFFFll, bits, error)) {
                error = std::string("expected ") + form + Got(j);
                return false;
            }
            out = LayerMask(static_cast<uint32_t>(bits));
            return true;
        }
        if (!j.is_array()) {
            error = std::string("expected ") + form + Got(j);
            return false;
        }
        // The list builds a new mask and does not add to the old one: [0, 3] gives 1 | 8 = 9,
        // repeats change nothing, and an empty list clears all layers.
        uint32_t bits = 0;
        for (const Json& e : j) {
            int layer = -1;
            if (e.is_string()) {
                // Without a table of layer names each name counts as unknown, but indices still
                // work.
                layer = layers ? layers->IndexOf(e.get_ref<const std::string&>()) : -1;
                if (layer < 0) {
                    error = "unknown layer \"" + e.get<std::string>() + "\"";
                    return false;
                }
            } else {
                int64_t index = 0;
                // The range keeps the shift below within 32 bits.
                if (!ReadInteger(e, 0, 31, index, error)) {
                    error = "expected a layer name or an index from 0 to 31" + Got(e);
                    return false;
                }
                layer = static_cast<int>(index);
            }
            bits |= 1u << layer;
        }
        out = LayerMask(bits);
        return true;
    });
}

void JsonFieldReader::Enum(std::string_view name, int64_t& v, const EnumInfo& info) {
    Read(name, v, [&info](const Json& j, int64_t& out, std::string& error) {
        const std::string& enumName = info.fullName.empty() ? std::string("this enum") : info.fullName;
        if (j.is_string()) {
            // The name is looked up first, and only a failed lookup builds the message listing the
            // valid names.
            if (info.ValueOf(j.get_ref<const std::string&>(), out)) return true;
            error = "unknown name " + JsonLimits::Describe(j) + " for " + enumName;
            if (!info.values.empty()) error += " (" + EnumNames(info) + ")";
            return false;
        }
        // A number is not compared with the enum's declared values, so one that matches no name is
        // accepted.
        if (j.is_number()) return ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out, error);
        error = "expected a name of " + enumName + " or an integer" + Got(j);
        return false;
    });
}

// A missing field leaves the slot alone, while an explicit null clears it. Anything else must
// resolve to an object that the slot accepts; text that is malformed or cannot be resolved is
// reported before the slot is touched.
void JsonFieldReader::Reference(std::string_view name, RefSlot& slot) {
    std::string path;
    const Json* v = Take(name, path);
    if (!v) return;
    if (v->is_null()) {
        slot.Set(nullptr);
        return;
    }
    const Json* text = v;
    // Only an object whose single key is "ref" is unwrapped; with further keys it fails the string
    // test below.
    if (v->is_object() && v->size() == 1 && v->contains("ref")) text = &(*v)["ref"];
    if (!text->is_string() || text->get_ref<const std::string&>().empty()) {
        Problem(path, "expected a reference (\"path\", \"path#name\", \"#id\" or {\"ref\": ..}) or null" + Got(*v));
        return;
    }
    const std::string& reference = text->get_ref<const std::string&>();
    std::string error;
    Object* target = context_.resolve ? context_.resolve(reference, error) : nullptr;
    if (!target) {
        // The resolver fills error itself, so this text is needed only when there is no resolver
        // to call.
        if (!context_.resolve) error = "references cannot be resolved here";
        Problem(path, "broken reference \"" + reference + "\": " + error);
        return;
    }
    // The slot judges the type, so a reference that resolves can still be refused here.
    if (!slot.Set(target)) {
        auto* component = dynamic_cast<Component*>(target);
        // A component is reported under the name of its game object, which is easier to find in
        // the content.
        const std::string& name = component ? component->gameObject().name() : target->name();
        Problem(path, "reference \"" + reference + "\" is " + target->TypeName() + " '" + name +
                          "', which is not (and holds no) " + slot.ExpectedType());
    }
}

// --- containers ---

bool JsonFieldReader::Open(std::string_view name, FrameKind kind, bool (*accepts)(const Json&), const char* expected) {
    // Pushes a frame only when it returns true, so the matching End call belongs only after a
    // successful Begin. A missing value returns false silently, while one of the wrong kind is
    // reported.
    std::string path;
    const Json* v = Take(name, path);
    if (!v) return false;
    if (!accepts(*v)) {
        Problem(path, std::string("expected ") + expected + Got(*v));
        return false;
    }
    frames_.push_back(Frame{v, std::move(path), kind});
    return true;
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    return Open(name, FrameKind::Record, &IsObject, "an object of fields");
}

void JsonFieldReader::EndRecord() {
    // Must run before the pop, because the claimed names live in the frame.
    ReportUnclaimed(frames_.back(), false);
    frames_.pop_back();
}

bool JsonFieldReader::BeginList(std::string_view name, size_t& count) {
    if (!Open(name, FrameKind::List, &IsArray, "a list")) return false;
    // Set only on success. The caller then reads up to count elements in order, each read taking
    // the next one.
    count = frames_.back().node->size();
    return true;
}

// Elements left unread are not reported, unlike the unknown fields of a record.
void JsonFieldReader::EndList() { frames_.pop_back(); }

bool JsonFieldReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    if (!Open(name, FrameKind::Map, &IsObject, "an object of named values")) return false;
    keys.clear();
    // Maps have no fixed names, so the caller gets the keys and reads each value by its key.
    // nlohmann::json keeps objects sorted, so the keys come in sorted order rather than in that of
    // the text.
    for (auto& [key, value] : frames_.back().node->items()) keys.push_back(key);
    return true;
}

void JsonFieldReader::EndMap() { frames_.pop_back(); }

}  // namespace engine
