#pragma once
// The language flags of the language option: each language names its own flag through the
// translation of "flag_sprite".

#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Sprite;
}

class FlagsSpritesSet : public engine::DataAsset {
public:
    // The first flag whose asset name is exactly spriteName; none when the set lacks it.
    engine::render::Sprite* Get(std::string_view spriteName) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Ref<engine::render::Sprite>> _flags;
};
