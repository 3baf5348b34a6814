#pragma once
// A mesh effect on a UI graphic's object: it edits the graphic's finished mesh each time the mesh
// is rebuilt (a gradient over the glyphs of a text, say). Enabled behaviours only; after changing
// its own settings it calls the graphic's SetVerticesDirty().

#include "engine/ui/UIMesh.h"

namespace engine::ui {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UIMesh& mesh) = 0;
};

}  // namespace engine::ui
