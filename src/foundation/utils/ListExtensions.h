#pragma once
// Random picks from lists with the engine's generator (integer ranges are [lo, hi); Range(0, 0)
// is 0).

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace QTools::Modules::Utils {

class ListExtensions {
public:
    // The default value of T (null for pointers and refs) for a missing or empty list.
    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T RandomItem(const std::vector<T>* list) {
        return list ? RandomItem(*list) : T{};
    }

    // In place; returns the same list. Each item swaps with one strictly below it, so with three or
    // more items none keeps its place (a random cyclic permutation); two or fewer stay as they are.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        if (list.size() <= 2) return list;
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            int j = engine::Random::Default().Range(0, i);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }
    template <class T>
    static std::vector<T>* Shuffle(std::vector<T>* list) {
        if (list) Shuffle(*list);
        return list;
    }
};

}  // namespace QTools::Modules::Utils
