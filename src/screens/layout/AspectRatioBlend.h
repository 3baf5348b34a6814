#pragma once
// Where the screen's aspect ratio lies between two ratios, 0..1 (0 when they are equal).

#include <algorithm>

#include "engine/core/Application.h"

namespace layout {

inline float AspectRatioBlend(float minRatio, float maxRatio) {
    if (minRatio == maxRatio) return 0;
    float r = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return std::clamp((r - minRatio) / (maxRatio - minRatio), 0.0f, 1.0f);
}

}  // namespace layout
