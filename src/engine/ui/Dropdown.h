#pragma once
// A drop-down: a caption showing the chosen option (text and image); clicking or submitting it
// opens a list of the options under it (one toggle each, navigable, the chosen one selected)
// over a blocker that closes the list when clicked outside. Choosing an option sets the value,
// raises onValueChanged and closes the list; cancel closes it unchanged.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Image;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        Ref<render::Sprite> image;
        void Fields(FieldVisitor& v);
    };

    // Options.
    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    // Value.
    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    // Caption and list look.
    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i);
    float itemHeight = 20;
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};

    // The list.
    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The toggles of the open list, one per option.
    const std::vector<Toggle*>& items() const { return items_; }

    UIEvent<int> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    void Choose(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Toggle*> items_;
};

}  // namespace engine::ui
