#pragma once
// A one-line (or multi-line) text entry: clicking or submitting starts editing, typed text is
// checked against the content type and the character limit, Return ends editing (Escape ends
// it restoring the text it had), and so does selecting something else. Passwords and PINs show
// as '*'. The placeholder shows while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ITextInputHandler {
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
        Name = 5, EmailAddress = 6, Password = 7, Pin = 8,
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    // Text.
    const std::string& text() const { return text_; }
    // Sets the text as typed: filtered by the content type and cut at the character limit.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    // Settings.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t) { lineType_ = t; }
    bool readOnly = false;

    // Editing.
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    // The caret drawn at the caret position while editing (made on the first edit); null before.
    Image* caret() const { return caretImage_.get(); }
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSubmit;

    // Handlers.
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    bool WantsKeyboard() const override { return focused_; }
    void OnTextInput(std::string_view utf8) override;
    void OnKey(int sdlKeycode) override;

    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string_view text, bool notify);
    // The code point to insert at caret (0 to refuse it).
    char32_t Validate(const std::u32string& current, int caret, char32_t c) const;
    void Insert(char32_t c);
    void Changed(bool notify);
    void UpdateLabel();
    void EndEdit(bool restore);
    void PlaceCaret();

    std::string text_;
    std::u32string chars_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool focused_ = false;
    int caret_ = 0;
    std::string original_;
    Ref<Image> caretImage_;
    double blinkStart_ = 0;
};

}  // namespace engine::ui
