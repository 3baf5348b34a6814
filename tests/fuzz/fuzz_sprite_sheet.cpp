// The sprite-sheet description reader must reject any input cleanly, never crash or over-allocate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::render::SpriteSheetDescription d;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::render::SpriteSheet::ParseDescription(text, "fuzz.sheet.json", d, error)) {
        for (const auto& e : d.sprites)
            if (e.rect.width <= 0 || e.rect.height <= 0 || e.pixelsPerUnit <= 0 || e.name.empty()) __builtin_trap();
    } else if (error.rfind("fuzz.sheet.json", 0) != 0) {
        __builtin_trap();  // every error names the file
    }
    return 0;
}
