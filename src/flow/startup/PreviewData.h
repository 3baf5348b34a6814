#pragma once
// What the level editor shows for a placeable object template: a picture, or the live object.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Game {

class PreviewData : public engine::Behaviour {
public:
    engine::render::Sprite* PreviewSprite() const { return _previewSprite.get(); }
    bool LivePreview() const { return _livePreview; }
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::render::Sprite> _previewSprite;
    bool _livePreview = false;
};

}  // namespace Game
