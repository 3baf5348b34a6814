/*
 * Picks one promotion from the cached assets and keeps account of its shows. FeedWithAssets fills
 * _promoted with the promotional videos and sets _current to one that may still run. GetPromoData
 * hands _current out, and CrossPromoAdClicked walks _promoted. The counters live in the stored
 * settings, reached through CrossPromoData.
 */
#include "services/cross_promo/CrossPromoManager.h"

#include <string_view>

#include "services/cross_promo/CrossPromoImage.h"
#include "services/wrenly/ListExtensions.h"
#include "services/wrenly/Logger.h"
#include "services/wrenly/TimeUtils.h"

namespace wrenly::CrossPromo {

using Config::ContentType;
using Content::ContentAsset;
using Utils::Logger;

void CrossPromoManager::FeedWithAssets(const std::vector<ContentAsset>& assets) {
    std::vector<ContentAsset> candidates;
    // 64-bit seconds: the 32-bit count wraps in 2038 and every expired promotion would look valid.
    std::int64_t now = Utils::TimeUtils::NowSeconds64();
    for (const ContentAsset& asset : assets) {
        if (asset.Type != ContentType::Video || !std::string_view(asset.Id).starts_with(VideoPrefix)) continue;
        // Expired and used-up videos are listed too, so that a click can zero their counters as
        // well.
        _promoted.push_back(asset);
        // Must come before the counter is read, since building the data restarts it for a newer
        // asset.
        CrossPromoData data(asset);
        // A ValidTo of 0 means no expiry; otherwise the promotion is out from the second ValidTo
        // itself.
        if (data.ShowCounter() >= 1 && (asset.ValidTo == 0 || now < asset.ValidTo)) candidates.push_back(asset);
    }
    if (!candidates.empty()) {
        ContentAsset chosen = Utils::ListExtensions::RandomItem(candidates);
        _current = std::make_shared<CrossPromoData>(chosen);
        // The suffix links the two: "crosspromo_cat" looks for "crosspromostatic_cat".
        std::string stillId = StillPrefix + chosen.Id.substr(std::string_view(VideoPrefix).size());
        for (const ContentAsset& asset : assets) {
            if (asset.Id != stillId) continue;
            if (asset.Type == ContentType::Image) {
                std::string error;
                _current->StaticFrame = CrossPromoImage::Decode(asset, error);
                if (!_current->StaticFrame) Logger::Error("Couldn't extract a texture from asset " + error);
            }
            break;
        }
    }
    // Raised even when nothing was chosen; Ready tells the two cases apart.
    OnInitialized.Invoke();
}

std::shared_ptr<CrossPromoData> CrossPromoManager::GetPromoData() {
    if (!_current) return nullptr;
    _current->ShowCounter(_current->ShowCounter() - 1);
    return _current;
}

void CrossPromoManager::CrossPromoAdClicked(const std::shared_ptr<CrossPromoData>& data) {
    if (!data) {
        Logger::Error("Cross Promo Data in CrossPromoAdClicked function is null");
        return;
    }
    for (const ContentAsset& asset : _promoted) {
        if (asset.TargetUrl != data->VideoAsset.TargetUrl) continue;
        // The temporary writes to the settings under the asset's id, so _current reads the 0 too
        // when it has that id.
        CrossPromoData(asset).ShowCounter(0);
    }
}

}  // namespace wrenly::CrossPromo
