#include "services/wrenly/TimeUtils.h"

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
    if (Override()) return static_cast<std::int32_t>(*Override());
    return QTools::Modules::Utils::TimeUtils::NowSeconds();
}

void TimeUtils::SetNowOverride(double secondsSince1970) { Override() = secondsSince1970; }
void TimeUtils::ClearNowOverride() { Override().reset(); }

}  // namespace wrenly::Utils
