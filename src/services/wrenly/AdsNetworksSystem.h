#pragma once
// The configuration's ad networks grouped by ad type, each group with its own choice of the
// network to try next. The ads manager asks Next per attempt and reports the outcome back.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/wrenly/AdsNetworkInfo.h"
#include "services/wrenly/AdsShowBehaviours.h"

namespace wrenly::AdsNetworks {

class AdsNetworksSystem {
public:
    struct SupportedAdsType {
        std::int32_t TypeId = 0;
        std::string TypeName;
        bool operator==(const SupportedAdsType&) const = default;
    };
    struct SupportedAdsNetwork {
        std::int32_t NetworkId = -1;
        std::string NetworkName;
        bool operator==(const SupportedAdsNetwork&) const = default;
    };

    class AdsNetworksGroup {
    public:
        AdsNetworksGroup(std::int32_t typeId, std::string typeName, std::shared_ptr<IAdsShowBehaviour> showBehaviour);
        void FinalizeInitialization();
        std::optional<AdsNetworkInfo> Next();
        void ReportNetworkSuccess(std::string_view networkName);
        void ReportNetworkFail(std::string_view networkName);

        std::int32_t TypeId;
        std::string TypeName;
        std::vector<AdsNetworkInfo> Networks;
        std::vector<SupportedAdsNetwork> CachedNetworks;

    private:
        const AdsNetworkInfo* Find(std::string_view networkName) const;
        std::shared_ptr<IAdsShowBehaviour> _showBehaviour;
    };

    // No networks: every query answers as for a configuration without them.
    AdsNetworksSystem() = default;
    explicit AdsNetworksSystem(const std::vector<AdsNetworkInfo>& networks);

    // {-1, ""} with an error when the type is unknown or no member can be offered.
    SupportedAdsNetwork NextAdNetworkForType(std::int32_t adTypeId);
    SupportedAdsNetwork NextAdNetworkForType(std::string_view adTypeName);
    std::vector<SupportedAdsNetwork> GetSupportedAdsNetworksForType(std::string_view adTypeName) const;
    const std::vector<SupportedAdsType>& SupportedAdsTypes() const { return _supportedAdsTypes; }
    const std::vector<SupportedAdsNetwork>& SupportedAdsNetworks() const { return _supportedAdsNetworks; }
    void ReportAdNetworkSuccess(std::string_view adTypeName, std::string_view networkName);
    void ReportAdNetworkFail(std::string_view adTypeName, std::string_view networkName);

private:
    AdsNetworksGroup* GroupByName(std::string_view adTypeName);

    std::vector<AdsNetworksGroup> _groups;
    std::vector<AdsNetworkInfo> _allNetworks;
    std::vector<SupportedAdsType> _supportedAdsTypes;
    std::vector<SupportedAdsNetwork> _supportedAdsNetworks;
};

}  // namespace wrenly::AdsNetworks
