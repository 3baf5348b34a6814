/*
 * Registers the palette type and names its cell list for field visitors.
 */
#include "engine/render/TilePalette.h"

#include "engine/core/Fields.h"

namespace engine::render {

WOODHEW_TYPE(TilePalette, "Engine.Tilemaps.TilePalette") {}

void TilePalette::Fields(FieldVisitor& v) { v.Field("cells", cells); }

}  // namespace engine::render
