/*
 * Builds promotion data from one asset and raises OnFinishedParsing from inside Parse, so
 * listeners must be attached before the call.
 */
#include "services/cross_promo/CrossPromoDataParser.h"

#include "services/cross_promo/CrossPromoImage.h"
#include "services/wrenly/Logger.h"

namespace wrenly::CrossPromo {

void CrossPromoDataParser::Parse(const Content::ContentAsset& asset) {
    if (asset.Type == Config::ContentType::Video) {
        OnFinishedParsing.Invoke(std::make_shared<CrossPromoData>(asset));
    } else if (asset.Type == Config::ContentType::Image) {
        std::string error;
        auto texture = CrossPromoImage::Decode(asset, error);
        if (!texture) {
            Utils::Logger::Error("Couldn't extract a texture from asset " + error);
            OnFinishedParsing.Invoke(nullptr);
            return;
        }
        // Built only after the decode succeeded, because the constructor may restart the stored
        // counter; a broken image leaves the settings as they were.
        auto data = std::make_shared<CrossPromoData>(asset);
        data->StaticFrame = std::move(texture);
        OnFinishedParsing.Invoke(data);
    }
}

}  // namespace wrenly::CrossPromo
