#pragma once
// Picks items at random in proportion to their weights. The items are copied when the picker is
// made (later changes to the caller's list do not reach it) and the total weight is taken then.
// T is an IWeighted value or a pointer-like handle to one. Weight-0 items are never picked; with
// no positive weight Next throws, so callers give at least one.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/utils/IWeighted.h"

namespace QTools::Modules::Utils {

template <class T>
class RandomWeightedPicker {
public:
    template <class Range>
    explicit RandomWeightedPicker(const Range& items) {
        for (const auto& item : items) {
            _items.push_back(item);
            _totalWeight += WeightOf(_items.back());
        }
    }
    RandomWeightedPicker(std::initializer_list<T> items) : RandomWeightedPicker(std::vector<T>(items)) {}

    const T& Next() const {
        int32_t r = engine::Random::Default().Range(0, _totalWeight);
        for (const T& item : _items) {
            r -= WeightOf(item);
            if (r < 0) return item;
        }
        throw std::logic_error("RandomWeightedPicker: no item has a positive weight");
    }

    int32_t TotalWeight() const { return _totalWeight; }
    const std::vector<T>& Items() const { return _items; }

private:
    static int32_t WeightOf(const T& item) {
        if constexpr (std::is_base_of_v<IWeighted, T>) return item.Weight();
        else return item ? item->Weight() : 0;
    }

    std::vector<T> _items;
    int32_t _totalWeight = 0;
};

}  // namespace QTools::Modules::Utils
