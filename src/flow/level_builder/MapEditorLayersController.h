#pragma once
// The tile layers of a level scene. In the editor the selected layer shows opaque and the others
// greyed; play shows every layer at full alpha.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/level_builder/MapEditorLayer.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace MapEditor {

class MapEditorLayersController : public engine::Behaviour {
public:
    const std::vector<engine::Ref<MapEditorLayer>>& AllLayers() const { return _layers; }

    // The first layer with that id (two layers sharing an id: the first gets its tiles).
    MapEditorLayer* GetLayer(int32_t layer) const;
    MapEditorLayer* GetCurrentLayer() const;

    void UpdateAlphaValues(int selectedLayer);
    void UpdateAlphaValues();
    void ShowAllLayersAtFullAlpha();
    void ClearAllLayers();
    // Design-time: every MapEditorLayer among the children, in hierarchy order.
    void GrabAllLayers();

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int SelectedLayer() const;

    std::vector<engine::Ref<MapEditorLayer>> _layers;
    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _selectedLayer;
    float _notSelectedLayersAlpha = 0.7f;
    bool following_ = false;
};

}  // namespace MapEditor
