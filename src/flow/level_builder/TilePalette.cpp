#include "flow/level_builder/TilePalette.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace MapEditor {

WOODHEW_TYPE(TilePalette, "MapEditor.TilePalette") {}

// A new palette is 6 columns of 10 rows.
TilePalette::TilePalette() : Tiles(6, std::vector<engine::Ref<engine::render::TileBase>>(10)) {}

void TilePalette::Fields(engine::FieldVisitor& v) { v.Field("Tiles", Tiles); }

}  // namespace MapEditor
