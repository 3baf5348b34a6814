/*
 * Uses a translation as a lookup key: the text found for Key selects an entry of Images, whose
 * sprite goes to the image. This runs on enabling and again on each language event while
 * subscribed.
 */
#include "foundation/localization/LocalizedImage.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "foundation/localization/LocalizationSystem.h"

WOODHEW_TYPE(LocalizedImage, "LocalizedImage") {}

void LocalizedImage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Image", Image);
    v.Field("Images", Images);
    v.Field("Key", Key);
    v.Field("FallbackImage", FallbackImage);
    v.Field("TestImageKey", TestImageKey);
}

void LocalizedImage::OnEnable() {
    // Needed besides the subscription, since a language selected while this was disabled went
    // unheard.
    UpdateImage();
    LocalizationSystem::OnLanguageChanged += {this, [this] { UpdateImage(); }};
}

// The handler captures this component, so it must leave the static event, under the same key it
// subscribed with.
void LocalizedImage::OnDisable() { LocalizationSystem::OnLanguageChanged.Unsubscribe(engine::HandlerKey(this)); }

void LocalizedImage::UpdateImage() {
    engine::ui::Image* image = Image.get();
    if (!image) return;
    std::string key = LocalizationSystem::Get(Key, false).first;
    auto it = Images.find(key);
    // FallbackImage is a key of Images too, not an asset name.
    if (it == Images.end()) it = Images.find(FallbackImage);
    if (it == Images.end()) {
        // A designer fault: the fallback must name a picture. Reported instead of failing.
        engine::Log::Error("LocalizedImage on '" + gameObject().name() + "': no picture for \"" + key +
                           "\" and no fallback \"" + FallbackImage + "\"");
        return;
    }
    image->SetSprite(it->second.get());
}
