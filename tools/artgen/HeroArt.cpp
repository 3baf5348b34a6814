// The two heroes, the lumberjack and the bear: a frame for every animation the hero's animator
// plays, drawn from one pose description per frame, and the clip assets that show them
// (Animations/Woodhew, Animations/Bear). One clip per locomotion animation, so the animator's
// per-frame random pick never restarts a clip; three for the downward dash, two for the punch combo.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;
constexpr int kWidth = 40, kHeight = 48;
constexpr Color32 kShirtShade{150, 40, 30, 255};

// Everything a frame varies. Pixel units, y down; angles in radians, 0 pointing forward (right).
struct Pose {
    float bob = 0;         // the whole upper body moves down by this
    float crouch = 0;      // 0 standing .. 1 ducked (the body sinks 15 pixels)
    float lean = 0;        // the upper body shifts forward
    float footA = 0, footB = 0;  // feet forward of the hips
    float liftA = 0, liftB = 0;  // feet off the ground
    // Arm angles grow upwards: the drawing code subtracts the sine because rows count down. At
    // -0.6 a 9-pixel arm ends about 7 pixels ahead of the shoulder and 5 below it; angles above
    // 1.57 point backwards.
    float arm = -0.6f;     // the axe arm
    float otherArm = -1.2f;
    // On by default, so a pose with empty hands has to clear it.
    bool axe = true;       // axe in hand
    bool axeOverhead = false;  // gliding: the axe spins above the head
    float spin = 0;
    // Takes precedence: both draw functions then use two fixed arm angles and ignore arm,
    // otherArm, phone and the axe in hand.
    bool handsUp = false;  // carrying over the head
    bool back = false;     // seen from behind (climbing)
    bool eyesClosed = false;
    bool phone = false;    // the selfie
    // The alpha is the strength of the flash; 0 leaves the figure untouched.
    Color32 tint{0, 0, 0, 0};  // a flash over the whole figure
    float rise = 0;        // the whole figure off the ground
};

// Moves each visible pixel's colour towards the tint and keeps its alpha, so the silhouette and
// the empty background stay as they are. With alpha 90 the share is 90 / 255 = 0.35: a green of
// 200 tinted towards 80 becomes 158.
void Tint(PixelImage& img, Color32 tint) {
    if (tint.a == 0) return;
    const float t = tint.a / 255.0f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.At(x, y);
            if (c.a == 0) continue;
            auto m = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
            img.Set(x, y, {m(c.r, tint.r), m(c.g, tint.g), m(c.b, tint.b), c.a});
        }
}

void Axe(Painter& p, float x, float y, float angle, float length) {
    const float hx = x + std::cos(angle) * length, hy = y - std::sin(angle) * length;
    p.Line(x, y, hx, hy, 2, kBark);
    p.Disc(hx, hy, 3, kSteel);
}

