/*
 * Registers the layer component and presents its id and tilemap reference to a field visitor by
 * name.
 */
#include "flow/level_builder/MapEditorLayer.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace MapEditor {

WOODHEW_TYPE(MapEditorLayer, "MapEditor.MapEditorLayer") {}

void MapEditorLayer::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_layer", _layer);
    v.Field("_tilemap", _tilemap);
}

}  // namespace MapEditor
