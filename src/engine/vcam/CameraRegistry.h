#pragma once
// The enabled virtual cameras, groups and brains, in the order they were enabled.

#include <algorithm>
#include <vector>

namespace engine::vcam {

template <class T>
class EnabledList {
public:
    static std::vector<T*>& All() {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* t) {
        if (std::find(All().begin(), All().end(), t) == All().end()) All().push_back(t);
    }
    static void Remove(T* t) { std::erase(All(), t); }
};

}  // namespace engine::vcam
