// The input replay reader on any bytes: it must never crash, a refusal always says why, and what it
// accepts is written back by Serialize into text that reads as the very same edges.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto rec = engine::input::InputRecording::Parse(text, "replay.rec", &error);
    if (!rec) {
        if (error.empty()) std::abort();
        return 0;
    }
    auto again = engine::input::InputRecording::Parse(rec->Serialize(), "replay.rec", &error);
    if (!again || again->entries != rec->entries) std::abort();
    return 0;
}
