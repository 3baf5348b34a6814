/*
 * Plays a reward pop-up as a chain of tweens: the root grows, the head flies to its target, hearts
 * fly to one or two players, and the root shrinks away. Show resets the state and starts the
 * chain; each later stage is started from a tween callback of the one before. OnHeadFlightStarted
 * spawns the hearts and schedules the collapse, both timed from the start of the head's flight.
 * The flare turns in Update, independent of the chain.
 */
#include "screens/overlays/RewardAnimationController.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/Player.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "flow/input_players/InputPlayersManager.h"  // header-only use: screens do not link game_flow

namespace Game::UI {

WOODHEW_TYPE(RewardAnimationController, "Game.UI.RewardAnimationController") {
    type.Method("Show", &RewardAnimationController::Show);
}

namespace {
// Counted from Show, the root is grown at 0.4 s, the head flies from 1.9 to 2.3 s, the first heart
// appears at 2.4 s and the collapse runs from 4.9 to 5.1 s.
constexpr float kGrowSeconds = 0.4f;
constexpr float kHeadFlyDelay = 1.5f;
constexpr float kHeadFlySeconds = 0.4f;
constexpr float kHeadShrinkSeconds = 0.1f;
constexpr float kFirstHeartDelay = 0.5f;
constexpr float kHeartInterval = 0.5f;
constexpr float kCollapseDelay = 3.0f;
constexpr float kCollapseSeconds = 0.2f;
constexpr float kHeartGrowSeconds = 0.2f;
constexpr float kHeartFlyDelay = 0.2f;
constexpr float kHeartFlySeconds = 0.4f;
constexpr float kHeartShrinkSeconds = 0.2f;
}  // namespace

void RewardAnimationController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_root", _root);
    v.Field("_sunFlare", _sunFlare);
    v.Field("_head", _head);
    v.Field("_headScale", _headScale);
    v.Field("_flareRotationSpeed", _flareRotationSpeed);
    v.Field("_headFlyTargetPosition", _headFlyTargetPosition);
    v.Field("_heartsMainPlayerTargetPosition", _heartsMainPlayerTargetPosition);
    v.Field("_heartsSecondPlayerTargetPosition", _heartsSecondPlayerTargetPosition);
    v.Field("_confettiParticleSystem", _confettiParticleSystem);
    v.Field("_heartPrefab", _heartPrefab);
}

void RewardAnimationController::InjectDependencies(engine::di::Injector& in) { in.Get(_inputPlayersManager); }

void RewardAnimationController::Awake() {
    // Scale zero hides the pop-up until Show, while the object itself stays active.
    if (auto* root = _root.get()) root->SetLocalScale({0, 0, 0});
}

void RewardAnimationController::Update() {
    if (auto* flare = _sunFlare.get()) flare->Rotate({0, 0, _flareRotationSpeed * engine::Time::DeltaTime()});
}

// --- the pop-up ---

void RewardAnimationController::Show() {
    engine::Log::Info("showing reward animation");
    auto* root = _root.get();
    auto* flare = _sunFlare.get();
    auto* head = _head.get();
    // Ends what an earlier Show left running; its delayed collapse would otherwise shrink the new
    // pop-up.
    if (flare) engine::tween::Kill(flare);
    if (root) engine::tween::Kill(root);
    if (head) engine::tween::Kill(head);

    if (flare) flare->SetLocalScale({1, 1, 1});
    if (root) root->SetLocalScale({0, 0, 0});
    if (head) {
        // The previous run left the head at its target with scale zero, so both are put back.
        head->SetLocalScale(_headScale);
        head->SetAnchoredPosition({0, 0});
    }
    if (auto* confetti = _confettiParticleSystem.get()) confetti->Play();
    if (!root) return;

    // The callbacks run later, so they hold a reference and test it instead of using this
    // directly.
    engine::Ref<RewardAnimationController> self(this);
    engine::tween::Scale(*root, 1.0f, kGrowSeconds).OnComplete([self] {
        auto* me = self.get();
        auto* h = me ? me->_head.get() : nullptr;
        auto* target = h ? me->_headFlyTargetPosition.get() : nullptr;
        // Without a head or a target the chain stops here: no hearts are spawned and the root does
        // not collapse.
        if (!target) return;
        // The hearts leave when the head does, once its delay is over.
        auto started = std::make_shared<bool>(false);
        engine::tween::Move(*h, target->position(), kHeadFlySeconds)
            .SetEase(engine::tween::Ease::InQuad)
            .SetDelay(kHeadFlyDelay)
            .OnUpdate([self, started] {
                // OnUpdate comes repeatedly during the flight, but the hearts must be spawned
                // once. The flag is shared through a pointer, so copies of the callback see the
                // same value.
                if (*started) return;
                *started = true;
                if (auto* c = self.get()) c->OnHeadFlightStarted();
            })
            .OnComplete([self] {
                auto* c = self.get();
                if (auto* hh = c ? c->_head.get() : nullptr) engine::tween::Scale(*hh, 0.0f, kHeadShrinkSeconds);
            });
    });
}

