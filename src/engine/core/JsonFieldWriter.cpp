/*
 * Builds a JSON tree from the field calls an object makes, one call per value. A stack of pointers
 * to the open containers drives everything: values go through Put into the innermost one, the
 * Begin methods put a new container and push it, and the End methods pop it. The caller must pair
 * each Begin with its End, since the root object sits at the bottom of the stack and must stay
 * there.
 */
#include "engine/core/JsonFieldWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/DataAsset.h"

namespace engine {

using Json = nlohmann::json;

namespace {
// The double that prints as the shortest text reading back as the same float, so that files show
// 0.1 rather than 0.10000000149011612.
double Short(float f) {
    // Infinities and NaN have no digits to shorten, so they pass through; nlohmann prints them as
    // null.
    if (!std::isfinite(f)) return f;
    char buf[32];
    // Without a precision, to_chars gives the fewest digits that read back as the same float.
    // Parsing those as a double gives the one nearest 0.1 for 0.1f, which then prints as 0.1.
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = f;
    std::from_chars(buf, end, d);
    return d;
}
}  // namespace

JsonFieldWriter::JsonFieldWriter(Json& out, NameReference names) : names_(std::move(names)) {
    // Whatever `out` held is dropped. Its address is kept, so it must outlive the writer and not
    // move.
    out = Json::object();
    open_.push_back(&out);
}

Json& JsonFieldWriter::Put(std::string_view name, Json value) {
    // Only the innermost open container grows, so pointers to the outer ones stay valid.
    Json& parent = *open_.back();
    // List elements have no key, so the name is ignored here. In an object, a repeated name
    // replaces the earlier value.
    if (parent.is_array()) {
        parent.push_back(std::move(value));
        return parent.back();
    }
    Json& slot = parent[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::Value(std::string_view name, bool& v) { Put(name, v); }
void JsonFieldWriter::Value(std::string_view name, int32_t& v) { Put(name, v); }
void JsonFieldWriter::Value(std::string_view name, int64_t& v) { Put(name, v); }
void JsonFieldWriter::Value(std::string_view name, float& v) { Put(name, Short(v)); }
void JsonFieldWriter::Value(std::string_view name, double& v) { Put(name, v); }
void JsonFieldWriter::Value(std::string_view name, std::string& v) { Put(name, v); }
void JsonFieldWriter::Value(std::string_view name, Vec2& v) { Put(name, Json::array({Short(v.x), Short(v.y)})); }
void JsonFieldWriter::Value(std::string_view name, Vec3& v) { Put(name, Json::array({Short(v.x), Short(v.y), Short(v.z)})); }
void JsonFieldWriter::Value(std::string_view name, Vec2Int& v) { Put(name, Json::array({v.x, v.y})); }
void JsonFieldWriter::Value(std::string_view name, Vec3Int& v) { Put(name, Json::array({v.x, v.y, v.z})); }
void JsonFieldWriter::Value(std::string_view name, Color& v) { Put(name, Json::array({Short(v.r), Short(v.g), Short(v.b), Short(v.a)})); }
void JsonFieldWriter::Value(std::string_view name, Rect& v) { Put(name, Json::array({Short(v.x), Short(v.y), Short(v.width), Short(v.height)})); }
void JsonFieldWriter::Value(std::string_view name, LayerMask& v) { Put(name, v.value); }

void JsonFieldWriter::Enum(std::string_view name, int64_t& v, const EnumInfo& info) {
    // A number without a name is written as the integer, a form the reader also takes.
    if (const std::string* text = info.NameOf(v)) Put(name, *text);
    else Put(name, v);
}

void JsonFieldWriter::Reference(std::string_view name, RefSlot& slot) {
    const Object* target = slot.Get();
    std::string text;
    // A naming function has the last word: if it returns empty text the result is null, with no
    // fallback to the asset path. A null target fails the cast and also ends as null.
    if (target && names_) text = names_(*target);
    else if (auto* asset = dynamic_cast<const DataAsset*>(target)) text = asset->assetPath();
    Put(name, text.empty() ? Json(nullptr) : Json(text));
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    // Put runs while the outer container is still last on the stack, so the record lands inside it
    // before becoming the innermost.
    open_.push_back(&Put(name, Json::object()));
    return true;
}

void JsonFieldWriter::EndRecord() { open_.pop_back(); }

// The count is not needed, because the list grows by one with each value put into it.
bool JsonFieldWriter::BeginList(std::string_view name, size_t&) {
    open_.push_back(&Put(name, Json::array()));
    return true;
}

void JsonFieldWriter::EndList() { open_.pop_back(); }

// The keys are not written here: each entry adds its own when its value is put under that name. An
// empty map still appears as {}.
bool JsonFieldWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    open_.push_back(&Put(name, Json::object()));
    return true;
}

void JsonFieldWriter::EndMap() { open_.pop_back(); }

}  // namespace engine
