/*
 * Pages through a set of animation clips, with a page counter and a translated action text for the
 * current page. The page index is the shared state: the two paging handlers and ResetAndRefresh
 * change it, then call Refresh, which redraws the screen from it. Initialize stores the callback
 * that leaves the screen and starts at the first page. HandleBack uses that callback up, so
 * Initialize must run again before a later visit can be left by the button.
 */
#include "screens/options/HowToPlayViewController.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/ImageAnimator.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(HowToPlayViewController, "Game.UI.ViewControllers.HowToPlayViewController") {
    type.Method("HandlePrevPage", &HowToPlayViewController::HandlePrevPage);
    type.Method("HandleNextPage", &HowToPlayViewController::HandleNextPage);
    type.Method("HandleBack", &HowToPlayViewController::HandleBack);
}

void HowToPlayViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_buttonPrevPage", _buttonPrevPage);
    v.Field("_buttonNextPage", _buttonNextPage);
    v.Field("_buttonBack", _buttonBack);
    v.Field("_buttonLeftActive", _buttonLeftActive);
    v.Field("_buttonLeftInactive", _buttonLeftInactive);
    v.Field("_buttonRightActive", _buttonRightActive);
    v.Field("_buttonRightInactive", _buttonRightInactive);
    v.Field("_pageText", _pageText);
    v.Field("_imageAnimator", _imageAnimator);
    v.Field("_animations", _animations);
    v.Field("ActionDescription", ActionDescription);
    v.Field("ActionLocalizedKey", ActionLocalizedKey);
}

// A button reference that is not set is skipped, so the others still work.
void HowToPlayViewController::Awake() {
    engine::Log::Info("HowToPlay: binding the previous page button");
    if (auto* b = _buttonPrevPage.get()) b->onClick.AddListener(this, [this] { HandlePrevPage(); });
    engine::Log::Info("HowToPlay: binding the next page button");
    if (auto* b = _buttonNextPage.get()) b->onClick.AddListener(this, [this] { HandleNextPage(); });
    engine::Log::Info("HowToPlay: binding the back button");
    if (auto* b = _buttonBack.get()) b->onClick.AddListener(this, [this] { HandleBack(); });
    engine::Log::Info("HowToPlay: buttons bound");
}

void HowToPlayViewController::Initialize(std::function<void()> backCallback) {
    _backCallback = std::move(backCallback);
    ResetAndRefresh();
}

void HowToPlayViewController::ResetAndRefresh() {
    _currentPageIndex = 0;
    Refresh();
}

void HowToPlayViewController::HandlePrevPage() {
    if (_currentPageIndex <= 0) return;
    --_currentPageIndex;
    Refresh();
}

void HowToPlayViewController::HandleNextPage() {
    // With no pages PageCount() - 1 is -1, so index 0 already stops here and the index stays at 0.
    if (_currentPageIndex >= PageCount() - 1) return;
    ++_currentPageIndex;
    Refresh();
}

void HowToPlayViewController::HandleBack() {
    // The callback is taken out and the member cleared before the call. A second press then does
    // nothing, and a callback that calls Initialize does not have its new callback erased
    // afterwards.
    auto back = std::move(_backCallback);
    _backCallback = nullptr;
    if (back) back();
}

namespace {

void ShowSprite(engine::ui::Button* button, engine::render::Sprite* sprite) {
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
}

}  // namespace

void HowToPlayViewController::Refresh() {
    // Without pages there is nothing to show or index.
    if (PageCount() == 0) return;
    const int page = _currentPageIndex;
    // Of five pages, index 0 shows the inactive left arrow and index 4 the inactive right one; a
    // single page shows both inactive. Only the sprites change here: the guards in the two
    // handlers are what stop the paging.
    ShowSprite(_buttonPrevPage.get(), page == 0 ? _buttonLeftInactive.get() : _buttonLeftActive.get());
    ShowSprite(_buttonNextPage.get(), page == PageCount() - 1 ? _buttonRightInactive.get() : _buttonRightActive.get());
    // A page with an empty clip entry leaves the animator as it was.
    if (_imageAnimator && _animations[page]) _imageAnimator->SetAnimation(0, _animations[page].get(), true, true);
    if (_pageText) _pageText->SetText(engine::Format("{0}/{1}", page + 1, PageCount()));
    if (!ActionDescription) return;
    // The keys count from zero, unlike the shown text: the page shown as "3/5" looks up "2".
    auto key = ActionLocalizedKey.find(std::to_string(page));
    if (key != ActionLocalizedKey.end()) {
        ActionDescription->ChangeKey(key->second);
    } else {
        engine::Log::Error(engine::Format("{0}: page {1} has no ActionLocalizedKey entry", gameObject().name(), page));
        // Cleared so that the previous page's description does not stay under this page.
        ActionDescription->SetText("");
    }
}

}  // namespace Game::UI::ViewControllers