// The lumberjack, 40x48, feet on the bottom row, facing right.
PixelImage HeroFrame(const Pose& q) {
    // Painting order is depth: legs, far arm, body, head, then the near arm with what it holds.
    // The outline and the tint need the finished figure and come last.
    PixelImage img(kWidth, kHeight);
    Painter p(img);
    // Crouch and bob push the body down, but ground ignores them, so the feet stay planted while
    // the hips sink towards them. Rise is taken off both and lifts the whole figure.
    const float sink = q.crouch * 15 + q.bob - q.rise;
    const float cx = 18 + q.lean;
    const float hip = 32 + sink;
    // A boot starts 2 rows above this and is 4 high: rows 44 to 47, ending on the image's last
    // row.
    const float ground = 46 - q.rise;
    auto leg = [&](float dx, float lift) {
        const float footY = ground - lift;
        // Legs hang from the fixed x of 18 rather than cx, so leaning moves the upper body and
        // leaves the feet in place.
        p.Line(18, hip, 18 + dx, footY - 1, 5, kTrousers);
        p.Rect(static_cast<int>(15 + dx), static_cast<int>(footY - 2), 7, 4, kBoots);
    };
    leg(q.footA, q.liftA);
    leg(q.footB, q.liftB);
    const float top = 17 + sink;
    const float shoulderY = top + 3;
    auto arm = [&](float angle, float length, Color32 c) {
        const float ex = cx + 3 + std::cos(angle) * length, ey = shoulderY - std::sin(angle) * length;
        p.Line(cx + 3, shoulderY, ex, ey, 4, c);
        p.Disc(ex, ey, 2, kSkin);
        return std::pair<float, float>{ex, ey};
    };
    // Before the shirt, so the body covers the shoulder end of the far arm. Seen from behind or
    // with hands up, both arms are drawn later, over the body.
    if (!q.back && !q.handsUp) arm(q.otherArm, 8, kShirtShade);
    // The torso shortens in whole pixels as it ducks: 16 high standing, 14 at crouch 0.8, 13 at
    // crouch 1.
    p.Rect(static_cast<int>(cx - 7), static_cast<int>(top), 14, 16 - static_cast<int>(q.crouch * 3), kShirt);
    p.Rect(static_cast<int>(cx - 7), static_cast<int>(hip - 3), 14, 3, kBoots);
    const float headY = top - 6;
    p.Disc(cx, headY, 7, kSkin);
    p.Rect(static_cast<int>(cx - 7), static_cast<int>(headY - 9), 15, 6, kCap);
    if (!q.back) {
        p.Rect(static_cast<int>(cx + 5), static_cast<int>(headY - 5), 5, 2, kCap);
        p.Disc(cx + 1, headY + 5, 4, kBark);
        if (q.eyesClosed)
            p.Rect(static_cast<int>(cx + 2), static_cast<int>(headY - 1), 3, 1, kInk);
        else
            p.Disc(cx + 3, headY - 1, 1, kInk);
    } else {
        p.Rect(static_cast<int>(cx - 7), static_cast<int>(headY - 3), 15, 4, kBark);  // hair under the cap
    }
    if (q.handsUp) {
        arm(1.9f, 10, kShirt);
        arm(1.3f, 10, kShirt);
    } else if (q.back) {
        arm(q.arm, 9, kShirt);
        arm(q.otherArm, 9, kShirt);
    } else {
        auto [hx, hy] = arm(q.arm, 9, kShirt);
        if (q.phone) p.Rect(static_cast<int>(hx - 2), static_cast<int>(hy - 6), 4, 6, kInk);
        // The axe is tilted 0.9 up from the arm, so the resting arm at -0.6 holds it at 0.3, just
        // above level.
        if (q.axe && !q.axeOverhead) Axe(p, hx, hy, q.arm + 0.9f, 10);
    }
    if (q.axe && q.axeOverhead) {
        // Held up by the handle, the blade turning like a rotor.
        const float hx = cx + 1, hy = headY - 12;
        p.Line(cx + 4, shoulderY, hx, hy, 4, kShirt);
        p.Line(hx, hy + 4, hx, hy - 3, 2, kBark);
        // The cosine gives the turning blade its visible half-width: 11 pixels at spin 0, about 8
        // at a quarter of pi, 0 at half of pi. A negative value only swaps the ends of the line.
        const float w = 11 * std::cos(q.spin);
        p.Line(hx - w, hy - 4, hx + w, hy - 4, 3, kSteel);
    }
    p.Outline(kInk);
    // After the outline, so a flash colours the outline too.
    Tint(img, q.tint);
    return img;
}

