// The layer-name reader on any bytes: it must never crash, a refusal always says why, and a table it
// accepts has exactly 32 names.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/physics/PhysicsLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto names = engine::PhysicsLayers::Parse(text, "layers.json", &error);
    if (!names) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (names->size() != engine::PhysicsLayers::kCount) std::abort();
    return 0;
}
