#pragma once
// Per-renderer material parameters. The renderer has no shaders: the parameters the game names
// drive fixed effects —
//   "_T" (0..1) and "_FlashColor": a silhouette of the sprite in the flash colour drawn over it
//                                  at strength "_T";
//   "_SpeedY": the texture scrolls vertically by this many sprite heights per second (wrapping).
// Property names map to ids once (PropertyToID); both forms are accepted everywhere.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

class Material {
public:
    static int PropertyToID(std::string_view name);
    static constexpr int kT = 1;
    static constexpr int kFlashColor = 2;
    static constexpr int kSpeedY = 3;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetColor(int id, Color value);
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToID(name), value); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    bool HasProperty(int id) const;

private:
    struct Param {
        int id;
        Color value;  // floats live in r
    };
    const Param* Find(int id) const;
    std::vector<Param> params_;
};

}  // namespace engine::render
