// The save file on any bytes: reading must never crash, every fault names the file, and every
// record read writes back as a stream that reads as the same record.
#include <any>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/save_system/SaveFileFormat.h"

namespace {

using namespace Core::Persistent;

template <class T>
void CheckRoundTrip(const SaveFileFormat& format, const T& record) {
    std::vector<uint8_t> again;
    format.Append(record, again);
    size_t end = 0;
    SaveFileFormat::Loaded back = format.ReadNext(again, 0, end);
    const T* same = std::any_cast<T>(&back.object);
    if (end != again.size() || !same || !(*same == record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const SaveFileFormat format;
    try {
        format.ReadAll(std::span<const uint8_t>(data, size), "fuzz.save", [](const SaveFileFormat::Loaded& loaded) {
            if (const auto* values = std::any_cast<SaveDataGenericValues>(&loaded.object)) CheckRoundTrip(format, *values);
            if (const auto* scores = std::any_cast<HighScoreEntriesContainer>(&loaded.object)) CheckRoundTrip(format, *scores);
        });
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("fuzz.save, stream at byte ", 0) != 0) std::abort();
    }
    return 0;
}
