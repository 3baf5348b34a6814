#pragma once
// A campaign level, by its place in the campaign (from 0).

#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"

namespace QTools::Modules::LevelsSystem {

class ILevel {
public:
    virtual ~ILevel() = default;
    virtual int Index() const = 0;
};

// A level given as a data asset.
class LevelAssetBase : public engine::DataAsset, public ILevel {
public:
    int Number() const { return Index() + 1; }
};

// A level given as an object template (no such level ships; the catalogue accepts one).
class LevelPrefabBase : public engine::Behaviour, public ILevel {
public:
    int Number() const { return Index() + 1; }
};

}  // namespace QTools::Modules::LevelsSystem
