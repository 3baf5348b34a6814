/*
 * Implements the ways to choose the next network of a group, and the factory that picks one of
 * them from remote metadata. Each behaviour keeps its own copy of the member list and its own
 * position, so ad types do not influence each other. Initialize comes first; Next then moves or
 * reads the position, and the two stack behaviours also react to reported failures by dropping
 * their top member.
 */
#include "services/wrenly/AdsShowBehaviours.h"

#include <algorithm>

#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly::AdsNetworks {

void AdsShowBehaviourRandom::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = networks;
    _randomPicker.emplace(_networks);
}

std::optional<AdsNetworkInfo> AdsShowBehaviourRandom::Next() {
    // Empty until Initialize has run.
    if (!_randomPicker) return std::nullopt;
    return _randomPicker->Next();
}

void AdsShowBehaviourWeightIsPriority::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    _networks = networks;
    // Stable, so networks of equal weight keep their configuration order.
    std::stable_sort(_networks.begin(), _networks.end(),
                     [](const AdsNetworkInfo& a, const AdsNetworkInfo& b) { return a.Weight() > b.Weight(); });
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriority::Next() {
    if (_networks.empty()) return std::nullopt;
    int count = static_cast<int>(_networks.size());
    // Initialize leaves _currentIndex alone, so a shorter new list can put it out of range: index
    // 2 with two members is clamped to 1, and the step below then wraps to 0.
    AdsNetworkInfo answer = _networks[static_cast<size_t>(std::clamp(_currentIndex, 0, count - 1))];
    if (++_currentIndex >= count) _currentIndex = 0;
    return answer;
}

void AdsShowBehaviourStack::Sort(const std::vector<AdsNetworkInfo>& networks) {
    _networks = networks;
    std::stable_sort(_networks.begin(), _networks.end(),
                     [](const AdsNetworkInfo& a, const AdsNetworkInfo& b) { return a.Weight() > b.Weight(); });
}

void AdsShowBehaviourStack::Rebuild() {
    _networksStacks = {};
    // Weights 30, 20, 10 are pushed in that order, so 10 is on top. Among equal weights the last
    // configured one comes out first.
    for (const AdsNetworkInfo& n : _networks) _networksStacks.push(n);
}

bool AdsShowBehaviourStack::RebuildWhenEmpty() {
    if (!_networksStacks.empty()) return false;
    Rebuild();
    // Also true for a group without members, whose stack is still empty; callers have to check
    // before using top().
    return true;
}

void AdsShowBehaviourWeightIsPriorityAndForce::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    Sort(networks);
    RebuildWhenEmpty();
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriorityAndForce::Next() {
    RebuildWhenEmpty();
    if (_networksStacks.empty()) return std::nullopt;
    // The top is not popped, so repeated calls give the same network until a report changes the
    // stack.
    return _networksStacks.top();
}

// The reported network is not looked at; the top is what gets dropped. With 30, 20, 10 a failure
// moves the choice from 10 to 20, and a success then restores the full stack with 10 on top.
void AdsShowBehaviourWeightIsPriorityAndForce::ReportNetworkFail(const AdsNetworkInfo&) {
    if (!_networksStacks.empty()) _networksStacks.pop();
    RebuildWhenEmpty();
}

void AdsShowBehaviourWeightIsPriorityAndForce::ReportNetworkSuccess(const AdsNetworkInfo&) { Rebuild(); }

void AdsShowBehaviourWeightIsPriorityAndSpecified::StackUpdated() {
    if (_networksStacks.empty()) return;
    const std::string& name = _networksStacks.top().NetworkName;
    _currentNetworkLeft = Wrenly::HasMetadataKey(name) ? Wrenly::GetMetadataValue<int>(name, 0) : 1;
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::RebuildWhenEmptyAndUpdate() {
    // The count is reloaded only after a rebuild; otherwise a half-used count would start again on
    // each call.
    if (RebuildWhenEmpty()) StackUpdated();
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::Initialize(const std::vector<AdsNetworkInfo>& networks) {
    Sort(networks);
    RebuildWhenEmptyAndUpdate();
}

std::optional<AdsNetworkInfo> AdsShowBehaviourWeightIsPriorityAndSpecified::Next() {
    RebuildWhenEmptyAndUpdate();
    // With B on top set to 2 shows and A below without a setting, the calls give B, B, A, B, B, A.
    // The limit is checked after the count, so a full round can come back to the starting member:
    // a lone network with count 1 is popped, rebuilt and offered again.
    for (size_t skipped = 0; !_networksStacks.empty(); ++skipped) {
        if (_currentNetworkLeft >= 1) {
            --_currentNetworkLeft;
            return _networksStacks.top();
        }
        if (skipped == _networks.size()) break;
        _networksStacks.pop();
        StackUpdated();
        RebuildWhenEmptyAndUpdate();
    }
    return std::nullopt;
}

void AdsShowBehaviourWeightIsPriorityAndSpecified::ReportNetworkFail(const AdsNetworkInfo&) {
    if (!_networksStacks.empty()) _networksStacks.pop();
    // Gives the new top its own count in place of the failed member's rest. If the stack is now
    // empty this does nothing, and the next line rebuilds and loads the count.
    StackUpdated();
    RebuildWhenEmptyAndUpdate();
}

std::unique_ptr<IAdsShowBehaviour> AdsShowBehaviourFactory::Create() {
    // Read on each call, so the metadata has to be in place before the groups are built; a later
    // change does not reach existing behaviours.
    int showType = Wrenly::HasMetadataKey(WrenlySettings::AdsBehaviourKey)
                       ? Wrenly::GetMetadataValue<int>(WrenlySettings::AdsBehaviourKey, 0)
                       : 0;
    switch (showType) {
        case 1: return std::make_unique<AdsShowBehaviourWeightIsPriority>();
        case 2: return std::make_unique<AdsShowBehaviourWeightIsPriorityAndSpecified>();
        case 3: return std::make_unique<AdsShowBehaviourWeightIsPriorityAndForce>();
        default: return std::make_unique<AdsShowBehaviourRandom>();
    }
}

}  // namespace wrenly::AdsNetworks
