/*
 * Finds layers by id and tints their tilemaps so that the selected one stands out. While enabled
 * it follows the shared selected-layer value: OnEnable applies the present value and then
 * subscribes, and a change repaints the layers. Null layers and layers without a tilemap are
 * passed over.
 */
#include "flow/level_builder/MapEditorLayersController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace MapEditor {

WOODHEW_TYPE(MapEditorLayersController, "MapEditor.MapEditorLayersController") {}

void MapEditorLayersController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_layers", _layers);
    v.Field("_selectedLayer", _selectedLayer);
    v.Field("_notSelectedLayersAlpha", _notSelectedLayersAlpha);
}

MapEditorLayer* MapEditorLayersController::GetLayer(int32_t layer) const {
    for (const auto& each : _layers)
        if (each && each->Layer() == layer) return each.get();
    return nullptr;
}

// Without the shared value the selection is 0, so a layer with id 0 counts as selected.
int MapEditorLayersController::SelectedLayer() const { return _selectedLayer ? _selectedLayer->Value() : 0; }

MapEditorLayer* MapEditorLayersController::GetCurrentLayer() const { return GetLayer(SelectedLayer()); }

void MapEditorLayersController::UpdateAlphaValues(int selectedLayer) {
    const engine::Color greyed{0.8f, 0.8f, 0.8f, _notSelectedLayersAlpha};
    // With layers 0, 1 and 2 and selection 1, layer 1 turns white while 0 and 2 get the grey with
    // the reduced alpha.
    for (const auto& layer : _layers)
        if (layer && layer->Tilemap()) layer->Tilemap()->SetColor(layer->Layer() == selectedLayer ? engine::Color::White() : greyed);
}

void MapEditorLayersController::UpdateAlphaValues() { UpdateAlphaValues(SelectedLayer()); }

void MapEditorLayersController::ShowAllLayersAtFullAlpha() {
    for (const auto& layer : _layers)
        if (layer && layer->Tilemap()) layer->Tilemap()->SetColor(engine::Color::White());
}

void MapEditorLayersController::ClearAllLayers() {
    for (const auto& layer : _layers)
        if (layer && layer->Tilemap()) layer->Tilemap()->ClearAllTiles();
}

void MapEditorLayersController::GrabAllLayers() {
    _layers.clear();
    // The search can also return a component on the controller's own object, which is not taken as
    // a layer.
    for (MapEditorLayer* layer : gameObject().GetComponentsInChildren<MapEditorLayer>(true))
        if (&layer->gameObject() != &gameObject()) _layers.emplace_back(layer);
}

void MapEditorLayersController::OnEnable() {
    // Painted directly first, because the change event wouldn't show a value set before enabling.
    UpdateAlphaValues();
    // The flag keeps a repeated enable from subscribing twice.
    if (_selectedLayer && !following_) {
        _selectedLayer->OnValueChanged += {this, [this](int selected) { UpdateAlphaValues(selected); }};
        following_ = true;
    }
}

void MapEditorLayersController::OnDisable() {
    if (following_ && _selectedLayer) _selectedLayer->OnValueChanged -= {this, [](int) {}};
    following_ = false;
}

}  // namespace MapEditor
