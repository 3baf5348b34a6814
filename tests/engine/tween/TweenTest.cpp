/*
 * Checks the easing curves against their formulas, then runs tweens on a live engine and compares
 * the values they write with values worked out by hand. The fixture installs the tween system into
 * the engine that its base class sets up, so the order in SetUp matters. A test builds its tweens
 * by chained calls, moves time on with Step at 0.02 s a step, and reads the locals or transforms
 * the tweens write to. The callbacks capture those locals by reference, so they must outlive the
 * steps that run the tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace {

namespace tw = engine::tween;
using enginetest::EngineFixture;

class Tweens : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tw::Install(engine::Engine::Get());
    }
};

// Each family's curve at a few points against its formula.
TEST(Ease, FamiliesMatchTheirFormulas) {
    const float pi = 3.14159265f;
    struct Row {
        tw::Ease ease;
        float t;
        float expected;
    };
    // The points are chosen so that the formula's branch is known. For bounce, 0.2 lies before 1 /
    // 2.75, in the first arc, and InBounce at 0.8 is the same point mirrored. InBack at 0.5 gives
    // about 0.338 - 0.425 = -0.088, so a curve may leave the range 0 to 1 on its way.
    std::vector<Row> rows = {
        {tw::Ease::Linear, 0.3f, 0.3f},
        {tw::Ease::InSine, 0.5f, 1 - std::cos(0.25f * pi)},
        {tw::Ease::OutSine, 0.5f, std::sin(0.25f * pi)},
        {tw::Ease::InOutSine, 0.25f, -(std::cos(0.25f * pi) - 1) / 2},
        {tw::Ease::InQuad, 0.5f, 0.25f},
        {tw::Ease::OutQuad, 0.5f, 0.75f},
        {tw::Ease::InOutQuad, 0.25f, 0.125f},
        {tw::Ease::InOutQuad, 0.75f, 0.875f},
        {tw::Ease::InCubic, 0.5f, 0.125f},
        {tw::Ease::OutCubic, 0.5f, 0.875f},
        {tw::Ease::InOutCubic, 0.25f, 4 * 0.25f * 0.25f * 0.25f},
        {tw::Ease::InQuart, 0.5f, 0.0625f},
        {tw::Ease::OutQuart, 0.5f, 0.9375f},
        {tw::Ease::InQuint, 0.5f, 0.03125f},
        {tw::Ease::OutQuint, 0.5f, 0.96875f},
        {tw::Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {tw::Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {tw::Ease::InOutExpo, 0.25f, std::pow(2.0f, -5.0f) / 2},
        {tw::Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {tw::Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {tw::Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {tw::Ease::OutBack, 0.5f, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f},
        {tw::Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {tw::Ease::InBounce, 0.8f, 1 - 7.5625f * 0.04f},
        {tw::Ease::OutElastic, 0.5f, std::pow(2.0f, -5.0f) * std::sin((5 - 0.75f) * 2 * pi / 3) + 1},
        {tw::Ease::InElastic, 0.5f, -std::pow(2.0f, -5.0f) * std::sin((5 - 10.75f) * 2 * pi / 3)},
    };
    for (auto& r : rows) EXPECT_NEAR(tw::Evaluate(r.ease, r.t), r.expected, 1e-5f) << static_cast<int>(r.ease);
    // Walks the enum by number up to InOutBounce, so a family placed after that value would not be
    // covered. Whatever the shape between, a curve must start at 0 and end at 1.
    for (int e = 0; e <= static_cast<int>(tw::Ease::InOutBounce); ++e) {
        EXPECT_NEAR(tw::Evaluate(static_cast<tw::Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(tw::Evaluate(static_cast<tw::Ease>(e), 1), 1, 1e-5f) << e;
    }
}

TEST_F(Tweens, ValueFollowsTheCurveAfterItsDelayAndCompletesOnce) {
    float value = 10;
    int completed = 0;
    tw::To([&] { return value; }, [&](float v) { value = v; }, 20, 0.1f)
        .SetEase(tw::Ease::Linear)
        .SetDelay(0.04f)
        .OnComplete([&] { ++completed; });
    value = 12;  // the start is taken when the tween starts, after the delay
    // Two steps use up the 0.04 s delay, and the setter has not yet changed the value.
    Step(2);
    EXPECT_FLOAT_EQ(value, 12);
    Step(1);  // 0.02 s into the tween
    // One step of 0.02 s is a fifth of the 0.1 s length, so a fifth of the way from 12 to 20 is
    // done: 13.6. A start taken at creation would have given 10 + 10 * 0.2 = 12.
    EXPECT_NEAR(value, 12 + 8 * 0.2f, 1e-3f);
    // Delay and tween need 7 steps and 13 are run, so the surplus shows that completion is not
    // reported again.
    Step(10);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, RealTimeTweensRunWhileTimeScaleIsZero) {
    float game = 0, real = 0;
    tw::Float(0, 1, 0.1f, [&](float v) { game = v; }).SetEase(tw::Ease::Linear);
    tw::Float(0, 1, 0.1f, [&](float v) { real = v; }).SetEase(tw::Ease::Linear).SetRealTime();
    engine::Time::SetTimeScale(0);
    // Ten steps are 0.2 s of real time, twice the tweens' length, while scaled time does not move
    // at all.
    Step(10);
    // The scale is set through a static call, not on an object of this test, so it is put back
    // here.
    engine::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 1);
}

TEST_F(Tweens, KillByTargetWithAndWithoutCompletion) {
    auto& a = engine::GameObject::Create("A");
    auto& b = engine::GameObject::Create("B");
    int completedA = 0, completedB = 0;
    tw::MoveX(a.transform(), 5, 1).OnComplete([&] { ++completedA; });
    tw::MoveX(b.transform(), 5, 1).OnComplete([&] { ++completedB; });
    Step(5);
    // Tweens are found by the address of the transform they move, and the call returns how many it
    // ended. The flag chooses between stopping where they are and jumping to the end.
    EXPECT_EQ(tw::Kill(&a.transform(), false), 1);
    EXPECT_EQ(tw::Kill(&b.transform(), true), 1);
    float stoppedAt = a.transform().position().x;
    Step(5);
    EXPECT_EQ(completedA, 0);
    EXPECT_FLOAT_EQ(a.transform().position().x, stoppedAt);
    EXPECT_EQ(completedB, 1);
    // Only a tenth of the second had passed, so reaching 5 comes from the completing kill and not
    // from time.
    EXPECT_FLOAT_EQ(b.transform().position().x, 5);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST_F(Tweens, ATweenDiesWithItsTarget) {
    auto& a = engine::GameObject::Create("A");
    bool completed = false, killed = false;
    tw::Move(a.transform(), {1, 1, 0}, 0.5f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Step(2);
    engine::Destroy(&a);
    // 0.6 s is longer than the tween's 0.5 s, so a tween that outlived its target would have
    // reported completion by now.
    Step(30);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
}

TEST_F(Tweens, SequencesLoopsAndYoyo) {
    std::vector<std::string> log;
    float x = 0;
    tw::Sequence seq;
    seq.Append(tw::Float(0, 1, 0.04f, [&](float v) { x = v; }).SetEase(tw::Ease::Linear))
        .AppendCallback([&] { log.push_back("mid"); })
        .AppendInterval(0.04f)
        .Append(tw::Float(1, 3, 0.04f, [&](float v) { x = v; }).SetEase(tw::Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    // The callback takes no time: two tweens and one interval of 0.04 s each make 0.12 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.12f);
    // At 0.06 s the sequence is inside the interval: the first tween has ended, the callback has
    // run once, and x rests at 1.
    Step(3);
    EXPECT_EQ(log, std::vector<std::string>{"mid"});
    EXPECT_FLOAT_EQ(x, 1);
    Step(4);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_EQ(log.back(), "done");

    float y = 0;
    tw::Float(0, 1, 0.1f, [&](float v) { y = v; }).SetEase(tw::Ease::Linear).SetLoops(2, tw::LoopType::Yoyo);
    // Five steps end the first pass at 1. Two more are 0.04 s into the way back, 1 - 0.4 = 0.6,
    // and the last three bring it to the start.
    Step(5);
    EXPECT_NEAR(y, 1, 1e-4f);
    Step(2);
    EXPECT_NEAR(y, 0.6f, 1e-4f);
    Step(3);
    EXPECT_NEAR(y, 0, 1e-4f);
}

}  // namespace

namespace {

// The punch swings both ways around the start, shrinks, and each loop ends back at the start;
// without elasticity it never goes below the start.
TEST_F(Tweens, PunchScaleOscillatesAroundTheStartAndSettlesThere) {
    auto& a = engine::GameObject::Create("A");
    auto& b = engine::GameObject::Create("B");
    a.transform().SetLocalScale({2, 2, 2});
    tw::PunchScale(a.transform(), {0.5f, 0.5f, 0.5f}, 0.4f, 4, 1).SetLoops(-1);
    tw::PunchScale(b.transform(), {1, 1, 1}, 0.4f, 4, 0);
    // The extremes begin at the start scales, 2 for a and 1 for b, so they record departures from
    // the start.
    float maxA = 2, minA = 2, minB = 1, firstSwing = 0, lastSwing = 0;
    // Twenty steps of 0.02 s are exactly one 0.4 s punch.
    for (int f = 0; f < 20; ++f) {
        Step();
        float s = a.transform().localScale().x;
        maxA = std::max(maxA, s);
        minA = std::min(minA, s);
        minB = std::min(minB, b.transform().localScale().x);
        // The first and the last quarter of the punch are compared. The frames between them count
        // for the extremes only.
        if (f < 5) firstSwing = std::max(firstSwing, std::abs(s - 2));
        else if (f >= 15) lastSwing = std::max(lastSwing, std::abs(s - 2));
    }
    EXPECT_GT(maxA, 2.25f);
    // The start of 2 plus the punch of 0.5 is the upper limit, as the swings only shrink from
    // there.
    EXPECT_LT(maxA, 2.5f + 1e-4f);
    EXPECT_LT(minA, 1.9f) << "elasticity 1 swings past the start";
    EXPECT_GE(minB, 1 - 1e-5f) << "elasticity 0 stays on the punch's side";
    EXPECT_LT(lastSwing, firstSwing) << "the swings decay";
    EXPECT_NEAR(b.transform().localScale().x, 1, 1e-5f) << "a finished punch is back at the start";
    Step(20);  // the looping punch ends each loop where it started
    EXPECT_NEAR(a.transform().localScale().x, 2, 1e-4f);
    // A count of 1 shows that the endless tween was still active after two loops, and the call
    // ends it.
    EXPECT_EQ(tw::Kill(&a.transform(), true), 1);
}

}  // namespace
