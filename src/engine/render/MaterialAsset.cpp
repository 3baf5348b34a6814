/*
 * Fills a shared material from loaded name and value maps, and animates its floats by tween.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace engine::render {

WOODHEW_TYPE(MaterialAsset, "Engine.Rendering.Material") {}

void MaterialAsset::Fields(FieldVisitor& v) {
    v.Field("floats", floats_);
    v.Field("colors", colors_);
}

void MaterialAsset::OnAfterLoad() {
    for (const auto& [name, value] : floats_) material_.SetFloat(name, value);
    // Colours go last, so a name in both maps ends up with its colour.
    for (const auto& [name, value] : colors_) material_.SetColor(name, value);
}

tween::Tween TweenMaterialFloat(MaterialAsset& material, std::string_view name, float end, float duration) {
    // The tween holds a plain pointer, so the asset must outlive it or the tween must be killed
    // first.
    MaterialAsset* m = &material;
    const int id = Material::PropertyToID(name);
    return tween::To([m, id] { return m->material().GetFloat(id); }, [m, id](float f) { m->material().SetFloat(id, f); },
                     end, duration)
        .SetTarget(m);
}

}  // namespace engine::render