void RewardAnimationController::OnHeadFlightStarted() {
    const bool second = SecondPlayerIsPlaying();
    for (int i = 0; i < kHeartsPerPlayer; ++i) {
        // Hearts 0, 1 and 2 wait 0.5, 1.0 and 1.5 s; both players' hearts with the same number
        // start together.
        const float delay = kFirstHeartDelay + kHeartInterval * static_cast<float>(i);
        if (auto* main = _heartsMainPlayerTargetPosition.get()) SpawnHeart(*main, delay);
        if (second)
            if (auto* other = _heartsSecondPlayerTargetPosition.get()) SpawnHeart(*other, delay);
    }
    // A heart takes 1.0 s, so number i is done 1.5 + 0.5 * i s into the flight. Numbers up to 3
    // finish by the 3.0 s delay; later ones would shrink with the root, their parent. Check this
    // when changing the count or the timings.
    if (auto* root = _root.get()) engine::tween::Scale(*root, 0.0f, kCollapseSeconds).SetDelay(kCollapseDelay);
}

void RewardAnimationController::SpawnHeart(engine::Transform& targetPos, float delay) {
    auto* prefab = _heartPrefab.get();
    auto* root = _root.get();
    if (!prefab || !root) return;
    // The heart is created at once and waits out its delay at scale zero, in the middle of the
    // root.
    engine::GameObject& heart = engine::Instantiate(prefab->gameObject(), root, false);
    heart.SetActive(true);
    engine::Transform& t = heart.transform();
    if (auto* rect = engine::ui::RectTransform::Of(&t)) rect->SetAnchoredPosition({0, 0});
    t.SetLocalScale({0, 0, 0});

    engine::Ref<engine::GameObject> ref(&heart);
    engine::tween::Sequence flight;
    // Grows for 0.2 s, rests 0.2 s, flies 0.4 s and shrinks 0.2 s, after the given delay. The
    // target's position is read now, so a target that moves later is not followed.
    flight.Append(engine::tween::Scale(t, _headScale, kHeartGrowSeconds).SetDelay(delay))
        .Append(engine::tween::Move(t, targetPos.position(), kHeartFlySeconds).SetDelay(kHeartFlyDelay))
        .Append(engine::tween::Scale(t, 0.0f, kHeartShrinkSeconds))
        .AppendCallback([ref] {
            // The heart may already have been destroyed with its parent.
            if (auto* h = ref.get()) engine::Destroy(h);
        });
    // The target is the heart's own transform, so the kills in Show, which name the flare, root
    // and head, are not aimed at hearts in flight.
    flight.SetTarget(&t);
}

// False when there is no manager, no second player, or one who is not playing; the hearts then go
// to the main player only.
bool RewardAnimationController::SecondPlayerIsPlaying() const {
    const auto* player = _inputPlayersManager ? _inputPlayersManager->SecondPlayer() : nullptr;
    return player && player->isPlaying();
}

}  // namespace Game::UI
