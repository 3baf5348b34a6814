#pragma once
// A headless engine with tweens on a 1920 x 1080 screen, and helpers that build a layer of the
// animation kit the way a scene holds one: a master canvas object (inactive while it is built),
// screens as its children, elements below them.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/qui/UIAttachedCanvas.h"
#include "screens/qui/UICanvas.h"
#include "screens/qui/UIElement.h"
#include "screens/qui/UIMasterCanvas.h"

namespace quitest {

using QUI::UIElement;
using State = QUI::UIElement::State;

using enginetest::SetFields;

class QUIFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(1280, 720);
        EngineFixture::TearDown();
    }

    engine::GameObject& MakeObject(const std::string& name, engine::Transform* parent) {
        auto& go = engine::GameObject::Create(name, scene_);
        engine::ui::RequireRect(go).SetParent(parent, false);
        return go;
    }
    // A master canvas whose object stays inactive until Activate(layer).
    QUI::UIMasterCanvas& MakeLayer(const std::string& name = "Screens") {
        auto& go = MakeObject(name, nullptr);
        go.SetActive(false);
        return go.AddComponent<QUI::UIMasterCanvas>();
    }
    template <class C = QUI::UICanvas>
    C& AddCanvas(engine::Transform& parent, const std::string& name) {
        return MakeObject(name, &parent).AddComponent<C>();
    }
    template <class C = QUI::UICanvas>
    C& AddCanvas(QUI::UIMasterCanvas& layer, const std::string& name) {
        return AddCanvas<C>(layer.transform(), name);
    }
    template <class E = UIElement>
    E& AddElement(engine::Transform& parent, const std::string& name, engine::Vec2 position = {}) {
        auto& go = MakeObject(name, &parent);
        engine::ui::RequireRect(go).SetAnchoredPosition(position);
        return go.AddComponent<E>();
    }
    template <class E = UIElement>
    E& AddElement(QUI::UICanvas& canvas, const std::string& name, engine::Vec2 position = {}) {
        return AddElement<E>(canvas.transform(), name, position);
    }
    static void Activate(QUI::UIMasterCanvas& layer) { layer.gameObject().SetActive(true); }

    // A slide in from `offset` and a scale in from zero.
    static void SlideAndScaleIn(UIElement& e, engine::Vec2 offset, float slideDelay, float scaleDelay) {
        e.EnableAnimationsIn = true;
        e.AnimationsIn.BaseAnimationSlide.Enabled = true;
        e.AnimationsIn.BaseAnimationSlide.HiddenElementOffset = offset;
        e.AnimationsIn.BaseAnimationSlide.Delay = slideDelay;
        e.AnimationsIn.BaseAnimationScale.Enabled = true;
        e.AnimationsIn.BaseAnimationScale.Delay = scaleDelay;
    }
    // A scale out to zero over `seconds`.
    static void ScaleOut(UIElement& e, float seconds) {
        e.EnableAnimationsOut = true;
        e.AnimationsOut.BaseAnimationScale.Enabled = true;
        e.AnimationsOut.BaseAnimationScale.Duration = seconds;
    }
    static bool Active(const engine::Component& c) { return c.gameObject().activeSelf(); }
    // The messages of the captured log lines that contain `part`, in order.
    static std::vector<std::string> Lines(const engine::LogCapture& log, const std::string& part) {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.message.find(part) != std::string::npos) out.push_back(e.message);
        return out;
    }
};

}  // namespace quitest
