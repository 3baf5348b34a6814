/*
 * Switches between the named canvases found below this object. Each enable lists them, makes
 * itself their master and deactivates them; showing one by name then stops the routines hosted
 * here, hides what is visible, and activates and animates the chosen canvas. Visibility is read
 * from a canvas object's own active flag, which is cleared only after its out animation, so a
 * canvas still animating out counts as visible. Attached canvases are kept out of the name lookup
 * and follow the canvas that lists them.
 */
#include "screens/qui/UIMasterCanvas.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace QUI {

WOODHEW_TYPE(UIMasterCanvas, "QUI.UIMasterCanvas") {
    type.Method("HideAll", &UIMasterCanvas::HideAll);
}
WOODHEW_ENUM(ShowCanvasMode, "QUI.ShowCanvasMode", {{"SingleSync", 0}, {"SingleAsync", 1}});

namespace {
using engine::Log;

std::string ModeName(ShowCanvasMode mode) {
    // A value with no registered name is logged as its number.
    const std::string* name = engine::EnumInfo::Of<ShowCanvasMode>().NameOf(static_cast<int64_t>(mode));
    return name ? *name : std::to_string(static_cast<int>(mode));
}

// How an engine object reads in a log line: its name and its type.
std::string Describe(const UICanvas& canvas) { return canvas.CanvasName() + " (" + canvas.TypeName() + ")"; }
}  // namespace

void UIMasterCanvas::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_audioSource", _audioSource);
    v.Field("_settings", _settings);
}

// --- registration ---

void UIMasterCanvas::OnEnable() { Register(); }

void UIMasterCanvas::Register() {
    // The lists are refilled at each enable, so old entries go first to avoid duplicates.
    _canvases.clear();
    _attachedCanvases.clear();
    for (UICanvas* c : gameObject().GetComponentsInChildren<UICanvas>(true)) _canvases.emplace_back(c);
    for (UIAttachedCanvas* c : gameObject().GetComponentsInChildren<UIAttachedCanvas>(true))
        _attachedCanvases.emplace_back(c);
    // An attached canvas is also a UICanvas, so the first search picks it up too. Removing it here
    // keeps it from being shown by name or hidden as a screen in its own right.
    std::erase_if(_canvases, [](const engine::Ref<UICanvas>& c) { return dynamic_cast<UIAttachedCanvas*>(c.get()); });
    for (auto& c : _canvases) {
        // Given before the canvas can be activated by a show, because its first enable passes the
        // master on to its elements.
        c->SetMasterCanvas(this);
        c->gameObject().SetActive(false);
    }
    for (auto& c : _attachedCanvases) {
        c->SetMasterCanvas(this);
        c->gameObject().SetActive(false);
    }
}

// --- queries ---

bool UIMasterCanvas::AnyCanvasVisible() const {
    return std::any_of(_canvases.begin(), _canvases.end(),
                       [](const engine::Ref<UICanvas>& c) { return c && c->gameObject().activeSelf(); });
}

std::vector<UICanvas*> UIMasterCanvas::FindVisibleCanvases() const {
    std::vector<UICanvas*> out;
    for (const auto& c : _canvases)
        if (c && c->gameObject().activeSelf() && !dynamic_cast<UIAttachedCanvas*>(c.get())) out.push_back(c.get());
    return out;
}

// --- showing ---

UICanvas* UIMasterCanvas::Show(const std::string& canvasName, ShowCanvasMode mode,
                               std::function<void()> startedShowing) {
    const uint64_t hash = UICanvas::HashOfName(canvasName);
    UICanvas* canvas = nullptr;
    // Only hashes are compared, and the first match wins: of two canvases with the same name, the
    // later one cannot be reached.
    for (const auto& c : _canvases)
        if (c && c->HashCode() == hash) {
            canvas = c.get();
            break;
        }
    // An unknown name returns before anything is stopped, so the current screen and its animations
    // carry on.
    if (!canvas) {
        Log::Error("Couldn't find canvas by name: " + canvasName);
        return nullptr;
    }
    // Ends an earlier switch still in progress. A canvas whose hiding is cut off here remains
    // active, so the new routine finds it visible and hides it again.
    StopAllRoutines();
    StartRoutine(ShowCanvasRoutine(canvas, mode, std::move(startedShowing)));
    return canvas;
}

