#pragma once
// Writes an object's designer fields as content JSON (the FieldVisitor of saving), in the forms the
// reader takes: vectors and colours as lists, enums by name, layer masks as integers, references by
// the text a naming function gives (null when it gives none).

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    // The reference text of an object ("Data/Model.asset.json", "#hero"); empty writes null.
    using NameReference = std::function<std::string(const Object&)>;

    // Fields are written as keys of `out`, which becomes an object. Without a naming function a data
    // asset is named by its asset path and anything else is written as null.
    explicit JsonFieldWriter(nlohmann::json& out, NameReference names = {});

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
    // Adds a value to the open container (appended in lists) and returns it.
    nlohmann::json& Put(std::string_view name, nlohmann::json value);

    NameReference names_;
    std::vector<nlohmann::json*> open_;
};

}  // namespace engine
