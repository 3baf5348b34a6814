/*
 * Ties a promoted asset to its stored show counter and time stamps. Building the object may write
 * to the settings, since the constructor restarts the counter when the stored stamps are behind.
 * Objects built for the same id share one counter.
 */
#include "services/cross_promo/CrossPromoData.h"

#include <charconv>

#include "engine/core/Prefs.h"
#include "engine/render/Texture.h"

namespace wrenly::CrossPromo {
namespace {

std::int64_t StoredInt64(const std::string& key) {
    std::string text = engine::Prefs::GetString(key, "");
    std::int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "12x" stops at the x and gives 0.
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? value : 0;
}

}  // namespace

CrossPromoData::CrossPromoData(Content::ContentAsset asset) : VideoAsset(std::move(asset)) {
    std::int64_t file = FileTimestamp(), meta = MetaTimestamp();
    // Both stamps must be current: stored 200 and 50 against the asset's 100 and 60 restart the
    // counter, as 50 is below 60. A stored 0 restarts it too.
    bool current = file >= VideoAsset.FileTimestamp && meta >= VideoAsset.MetaTimestamp && file != 0 && meta != 0;
    if (current) return;
    ShowCounter(VideoAsset.ShowLimit);
    engine::Prefs::SetString(FileTimestampPrefix + PrefId(), std::to_string(VideoAsset.FileTimestamp));
    engine::Prefs::SetString(MetaTimestampPrefix + PrefId(), std::to_string(VideoAsset.MetaTimestamp));
}

int CrossPromoData::ShowCounter() const { return engine::Prefs::GetInt(ShowCounterPrefix + PrefId(), 0); }
void CrossPromoData::ShowCounter(int value) { engine::Prefs::SetInt(ShowCounterPrefix + PrefId(), value); }
std::int64_t CrossPromoData::FileTimestamp() const { return StoredInt64(FileTimestampPrefix + PrefId()); }
std::int64_t CrossPromoData::MetaTimestamp() const { return StoredInt64(MetaTimestampPrefix + PrefId()); }

}  // namespace wrenly::CrossPromo
