// Particles: emission, bursts, lifetime, gravity, spaces, play/stop/clear, and drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace rendertest {
namespace {

using engine::render::ParticleSystem;

class ParticleSystemTest : public RenderFixture {
protected:
    ParticleSystem& AddParticles(bool playOnAwake = false) {
        auto& go = engine::GameObject::Create("Particles", scene_);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.startSpeed = {0, 0};
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitOnTime) {
    auto& ps = AddParticles();
    ps.rateOverTime = 10;
    ps.bursts = {{0.5f, 7}};
    ps.duration = 2;
    ps.looping = false;
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    for (int i = 0; i < 10; ++i) ps.Simulate(0.04f);  // 0.4 s: 4 from the rate
    EXPECT_EQ(ps.particleCount(), 4);
    ps.Simulate(0.2f);  // passes 0.5: the burst, and 2 more
    EXPECT_EQ(ps.particleCount(), 13);
    ps.Simulate(2.0f);  // the end of a single run
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, LifetimeEndsParticlesAndStopLetsThemFinish) {
    auto& ps = AddParticles();
    ps.startLifetime = {1, 1};
    ps.rateOverTime = 0;
    ps.Play();
    ps.Emit(5);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Simulate(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Emit(3);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravitySpeedAndSimulationSpace) {
    auto& ps = AddParticles();
    ps.rateOverTime = 0;
    ps.startSpeed = {2, 2};
    ps.shapeAngle = 0;  // straight up
    ps.gravityModifier = 1;
    ps.simulationSpace = engine::render::ParticleSimulationSpace::World;
    ps.transform().SetPosition({3, 0, 0});
    ps.Emit(1);
    ps.Simulate(0.1f);
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.velocity.y, 2 - 0.981f, 1e-4f);
    EXPECT_NEAR(p.position.x, 3, 1e-5f);
    // World-space particles stay behind when the object moves; local ones move with it.
    ps.transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(ps.bounds().center.x, 3, 1e-4f);
    ps.Clear();
    ps.simulationSpace = engine::render::ParticleSimulationSpace::Local;
    ps.Emit(1);
    ps.transform().SetPosition({20, 0, 0});
    EXPECT_NEAR(ps.bounds().center.x, 20, 1e-4f);
}

TEST_F(ParticleSystemTest, ABoxShapeStartsParticlesInsideItsScaledBoxFlyingUp) {
    auto& ps = AddParticles();
    ps.rateOverTime = 0;
    ps.startSpeed = {3, 3};
    ps.shapeType = engine::render::ParticleShapeType::Box;
    ps.shapeScale = {4, 0.5f, 1};
    ps.SetStartLifetime(2.5f);
    ps.Emit(200);
    float minX = 10, maxX = -10;
    for (const auto& p : ps.particles()) {
        EXPECT_LE(std::abs(p.position.y), 0.25f);
        EXPECT_EQ(p.velocity, (engine::Vec3{0, 3, 0}));
        EXPECT_EQ(p.lifetime, 2.5f);
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    EXPECT_GE(minX, -2);
    EXPECT_LE(maxX, 2);
    EXPECT_LT(minX, -1.5f) << "the whole width is used";
    EXPECT_GT(maxX, 1.5f);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndDrawsColouredSquares) {
    AddCamera();
    auto& ps = AddParticles(true);
    EXPECT_TRUE(ps.IsPlaying());
    ps.rateOverTime = 0;
    ps.startColor = {Color::Green(), Color::Green()};
    ps.startSize = {2, 2};
    ps.transform().SetPosition({1, 1, 0});
    ps.Emit(1);
    auto img = Frame();
    EXPECT_EQ(img.At(8, 2), kGreen);  // world (0..2, 0..2)
    EXPECT_EQ(img.At(9, 3), kGreen);
    EXPECT_EQ(img.At(10, 3), kBlack);

    // Halfway through its life a particle fading to transparent is half transparent, and one
    // shrinking to nothing is half its size.
    ps.Clear();
    ps.startLifetime = {1, 1};
    ps.colorOverLifetime = true;
    ps.lifetimeColor = {Color::White(), Color(1, 1, 1, 0)};
    ps.sizeOverLifetime = true;
    ps.lifetimeSize = {1, 0};
    ps.startSize = {4, 4};
    ps.Emit(1);
    ps.Simulate(0.48f);
    Step();  // this frame's update adds 0.02 s before the drawing: t = 0.5
    img = system_->ReadScreen();
    EXPECT_TRUE(Near(img.At(8, 2), {0, 128, 0, 255}, 3)) << Show(img.At(8, 2));
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) lit += img.At(x, y).g > 0;
    EXPECT_GE(lit, 4);  // about 2x2 pixels; the 4-unit start size would light 16
    EXPECT_LE(lit, 9);
}

}  // namespace
}  // namespace rendertest
