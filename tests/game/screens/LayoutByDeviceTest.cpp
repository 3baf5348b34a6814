/*
 * Exercises two components that change an object's layout as it wakes, but only when the running
 * device is the one named in their fields. A test sets the static GameEngine::Device, then builds
 * the object through Make, so that activation runs Awake with the final field values and the
 * result can be read at once. The device is process-wide state, which is why the fixture puts it
 * back to Unknown after a test.
 */
#include <gtest/gtest.h>

#include "TransitionsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "flow/startup/GameEngine.h"
#include "screens/layout_by_device/SetAnchoredPositionOnAwakeByDevice.h"
#include "screens/layout_by_device/SetScaleOnAwakeByDevice.h"

namespace {

using Device = Game::GameEngine::UserDevice;
using transitionstest::SetFields;

class LayoutByDevice : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        Game::GameEngine::Device = Device::Unknown;
        EngineFixture::TearDown();
    }
    // An inactive object with the component and its fields, woken by activating it.
    template <class C>
    C& Make(engine::GameObject& go, const char* fields) {
        // On an active object the component would wake inside AddComponent, before SetFields had
        // given it a device or a value.
        go.SetActive(false);
        auto& c = go.AddComponent<C>();
        SetFields(c, fields);
        go.SetActive(true);
        return c;
    }
};

TEST_F(LayoutByDevice, AnchoredPositionIsSetOnlyOnTheNamedDeviceAndOnlyOnARect) {
    struct Case {
        Device running;
        bool rect;
        bool moved;
    };
    // The fields below name device 2, which is iPad: the first row matches, the second runs on
    // another device, and the third matches but has no RectTransform.
    const Case cases[] = {{Device::iPad, true, true}, {Device::iPhone, true, false}, {Device::iPad, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.running));
        SCOPED_TRACE(c.rect);
        Game::GameEngine::Device = c.running;
        auto& go = engine::GameObject::Create("Logo");
        if (c.rect) engine::ui::RequireRect(go).SetAnchoredPosition({5, 6});
        // The row without a rect is judged by this local position, which must stay at (5, 6, 0).
        go.transform().SetLocalPosition({5, 6, 0});
        Make<Game::UI::SetAnchoredPositionOnAwakeByDevice>(go, R"({"_userDevice": 2, "_anchoredPosition": [40, -20]})");
        if (c.rect) {
            EXPECT_EQ(engine::ui::RectTransform::Of(&go.transform())->anchoredPosition(),
                      c.moved ? engine::Vec2(40, -20) : engine::Vec2(5, 6));
        } else {
            EXPECT_EQ(go.transform().localPosition(), engine::Vec3(5, 6, 0));
        }
    }
}

TEST_F(LayoutByDevice, GetCurrentTakesTheRectsAnchoredPosition) {
    auto& go = engine::GameObject::Create("Logo");
    engine::ui::RequireRect(go).SetAnchoredPosition({7, 8});
    auto& c = Make<Game::UI::SetAnchoredPositionOnAwakeByDevice>(go, R"({"_userDevice": 1})");
    engine::TypeRegistry::Of<Game::UI::SetAnchoredPositionOnAwakeByDevice>().FindMethod("GetCurrent")->invoke(c, {});
    auto* rect = engine::ui::RectTransform::Of(&go.transform());
    // Moving the rect away first means that the (7, 8) checked at the end can come only from the
    // value GetCurrent stored in the component.
    rect->SetAnchoredPosition({0, 0});
    Game::GameEngine::Device = Device::iPhoneX;
    c.Awake();  // what a copy of it would apply when it wakes
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(7, 8));
}

TEST_F(LayoutByDevice, ScaleIsSetOnlyOnTheNamedDeviceBetweenItsTwoLogLines) {
    for (Device running : {Device::iPhoneX, Device::iPad}) {
        SCOPED_TRACE(static_cast<int>(running));
        Game::GameEngine::Device = running;
        // Opened before Make, because both lines are written while activation runs Awake.
        engine::LogCapture log;
        auto& go = engine::GameObject::Create("Tree");
        Make<Game::UI::SetScaleOnAwakeByDevice>(go, R"({"_userDevice": 1, "_scale": [2, 3, 1]})");
        EXPECT_EQ(go.transform().localScale(), running == Device::iPhoneX ? engine::Vec3(2, 3, 1) : engine::Vec3(1, 1, 1));
        // Both lines are expected on iPad too, where the scale stays at (1, 1, 1). The size is
        // asserted, not just expected, because the next lines index the entries.
        ASSERT_EQ(log.Entries().size(), 2u);
        EXPECT_EQ(log.Entries()[0].message, "Tree SetScaleOnAwakeByDevice Awake Start");
        EXPECT_EQ(log.Entries()[1].message, "Tree SetScaleOnAwakeByDevice Awake End");
    }
}

}  // namespace
