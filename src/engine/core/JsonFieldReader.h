#pragma once
// Reads designer fields from content JSON into an object (the FieldVisitor of loading). Every fault
// is reported with the file and the JSON path of the value, and that value is skipped: the field
// keeps what it had. Forms accepted for each kind of field:
//   numbers, strings, bools          3, 2.5, "text", true
//   Vec2/Vec3 (and the Int ones)     [x, y] or [x, y, z], or {"x": .., "y": ..} (keys left out keep their value)
//   Color                            [r, g, b] or [r, g, b, a] (0..1), {"r": ..}, "#RRGGBB" or "#RRGGBBAA"
//   Rect                             [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..}
//   LayerMask                        an integer, or a list of layer names (or indices)
//   enums                            a value name, or an integer
//   references                       "Data/Model.asset.json", "Sprites/hero.sheet.json#idle_0", "#id",
//                                    the same as {"ref": "..."}, or null
//   lists, records, maps             [..], {"field": ..}, {"key": value}

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentProblem.h"
#include "engine/core/Fields.h"

namespace engine {

class LayerNames;

struct JsonReadContext {
    std::string file;                     // named in every problem
    const LayerNames* layers = nullptr;   // for layer masks given by name
    // Resolves "#id", "path" or "path#part" to an object; null with the reason in `error`.
    std::function<Object*(std::string_view reference, std::string& error)> resolve;
    ContentProblemSink report;
};

class JsonFieldReader final : public FieldVisitor {
public:
    // Reads the fields of one object from `fields`, the JSON object found at `path` in the file;
    // `owner` (the type's full name) is named when a key matches no field.
    JsonFieldReader(const nlohmann::json& fields, std::string path, std::string owner, const JsonReadContext& context);

    // Reports every key of the object that no field claimed. Call once the object's Fields ran.
    void Finish();
    // Reports a problem at a field of the record being read (used by field types that check
    // themselves, such as designer-wired calls).
    void Report(std::string_view field, std::string message);

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int32_t& v) override;
    void Value(std::string_view name, int64_t& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vec2& v) override;
    void Value(std::string_view name, Vec3& v) override;
    void Value(std::string_view name, Vec2Int& v) override;
    void Value(std::string_view name, Vec3Int& v) override;
    void Value(std::string_view name, Color& v) override;
    void Value(std::string_view name, Rect& v) override;
    void Value(std::string_view name, LayerMask& v) override;
    void Enum(std::string_view name, int64_t& v, const EnumInfo& info) override;
    void Reference(std::string_view name, RefSlot& slot) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;

private:
    enum class FrameKind { Record, List, Map };
    struct Frame {
        const nlohmann::json* node;
        std::string path;
        FrameKind kind;
        size_t next = 0;                   // lists: the element visited next
        std::vector<std::string> claimed;  // records: keys that a field read
    };

    // The value of a field of the current frame and its path; null when absent.
    const nlohmann::json* Take(std::string_view name, std::string& path);
    // Reads one value with `parse`, which fills `out` only when it succeeds.
    template <class T, class Parse>
    void Read(std::string_view name, T& out, Parse&& parse);
    bool Open(std::string_view name, FrameKind kind, bool (*accepts)(const nlohmann::json&), const char* expected);
    void ReportUnclaimed(const Frame& frame, bool top);
    void Problem(const std::string& path, std::string message) const;

    const JsonReadContext& context_;
    std::string owner_;
    std::vector<Frame> frames_;
};

}  // namespace engine
