#pragma once
// The library's weighted pick. It is not the toolkit's (foundation/utils/RandomWeightedPicker.h),
// whose weights are whole numbers drawn from [0, total): here weights are doubles and r comes from
// [0, total] in single precision with both ends included, so a draw of exactly the total picks
// nothing, which the ad choice reports as a failed pick. Both behaviours are relied on.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace wrenly::Utils {

class WeightedDraw {
public:
    // r in [0, total], both ends included.
    static float Draw(float total) {
        if (Override()) return Override()(total);
        return engine::Random::Default().Range(0.0f, total);
    }
    // Tests pin r here; empty puts the engine's generator back.
    static std::function<float(float total)>& Override() {
        static std::function<float(float)> draw;
        return draw;
    }
};

template <class T>
class RandomWeightedPicker {
public:
    explicit RandomWeightedPicker(std::vector<T> items) : _items(std::move(items)) {
        for (const T& item : _items) _totalWeight += item.Weight();
    }

    // None when no item brings r below 0 (r drew the total, or no weight is positive).
    std::optional<T> Next() const {
        double r = static_cast<double>(WeightedDraw::Draw(static_cast<float>(_totalWeight)));
        for (const T& item : _items) {
            r -= item.Weight();
            if (r < 0) return item;
        }
        return std::nullopt;
    }

    double TotalWeight() const { return _totalWeight; }

private:
    std::vector<T> _items;
    double _totalWeight = 0.0;
};

}  // namespace wrenly::Utils
