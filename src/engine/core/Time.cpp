/*
 * Sets the time scale, keeping the old value when the new one is NaN, infinite or negative; 0 is
 * accepted.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("Time scale must be finite and not negative; ignored");
        return;
    }
    timeScale_ = scale;
}

}  // namespace engine
