#include "services/wrenly/TimeUtils.h"

#include <chrono>
#include <optional>

namespace wrenly::Utils {
namespace {
std::optional<double>& Override() {
    static std::optional<double> now;
    return now;
}
}  // namespace

std::int32_t TimeUtils::NowSeconds() {
    if (Override()) return static_cast<std::int32_t>(*Override());
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

void TimeUtils::SetNowOverride(double secondsSince1970) { Override() = secondsSince1970; }
void TimeUtils::ClearNowOverride() { Override().reset(); }

}  // namespace wrenly::Utils
