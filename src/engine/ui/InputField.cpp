/*
 * Runs an editable text box: chars_ holds the text as code points, text_ mirrors it as UTF-8, and
 * a label, a placeholder and a caret bar show it. Typed text passes from OnTextInput through
 * Decode to Insert, while text given by code goes to Set; both filter each character with Validate
 * and end in Changed, which refreshes text_ and the label before listeners are told. Typing and
 * keys take effect only between ActivateInputField and EndEdit. caret_ is an index into chars_ and
 * must stay between 0 and its size.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

WOODHEW_TYPE(InputField, "Engine.UI.InputField") {}
WOODHEW_ENUM(InputField::ContentType, "Engine.UI.InputField.ContentType",
             {{"Standard", 0}, {"Autocorrected", 1}, {"IntegerNumber", 2}, {"DecimalNumber", 3}, {"Alphanumeric", 4},
              {"Name", 5}, {"EmailAddress", 6}, {"Password", 7}, {"Pin", 8}});
WOODHEW_ENUM(InputField::LineType, "Engine.UI.InputField.LineType",
             {{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}});

namespace {

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes the lead byte announces; 4 marks a byte that cannot
        // start a sequence. The check below also rejects a sequence cut off by the end of the
        // text.
        const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        bool ok = n < 4 && i + n < s.size();
        // Keeps the payload bits of the lead byte. For E2 82 AC n is 2 and cp goes 0x2, 0x82,
        // 0x20AC, the euro sign.
        char32_t cp = n == 0 ? c : (c & (0x3F >> n));
        for (size_t k = 1; ok && k <= n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after the bad byte is still
            // read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

// The reverse of Decode, with the length chosen by the size of the code point: 0xE9 takes two
// bytes, C3 A9.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Beyond ASCII, 0xC0 to 0x1FFF count as letters except the multiplication and division signs, 0xD7
// and 0xF7.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000); }
char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace

// --- text ---

char32_t InputField::Validate(const std::u32string& s, int caret, char32_t c) const {
    if (c < 0x20 && c != '\n') return 0;
    if (c == '\n' && lineType_ != LineType::MultiLineNewline) return 0;
    const size_t at = static_cast<size_t>(caret);
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            return c;
        case ContentType::Pin:
            return IsDigit(c) ? c : 0;
        case ContentType::IntegerNumber:
            // A digit may not go in front of a leading minus sign, and a minus sign is taken only
            // at the very start.
            if (IsDigit(c)) return (at == 0 && !s.empty() && s[0] == '-') ? 0 : c;
            return c == '-' && at == 0 && (s.empty() || s[0] != '-') ? c : 0;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return (at == 0 && !s.empty() && s[0] == '-') ? 0 : c;
            if (c == '-') return at == 0 && (s.empty() || s[0] != '-') ? c : 0;
            // A comma is stored as a point, and only one is allowed: "1,5" becomes "1.5".
            if (c == '.' || c == ',') return s.find(U'.') == std::u32string::npos && !(at == 0 && !s.empty() && s[0] == '-') ? U'.' : 0;
            return 0;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
        case ContentType::Name: {
            // At the start of the text the missing neighbour counts as a space, so the first
            // letter is capitalised and a leading space refused: "mARY ann" becomes "Mary Ann".
            char32_t before = at > 0 ? s[at - 1] : U' ';
            if (c == ' ') return at > 0 && before != ' ' && (at >= s.size() || s[at] != ' ') ? c : 0;
            if (c == '\'') return at > 0 && before != '\'' && before != ' ' ? c : 0;
            if (!IsLetter(c)) return 0;
            // Each word starts with a capital; the rest of it is lower case.
            return before == ' ' ? Upper(c) : Lower(c);
        }
        case ContentType::EmailAddress: {
            if (IsDigit(c) || IsAsciiLetter(c)) return c;
            if (c == '@') return s.find(U'@') == std::u32string::npos ? c : 0;
            static const char* kAllowed = "!#$%&'*+-/=?^_`{|}~.";
            // The range test comes before the cast to char. Code 0 cannot get here to match the
            // string's terminator, as control characters were refused at the top.
            return c < 0x80 && std::strchr(kAllowed, static_cast<char>(c)) ? c : 0;
        }
    }
    return 0;
}

void InputField::Set(std::string_view text, bool notify) {
    // Decoding copies the text first, so callers may pass text_ itself although Changed reassigns
    // it.
    std::u32string in = Decode(text);
    std::u32string kept;
    for (char32_t c : in) {
        if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
        // Each character is checked against what has been kept so far, as if typed at the end:
        // "12-3" in an IntegerNumber field becomes "123".
        if (char32_t v = Validate(kept, static_cast<int>(kept.size()), c)) kept.push_back(v);
    }
    if (kept == chars_) return;
    chars_ = std::move(kept);
    // A focused caret stays where it was unless the text became too short for it; without focus it
    // goes to the end.
    caret_ = std::min(caret_, static_cast<int>(chars_.size()));
    if (!focused_) caret_ = static_cast<int>(chars_.size());
    Changed(notify);
}

void InputField::Insert(char32_t c) {
    // This stops typing only; Set still changes a read-only field.
    if (readOnly) return;
    if (characterLimit_ > 0 && static_cast<int>(chars_.size()) >= characterLimit_) return;
    char32_t v = Validate(chars_, caret_, c);
    if (!v) return;
    chars_.insert(chars_.begin() + caret_, v);
    ++caret_;
    Changed(true);
}

void InputField::Changed(bool notify) {
    // text_ and the label are updated before the event, so a listener that reads the field sees
    // the new text.
    text_ = Encode(chars_);
    UpdateLabel();
    blinkStart_ = Time::UnscaledTime();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) {
        bool masked = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
        // One star per code point rather than per byte, so the length matches what was typed.
        t->SetText(masked ? std::string(chars_.size(), '*') : text_);
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(chars_.empty());
}

void InputField::SetTextComponent(Text* t) {
    textComponent_.Reset(t);
    if (t) t->SetSupportRichText(false);  // typed '<' is text, not markup
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_.Reset(g);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Running the current text through Set again cuts it to the new limit; a limit of 0 means
    // none.
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    Set(text_, true);
    // Set returns early when the text passes unchanged, yet the masking may differ, so the label
    // is refreshed here as well.
    UpdateLabel();
}

// --- editing ---

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    // Focus is marked before the selection changes, so a nested call to this method returns at
    // once.
    focused_ = true;
    // Kept so that Escape can bring it back.
    original_ = text_;
    caret_ = static_cast<int>(chars_.size());
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != &gameObject() && !es->alreadySelecting())
        es->SetSelectedGameObject(&gameObject());
    // SDL's text input belongs to its video subsystem, so it is left alone when that is not
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    blinkStart_ = Time::UnscaledTime();
    PlaceCaret();
}

void InputField::EndEdit(bool restore) {
    if (!focused_) return;
    // Cleared before any event goes out, so a listener that ends the edit again, or a later
    // deselect, does not raise onEndEdit twice.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    // Update stops calling PlaceCaret once focus is gone, so the bar has to be hidden here.
    if (Image* c = caretImage_.get()) c->SetEnabled(false);
    // The old text is restored before onEndEdit, which therefore reports the restored text.
    if (restore) Set(original_, true);
    onEndEdit.Invoke(text_);
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    EndEdit(false);
    Selectable::OnDeselect(e);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    for (char32_t c : Decode(utf8)) Insert(c);
    PlaceCaret();
}

void InputField::OnKey(int key) {
    if (!focused_) return;
    const int size = static_cast<int>(chars_.size());
    switch (key) {
        case SDLK_BACKSPACE:
            if (caret_ > 0 && !readOnly) {
                // Erases a whole code point, so a character of several bytes is not left half
                // removed.
                chars_.erase(static_cast<size_t>(caret_ - 1), 1);
                --caret_;
                Changed(true);
            }
            break;
        case SDLK_DELETE:
            if (caret_ < size && !readOnly) {
                chars_.erase(static_cast<size_t>(caret_), 1);
                Changed(true);
            }
            break;
        case SDLK_LEFT: caret_ = std::max(0, caret_ - 1); break;
        case SDLK_RIGHT: caret_ = std::min(size, caret_ + 1); break;
        case SDLK_HOME: caret_ = 0; break;
        case SDLK_END: caret_ = size; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (lineType_ == LineType::MultiLineNewline) {
                // Validate accepts a line break only for this line type. The caret bar follows at
                // the next Update.
                Insert('\n');
                return;
            }
            // The edit is over before onSubmit runs, so onEndEdit listeners hear first and a
            // submit listener may activate the field again.
            EndEdit(false);
            onSubmit.Invoke(text_);
            return;
        case SDLK_ESCAPE: EndEdit(true); return;
        default: return;
    }
    // Restarting the blink shows the caret at once after a key press.
    blinkStart_ = Time::UnscaledTime();
    PlaceCaret();
}

// The caret: a thin bar after the caret's character on the label's line, blinking on real time.
void InputField::PlaceCaret() {
    Text* label = textComponent_.get();
    if (!focused_ || !label) return;
    // Built on first use and parented to the label. Anchors and pivot at the lower left corner
    // make the position below count from that corner.
    if (!caretImage_) {
        GameObject& go = GameObject::Create("Caret", gameObject().scene());
        RectTransform& rt = RequireRect(go);
        rt.SetParent(&label->transform(), false);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        auto& img = go.AddComponent<Image>();
        img.SetRaycastTarget(false);
        caretImage_.Reset(&img);
    }
    Image& caret = *caretImage_;
    caret.SetColor(caretColor);
    const bool masked = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
    // Masked text is measured as stars, so the caret lines up with what the label shows.
    const std::u32string shown = masked ? std::u32string(chars_.size(), U'*') : chars_;
    const float before = label->WidthOf(Encode(shown.substr(0, static_cast<size_t>(caret_))));
    const float all = label->WidthOf(Encode(shown));
    const Rect r = label->rectTransform().rect();
    // The alignment number is read as row times 3 plus column: 5 gives h = 2, right, and v = 1,
    // middle.
    const int h = static_cast<int>(label->alignment()) % 3, v = static_cast<int>(label->alignment()) / 3;
    // Where the line begins: a text 80 wide in a rect of 200 starts at 0, 60 or 120 for left,
    // centre and right.
    const float start = h == 0 ? 0 : (h == 1 ? (r.width - all) / 2 : r.width - all);
    const float height = std::min(r.height, label->fontSize() * 1.25f);
    // y counts up from the bottom, so the top row needs the largest offset: height 20 in a rect of
    // 40 gives 20, 10 or 0.
    const float y = v == 0 ? r.height - height : (v == 1 ? (r.height - height) / 2 : 0);
    RectTransform& rt = caret.rectTransform();
    rt.SetSizeDelta({1, height});
    rt.SetAnchoredPosition({std::round(start + before), y});
    // Visible for the first half of each second since the last change: at 0.3 s it shows, at 0.7 s
    // it is hidden.
    const bool on = std::fmod(Time::UnscaledTime() - blinkStart_, 1.0) < 0.5;
    caret.SetEnabled(on);
}

void InputField::Update() {
    Selectable::Update();
    if (focused_) PlaceCaret();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling ends the edit and keeps the typed text, so SDL's text input is not left running
    // for a hidden field.
    EndEdit(false);
    Selectable::OnDisable();
}

void InputField::OnAfterDeserialize() {
    std::string t = text_;
    // Set compares against chars_, so it is emptied first to have the loaded text validated and
    // shown. The event stays silent, as loading is not an edit.
    chars_.clear();
    text_.clear();
    Set(t, false);
}

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("text", text_);
    v.Field("textComponent", textComponent_);
    v.Field("placeholder", placeholder_);
    v.Field("characterLimit", characterLimit_);
    v.Field("contentType", contentType_);
    v.Field("lineType", lineType_);
    v.Field("readOnly", readOnly);
    v.Field("onValueChanged", onValueChanged);
    v.Field("onEndEdit", onEndEdit);
    v.Field("onSubmit", onSubmit);
}

}  // namespace engine::ui
