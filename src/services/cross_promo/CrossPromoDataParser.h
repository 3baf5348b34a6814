#pragma once
// Turns one cached asset into promotion data: a video as it is, an image as a still texture.

#include <memory>

#include "engine/core/Event.h"
#include "services/content_cache/ContentAsset.h"
#include "services/cross_promo/CrossPromoData.h"

namespace wrenly::CrossPromo {

class CrossPromoDataParser {
public:
    // Raised with the data, or none when an image does not decode; other types raise nothing.
    void Parse(const Content::ContentAsset& asset);
    engine::Event<const std::shared_ptr<CrossPromoData>&> OnFinishedParsing;
};

}  // namespace wrenly::CrossPromo
