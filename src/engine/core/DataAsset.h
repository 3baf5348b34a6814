#pragma once
// A data asset: designer data shared by reference (one object per content path), such as the
// game model or an observable value. Loaded by the content module, never destroyed by scenes.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

class DataAsset : public Object {
public:
    virtual void Fields(FieldVisitor& v) {}
    // Runs once the fields are loaded (an asset that resets itself after load does it here).
    virtual void OnAfterLoad() {}

    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
    std::string assetPath_;
};

}  // namespace engine
