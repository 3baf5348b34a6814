#pragma once
// Something a RandomWeightedPicker can choose, as often as its weight says.

#include <cstdint>

namespace QTools::Modules::Utils {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int32_t Weight() const = 0;
};

}  // namespace QTools::Modules::Utils
