/*
 * Keeps a hero's hit points, decides which hits count and announces hits and deaths. Damage enters
 * through TakeDamage, which filters the source, lowers the points, plays the feedback, raises the
 * events and starts a spell of invulnerability. Update then counts that spell down and blinks the
 * sprite until it ends. The points live in a referenced value object, while being alive is a
 * separate flag that Awake sets and a death clears. Heroes also enter a static list in Awake and
 * leave it in OnDestroy, so other code can find them.
 */
#include "hero/woodhew/WoodhewHealth.h"

#include <algorithm>
#include <exception>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/cheats/Cheats.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "hero/input/PlayerCharacterInput.h"
#include "hero/level_contracts/IPlayerKnockBack.h"
#include "hero/woodhew/WoodhewAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewHealth, "Game.Gameplay.Characters.Woodhew.WoodhewHealth") {}

std::vector<engine::Ref<WoodhewHealth>>& WoodhewHealth::HealthsList() {
    // Never destroyed: healths freed at exit still leave it.
    static auto& healths = *new std::vector<engine::Ref<WoodhewHealth>>();
    return healths;
}

// Drops references that have gone empty, then refills one shared vector. Each call overwrites the
// previous result, so don't call it again while iterating over it. Dead heroes stay listed until
// they are destroyed.
const std::vector<WoodhewHealth*>& WoodhewHealth::Healths() {
    auto& list = HealthsList();
    std::erase_if(list, [](const engine::Ref<WoodhewHealth>& h) { return !h; });
    static auto& live = *new std::vector<WoodhewHealth*>();
    live.clear();
    for (const auto& h : list) live.push_back(h.get());
    return live;
}

// Sources that come from a hero's own moves; TakeDamage refuses them, so one hero can't hurt
// another with them.
bool WoodhewHealth::IsWoodhewDamageSource(DamageSources source) {
    switch (source) {
        case DamageSources::WoodhewAttack:
        case DamageSources::WoodhewAxe:
        case DamageSources::WoodhewJumpAttack:
        case DamageSources::WoodhewJump:
        case DamageSources::WoodhewDash: return true;
        default: return false;
    }
}

void WoodhewHealth::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_woodhewCharacterController", _woodhewCharacterController);
    v.Field("_graphics", _graphics);
    v.Field("_healthPoints", _healthPoints);
    v.Field("_maxHealthPoints", _maxHealthPoints);
    v.Field("_immortalityTimeAfterHit", _immortalityTimeAfterHit);
}

void WoodhewHealth::Awake() {
    // The flag keeps a single entry per hero and tells OnDestroy whether there is one to remove.
    if (!_addedToList) {
        HealthsList().emplace_back(this);
        _addedToList = true;
    }
    _alive = true;
    SetHealthPoints(_maxHealthPoints);
    // Blinking changes the alpha, so the untouched colour is kept here to be restored later.
    if (auto* graphics = _graphics.get()) _initialColor = graphics->color();
    _playerCharacterInput = gameObject().GetComponent<Game::Input::PlayerCharacterInput>();
}

void WoodhewHealth::OnDestroy() {
    if (!_addedToList) return;
    std::erase_if(HealthsList(), [this](const engine::Ref<WoodhewHealth>& h) { return !h || h.get() == this; });
    _addedToList = false;
}

int WoodhewHealth::HealthPoints() const {
    // Without a value object the points read as 0, so the first hit that gets through is fatal.
    auto* points = _healthPoints.get();
    return points ? points->Value() : 0;
}

void WoodhewHealth::SetHealthPoints(int points) {
    if (auto* value = _healthPoints.get()) value->SetValue(points);
}

void WoodhewHealth::PreventHit() {
    // Taking the larger value means a longer remaining protection is never cut short.
    _immortalityTimer = std::max(_immortalityTimer, _immortalityTimeAfterHit);
}

void WoodhewHealth::Heal(int amount) {
    // Healing can't revive: a dead hero stays dead whatever its points.
    if (!_alive) return;
    SetHealthPoints(std::clamp(HealthPoints() + amount, 0, _maxHealthPoints));
}