// The bear, standing on its hind legs, facing right; the same poses.
PixelImage BearFrame(const Pose& q) {
    PixelImage img(kWidth, kHeight);
    Painter p(img);
    const float sink = q.crouch * 13 + q.bob - q.rise;
    const float cx = 19 + q.lean;
    const float ground = 46 - q.rise;
    const float hip = 35 + sink;
    // Unlike the lumberjack's, these legs start from cx, so a lean carries the feet along with the
    // body.
    p.Line(cx - 4, hip, cx - 4 + q.footA, ground - 2 - q.liftA, 7, kBear);
    p.Line(cx + 4, hip, cx + 4 + q.footB, ground - 2 - q.liftB, 7, kBear);
    const float body = 29 + sink;
    p.Disc(cx, body, 11 - q.crouch * 2, kBear);
    if (!q.back) p.Disc(cx + 1, body + 2, 6, kBearLight);
    const float headY = 14 + sink;
    p.Disc(cx + 3, headY, 8, kBear);
    p.Disc(cx - 3, headY - 6, 3, kBear);
    p.Disc(cx + 8, headY - 6, 3, kBear);
    if (!q.back) {
        p.Disc(cx + 9, headY + 2, 3.5f, kBearLight);
        p.Disc(cx + 11, headY + 1, 1.2f, kInk);
        if (q.eyesClosed)
            p.Rect(static_cast<int>(cx + 4), static_cast<int>(headY - 2), 3, 1, kInk);
        else
            p.Disc(cx + 5, headY - 2, 1, kInk);
    }
    const float shoulderY = body - 6;
    auto arm = [&](float angle, float length) {
        const float ex = cx + 4 + std::cos(angle) * length, ey = shoulderY - std::sin(angle) * length;
        p.Line(cx + 4, shoulderY, ex, ey, 5, kBear);
        return std::pair<float, float>{ex, ey};
    };
    if (q.handsUp) {
        arm(1.9f, 11);
        arm(1.3f, 11);
    } else {
        auto [hx, hy] = arm(q.arm, 9);
        // Both arms share the body's colour and are drawn over it, with no shaded far arm behind;
        // from behind only the q.arm one is drawn.
        if (!q.back) arm(q.otherArm, 7);
        if (q.phone) p.Rect(static_cast<int>(hx - 2), static_cast<int>(hy - 6), 4, 6, kInk);
        if (q.axe && !q.axeOverhead && !q.back) Axe(p, hx, hy, q.arm + 0.9f, 10);
    }
    if (q.axe && q.axeOverhead) {
        const float hx = cx + 2, hy = headY - 13;
        p.Line(cx + 4, shoulderY, hx, hy, 5, kBear);
        p.Line(hx, hy + 4, hx, hy - 3, 2, kBark);
        const float w = 11 * std::cos(q.spin);
        p.Line(hx - w, hy - 4, hx + w, hy - 4, 3, kSteel);
    }
    p.Outline(kInk);
    Tint(img, q.tint);
    return img;
}

// One clip: its name (also the file name), sprite prefix, frame rate, loop flag, frames, and the
// pose of frame i of n.
struct ClipArt {
    const char* clip;
    const char* sprite;
    int frameRate;
    bool loop;
    // Poses with a table of angles index it by frame, so this count must not exceed the table's
    // length.
    int frames;
    std::function<Pose(int, int)> pose;
    std::vector<int> footsteps = {};
    // A frame event (the punch's or the chop's hit), raised on hitFrame.
    const char* hitEvent = nullptr;
    int hitFrame = -1;
};

// Runs from 0 up to, but not including, 1: for four frames 0, 0.25, 0.5, 0.75. The end of a loop
// is its first frame again, so reaching 1 would show that pose twice in a row.
float Phase(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }

Pose Run(int i, int n, bool handsUp) {
    Pose q;
    // One sine drives the whole stride. Over six frames it is 0, 0.87, 0.87, 0, -0.87, -0.87, so
    // the feet swing about 5 pixels each way, and the body dips a pixel on frames 0 and 3 as the
    // legs pass.
    const float s = std::sin(Phase(i, n) * 2 * kPi);
    q.footA = s * 6;
    q.footB = -s * 6;
    q.liftA = s > 0 ? 2 : 0;
    q.liftB = s < 0 ? 2 : 0;
    q.bob = std::fabs(s) < 0.5f ? 1 : 0;
    q.arm = -0.6f + s * 0.3f;
    q.otherArm = -1.2f - s * 0.4f;
    q.handsUp = handsUp;
    return q;
}

