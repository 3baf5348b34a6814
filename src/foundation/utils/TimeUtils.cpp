/*
 * Reads the system clock as a count of seconds, and separately splits a number of seconds into
 * timer fields; the two share no state.
 */
#include "foundation/utils/TimeUtils.h"

#include <chrono>

#include "engine/core/Format.h"

namespace QTools::Modules::Utils {

int32_t TimeUtils::NowSeconds() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

// 3725 seconds leave 125 after the whole hour, so minutes are 2 and secs 5: "01:02:05" with hours,
// "02:05" without.
std::string TimeUtils::TransformSecondsToTimerString(int seconds, bool includeHours) {
    int s = seconds % 3600;
    int minutes = s / 60;
    int secs = s % 60;
    int hours = seconds / 3600;
    if (includeHours) return engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, secs);
    return engine::Format("{0:00}:{1:00}", minutes, secs);
}

}  // namespace QTools::Modules::Utils
