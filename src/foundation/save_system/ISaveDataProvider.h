#pragma once
// A component beside the save system that hands it one record to store.

#include <any>

namespace Core::Persistent {

class ISaveDataProvider {
public:
    virtual ~ISaveDataProvider() = default;
    // The record to store (one of SaveFileFormat's root records); empty stands for none.
    virtual std::any ProvideSaveData() = 0;
};

}  // namespace Core::Persistent
