#pragma once
// Wall-clock time as the remote configuration counts it.

#include <cstdint>

namespace wrenly::Utils {

class TimeUtils {
public:
    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated towards zero.
    static std::int32_t NowSeconds();
    // The same without the 32-bit wrap of January 2038, for comparisons with stored end times.
    static std::int64_t NowSeconds64();

    // Tests fix the clock here (seconds since 1970); cleared with ClearNowOverride.
    static void SetNowOverride(double secondsSince1970);
    static void ClearNowOverride();
};

}  // namespace wrenly::Utils
