#pragma once
// A mesh effect for any UI graphic: writes each vertex's relative height (0 at the lowest vertex,
// 1 at the highest) into the second texture-coordinate channel, for a vertical-gradient material.

#include "engine/ui/IMeshModifier.h"
#include "engine/core/Behaviour.h"

class UIGradientTextMeshModifier : public engine::Behaviour, public engine::ui::IMeshModifier {
public:
    void ModifyMesh(engine::ui::UIMesh& mesh) override;
};
