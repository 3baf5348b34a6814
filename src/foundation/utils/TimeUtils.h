#pragma once
// Wall-clock seconds and timer texts.

#include <cstdint>
#include <string>

namespace QTools::Modules::Utils {

class TimeUtils {
public:
    // Whole seconds since 1970-01-01 00:00 UTC, truncated.
    static int32_t NowSeconds();
    // "hh:mm:ss" with hours, else "mm:ss" (whole hours dropped); each field at least two digits.
    static std::string TransformSecondsToTimerString(int seconds, bool includeHours);
};

}  // namespace QTools::Modules::Utils
