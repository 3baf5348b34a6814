/*
 * Turns a flat list of networks into one group per ad type and passes queries and outcome reports
 * on to the matching group's show behaviour. The constructor does all the building: it fills the
 * groups, hands each finished member list to its behaviour, then derives the lists that callers
 * read. Afterwards only the behaviours change, as picks and reports move their choice along.
 * Groups are told apart by TypeId; names are matched by exact text and the first match wins.
 */
#include "services/wrenly/AdsNetworksSystem.h"

#include <algorithm>

#include "services/wrenly/Logger.h"

namespace wrenly::AdsNetworks {

using Utils::Logger;

// The behaviour is held by shared pointer, so a copied group shares it with the original: a pick
// through one copy moves the other along too.
AdsNetworksSystem::AdsNetworksGroup::AdsNetworksGroup(std::int32_t typeId, std::string typeName,
                                                      std::shared_ptr<IAdsShowBehaviour> showBehaviour)
    : TypeId(typeId), TypeName(std::move(typeName)), _showBehaviour(std::move(showBehaviour)) {}

// Must run after the last member was added: the behaviours copy the list they are given, so a
// network pushed later would never be offered.
void AdsNetworksSystem::AdsNetworksGroup::FinalizeInitialization() {
    _showBehaviour->Initialize(Networks);
    CachedNetworks.clear();
    for (const AdsNetworkInfo& n : Networks) CachedNetworks.push_back({n.Id, n.NetworkName});
}

std::optional<AdsNetworkInfo> AdsNetworksSystem::AdsNetworksGroup::Next() { return _showBehaviour->Next(); }

// The pointer leads into Networks and holds only until that vector changes.
const AdsNetworkInfo* AdsNetworksSystem::AdsNetworksGroup::Find(std::string_view networkName) const {
    for (const AdsNetworkInfo& n : Networks)
        if (n.NetworkName == networkName) return &n;
    return nullptr;
}

void AdsNetworksSystem::AdsNetworksGroup::ReportNetworkSuccess(std::string_view networkName) {
    // A name that is not in this group is dropped without a log line.
    if (const AdsNetworkInfo* n = Find(networkName)) _showBehaviour->ReportNetworkSuccess(*n);
}

void AdsNetworksSystem::AdsNetworksGroup::ReportNetworkFail(std::string_view networkName) {
    if (const AdsNetworkInfo* n = Find(networkName)) _showBehaviour->ReportNetworkFail(*n);
}

AdsNetworksSystem::AdsNetworksSystem(const std::vector<AdsNetworkInfo>& networks) : _allNetworks(networks) {
    for (const AdsNetworkInfo& entry : _allNetworks) {
        auto group = std::find_if(_groups.begin(), _groups.end(),
                                  [&](const AdsNetworksGroup& g) { return g.TypeId == entry.TypeId; });
        // insert may move the groups and invalidate old iterators, so the one it returns replaces
        // group. The type's name comes from its first entry; a different name in a later entry
        // with the same TypeId is ignored.
        if (group == _groups.end())
            group = _groups.insert(_groups.end(), AdsNetworksGroup(entry.TypeId, entry.TypeName,
                                                                   AdsShowBehaviourFactory::Create()));
        group->Networks.push_back(entry);
    }
    for (AdsNetworksGroup& g : _groups) {
        g.FinalizeInitialization();
        _supportedAdsTypes.push_back({g.TypeId, g.TypeName});
    }
    // The same network can serve several types but is listed once here: entries with Id 7 under
    // types 1 and 2 give one item, named as in the first of them.
    for (const AdsNetworkInfo& entry : _allNetworks) {
        bool listed = std::any_of(_supportedAdsNetworks.begin(), _supportedAdsNetworks.end(),
                                  [&](const SupportedAdsNetwork& n) { return n.NetworkId == entry.Id; });
        if (!listed) _supportedAdsNetworks.push_back({entry.Id, entry.NetworkName});
    }
}

AdsNetworksSystem::SupportedAdsNetwork AdsNetworksSystem::NextAdNetworkForType(std::int32_t adTypeId) {
    for (AdsNetworksGroup& g : _groups) {
        if (g.TypeId != adTypeId) continue;
        if (std::optional<AdsNetworkInfo> next = g.Next()) return {next->Id, next->NetworkName};
        // TypeId is unique among the groups, so no later one can match.
        break;
    }
    Logger::Error("couldn't find ad type by id.");
    return {};
}

AdsNetworksSystem::AdsNetworksGroup* AdsNetworksSystem::GroupByName(std::string_view adTypeName) {
    for (AdsNetworksGroup& g : _groups)
        if (g.TypeName == adTypeName) return &g;
    return nullptr;
}

AdsNetworksSystem::SupportedAdsNetwork AdsNetworksSystem::NextAdNetworkForType(std::string_view adTypeName) {
    AdsNetworksGroup* group = GroupByName(adTypeName);
    if (!group) {
        Logger::Error("couldn't find ad type by name: " + std::string(adTypeName));
        return {};
    }
    // Goes on by id, so both overloads advance the same behaviour.
    return NextAdNetworkForType(group->TypeId);
}

std::vector<AdsNetworksSystem::SupportedAdsNetwork> AdsNetworksSystem::GetSupportedAdsNetworksForType(
    std::string_view adTypeName) const {
    for (const AdsNetworksGroup& g : _groups)
        if (g.TypeName == adTypeName) return g.CachedNetworks;
    Logger::Error("couldn't find ad type by name: " + std::string(adTypeName));
    return {};
}

void AdsNetworksSystem::ReportAdNetworkSuccess(std::string_view adTypeName, std::string_view networkName) {
    if (AdsNetworksGroup* group = GroupByName(adTypeName)) group->ReportNetworkSuccess(networkName);
    else Logger::Error("couldn't find ad type by id.");
}

void AdsNetworksSystem::ReportAdNetworkFail(std::string_view adTypeName, std::string_view networkName) {
    if (AdsNetworksGroup* group = GroupByName(adTypeName)) group->ReportNetworkFail(networkName);
    else Logger::Error("couldn't find ad type by id.");
}

}  // namespace wrenly::AdsNetworks
