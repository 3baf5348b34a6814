// The stored-settings reader on any bytes: it must never crash, and whatever it accepts must be
// written back by Serialize into text that reads as the very same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto values = engine::Prefs::Parse(text, "prefs.json", &error);
    if (!values) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    auto again = engine::Prefs::Parse(engine::Prefs::Serialize(*values), "prefs.json", &error);
    if (!again || *again != *values) std::abort();
    return 0;
}