// Returns true when the hit counts as taken and false when it is refused. Instant kills are
// handled before the source and invulnerability checks, so only a completed level stops them.
bool WoodhewHealth::TakeDamage(int amount, DamageSources source, engine::Transform* aggressor) {
    if (_levelCompleted) return false;
    // A second kill of a dead hero would raise OnDied again and cost the player another life.
    if (source == DamageSources::WorldInstantKill && !_alive) return true;
    // Recorded before the filters below, so even a refused hit changes it.
    _lastDamageSource = source;
    if (source == DamageSources::WorldInstantKill) {
        // Cleared before the event, so listeners already see a dead hero and a repeated instant
        // kill returns early.
        _alive = false;
        SetHealthPoints(0);
        OnDied.Invoke(&transform());
        return true;
    }
    if (aggressor == &transform() || IsWoodhewDamageSource(source)) return false;
    // Dead or invulnerable: the hit counts as taken, so a damage area stops trying.
    if (!_alive || _immortalityTimer > 0) {
        KnockBackFrom(aggressor);
        return true;
    }

    int damage = source == DamageSources::Explosion ? 1 : amount;
    // An explosion costs 1 point whatever its amount. God mode zeroes anything below 100, so an
    // explosion of 200 becomes 1 and then 0, while another source's 200 still lands in full. A
    // zeroed hit still plays its effects and starts the invulnerability.
    if (damage < 100 && CheatManager::Instance()->IsActivated(Cheats::GodMode, false)) damage = 0;
    SetHealthPoints(HealthPoints() - damage);
    ShowDamage(source);
    auto* controller = _woodhewCharacterController.get();
    // The subtraction isn't clamped: 2 points less 5 gives -3, hence the test for zero or less.
    if (HealthPoints() <= 0) {
        _alive = false;
        OnDied.Invoke(&transform());
        if (controller && _playerCharacterInput) controller->Vibrate(2, 0.15f);
    } else {
        if (controller && _playerCharacterInput) controller->Vibrate(0.7f, 0.1f);
        KnockBackFrom(aggressor);
    }
    // Raised for fatal hits too, after OnDied; the instant kill above skips it.
    OnHit.Invoke(&transform());
    _immortalityTimer = _immortalityTimeAfterHit;
    return true;
}

void WoodhewHealth::KnockBackFrom(engine::Transform* aggressor) {
    auto* controller = _woodhewCharacterController.get();
    if (!aggressor || !controller) return;
    auto* knockBack = aggressor->gameObject().GetComponent<Common::IPlayerKnockBack>();
    // Only an aggressor carrying an enabled knock-back component pushes the hero; any other hit
    // leaves its velocity alone.
    if (!knockBack || knockBack->KnockBackMode() == Common::IPlayerKnockBack::KnockBackModes::Disabled) return;
    controller->KnockBack(knockBack->GetForce(transform()));
}

void WoodhewHealth::ShowDamage(DamageSources source) {
    auto* controller = _woodhewCharacterController.get();
    if (!controller) return;
    const bool electric = source == DamageSources::WorldElectricity || source == DamageSources::BulletTaser;
    // Sound and animation are guarded separately, so a failure in one doesn't stop the other or
    // keep TakeDamage from reaching its death check.
    try {
        auto sounds = controller->AudioSources();
        auto* sound = electric ? sounds.GotDamageTaser.get() : sounds.GotDamage.get();
        if (sound) sound->Play();
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
    try {
        if (auto* animator = controller->Animator()) electric ? animator->GotDamageTaser() : animator->GotDamage();
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

void WoodhewHealth::Update() {
    if (CheatManager::Instance()->IsActivated(Cheats::Heal, true)) SetHealthPoints(_maxHealthPoints);
    Blink();
}

void WoodhewHealth::Blink() {
    auto* graphics = _graphics.get();
    // Runs on the frames after the timer has dropped below zero, which puts the original colour
    // back whichever blink phase came last.
    if (_immortalityTimer < 0) {
        if (graphics) graphics->SetColor(_initialColor);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _immortalityTimer -= dt;
    _nextFlashTimer -= dt;
    if (_nextFlashTimer > 0) return;
    // Every 0.07 s an opaque sprite switches between alpha 0.5 and its original alpha.
    if (graphics) graphics->SetColor(_initialColor.WithAlpha(graphics->color().a < 1 ? _initialColor.a : 0.5f));
    _nextFlashTimer = 0.07f;
}

}  // namespace Game::Gameplay::Characters::Woodhew
