/*
 * Checks four scene effects: a set of switchable backgrounds, a parallax layer, id-driven world
 * particles and a scrolling UI backdrop. The fixture supplies a camera tagged as the main one and
 * a known clear colour, and time moves by 0.02 s a step. Components get their private fields by
 * name through SetFields, with a map that turns strings into object pointers. Where a component
 * reads its fields on waking, the object stays inactive until they are set. Expected values then
 * follow from the step count or the camera position.
 */
#include <gtest/gtest.h>

#include "SpriteAnimationTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/effects/ParallaxBackground.h"
#include "foundation/effects/UIScrollingBackground.h"
#include "foundation/effects/WorldParticlesManager.h"

namespace {

using namespace Game::Graphics;
using animtest::SetFields;

class EffectsBackgroundTest : public animtest::FramesFixture {
protected:
    EffectsBackgroundTest() : FramesFixture(0.02f) {}
    void SetUp() override {
        FramesFixture::SetUp();
        auto& cameraGo = engine::GameObject::Create("Main Camera");
        // The backgrounds controller and the second parallax layer below are given no camera, so
        // they depend on this tag to find one.
        cameraGo.SetTag("MainCamera");
        camera_ = &cameraGo.AddComponent<engine::render::Camera>();
        camera_->SetBackgroundColor(kStartColor);
    }
    static constexpr engine::Color kStartColor{0.1f, 0.2f, 0.3f, 1};
    engine::render::Camera* camera_ = nullptr;
};

TEST_F(EffectsBackgroundTest, ShowingABackgroundHidesTheOthersAndSetsTheClearColourUnlessTheIdIsOutOfRange) {
    std::map<std::string, engine::Object*> refs;
    std::vector<engine::GameObject*> roots;
    for (const char* name : {"Forest", "Cave", "Snow"}) {
        roots.push_back(&engine::GameObject::Create(name));
        // The field is a Transform, so the map holds the transform and not the object that owns
        // it.
        refs[name] = &roots.back()->transform();
    }
    auto& go = engine::GameObject::Create("Backgrounds");
    auto& backgrounds = go.AddComponent<BackgroundController>();
    SetFields(backgrounds,
              {{"_backgrounds",
                {{{"Transform", "Forest"}, {"ClearColor", "#336699"}},
                 {{"Transform", "Cave"}, {"ClearColor", "#000000"}},
                 {{"Transform", "Snow"}, {"ClearColor", "#FFFFFF"}}}}},
              refs);
    EXPECT_EQ(backgrounds.MaxBackgrounds(), 3);
    auto active = [&] {
        std::string out;
        for (auto* r : roots) out += r->activeSelf() ? "1" : "0";
        return out;
    };
    // The string in shown has one digit for each root in creation order, so "010" means that Cave
    // alone is active.
    struct Case {
        int id;
        const char* shown;
        bool colourChanges;
    };
    // The order matters: id 0 comes last, so Forest is the shown background when ClearColor is
    // read after the loop. Ids -1 and 3 lie just outside the range 0 to 2; they hide the lot but
    // leave the camera colour alone.
    for (const Case& c : {Case{1, "010", true}, Case{2, "001", true}, Case{-1, "000", false}, Case{3, "000", false},
                          Case{0, "100", true}}) {
        // Resetting the colour for each case makes a change visible, whatever the case before it
        // left on the camera.
        camera_->SetBackgroundColor(kStartColor);
        backgrounds.Show(c.id);
        EXPECT_EQ(active(), c.shown) << "id " << c.id;
        EXPECT_EQ(camera_->backgroundColor() == kStartColor, !c.colourChanges) << "id " << c.id;
    }
    // Hex 33, 66 and 99 are 51, 102 and 153 out of 255, which gives 0.2, 0.4 and 0.6.
    EXPECT_EQ(backgrounds.ClearColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    backgrounds.HideAll();
    EXPECT_EQ(active(), "000");
    backgrounds.SetClearColor(engine::Color::White());
    EXPECT_EQ(camera_->backgroundColor(), engine::Color::White());
}

// With an amount of 0.5 the layer stands at start + camera x * 0.5, and the camera's travel
// relative to it is the other half. The start moves by 20 when that travel goes beyond start + 20
// or below start - 20.
TEST_F(EffectsBackgroundTest, AParallaxLayerStepsItsStartByItsWidthWhenTheCameraPassesIt) {
    auto& go = engine::GameObject::Create("Hills");
    go.SetActive(false);
    auto& layer = go.AddComponent<ParallaxBackground>();
    SetFields(layer, {{"_width", 20}, {"_parallaxAmount", 0.5}, {"_offsetY", 2}, {"_camera", "camera"}},
              {{"camera", camera_}});
    go.SetActive(true);
    // Moves the camera, runs one frame and returns the position of Hills, so repeating a value
    // shows what a second frame at the same place does.
    auto at = [&](float cx) {
        camera_->transform().SetPosition({cx, 7, -10});
        Step();
        return go.transform().position();
    };
    EXPECT_EQ(at(40), (engine::Vec3{20, 2, 1})) << "vertical movement blocked; a travel of 20 is not above 20";
    EXPECT_EQ(layer.StartX(), 0);
    // Travel is now 20.5, which is above 20. The position was still worked out from start 0, so
    // the jump to 20 + 20.5 = 40.5 shows one frame later.
    EXPECT_EQ(at(41).x, 20.5f);
    EXPECT_EQ(layer.StartX(), 20) << "the new start applies from the next frame";
    EXPECT_EQ(at(41).x, 40.5f);
    EXPECT_EQ(at(80).x, 60);
    EXPECT_EQ(layer.StartX(), 20) << "the next step comes once the camera passes 80";
    // Travel 40.5 passes the new limit of 20 + 20 = 40, whereas camera x 80 gave exactly 40 and
    // did not.
    at(81);
    EXPECT_EQ(layer.StartX(), 40);
    // Travel is -50, far below 40 - 20 = 20, yet the start goes back by a single width.
    at(-100);
    EXPECT_EQ(layer.StartX(), 20) << "one step per frame, backwards too";

    auto& followGo = engine::GameObject::Create("Clouds");
    followGo.SetActive(false);
    auto& follow = followGo.AddComponent<ParallaxBackground>();
    SetFields(follow, {{"_parallaxAmount", 1}, {"_blockVerticalMovement", false}, {"_offsetY", 1}});
    followGo.SetActive(true);
    // The helper returns the position of Hills, so the result is dropped and the Clouds object is
    // read directly.
    at(10);
    EXPECT_EQ(followGo.transform().position().x, 10) << "an amount of 1 moves with the (main) camera";
    // With vertical movement allowed, y follows 0.4 of the camera's 7 and then adds the offset:
    // 2.8 + 1 = 3.8.
    EXPECT_FLOAT_EQ(followGo.transform().position().y, 7 * 0.4f + 1);
}

TEST_F(EffectsBackgroundTest, WorldParticlesPlayEverySystemOfAnIdAndNothingForAnUnknownOne) {
    std::map<std::string, engine::Object*> refs;
    std::vector<engine::render::ParticleSystem*> systems;
    for (const char* name : {"rain", "rain2", "leaves"}) {
        auto& go = engine::GameObject::Create(name);
        systems.push_back(&go.AddComponent<engine::render::ParticleSystem>());  // plays on awake
        refs[name] = systems.back();
    }
    auto& go = engine::GameObject::Create("World particles");
    // Kept inactive so that the systems can be seen playing by themselves before the manager wakes
    // and stops them.
    go.SetActive(false);
    auto& manager = go.AddComponent<WorldParticlesManager>();
    SetFields(manager,
              {{"_particles",
                {{{"Id", "rain"}, {"ParticleSystem", "rain"}},
                 {{"Id", "rain"}, {"ParticleSystem", "rain2"}},
                 {{"Id", "autumn"}, {"ParticleSystem", "leaves"}}}}},
              refs);
    auto playing = [&] {
        std::string out;
        for (auto* s : systems) out += s->IsPlaying() ? "1" : "0";
        return out;
    };
    EXPECT_EQ(playing(), "111");
    go.SetActive(true);
    EXPECT_EQ(playing(), "000") << "stopped when created";
    EXPECT_EQ(WorldParticlesManager::Instance(), &manager);
    manager.Play("rain");
    EXPECT_EQ(playing(), "110");
    // Changing the id stops the two rain systems as well as starting the leaves.
    manager.Play("autumn");
    EXPECT_EQ(playing(), "001");
    manager.Play("");
    EXPECT_EQ(playing(), "000");
    // Something must be running again here, or the check after Stop would pass without Stop doing
    // anything.
    manager.Play("autumn");
    manager.Stop();
    EXPECT_EQ(playing(), "000");
}

TEST_F(EffectsBackgroundTest, AScrollingBackdropShiftsItsImageByOneRepeatEveryPeriodAndWrapsInsideTheSprite) {
    auto& go = engine::GameObject::Create("Backdrop");
    go.SetActive(false);
    auto& image = go.AddComponent<engine::ui::Image>();
    image.SetSprite(MakeSprite("tiles", 16, 16));
    auto& scroll = go.AddComponent<UIScrollingBackground>();
    SetFields(scroll, {{"_timeModifier", 1.0}, {"_direction", {0.5, 0}}});
    // Called by hand once the fields are in and before the object wakes.
    scroll.OnAfterDeserialize();
    go.SetActive(true);
    Step(25);  // 0.5 s: a quarter of the picture
    // 25 steps of 0.02 s make 0.5 s, and 0.5 s at 0.5 per second gives 0.25.
    EXPECT_FLOAT_EQ(scroll.Offset().x, 0.25f);
    EXPECT_EQ(scroll.Offset().y, 0);

    engine::ui::UIMesh mesh;
    mesh.AddRect({0, 0, 100, 50}, 0, 0, 1, 1, engine::Color::White());
    // The offset moves u from 0..1 to 0.25..1.25. The texture ends at u = 1, which lies 0.75 of
    // the way across the 100 wide rectangle, so the cut falls at x = 75 and the right part
    // restarts at u = 0.
    scroll.ModifyMesh(mesh);
    ASSERT_EQ(mesh.quads.size(), 2u) << "split where the texture wraps";
    const auto& left = mesh.quads[0];
    const auto& right = mesh.quads[1];
    EXPECT_FLOAT_EQ(left.p[2].x, 75);
    EXPECT_FLOAT_EQ(left.uv[0].x, 0.25f);
    EXPECT_FLOAT_EQ(left.uv[2].x, 1);
    EXPECT_FLOAT_EQ(right.p[0].x, 75);
    EXPECT_FLOAT_EQ(right.uv[0].x, 0);
    EXPECT_FLOAT_EQ(right.uv[2].x, 0.25f);
    EXPECT_EQ(left.uv[0].y, 1);
    EXPECT_EQ(left.uv[2].y, 0) << "rows untouched";

    Step(25);  // the period ends: the offset reaches a whole repeat, then starts again
    // A tolerance is needed because fifty added float steps need not come to exactly 0.5.
    EXPECT_NEAR(scroll.Offset().x, 0.5f, 1e-5f);
    Step(2);
    // Two steps add at most 2 * 0.02 * 0.5 = 0.02 after the restart; without it the offset would
    // be about 0.52.
    EXPECT_LE(scroll.Offset().x, 0.02f);
}

}  // namespace
