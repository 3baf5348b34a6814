#pragma once
// A component beside the save system that applies the stored record of one exact class.

#include <any>
#include <map>
#include <string>
#include <typeindex>

namespace Core::Persistent {

class ISaveDataParser {
public:
    virtual ~ISaveDataParser() = default;
    // The exact record type this parser understands.
    virtual std::type_index ParseDataType() const = 0;
    // Applies a loaded record; throws "Wrong data type!" for any other.
    virtual void ParseSaveData(const std::any& data) = 0;
    // Describes a loaded record without applying it.
    virtual std::map<std::string, std::string> SoftParseSaveData(const std::any& data) const = 0;
};

}  // namespace Core::Persistent
