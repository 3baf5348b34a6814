/*
 * Checks small helper functions one group at a time, mostly by comparing results with tables of
 * worked values. The tests share no fixture, but the list and picker tests draw from the engine's
 * default random generator, so each seeds it first to make its statistical bounds repeatable. The
 * file test is the one that touches the disk, and it works in a temporary folder that it removes
 * at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "foundation/utils/DeviceDetector.h"
#include "foundation/utils/Easing.h"
#include "foundation/utils/FileUtils.h"
#include "foundation/utils/ListExtensions.h"
#include "foundation/utils/MathFunctions.h"
#include "foundation/utils/RandomWeightedPicker.h"
#include "foundation/utils/TimeUtils.h"
#include "foundation/utils/VectorUtils.h"
#include "foundation/utils/game/JumpVelocityCalculator.h"
#include "foundation/utils/game/RaycastUtils.h"
#include "foundation/utils/game/RectUtils.h"

namespace {

using namespace QTools::Modules::Utils;
using QTools::Modules::MobileDeviceDetector::DeviceDetector;
using QTools::Modules::MobileDeviceDetector::MobileDevices;

TEST(UtilsEasing, CurvesMeetTheirFormulasAndSwitchHalvesAtAHalf) {
    struct Row {
        const char* name;
        float (*f)(float);
        float at0, atQuarter, atHalf, at1;
    };
    // The quarter column tells the curve families apart. An In curve is t to the power n, so
    // InQuad gives 0.25 * 0.25 = 0.0625. An Out curve is its mirror, 1 - (1 - t)^n, so OutQuad
    // gives 1 - 0.5625 = 0.4375. The first half of an InOut curve is 2^(n-1) * t^n, so InOutCubic
    // gives 4 * 0.015625 = 0.0625, and all of that family pass through 0.5 at the half.
    const Row rows[] = {
        {"Linear", Easing::Linear, 0, 0.25f, 0.5f, 1},
        {"InQuad", Easing::InQuad, 0, 0.0625f, 0.25f, 1},
        {"OutQuad", Easing::OutQuad, 0, 0.4375f, 0.75f, 1},
        {"InOutQuad", Easing::InOutQuad, 0, 0.125f, 0.5f, 1},
        {"InCubic", Easing::InCubic, 0, 0.015625f, 0.125f, 1},
        {"OutCubic", Easing::OutCubic, 0, 0.578125f, 0.875f, 1},
        {"InOutCubic", Easing::InOutCubic, 0, 0.0625f, 0.5f, 1},
        {"InQuart", Easing::InQuart, 0, 0.00390625f, 0.0625f, 1},
        {"OutQuart", Easing::OutQuart, 0, 0.68359375f, 0.9375f, 1},
        {"InOutQuart", Easing::InOutQuart, 0, 0.03125f, 0.5f, 1},
        {"InQuint", Easing::InQuint, 0, 0.0009765625f, 0.03125f, 1},
        {"OutQuint", Easing::OutQuint, 0, 0.76269531f, 0.96875f, 1},
        {"InOutQuint", Easing::InOutQuint, 0, 0.015625f, 0.5f, 1},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(r.f(0), r.at0, 1e-6f) << r.name;
        EXPECT_NEAR(r.f(0.25f), r.atQuarter, 1e-6f) << r.name;
        EXPECT_NEAR(r.f(0.5f), r.atHalf, 1e-6f) << r.name;
        EXPECT_NEAR(r.f(1), r.at1, 1e-6f) << r.name;
    }
    // Unclamped: outside 0..1 the formulas go on.
    EXPECT_FLOAT_EQ(Easing::InQuad(2), 4);
}

TEST(UtilsMath, MapExtrapolatesAndDistancesAreSquared) {
    EXPECT_FLOAT_EQ(MathFunctions::Map(5, 0, 10, 100, 200), 150);
    // An input past the source range runs on along the same line: 20 is twice the range 0..10, so
    // the result is 100 + 2 * 100.
    EXPECT_FLOAT_EQ(MathFunctions::Map(20, 0, 10, 100, 200), 300);
    EXPECT_FLOAT_EQ(MathFunctions::Map(0.7f, 0, 1, 0.3f, 1), 0.79f);
    // The differences are 3, 4 and 12, and no root is taken: 169, not 13. Callers must compare
    // against a squared limit.
    EXPECT_FLOAT_EQ(MathFunctions::DistanceSquared(engine::Vec3{1, 2, 3}, engine::Vec3{4, 6, 15}), 9 + 16 + 144);
    EXPECT_FLOAT_EQ(MathFunctions::DistanceSquared(engine::Vec2{1, 2}, engine::Vec2{4, 6}), 25);
    // The take-off speed that just reaches height h is sqrt(2 * h * g), here sqrt(39.2) or about
    // 6.26.
    EXPECT_FLOAT_EQ(Utils::JumpVelocityCalculator::Calculate(2, -9.8f), std::sqrt(2 * 2 * 9.8f));
    // The sign of gravity makes no difference, so callers may pass it pointing down or as a plain
    // size.
    EXPECT_FLOAT_EQ(Utils::JumpVelocityCalculator::Calculate(2, -9.8f), Utils::JumpVelocityCalculator::Calculate(2, 9.8f));
    // A negative trampoline height once gave a speed that was not a number.
    for (float h : {0.0f, -3.0f, std::nanf("")}) EXPECT_EQ(Utils::JumpVelocityCalculator::Calculate(h, -50), 0) << h;
}

TEST(UtilsRect, BoxesByCentreAndSizeOverlapStrictly) {
    const engine::Rect viewport{0.5f, 0.5f, 1, 1};
    struct Row {
        engine::Rect other;
        bool overlaps;
    };
    // Boxes overlap when, on both axes, their centres are closer than half the sum of their sizes.
    // Against the 1 by 1 viewport, a box of 0.5 has a limit of 0.75: a centre at 1.2 is 0.7 away
    // and overlaps, one at 1.25 is exactly 0.75 away and does not.
    const Row rows[] = {
        {{0.5f, 0.5f, 0.1f, 0.1f}, true},
        {{1.2f, 0.5f, 0.5f, 0.5f}, true},
        {{1.25f, 0.5f, 0.5f, 0.5f}, false},  // edges touch: not an overlap
        {{0.5f, -0.3f, 0.5f, 0.5f}, false},
        {{-0.2f, 1.1f, 1, 1}, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Utils::RectUtils::IntersectWithRect(viewport, r.other), r.overlaps) << r.other.x << "," << r.other.y;
        EXPECT_EQ(Utils::RectUtils::IntersectWithRect(r.other, viewport), r.overlaps) << "symmetric";
    }
}

TEST(UtilsRaycast, InsideMeansAFractionOfExactlyZero) {
    engine::RaycastHit2D hit;
    hit.fraction = 0;
    EXPECT_TRUE(Utils::RaycastUtils::IsRaycastHitInsideCollider(hit));
    // The comparison has no tolerance, so even a tiny distance along the ray counts as starting
    // outside.
    hit.fraction = 1e-7f;
    EXPECT_FALSE(Utils::RaycastUtils::IsRaycastHitInsideCollider(hit));
}

TEST(UtilsVector, ConversionsRoundUpAndKeepZ) {
    EXPECT_EQ(VectorUtils::ToVector2({1, 2, 3}), (engine::Vec2{1, 2}));
    EXPECT_EQ(VectorUtils::ToVector3(engine::Vec2{1, 2}), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(VectorUtils::ToVector3(engine::Vec2{1, 2}, 5), (engine::Vec3{1, 2, 5}));
    // Rounding goes towards positive infinity, not away from zero: 1.1 becomes 2 but -1.9 becomes
    // -1.
    EXPECT_EQ(VectorUtils::ToVector3Int({1.1f, -1.9f, 3}), (engine::Vec3Int{2, -1, 3}));
    EXPECT_EQ(VectorUtils::ToVector3(engine::Vec3Int{1, -2, 3}), (engine::Vec3{1, -2, 3}));
}

TEST(UtilsVector, RemoveSimilarPointsKeepsTheEarliestOfEachGroup) {
    std::vector<engine::Vec3> points{{0, 0, 0}, {0.05f, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(VectorUtils::RemoveSimilarPoints(points, 0.1f), (std::vector<engine::Vec3>{{0, 0, 0}, {1, 0, 0}}));
    // Near in x and y but not in z: kept. A chain of near points keeps only its first.
    std::vector<engine::Vec3> zApart{{0, 0, 0}, {0, 0, 0.5f}, {0.08f, 0, 0.5f}, {0.16f, 0, 0.5f}};
    // The last point is 0.16 from the kept one at z 0.5, which is over the limit, but only 0.08
    // from its dropped neighbour. It still goes, so a dropped point also counts when later points
    // are compared.
    EXPECT_EQ(VectorUtils::RemoveSimilarPoints(zApart, 0.1f),
              (std::vector<engine::Vec3>{{0, 0, 0}, {0, 0, 0.5f}}));
    EXPECT_EQ(VectorUtils::RemoveSimilarPoints(points, 0.1f).size(), 2u) << "the caller's list is left alone";
    EXPECT_EQ(points.size(), 3u);

    std::vector<engine::Vec3> one{{1, 2, 3}}, scratch;
    // The addresses are compared, not the contents. With fewer than two points the input itself
    // comes back and not the scratch list, so a caller must use the returned reference.
    EXPECT_EQ(&VectorUtils::RemoveSimilarPoints(one, 0.1f, scratch), &one) << "one point: the same list";
    std::vector<engine::Vec3> none;
    EXPECT_EQ(&VectorUtils::RemoveSimilarPoints(none, 0.1f, scratch), &none);
}

TEST(UtilsList, RandomItemAndShuffle) {
    engine::Random::Default().InitState(7);
    // An empty list or a null list pointer yields the default value of the element type instead of
    // failing, so the result alone can't tell an empty list from a drawn default.
    EXPECT_EQ(ListExtensions::RandomItem(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::RandomItem(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExtensions::RandomItem(static_cast<const std::vector<int*>*>(nullptr)), nullptr);
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(ListExtensions::RandomItem(std::vector<int>{42}), 42);
        // Each item equals its own index, so the drawn value can serve as the counter's index.
        // About 100 draws per index are expected, and the bound of 60 leaves room for chance.
        ++seen[static_cast<size_t>(ListExtensions::RandomItem(std::vector<int>{0, 1, 2}))];
    }
    for (int n : seen) EXPECT_GT(n, 60) << "every index is drawn";

    std::vector<char> two{'a', 'b'};
    // The shuffle works in place and returns the same list. Two items keep their order.
    EXPECT_EQ(&ListExtensions::Shuffle(two), &two);
    EXPECT_EQ(two, (std::vector<char>{'a', 'b'}));
    for (int i = 0; i < 200; ++i) {
        std::vector<char> three{'a', 'b', 'c'};
        ListExtensions::Shuffle(three);
        // No item may stay where it was. For three items that leaves just two results, b c a and c
        // a b, so this is not an even draw over all six orders.
        EXPECT_TRUE(three[0] != 'a' && three[1] != 'b' && three[2] != 'c') << three[0] << three[1] << three[2];
    }
    std::vector<int>* missing = nullptr;
    EXPECT_EQ(ListExtensions::Shuffle(missing), nullptr);
}

struct Weighted : IWeighted {
    int32_t weight;
    char name;
    Weighted(int32_t w, char n) : weight(w), name(n) {}
    int32_t Weight() const override { return weight; }
};

TEST(UtilsPicker, PicksInProportionAndNeverAWeightOfZero) {
    engine::Random::Default().InitState(11);
    // The item of weight zero stands first, where a draw at the very bottom of the range would
    // land if the bounds were wrong.
    std::vector<Weighted> items{{0, 'a'}, {3, 'b'}, {1, 'c'}};
    RandomWeightedPicker<Weighted> picker(items);
    items.clear();  // the picker keeps its own copy
    EXPECT_EQ(picker.TotalWeight(), 4);
    int b = 0, c = 0;
    for (int i = 0; i < 4000; ++i) {
        char got = picker.Next().name;
        ASSERT_NE(got, 'a');
        (got == 'b' ? b : c)++;
    }
    // Weights 3 and 1 should split 4000 draws into about 3000 and 1000. The tolerance covers the
    // random spread around that ratio.
    EXPECT_NEAR(static_cast<double>(b) / c, 3.0, 0.35);

    // Pointer-like items work the same.
    std::vector<std::shared_ptr<Weighted>> shared{std::make_shared<Weighted>(0, 'x'), std::make_shared<Weighted>(2, 'y')};
    RandomWeightedPicker<std::shared_ptr<Weighted>> byPointer(shared);
    // One draw is enough here, because y holds the whole weight.
    EXPECT_EQ(byPointer.Next()->name, 'y');

    RandomWeightedPicker<Weighted> zero(std::vector<Weighted>{{0, 'a'}, {0, 'b'}});
    // Building a picker with nothing to pick is allowed. The exception comes from Next, both for a
    // zero total and for an empty list.
    EXPECT_THROW(zero.Next(), std::logic_error);
    RandomWeightedPicker<Weighted> empty(std::vector<Weighted>{});
    EXPECT_THROW(empty.Next(), std::logic_error);
}

TEST(UtilsDevice, ScreenShapeGivesTheDevice) {
    struct Row {
        int w, h;
        MobileDevices device;
    };
    // The shape is the short side divided by the long one, so turning the screen changes nothing.
    // With 1080/1920 = 0.5625 for the phone, 0.75 for the tablet and a margin of 0.1, the shape
    // 0.66 fits both and goes to the phone, while 0.67 is 0.1075 from the phone and falls to the
    // tablet. A distance equal to the margin no longer matches.
    const Row rows[] = {
        {1080, 1920, MobileDevices::IPhone}, {1920, 1080, MobileDevices::IPhone}, {1125, 2436, MobileDevices::IPhoneX},
        {2436, 1125, MobileDevices::IPhoneX}, {1536, 2048, MobileDevices::IPad},   {1000, 1000, MobileDevices::Unknown},
        {100, 300, MobileDevices::Unknown},   // 0.333: below every margin
        {660, 1000, MobileDevices::IPhone},   // 0.66: the phone is tried first
        {670, 1000, MobileDevices::IPad},
        {850, 1000, MobileDevices::Unknown},  // 0.85 is exactly the margin away from the tablet
    };
    for (const Row& r : rows) EXPECT_EQ(DeviceDetector::Detect(r.w, r.h), r.device) << r.w << "x" << r.h;
    // The order of this list matters, since the first match wins where margins overlap.
    EXPECT_EQ(DeviceDetector::DevicesAspectRatiosPortrait().front().first, MobileDevices::IPhone);
}

TEST(UtilsTime, TimerTextsAndNow) {
    EXPECT_EQ(TimeUtils::TransformSecondsToTimerString(3700, true), "01:01:40");
    // 3700 seconds are 1 hour, 1 minute and 40 seconds. Without the hour field the hour is lost,
    // not carried into the minutes as 61:40.
    EXPECT_EQ(TimeUtils::TransformSecondsToTimerString(3700, false), "01:40");
    EXPECT_EQ(TimeUtils::TransformSecondsToTimerString(59, false), "00:59");
    // Hours don't wrap at 24 and may take more than two digits.
    EXPECT_EQ(TimeUtils::TransformSecondsToTimerString(36000 * 11, true), "110:00:00");
    int32_t now = TimeUtils::NowSeconds();
    EXPECT_GT(now, 1700000000);  // after late 2023
}

TEST(UtilsFile, SizesOfStoredFiles) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("woodhew-utils-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "map.lmx").string();
    // A missing file has size 0 and raises no error.
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(path), 0);
    EXPECT_FLOAT_EQ(FileUtils::GetSaveSizeInKiloBytes(path), 0);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the size is read.
    std::ofstream(path, std::ios::binary) << std::string(2048, 'x');
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(path), 2048);
    EXPECT_FLOAT_EQ(FileUtils::GetSaveSizeInKiloBytes(path), 2);
    EXPECT_FLOAT_EQ(FileUtils::GetSaveSizeInMegaBytes(path), 2.0f / 1024);
    EXPECT_EQ(FileUtils::GetSaveSizeInBytes(dir.string()), 0) << "a folder is no file";
    std::filesystem::remove_all(dir);
}

}  // namespace
