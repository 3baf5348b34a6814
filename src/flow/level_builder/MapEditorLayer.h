#pragma once
// One tile layer of a level scene: the id level files store for it and its tile map.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Tilemap.h"

namespace MapEditor {

class MapEditorLayer : public engine::Behaviour {
public:
    int32_t Layer() const { return _layer; }
    engine::render::Tilemap* Tilemap() const { return _tilemap.get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    int32_t _layer = 0;
    engine::Ref<engine::render::Tilemap> _tilemap;
};

}  // namespace MapEditor
