#pragma once
// How the network to try next is chosen among one ad type's networks. The remote setting
// "show_type" picks one kind for every ad type: 1 round-robin from the heaviest, 2 each network a
// remotely set number of shows in a row from the lightest, 3 stay on one network until it fails
// (lightest first), anything else a weighted random pick.

#include <memory>
#include <optional>
#include <stack>
#include <vector>

#include "services/wrenly/AdsNetworkInfo.h"
#include "services/wrenly/RandomWeightedPicker.h"

namespace wrenly::AdsNetworks {

using Config::AdsNetworkInfo;

class IAdsShowBehaviour {
public:
    virtual ~IAdsShowBehaviour() = default;
    virtual void Initialize(const std::vector<AdsNetworkInfo>& networks) = 0;
    virtual void ReportNetworkSuccess(const AdsNetworkInfo& network) = 0;
    virtual void ReportNetworkFail(const AdsNetworkInfo& network) = 0;
    // None when no member can be offered.
    virtual std::optional<AdsNetworkInfo> Next() = 0;
};

class AdsShowBehaviourRandom final : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override {}
    std::optional<AdsNetworkInfo> Next() override;

private:
    std::vector<AdsNetworkInfo> _networks;
    std::optional<Utils::RandomWeightedPicker<AdsNetworkInfo>> _randomPicker;
};

class AdsShowBehaviourWeightIsPriority final : public IAdsShowBehaviour {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override {}
    std::optional<AdsNetworkInfo> Next() override;

private:
    std::vector<AdsNetworkInfo> _networks;
    int _currentIndex = 0;
};

// The two stack behaviours: members sorted heaviest first and pushed in that order, so the top is
// the lightest.
class AdsShowBehaviourStack : public IAdsShowBehaviour {
protected:
    void Sort(const std::vector<AdsNetworkInfo>& networks);
    // Builds the stack anew when there is none or it is empty; true when it did.
    bool RebuildWhenEmpty();
    void Rebuild();

    std::vector<AdsNetworkInfo> _networks;
    std::stack<AdsNetworkInfo> _networksStacks;
};

class AdsShowBehaviourWeightIsPriorityAndForce final : public AdsShowBehaviourStack {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override;
    void ReportNetworkFail(const AdsNetworkInfo&) override;
    std::optional<AdsNetworkInfo> Next() override;
};

class AdsShowBehaviourWeightIsPriorityAndSpecified final : public AdsShowBehaviourStack {
public:
    void Initialize(const std::vector<AdsNetworkInfo>& networks) override;
    void ReportNetworkSuccess(const AdsNetworkInfo&) override {}
    void ReportNetworkFail(const AdsNetworkInfo&) override;
    // Gives up after one pass over the group when no member has a show left (every count below
    // 1), instead of looking for one for ever.
    std::optional<AdsNetworkInfo> Next() override;

private:
    // The top member's shows in a row: the remote setting named after it (0 when it does not
    // convert), 1 without one.
    void StackUpdated();
    void RebuildWhenEmptyAndUpdate();

    int _currentNetworkLeft = 0;
};

class AdsShowBehaviourFactory {
public:
    // The kind that "show_type" names; a new instance on every call.
    static std::unique_ptr<IAdsShowBehaviour> Create();
};

}  // namespace wrenly::AdsNetworks