UICanvas* UIMasterCanvas::Show(const std::string& canvasName, std::function<void()> startedShowing) {
    return Show(canvasName, ShowCanvasMode::SingleSync, std::move(startedShowing));
}

UICanvas* UIMasterCanvas::Show(const std::string& canvasName) { return Show(canvasName, nullptr); }

engine::Routine UIMasterCanvas::ShowCanvasRoutine(engine::Ref<UICanvas> canvas, ShowCanvasMode mode,
                                                  std::function<void()> startedShowing) {
    if (!canvas) co_return;
    Log::Info(engine::Format("Showing Canvas {0} routine started, mode is {1}", canvas->CanvasName(), ModeName(mode)));
    const bool sync = mode == ShowCanvasMode::SingleSync;
    if (sync) {
        std::vector<UICanvas*> visible = FindVisibleCanvases();
        Log::Info(engine::Format("found visible canvases {0}", visible.size()));
        // Held as refs because hiding spans many frames, in which a canvas further down the list
        // may be destroyed.
        std::vector<engine::Ref<UICanvas>> hiding(visible.begin(), visible.end());
        for (auto& c : hiding) {
            if (!c) continue;
            Log::Info(engine::Format("Hiding Canvas {0}", Describe(*c)));
            // Waits for each canvas in turn: two that need 0.5 seconds each delay the new screen
            // by at least 1 second.
            co_await HideCanvasRoutine(c);
        }
        Log::Info("Hid Every Canvas");
    } else if (mode == ShowCanvasMode::SingleAsync) {
        // Started without waiting, so the old screens animate out while the new one comes in.
        for (UICanvas* c : FindVisibleCanvases()) StartRoutine(HideCanvasRoutine(c));
    } else {
        co_return;
    }
    // The canvas may have been destroyed during the waits above.
    if (!canvas) co_return;
    // Activation precedes Show, since the first enable builds the element list that Show animates.
    canvas->gameObject().SetActive(true);
    if (sync) Log::Info("Showing attached canvases");
    ShowAttachedCanvases(canvas->AttachedCanvases);
    if (sync) Log::Info("invoking started showing callback");
    // Runs with the canvas active but before its own in animation starts. The callback may destroy
    // the canvas, hence the check after it.
    if (startedShowing) startedShowing();
    if (!canvas) co_return;
    if (sync) Log::Info("showing canvas " + canvas->CanvasName());
    co_await canvas->Show();
}

engine::Routine UIMasterCanvas::HideCanvasRoutine(engine::Ref<UICanvas> canvas) {
    if (!canvas) co_return;
    // Attached canvases, and those attached to them in turn, hide in routines of their own. This
    // routine waits only for its own canvas and may finish before them.
    auto attached = canvas->AttachedCanvases;
    for (auto& a : attached)
        if (a) StartRoutine(HideCanvasRoutine(a.get()));
    co_await canvas->Hide();
    // Deactivating last keeps the out animation on screen, and from here on the canvas no longer
    // counts as visible.
    if (canvas) canvas->gameObject().SetActive(false);
}

void UIMasterCanvas::ShowAttachedCanvases(std::vector<engine::Ref<UIAttachedCanvas>> canvases) {
    for (auto& c : canvases) {
        if (!c) continue;
        c->gameObject().SetActive(true);
        // Not awaited, so attached canvases animate in alongside the main one.
        StartRoutine(c->Show());
    }
}

void UIMasterCanvas::HideAll() {
    // Also drops a pending show, so a canvas still waiting for its turn does not appear after all.
    // The visible ones then hide at the same time.
    StopAllRoutines();
    for (UICanvas* c : FindVisibleCanvases()) StartRoutine(HideCanvasRoutine(c));
}

// --- sound ---

void UIMasterCanvas::PlayAudioClip(engine::audio::AudioClip* clip) {
    if (!_audioSource) {
        Log::Error("Audio Source component is not specified! Cannot play audio clip.");
        return;
    }
    // All clips share this one source, so a new clip replaces the one set before, and looping is
    // turned off so that it plays once.
    _audioSource->SetLoop(false);
    _audioSource->SetClip(clip);
    _audioSource->Play();
}

}  // namespace QUI
