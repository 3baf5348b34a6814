/*
 * Writes a translation to up to three text targets, any of which may be absent. Enabling, a key
 * change and a language event all lead to Apply, while SetText writes to the same targets without
 * the table.
 */
#include "foundation/localization/LocalizedText.h"

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/localization/LocalizationSystem.h"

WOODHEW_TYPE(LocalizedText, "LocalizedText") {}

void LocalizedText::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_text", _text);
    v.Field("BitmapText", BitmapText_);
    v.Field("RichTextLabel", RichTextLabel);
    v.Field("Key", Key);
}

void LocalizedText::OnEnable() {
    Apply();
    LocalizationSystem::OnLanguageChanged += {this, [this] { Apply(); }};
}

void LocalizedText::OnDisable() { LocalizationSystem::OnLanguageChanged.Unsubscribe(engine::HandlerKey(this)); }

void LocalizedText::FindText() {
    // A reference that is already set wins; otherwise the text is looked up through GetComponent.
    if (!_text) _text.Reset(GetComponent<engine::ui::Text>());
}

void LocalizedText::Apply() {
    FindText();
    // Each target asks on its own, as the lookup logs a missing key once per target.
    if (auto* t = _text.get()) t->SetText(LocalizationSystem::Get(Key, false).first);
    if (auto* b = BitmapText_.get()) b->SetText(LocalizationSystem::Get(Key, false).first);
    // Only this target asks for the line-height markup; the other two get the plain text.
    if (auto* r = RichTextLabel.get()) r->SetText(LocalizationSystem::Get(Key, true).first);
}

void LocalizedText::ChangeKey(const std::string& key) {
    Key = key;
    Apply();
}

// Key stays as it was, so this text lasts until the next Apply: a language selection, enabling
// again or ChangeKey replaces it with the translation.
void LocalizedText::SetText(const std::string& text) {
    FindText();
    if (auto* t = _text.get()) t->SetText(text);
    if (auto* b = BitmapText_.get()) b->SetText(text);
    if (auto* r = RichTextLabel.get()) r->SetText(text);
}
