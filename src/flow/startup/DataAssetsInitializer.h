#pragma once
// Calls Initialize on every listed data asset that asks for it, in list order, when created.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

namespace Game {

class IInitializeDataAssetOnStart {
public:
    virtual ~IInitializeDataAssetOnStart() = default;
    virtual void Initialize() = 0;
};

class DataAssetsInitializer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::DataAsset>> _dataAssets;
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace Game
