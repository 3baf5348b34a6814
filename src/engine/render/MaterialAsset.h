#pragma once
// A material shared by reference: UI graphics that name the same asset draw with the same
// parameters, so one change (a tween of "_T", say) shows on all of them. Content gives its
// starting values:
//   {"type": "Engine.Rendering.Material", "fields": {"floats": {"_T": 0}, "colors": {"_FlashColor": "#FFFFFF"}}}

#include <map>
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine::render {

class MaterialAsset : public DataAsset {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void SetFloat(std::string_view name, float value) { material_.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return material_.GetFloat(name); }
    void SetColor(std::string_view name, Color value) { material_.SetColor(name, value); }
    Color GetColor(std::string_view name) const { return material_.GetColor(name); }

    void Fields(FieldVisitor& v) override;
    void OnAfterLoad() override;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    Material material_;
};

// A tween of one float of a shared material; the asset is the target (tween::Kill(&asset)).
tween::Tween TweenMaterialFloat(MaterialAsset& material, std::string_view name, float end, float duration);

}  // namespace engine::render
