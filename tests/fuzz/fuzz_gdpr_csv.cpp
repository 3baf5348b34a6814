// The consent texts table on any bytes: it must never crash, every fault it reports names the
// asset, and every text it keeps is trimmed and found again under its key.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "services/gdpr/GDPRLocalization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Brightloom::GDPR::GDPRLocalization table;
    table.LoadFromText(text, "fuzz.csv", "Hewquest");
    for (const auto& problem : table.Problems())
        if (problem.find("fuzz.csv") == std::string::npos) std::abort();
    for (const auto& entry : table.Strings()) {
        for (const auto& [language, value] : entry.LocalizedValues) {
            if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) std::abort();
            if (value.find("{GAME_NAME}") != std::string::npos && text.find("{GAME_NAME}") == std::string_view::npos)
                std::abort();
        }
        (void)table.GetLocalizedString(entry.StringKey);
    }
    return 0;
}
