/*
 * Runs Initialize on the listed assets that implement the interface; the dynamic_cast gives null
 * for the others and for null references, which are skipped.
 */
#include "flow/startup/DataAssetsInitializer.h"

#include "engine/core/Fields.h"

namespace Game {

WOODHEW_TYPE(DataAssetsInitializer, "Game.DataAssetsInitializer") {}

void DataAssetsInitializer::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_dataAssets", _dataAssets);
}

void DataAssetsInitializer::Awake() {
    for (auto& ref : _dataAssets)
        if (auto* asset = dynamic_cast<IInitializeDataAssetOnStart*>(ref.get())) asset->Initialize();
}

}  // namespace Game
