/*
 * Gives the current time in whole seconds, from the system clock or from one shared override that
 * both widths consult first, so a fixed time shows the same in each.
 */
#include "services/wrenly/TimeUtils.h"

#include <chrono>
#include <optional>

#include "foundation/utils/TimeUtils.h"

namespace wrenly::Utils {
namespace {
std::optional<double>& Override() {
    static std::optional<double> now;
    return now;
}
}  // namespace

std::int32_t TimeUtils::NowSeconds() {
    // The cast drops the fraction: an override of 1.9 gives 1.
    if (Override()) return static_cast<std::int32_t>(*Override());
    return QTools::Modules::Utils::TimeUtils::NowSeconds();
}

std::int64_t TimeUtils::NowSeconds64() {
    if (Override()) return static_cast<std::int64_t>(*Override());
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void TimeUtils::SetNowOverride(double secondsSince1970) { Override() = secondsSince1970; }
void TimeUtils::ClearNowOverride() { Override().reset(); }

}  // namespace wrenly::Utils
