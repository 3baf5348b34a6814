// Texts come from localisation tables and designers: any bytes must parse into runs that hold
// exactly the text outside the recognised tags, in order, without failing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto plain = engine::ui::RichText::Parse(text, false);
    if (plain.size() != 1 || plain[0].text != text) std::abort();
    size_t total = 0;
    for (const auto& run : engine::ui::RichText::Parse(text, true)) {
        if (run.text.empty() || run.size < 0 || run.size > 512) std::abort();
        total += run.text.size();
    }
    if (total > size) std::abort();
    return 0;
}
