#pragma once
// Shows the translation of a key on a UI text, a bitmap-font text and a rich-text label (the
// label with the language's line height), and follows every language selection while enabled.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}
class BitmapText;

class LocalizedText : public engine::Behaviour {
public:
    std::string Key;
    engine::Ref<BitmapText> BitmapText_;
    engine::Ref<engine::ui::Text> RichTextLabel;

    engine::ui::Text* Text() const { return _text.get(); }
    // Stores the key and shows its translation at once.
    void ChangeKey(const std::string& key);
    // Shows the given text unchanged on every target.
    void SetText(const std::string& text);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void FindText();
    engine::Ref<engine::ui::Text> _text;
};
