#pragma once
// The three kinds of ad unit an adapter keeps an id for.

namespace wrenly::Ads {

enum class AdsUnits { Interstitial = 0, Rewarded = 1, Banner = 2 };

inline const char* AdsUnitsName(AdsUnits unit) {
    switch (unit) {
        case AdsUnits::Interstitial: return "Interstitial";
        case AdsUnits::Rewarded: return "Rewarded";
        case AdsUnits::Banner: return "Banner";
    }
    return "?";
}

}  // namespace wrenly::Ads
