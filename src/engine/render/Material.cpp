/*
 * Stores parameters as a short list of id and colour pairs, searched in order. Names become ids
 * through one table shared by all materials, and a float is kept as a colour's red channel.
 */
#include "engine/render/Material.h"

#include <map>
#include <string>

namespace engine::render {

int Material::PropertyToID(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids{{"_T", kT}, {"_FlashColor", kFlashColor}, {"_SpeedY", kSpeedY}};
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // Ids run from 1 without gaps, so with three built-in names the first new one gets 4. The
    // built-in entries must keep matching the constants.
    int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

const Material::Param* Material::Find(int id) const {
    for (auto& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

void Material::SetFloat(int id, float value) { SetColor(id, Color{value, 0, 0, 0}); }

float Material::GetFloat(int id) const {
    const Param* p = Find(id);
    return p ? p->value.r : 0.0f;
}

void Material::SetColor(int id, Color value) {
    for (auto& p : params_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    params_.push_back({id, value});
}

Color Material::GetColor(int id) const {
    const Param* p = Find(id);
    return p ? p->value : Color::Clear();
}

bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

}  // namespace engine::render
