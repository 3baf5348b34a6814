/*
 * Checks which virtual camera drives the real one, and how the view gets there. The fixture puts a
 * Camera and a CameraBrain on one object; on each Step the brain picks among the enabled virtual
 * cameras by priority and moves that object, by a cut or a blend. Tests change public fields such
 * as priority or gain, then Step, then read the resulting position through Shown, so a change has
 * no visible effect before the next Step.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/CameraExtensions.h"
#include "engine/vcam/CameraTargetGroup.h"

namespace {

using enginetest::EngineFixture;
namespace vc = engine::vcam;

class VirtualCameras : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        vc::Install(engine::Engine::Get());
        auto& camObj = engine::GameObject::Create("Main Camera");
        camera = &camObj.AddComponent<engine::render::Camera>();
        brain = &camObj.AddComponent<vc::CameraBrain>();
    }
    // The priority and lens size are plain fields, so a test can change them later through the
    // returned reference. The game object owns the camera.
    vc::VirtualCamera& MakeCamera(const char* name, engine::Vec3 at, int priority, float size = 5) {
        auto& g = engine::GameObject::Create(name);
        g.transform().SetPosition(at);
        auto& v = g.AddComponent<vc::VirtualCamera>();
        v.priority = priority;
        v.orthographicSize = size;
        return v;
    }
    engine::Vec3 Shown() const { return brain->transform().position(); }

    engine::render::Camera* camera = nullptr;
    vc::CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameras, HighestPriorityDrivesTheCameraWithACutOrABlend) {
    brain->defaultBlend = {vc::BlendStyle::Cut, 0};
    auto& a = MakeCamera("A", {0, 0, -10}, 10, 5);
    auto& b = MakeCamera("B", {10, 0, -10}, 5, 8);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_EQ(Shown(), (engine::Vec3{0, 0, -10}));

    b.priority = 20;  // a cut: there at once, size too
    Step();
    EXPECT_EQ(Shown(), (engine::Vec3{10, 0, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);

    brain->defaultBlend = {vc::BlendStyle::Linear, 0.1f};
    b.priority = 0;  // back to A over 0.1 s
    Step();
    EXPECT_TRUE(brain->IsBlending());
    // The blend starts within the Step that sees the new priority: 0.02 s of 0.1 s is a fifth of
    // the way from 10 to 0, which is 8. Four more steps complete it.
    EXPECT_NEAR(Shown().x, 8, 1e-3f);
    Step(4);
    EXPECT_NEAR(Shown().x, 0, 1e-3f);
    EXPECT_FALSE(brain->IsBlending());

    b.priority = 30;
    b.SetEnabled(false);  // a disabled camera never drives, whatever its priority
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
}

TEST_F(VirtualCameras, WarpSkipsTheBlendAndTheGroupCentreIsWeighted) {
    brain->defaultBlend = {vc::BlendStyle::EaseInOut, 1};
    auto& a = MakeCamera("A", {0, 0, -10}, 10);
    // Makes A the active camera first, so that there is a view to blend from and the missing blend
    // later means something.
    Step();
    auto& groupObj = engine::GameObject::Create("Group");
    auto& group = groupObj.AddComponent<vc::CameraTargetGroup>();
    auto& p1 = engine::GameObject::Create("P1").transform();
    auto& p2 = engine::GameObject::Create("P2").transform();
    p1.SetPosition({0, 0, 0});
    p2.SetPosition({8, 4, 0});
    // The second value is the weight: x is (0 * 3 + 8 * 1) / 4 = 2 and y is (0 * 3 + 4 * 1) / 4 =
    // 1.
    group.targets = {{&p1, 3, 0.1f}, {&p2, 1, 0.1f}};
    auto& b = MakeCamera("B", {0, 0, -10}, 20);
    b.follow = &groupObj.transform();
    // The warp position is not where the camera ends up: following moves x and y to the group's
    // centre within the same Step, and only the depth of -10 remains.
    b.Warp({50, 50, -10});
    Step();
    // Followed the weighted centre (2, 1) at once: no blend after a warp.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Shown().x, 2, 1e-4f);
    EXPECT_NEAR(Shown().y, 1, 1e-4f);
    EXPECT_NEAR(Shown().z, -10, 1e-4f);
    (void)a;
}

TEST_F(VirtualCameras, NoiseStaysWithinItsAmplitudeAndStopsAtZeroGain) {
    auto& v = MakeCamera("A", {0, 0, -10}, 10);
    auto& noise = v.gameObject().AddComponent<vc::CameraNoise>();
    noise.amplitude = {0.5f, 0.25f};
    noise.amplitudeGain = 2;
    noise.frequencyGain = 3;
    float maxX = 0, maxY = 0;
    // The camera rests at x = y = 0, so the shown position is the shake itself. Its bounds are
    // amplitude times gain: 0.5 * 2 = 1 across and 0.25 * 2 = 0.5 up.
    for (int i = 0; i < 300; ++i) {
        Step();
        maxX = std::max(maxX, std::abs(Shown().x));
        maxY = std::max(maxY, std::abs(Shown().y));
    }
    EXPECT_LE(maxX, 1.0f + 1e-4f);
    EXPECT_LE(maxY, 0.5f + 1e-4f);
    EXPECT_GT(maxX, 0.3f) << "it does shake";
    noise.amplitudeGain = 0;
    Step();
    // An exact comparison: zero gain must return the view to its resting place with no offset left
    // from earlier steps.
    EXPECT_EQ(Shown(), (engine::Vec3{0, 0, -10}));
}

}  // namespace
