#pragma once
// Guesses the kind of phone or tablet from the screen's shape (short side over long side).

#include <utility>
#include <vector>

namespace QTools::Modules::MobileDeviceDetector {

enum class MobileDevices { Unknown = 0, IPhone = 1, IPhoneX = 2, IPad = 3 };

class DeviceDetector {
public:
    static constexpr float MarginError = 0.1f;
    // Portrait ratios in the order they are tried: the first within MarginError wins.
    static const std::vector<std::pair<MobileDevices, float>>& DevicesAspectRatiosPortrait();

    // From the screen's size in pixels.
    static MobileDevices Detect();
    static MobileDevices Detect(int width, int height);
};

}  // namespace QTools::Modules::MobileDeviceDetector
