#pragma once
// One pair of ad type and network from the remote configuration.

#include <cstdint>
#include <string>

#include "services/wrenly/IWeighted.h"

namespace wrenly::Config {

struct AdsNetworkInfo final : IWeighted {
    std::int32_t Id = 0;
    std::int32_t TypeId = 0;
    std::string NetworkName;
    std::string TypeName;
    double _weight = 0.0;

    double Weight() const override { return _weight; }
    bool operator==(const AdsNetworkInfo& o) const {
        return Id == o.Id && TypeId == o.TypeId && NetworkName == o.NetworkName && TypeName == o.TypeName &&
               _weight == o._weight;
    }
};

}  // namespace wrenly::Config
