#pragma once
// The how-to-play pages: one clip of the heroes and one described action per page, browsed with
// previous and next (no wrap-around), "1/5" under them.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

class BitmapText;
class LocalizedText;
namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
}
namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class ImageAnimator;
}

namespace Game::UI::ViewControllers {

class HowToPlayViewController : public ViewControllerBase {
public:
    void Initialize(std::function<void()> backCallback);
    void Refresh();
    void ResetAndRefresh();
    void HandlePrevPage();
    void HandleNextPage();
    void HandleBack();

    int CurrentPageIndex() const { return _currentPageIndex; }
    int PageCount() const { return static_cast<int>(_animations.size()); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    engine::Ref<LocalizedText> ActionDescription;
    // Page index (as text: JSON keys are texts) to translation key.
    std::map<std::string, std::string> ActionLocalizedKey;

private:
    engine::Ref<engine::ui::Button> _buttonPrevPage;
    engine::Ref<engine::ui::Button> _buttonNextPage;
    engine::Ref<engine::ui::Button> _buttonBack;
    engine::Ref<engine::render::Sprite> _buttonLeftActive;
    engine::Ref<engine::render::Sprite> _buttonLeftInactive;
    engine::Ref<engine::render::Sprite> _buttonRightActive;
    engine::Ref<engine::render::Sprite> _buttonRightInactive;
    engine::Ref<BitmapText> _pageText;
    engine::Ref<SpriteAnimationsSystem::ImageAnimator> _imageAnimator;
    std::vector<engine::Ref<SpriteAnimationsSystem::FramesAnimationClip>> _animations;
    std::function<void()> _backCallback;
    int _currentPageIndex = 0;
};

}  // namespace Game::UI::ViewControllers
