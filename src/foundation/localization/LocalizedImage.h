#pragma once
// Shows the picture that the translation of a key names, falling back to FallbackImage, and
// follows every language selection while enabled.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
}

class LocalizedImage : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> Image;
    std::map<std::string, engine::Ref<engine::render::Sprite>> Images;
    std::string Key;
    std::string FallbackImage;
    std::string TestImageKey;

    void UpdateImage();
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};
