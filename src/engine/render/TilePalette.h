#pragma once
// A tile palette: a designer-made grid of tiles that a level editor shows to paint from (labelled
// "TilePalette" in content). It only lists tiles by cell; nothing draws it by itself.

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/render/Tilemap.h"

namespace engine::render {

class TilePalette : public DataAsset {
public:
    std::vector<Tilemap::CellRecord> cells;  // {position, tile}, as a tile map's designer data

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine::render
