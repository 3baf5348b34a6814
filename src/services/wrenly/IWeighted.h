#pragma once
// Something drawn at random in proportion to its weight.

namespace wrenly {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual double Weight() const = 0;
};

}  // namespace wrenly
