/*
 * Builds one rich-text string from the list of translated entries and puts it on a label.
 * UpdateText joins the Result of each entry in list order and hands the whole to SetText, which
 * finds the label on first need. Enabling refreshes the text and subscribes to language changes;
 * disabling unsubscribes.
 */
#include "screens/texts/MultiLocalizedText.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationSystem.h"

WOODHEW_TYPE(MultiLocalizedText, "MultiLocalizedText") {
    type.Method("UpdateText", &MultiLocalizedText::UpdateText);
}

void MultiLocalizedText::LocalizationData::Fields(engine::FieldVisitor& v) {
    v.Field("Prefix", Prefix);
    v.Field("Suffix", Suffix);
    v.Field("Key", Key);
}

std::string MultiLocalizedText::LocalizationData::Result() const {
    // With Prefix "(", Suffix ")", translation "Play" and a line height of 90, this gives
    // "<line-height=90%>(Play)</line-height>".
    auto [text, lineHeight] = LocalizationSystem::Get(Key, false);
    return engine::Format("<line-height={0}%>{1}{2}{3}</line-height>", lineHeight, Prefix, text, Suffix);
}

void MultiLocalizedText::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Text", Text);
    v.Field("Translations", Translations);
}

void MultiLocalizedText::OnEnable() {
    // Refresh before subscribing: a language change made while this was disabled was not heard.
    UpdateText();
    LocalizationSystem::OnLanguageChanged += {this, [this] { UpdateText(); }};
}

void MultiLocalizedText::OnDisable() { LocalizationSystem::OnLanguageChanged.Unsubscribe(engine::HandlerKey(this)); }

void MultiLocalizedText::UpdateText() {
    std::string whole;
    // Entries are joined without a separator, so spacing between them has to come from Prefix or
    // Suffix.
    for (const auto& entry : Translations) whole += entry.Result();
    SetText(whole);
}

void MultiLocalizedText::SetText(const std::string& text) {
    if (!Text) Text.Reset(GetComponent<engine::ui::Text>());
    if (auto* label = Text.get()) label->SetText(text);
}