// Only the falling stage reads i, to move the arms; the other two give the same picture for every
// frame, and with hands up so does falling, because the arm angles are then ignored.
Pose Air(int stage, int i, bool handsUp) {  // 0 going up, 1 slowing down, 2 falling
    Pose q;
    q.handsUp = handsUp;
    q.rise = 0;
    if (stage == 0) {
        q.footA = -4, q.liftA = 6, q.footB = 5, q.liftB = 3, q.arm = 1.9f, q.otherArm = 0.8f;
    } else if (stage == 1) {
        q.footA = -2, q.liftA = 5, q.footB = 3, q.liftB = 5, q.arm = 1.2f, q.otherArm = 0.3f;
    } else {
        q.footA = -3, q.footB = 3, q.arm = 0.9f + i * 0.15f, q.otherArm = 1.4f - i * 0.15f;
    }
    return q;
}

std::vector<ClipArt> Clips() {
    using P = Pose;
    // Fields are filled by position. A clip with a hit event but no footsteps passes {} to hold
    // the footsteps' place.
    std::vector<ClipArt> c;
    c.push_back({"Idle", "idle", 6, true, 4, [](int i, int n) {
                     P q;
                     // Rounds to 0, 1, 0, 0 over the four frames: a one-pixel breath on the
                     // second.
                     q.bob = std::round(std::sin(Phase(i, n) * 2 * kPi) * 0.8f + 0.4f);
                     return q;
                 }});
    c.push_back({"IdleBlink", "idle_blink", 6, true, 4, [](int i, int) {
                     P q;
                     q.eyesClosed = i == 1 || i == 2;
                     return q;
                 }});
    // Footsteps fall on frames 1 and 4, where the stride opens to one side and, half a cycle
    // later, to the other.
    c.push_back({"Run", "run", 12, true, 6, [](int i, int n) { return Run(i, n, false); }, {1, 4}});
    c.push_back({"HandsUpRun", "hands_up_run", 12, true, 6, [](int i, int n) { return Run(i, n, true); }, {1, 4}});
    c.push_back({"HandsUpIdle", "hands_up_idle", 4, true, 2, [](int i, int) {
                     P q;
                     q.handsUp = true;
                     q.bob = static_cast<float>(i);
                     return q;
                 }});
    c.push_back({"Push", "push", 8, true, 4, [](int i, int n) {
                     P q = Run(i, n, false);
                     // Set after Run, so these replace its arm swing while the legs keep walking.
                     q.lean = 4, q.arm = 0.1f, q.otherArm = -0.1f, q.axe = true;
                     return q;
                 }});
    c.push_back({"Duck", "duck", 4, true, 2, [](int i, int) {
                     P q;
                     q.crouch = 1, q.footA = -4, q.footB = 5, q.arm = -0.3f, q.bob = static_cast<float>(i);
                     return q;
                 }});
    c.push_back({"DuckWalk", "duck_walk", 8, true, 4, [](int i, int n) {
                     P q = Run(i, n, false);
                     q.crouch = 1, q.bob = 0, q.arm = -0.3f;
                     return q;
                 }});
    c.push_back({"DuckPush", "duck_push", 8, true, 4, [](int i, int n) {
                     P q = Run(i, n, false);
                     q.crouch = 1, q.bob = 0, q.lean = 4, q.arm = 0.2f;
                     return q;
                 }});
    c.push_back({"JumpGoingUp", "jump_up", 10, true, 2, [](int i, int) { return Air(0, i, false); }});
    c.push_back({"JumpStartSlowingDown", "jump_slow", 10, true, 2, [](int i, int) { return Air(1, i, false); }});
    c.push_back({"JumpStartFallingDownLoop", "jump_fall", 10, true, 2, [](int i, int) { return Air(2, i, false); }});
    c.push_back({"HandsUpJumpGoingUp", "hands_up_jump_up", 10, true, 2, [](int i, int) { return Air(0, i, true); }});
    c.push_back({"HandsUpJumpStartSlowingDown", "hands_up_jump_slow", 10, true, 2, [](int i, int) { return Air(1, i, true); }});
    c.push_back({"HandsUpJumpStartFallingDownLoop", "hands_up_jump_fall", 10, true, 2,
                 [](int i, int) { return Air(2, i, true); }});
    c.push_back({"SlowFall", "slow_fall", 12, true, 4, [](int i, int n) {
                     P q = Air(2, 0, false);
                     // Half a turn is a whole loop, since the blade looks the same with its ends
                     // swapped.
                     q.axeOverhead = true, q.spin = Phase(i, n) * kPi;
                     return q;
                 }});
    c.push_back({"LadderClimb", "ladder_climb", 8, true, 4, [](int i, int) {
                     P q;
                     q.back = true, q.axe = false;
                     // Two poses alternate: q.arm and foot A go up together, then the other pair,
                     // so four frames play the cycle twice.
                     const bool up = i % 2 == 0;
                     q.arm = up ? 1.7f : 1.2f, q.otherArm = up ? 1.2f : 1.7f;
                     q.liftA = up ? 4 : 0, q.liftB = up ? 0 : 4, q.footA = -3, q.footB = 3;
                     return q;
                 }});
    c.push_back({"Dash", "dash", 16, true, 3, [](int i, int) {
                     P q;
                     q.lean = 5, q.footA = -7, q.footB = -3, q.liftA = 4, q.liftB = 6, q.arm = 0.1f - i * 0.05f;
                     q.otherArm = -2.6f;
                     return q;
                 }});
    c.push_back({"DashDown_0", "dash_down_start", 16, false, 3, [](int i, int) {
                     P q = Air(0, 0, false);
                     q.arm = 1.9f + i * 0.2f;
                     return q;
                 }});
    c.push_back({"DashDown_1", "dash_down_loop", 16, true, 2, [](int i, int) {
                     P q;
                     q.footA = -1, q.footB = 1, q.arm = -1.5f - i * 0.1f, q.otherArm = 1.5f, q.liftA = 2, q.liftB = 2;
                     return q;
                 }});
    c.push_back({"DashDown_2", "dash_down_hit", 14, false, 4, [](int i, int) {
                     P q;
                     // Springs back from the landing: 0.8, 0.6, 0.3, 0.15.
                     q.crouch = i < 2 ? 0.8f - i * 0.2f : 0.3f - (i - 2) * 0.15f;
                     q.footA = -6, q.footB = 6, q.arm = -1.2f, q.otherArm = -2.0f;
                     return q;
                 }});
    constexpr const char* kPunchHit = "Animations/Events/PunchHit.asset.json";
    constexpr const char* kChopHit = "Animations/Events/ChopHit.asset.json";
    const char* comboClips[] = {"Attack_0", "Attack_1", "Attack_2"};
    const char* comboSprites[] = {"attack_a", "attack_b", "attack_c"};
    // The loop variable is captured by value because the pose runs later, once the loop is over; a
    // reference would dangle.
    for (int combo = 0; combo < 3; ++combo)
        c.push_back({comboClips[combo], comboSprites[combo], 16, false, 4,
                     [combo](int i, int) {
                         P q;
                         // One entry per frame. The first punch gives these angles to the other
                         // arm, the second to the axe arm less 0.2, and the uppercut adds 0.9, so
                         // its arm goes 0.5, 0.9, 1.0, 0.6.
                         const float reach[] = {-0.4f, 0.0f, 0.1f, -0.3f};
                         // The body goes forward on frame 1, the frame that raises the hit event;
                         // moving one means moving the other.
                         q.lean = i == 1 || i == 2 ? 3 : 0;
                         if (combo == 0) {
                             q.otherArm = reach[i];
                         } else if (combo == 1) {
                             q.arm = reach[i] - 0.2f, q.otherArm = -1.4f;
                         } else {  // an uppercut
                             q.arm = reach[i] + 0.9f, q.otherArm = -1.2f, q.crouch = i == 0 ? 0.3f : 0;
                         }
                         q.footA = -4, q.footB = 4;
                         return q;
                     },
                     {}, kPunchHit, 1});
    c.push_back({"JumpAttack", "jump_attack", 16, false, 4, [](int i, int) {
                     P q = Air(1, 0, false);
                     q.otherArm = i == 1 || i == 2 ? 0.0f : -0.6f, q.lean = i == 1 || i == 2 ? 3 : 0;
                     return q;
                 }, {}, kPunchHit, 1});
    c.push_back({"AxeAttack", "axe_attack", 16, false, 5, [](int i, int) {
                     P q;
                     // Two frames wound up behind the head (past 1.57), then the blow: frame 2
                     // swings forward and carries the chop event.
                     const float swing[] = {2.2f, 2.6f, 0.4f, -0.5f, -0.4f};
                     q.arm = swing[i], q.footA = -4, q.footB = 4, q.lean = i >= 2 ? 3 : 0;
                     return q;
                 }, {}, kChopHit, 2});
    c.push_back({"AxeThrow", "axe_throw", 14, false, 4, [](int i, int) {
                     P q;
                     const float swing[] = {2.4f, 2.0f, 0.3f, -0.3f};
                     // The axe leaves the hand on frame 2, as the arm comes forward.
                     q.arm = swing[i], q.axe = i < 2, q.footA = -4, q.footB = 4, q.lean = i >= 2 ? 3 : 0;
                     return q;
                 }});
    c.push_back({"JumpAxeThrow", "jump_axe_throw", 14, false, 4, [](int i, int) {
                     P q = Air(1, 0, false);
                     const float swing[] = {2.4f, 2.0f, 0.3f, -0.3f};
                     q.arm = swing[i], q.axe = i < 2;
                     return q;
                 }});
    c.push_back({"Throw", "throw", 14, false, 3, [](int i, int) {
                     P q;
                     // Frame 0 still has the hands overhead, so its arm angles are ignored; the
                     // release shows 0.4, then 0.2.
                     q.handsUp = i == 0, q.arm = 0.6f - i * 0.2f, q.otherArm = 0.4f, q.lean = i > 0 ? 3 : 0;
                     return q;
                 }});
    c.push_back({"JumpThrow", "jump_throw", 14, false, 3, [](int i, int) {
                     P q = Air(1, 0, false);
                     q.handsUp = i == 0, q.arm = 0.6f - i * 0.2f, q.otherArm = 0.4f;
                     return q;
                 }});
    c.push_back({"Selfie", "selfie", 8, false, 8, [](int i, int) {
                     P q;
                     // The axe is put away because the phone is drawn in the same hand. The arm
                     // goes 0.4, 0.8 and then holds at 1.2.
                     q.axe = false, q.phone = true, q.arm = i < 2 ? 0.4f + i * 0.4f : 1.2f;
                     q.otherArm = i >= 3 && i <= 5 ? 2.0f : -1.2f;  // a wave into the picture
                     q.eyesClosed = i == 4;
                     return q;
                 }});
    c.push_back({"GetHit", "get_hit", 12, false, 3, [](int i, int) {
                     P q;
                     // Knocked back by 3 pixels and easing to 1, under a strong white flash first
                     // and a fainter red one after.
                     q.lean = -3 + i, q.arm = 1.6f, q.otherArm = 2.2f, q.eyesClosed = true;
                     q.tint = i == 0 ? Color32{255, 255, 255, 200} : Color32{255, 80, 80, 90};
                     return q;
                 }});
    c.push_back({"GetHitElectro", "get_hit_electro", 16, false, 4, [](int i, int) {
                     P q;
                     q.arm = 1.6f + (i % 2) * 0.6f, q.otherArm = 2.4f - (i % 2) * 0.6f, q.eyesClosed = true;
                     q.tint = i % 2 == 0 ? Color32{255, 250, 120, 220} : Color32{120, 200, 255, 160};
                     return q;
                 }});
    c.push_back({"Death", "death", 8, false, 4, [](int i, int) {
                     P q;
                     q.arm = 2.4f, q.otherArm = 2.8f, q.eyesClosed = true, q.axe = i < 2;
                     // Alpha 0, 40, 80, 120: the figure whitens step by step, untouched on frame
                     // 0. The byte holds up to frame 6 (240); frame 7 would give 280 and wrap to
                     // 24.
                     q.tint = Color32{255, 255, 255, static_cast<uint8_t>(40 * i)};
                     return q;
                 }});
    return c;
}

