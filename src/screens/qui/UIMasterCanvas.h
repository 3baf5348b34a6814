#pragma once
// The root of one layer of screens: it owns the canvases below it and shows one at a time by
// name, first hiding the visible ones (one after another, or all together), then activating the
// requested canvas and its attached canvases and playing its in-animations. It also plays the
// click sounds of the layer's buttons. Show and hide run as routines of the master canvas.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screens/qui/ShowCanvasMode.h"
#include "screens/qui/UIAttachedCanvas.h"
#include "screens/qui/UICanvas.h"
#include "screens/qui/UIMasterCanvasSettings.h"

namespace QUI {

class UIMasterCanvas : public engine::Behaviour {
public:
    // Shows the canvas of that name (compared by hash); null, with an error logged, when there is
    // none. A running show or hide of this layer is abandoned where it stands. When nothing is
    // visible the canvas is active and startedShowing has run before this returns.
    UICanvas* Show(const std::string& canvasName, ShowCanvasMode mode, std::function<void()> startedShowing);
    UICanvas* Show(const std::string& canvasName, std::function<void()> startedShowing);
    UICanvas* Show(const std::string& canvasName);
    // Hides every visible canvas at the same time.
    void HideAll();
    // Plays a click sound; a new one cuts off the last.
    void PlayAudioClip(engine::audio::AudioClip* clip);

    // Queries.
    bool AnyCanvasVisible() const;
    UIMasterCanvasSettings* Settings() const { return _settings.get(); }
    const std::vector<engine::Ref<UICanvas>>& Canvases() const { return _canvases; }
    const std::vector<engine::Ref<UIAttachedCanvas>>& AttachedCanvases() const { return _attachedCanvases; }
    // The registered canvases that are active and not attached ones, in list order.
    std::vector<UICanvas*> FindVisibleCanvases() const;

    // The routines Show and HideAll run.
    engine::Routine ShowCanvasRoutine(engine::Ref<UICanvas> canvas, ShowCanvasMode mode,
                                      std::function<void()> startedShowing);
    engine::Routine HideCanvasRoutine(engine::Ref<UICanvas> canvas);
    // Activates each and starts its Show, not waited for.
    void ShowAttachedCanvases(std::vector<engine::Ref<UIAttachedCanvas>> canvases);

    void Fields(engine::FieldVisitor& v) override;
    // Registers every canvas below (inactive ones too) and hides them all.
    void OnEnable() override;

private:
    void Register();

    std::vector<engine::Ref<UICanvas>> _canvases;
    std::vector<engine::Ref<UIAttachedCanvas>> _attachedCanvases;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    engine::Ref<UIMasterCanvasSettings> _settings;
};

}  // namespace QUI
