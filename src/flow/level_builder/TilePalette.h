#pragma once
// A designer-made grid of tiles that the editor shows as one palette page, indexed [column][row];
// a cell may be empty (null).

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/TileBase.h"

namespace MapEditor {

class TilePalette : public engine::DataAsset {
public:
    std::vector<std::vector<engine::Ref<engine::render::TileBase>>> Tiles;

    TilePalette();
    int Columns() const { return static_cast<int>(Tiles.size()); }
    int Rows() const { return Tiles.empty() ? 0 : static_cast<int>(Tiles.front().size()); }

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MapEditor