// Writes DIR/../Animations/<folder>/<clip>.asset.json for every clip of the sheet.
bool WriteClips(const std::string& spritesDir, const std::string& sheet, const std::string& folder,
                const std::vector<ClipArt>& clips, std::string& error) {
    const std::filesystem::path dir = std::filesystem::path(spritesDir) / ".." / "Animations" / folder;
    std::filesystem::create_directories(dir);
    for (const auto& clip : clips) {
        nlohmann::json frames = nlohmann::json::array();
        for (int i = 0; i < clip.frames; ++i) {
            // Must spell the name WriteCharacter gives the sprite, for example
            // Sprites/hero.sheet.json#run_0; changing one side alone breaks the link.
            nlohmann::json frame{{"Sprite", "Sprites/" + sheet + ".sheet.json#" + clip.sprite + "_" + std::to_string(i)}};
            for (int step : clip.footsteps)
                if (step == i) frame["Events"] = {"Animations/Events/Footstep.asset.json"};
            // Replaces a footstep on the same frame instead of joining it; no clip in the list has
            // both.
            if (clip.hitEvent && clip.hitFrame == i) frame["Events"] = {clip.hitEvent};
            frames.push_back(frame);
        }
        nlohmann::json asset{{"type", "SpriteAnimationsSystem.FramesAnimationClip"},
                             {"fields", {{"FrameRate", clip.frameRate}, {"Loop", clip.loop}, {"Frames", frames}}}};
        const std::filesystem::path path = dir / (std::string(clip.clip) + ".asset.json");
        std::ofstream out(path);
        out << asset.dump(2) << "\n";
        // Catches a failed open as well, because a stream that did not open stays failed through
        // the write.
        if (!out) {
            error = path.string() + ": cannot write the clip";
            return false;
        }
    }
    return true;
}

// Both heroes use the same clip list and differ only in draw function, sheet and folder, so an
// edit in Clips changes both.
bool WriteCharacter(const std::string& dir, const std::string& sheetName, const std::string& folder,
                    PixelImage (*draw)(const Pose&), std::string& error) {
    const std::vector<ClipArt> clips = Clips();
    SheetBuilder sheet(sheetName, 32);
    for (const auto& clip : clips)
        for (int i = 0; i < clip.frames; ++i)
            sheet.Add(std::string(clip.sprite) + "_" + std::to_string(i), draw(clip.pose(i, clip.frames)), {0.5f, 0});
    // The clips are written only once the sheet has succeeded, since they refer to it by name.
    return sheet.Write(dir, error) && WriteClips(dir, sheetName, folder, clips, error);
}

}  // namespace

bool WriteHero(const std::string& dir, std::string& error) { return WriteCharacter(dir, "hero", "Woodhew", &HeroFrame, error); }

bool WriteBear(const std::string& dir, std::string& error) { return WriteCharacter(dir, "bear", "Bear", &BearFrame, error); }

}  // namespace artgen
