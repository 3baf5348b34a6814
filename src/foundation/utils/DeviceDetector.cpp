/*
 * Compares a screen's short-over-long ratio with a small table and returns the first device within
 * the margin, or Unknown.
 */
#include "foundation/utils/DeviceDetector.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace QTools::Modules::MobileDeviceDetector {

WOODHEW_ENUM(MobileDevices, "QTools.Modules.MobileDeviceDetector.MobileDevices",
             {{"Unknown", 0}, {"IPhone", 1}, {"IPhoneX", 2}, {"IPad", 3}});

const std::vector<std::pair<MobileDevices, float>>& DeviceDetector::DevicesAspectRatiosPortrait() {
    // The order matters because the margins overlap: 0.5 is within 0.1 of both 0.5625 and
    // 0.46182266 and gives IPhone, as that is tried first.
    static const std::vector<std::pair<MobileDevices, float>> table{
        {MobileDevices::IPhone, 0.5625f}, {MobileDevices::IPhoneX, 0.46182266f}, {MobileDevices::IPad, 0.75f}};
    return table;
}

MobileDevices DeviceDetector::Detect() { return Detect(engine::render::Screen::width(), engine::render::Screen::height()); }

MobileDevices DeviceDetector::Detect(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Makes orientation irrelevant: 1920x1080 and 1080x1920 both give 0.5625. A square gives 1,
    // which matches no entry.
    float x = w > h ? h / w : w / h;
    for (const auto& [device, ratio] : DevicesAspectRatiosPortrait())
        if (std::abs(x - ratio) < MarginError) return device;
    return MobileDevices::Unknown;
}

}  // namespace QTools::Modules::MobileDeviceDetector
