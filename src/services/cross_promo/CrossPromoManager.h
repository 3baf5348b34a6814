#pragma once
// One cross-promotion per run: fed with the cached assets once the content synchronisation has
// ended, it picks at random a promotional video ("crosspromo_" + suffix) with shows left and not
// expired, with the still image "crosspromostatic_" + suffix when that is an image that decodes.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "services/content_cache/ContentAsset.h"
#include "services/cross_promo/CrossPromoData.h"

namespace wrenly::CrossPromo {

class CrossPromoManager {
public:
    static constexpr const char* VideoPrefix = "crosspromo_";
    static constexpr const char* StillPrefix = "crosspromostatic_";

    void FeedWithAssets(const std::vector<Content::ContentAsset>& assets);
    // The current promotion, one show fewer on its counter; none without one.
    std::shared_ptr<CrossPromoData> GetPromoData();
    // Ends every promotion leading to the clicked one's target.
    void CrossPromoAdClicked(const std::shared_ptr<CrossPromoData>& data);
    bool Ready() const { return _current != nullptr; }

    engine::Event<> OnInitialized;

private:
    std::shared_ptr<CrossPromoData> _current;
    std::vector<Content::ContentAsset> _promoted;
};

}  // namespace wrenly::CrossPromo
