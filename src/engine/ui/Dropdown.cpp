/*
 * Keeps the option list and the chosen index, and builds the open list from scratch in Show, to be
 * thrown away in Hide. Value changes made by callers or by picking a row go through Set, which
 * clamps, refreshes the caption and raises the event. A pick runs from the row's toggle to Choose,
 * then Set, Hide and Select. The list and its blocker hang under the outermost canvas and not
 * under the dropdown, so Hide has to remove them. list_ doubles as the expanded flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

WOODHEW_TYPE(Dropdown, "Engine.UI.Dropdown") {}

namespace {
// Cancel on an item of the open list closes it, as cancel on the caption does.
class ListCancel final : public Behaviour, public ICancelHandler {
public:
    Ref<Dropdown> owner;
    void OnCancel(BaseEventData&) override {
        if (Dropdown* d = owner.get()) {
            // Hide asks for the destruction of the list this component sits in, so what follows
            // uses the local d and no member. Selecting the dropdown gives later key events a
            // target again.
            d->Hide();
            d->Select();
        }
    }
};
}  // namespace

void Dropdown::OptionData::Fields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("image", image);
}

// --- options and value ---

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Clamps the kept index to the new options without an event: value 4 with three new options
    // becomes 2.
    Set(value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

// Drops the value to 0 and blanks the caption without raising onValueChanged.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// Clamps before comparing, so with three options at value 2, a request for 9 also ends at 2 and
// raises nothing. With no options the range is 0 to 0. The caption is refreshed even when the
// index stays, because the option behind it may have changed. value_ is stored before the event,
// so listeners read the new one.
void Dropdown::Set(int v, bool notify) {
    int last = std::max(0, static_cast<int>(options_.size()) - 1);
    v = std::clamp(v, 0, last);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

// An index outside the options, as with an empty list or a value loaded by Fields, which does not
// clamp, shows empty text and no image.
void Dropdown::RefreshShownValue() {
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText_.get()) t->SetText(o ? o->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(o ? o->image.get() : nullptr);
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_.Reset(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage_.Reset(i);
    RefreshShownValue();
}

// --- the list ---

void Dropdown::Show() {
    // An open list is left alone, so a second Show cannot build another one over it.
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = nullptr;
    // The walk does not stop at the first canvas, so the last match wins: the outermost active
    // one. A list inside a nested canvas would be confined to that canvas's place in the
    // hierarchy.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
    if (!canvas) return;
    RectTransform& root = canvas->rectTransform();
    Scene* scene = gameObject().scene();

    // A full-canvas blocker under the list closes it when clicked.
    GameObject& blocker = GameObject::Create("Blocker", scene);
    RectTransform& brt = RequireRect(blocker);
    brt.SetParent(&root, false);
    brt.SetAnchors({0, 0}, {1, 1});
    brt.SetSizeDelta({0, 0});
    brt.SetAnchoredPosition({0, 0});
    // Transparent, yet still a graphic for raycasts to hit, which the button needs to get its
    // click.
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    auto& close = blocker.AddComponent<Button>();
    close.SetTransition(Transition::None);
    close.onClick.AddListener(this, [this] { Hide(); });
    blocker_.Reset(&blocker);

    // The list hangs from the caption's bottom edge, as wide as the caption.
    const RectTransform& self = RequireRect(gameObject());
    Vec3 corners[4];
    self.GetWorldCorners(corners);
    // World corners are brought into the canvas's own space, so the width comes out right when the
    // caption is scaled differently from the canvas.
    Vec3 bottomLeft = root.InverseTransformPoint(corners[0]);
    Vec3 bottomRight = root.InverseTransformPoint(corners[3]);
    const float width = bottomRight.x - bottomLeft.x;
    const float height = itemHeight * static_cast<float>(options_.size());
    GameObject& list = GameObject::Create("Dropdown List", scene);
    RectTransform& lrt = RequireRect(list);
    lrt.SetParent(&root, false);
    lrt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lrt.SetPivot({0, 1});
    lrt.SetSizeDelta({width, height});
    // The list is anchored at the canvas centre while bottomLeft is measured from the canvas
    // pivot, so the centre is subtracted. With the centre at (400, 300), a corner at (100, 500)
    // gives (-300, 200), where the list's top left pivot lands.
    lrt.SetAnchoredPosition({bottomLeft.x - root.rect().center().x, bottomLeft.y - root.rect().center().y});
    list.AddComponent<Image>().SetColor(listColor);
    list_.Reset(&list);

    items_.clear();
    Text* caption = captionText_.get();
    for (size_t i = 0; i < options_.size(); ++i) {
        const OptionData& o = options_[i];
        GameObject& item = GameObject::Create("Item " + std::to_string(i) + ": " + o.text, scene);
        RectTransform& irt = RequireRect(item);
        irt.SetParent(&lrt, false);
        // Rows stack down from the top: at itemHeight 20, row 2 starts 40 below the edge.
        irt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, itemHeight * static_cast<float>(i), itemHeight);
        irt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, width);
        auto& background = item.AddComponent<Image>();
        auto& toggle = item.AddComponent<Toggle>();
        toggle.SetTargetGraphic(&background);
        Navigation nav;
        nav.mode = Navigation::Mode::Vertical;
        toggle.SetNavigation(nav);
        // Marks the chosen row silently, as opening the list is not a choice.
        toggle.SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        float left = 4;
        if (o.image) {
            GameObject& pic = GameObject::Create("Item Image", scene);
            RectTransform& prt = RequireRect(pic);
            prt.SetParent(&irt, false);
            // At itemHeight 20 the picture is 16 by 16, 4 from the left and 2 from the top, and
            // the label then starts at 24.
            prt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, left, itemHeight - 4);
            prt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 2, itemHeight - 4);
            auto& img = pic.AddComponent<Image>();
            img.SetSprite(o.image.get());
            img.SetPreserveAspect(true);
            img.SetRaycastTarget(false);
            left += itemHeight;
        }
        GameObject& label = GameObject::Create("Item Label", scene);
        RectTransform& trt = RequireRect(label);
        trt.SetParent(&irt, false);
        trt.SetAnchors({0, 0}, {1, 1});
        trt.SetOffsetMin({left, 0});
        trt.SetOffsetMax({-4, 0});
        auto& text = label.AddComponent<Text>();
        if (caption) {
            text.SetFont(caption->font());
            text.SetFontSize(caption->fontSize());
        }
        text.SetColor(itemTextColor);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetText(o.text);
        text.SetRaycastTarget(false);
        // Cancel is sent to the selected object alone and does not climb to parents, so each row
        // carries its own handler.
        item.AddComponent<ListCancel>().owner.Reset(this);
        const int index = static_cast<int>(i);
        // The toggle's new state is ignored, so clicking the row that is already on, which turns
        // it off, still counts as a pick. Set then finds no change and the list just closes.
        toggle.onValueChanged.AddListener(this, [this, index](bool) { Choose(index); });
        items_.push_back(&toggle);
    }
    if (value_ >= 0 && value_ < static_cast<int>(items_.size())) items_[static_cast<size_t>(value_)]->Select();
}

// Does nothing when the list is closed. Listeners come off first so that a dying toggle cannot
// call Choose, and the raw pointers in items_ are dropped before their objects are destroyed.
// Resetting list_ makes IsExpanded false at once.
void Dropdown::Hide() {
    for (Toggle* t : items_) t->onValueChanged.RemoveListener(this);
    items_.clear();
    if (GameObject* l = list_.get()) Destroy(l);
    if (GameObject* b = blocker_.get()) Destroy(b);
    list_.Reset();
    blocker_.Reset();
}

// Listeners of onValueChanged run while the list is still open. If one of them closes it, the Hide
// here finds nothing left to do.
void Dropdown::Choose(int index) {
    if (!IsExpanded()) return;
    Set(index, true);
    Hide();
    Select();
}

// --- handlers ---

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

// The list and blocker are not children of this object, so they would stay on screen if they were
// not removed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("options", options_);
    v.Field("value", value_);
    v.Field("captionText", captionText_);
    v.Field("captionImage", captionImage_);
    v.Field("itemHeight", itemHeight);
    v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
