#pragma once
// File access of the save and settings files: a file name maps to the persistent-data folder.
// Writes are atomic (a temporary file renamed over the old one), so a crash or a full disk never
// leaves a half-written file; failures are logged, never raised.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Core::Persistent {

class ISaveToFileApi {
public:
    virtual ~ISaveToFileApi() = default;
    virtual bool Exists(const std::string& fileName) const = 0;
    virtual bool Save(const std::vector<uint8_t>& data, const std::string& fileName) = 0;
    // None (logged, naming the file) when it cannot be read or is larger than maxBytes.
    virtual std::optional<std::vector<uint8_t>> Load(const std::string& fileName, std::size_t maxBytes = SIZE_MAX) const = 0;
};

class SaveToFileApiDesktop final : public ISaveToFileApi {
public:
    bool Exists(const std::string& fileName) const override;
    bool Save(const std::vector<uint8_t>& data, const std::string& fileName) override;
    std::optional<std::vector<uint8_t>> Load(const std::string& fileName, std::size_t maxBytes) const override;
    static std::string PathOf(const std::string& fileName);
};

class SaveToFileApiFactory {
public:
    static ISaveToFileApi& Get();
};

}  // namespace Core::Persistent
