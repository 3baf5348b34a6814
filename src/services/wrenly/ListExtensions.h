#pragma once
// Small helpers on lists.

#include <vector>

#include "engine/core/Random.h"

namespace wrenly::Utils {

class ListExtensions {
public:
    // A uniformly drawn element; the element type's default for an absent or empty list.
    template <class T>
    static T RandomItem(const std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        int index = engine::Random::Default().Range(0, static_cast<int>(list->size()));
        return (*list)[static_cast<size_t>(index)];
    }
    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        return RandomItem(&list);
    }
};

}  // namespace wrenly::Utils
