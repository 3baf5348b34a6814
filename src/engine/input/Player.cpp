/*
 * Works out a player's action states for a frame by reading its controllers through its enabled
 * maps. Update sums the bindings for one controller at a time, merges those sums across
 * controllers, then compares the result with the previous held state to set down and up. The
 * action queries read these stored results, so a change of maps or controllers shows in them after
 * the next Update, while the any-button queries ask the controllers directly. Controllers are
 * plain pointers owned elsewhere, so one must be removed from the player before it is destroyed.
 */
#include "engine/input/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Controller.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

// The system's config must be loaded first: the per-action arrays are sized from its action list
// here, and maps_ points into its map list, which has to stay in place while the player lives.
Player::Player(InputSystem& system, const PlayerDefinition& definition)
    : system_(system), id_(definition.id), name_(definition.name), playing_(definition.playing) {
    for (const MapDefinition& m : system.config().maps)
        if (m.layout == definition.Layout(m.controller)) maps_.push_back(ControllerMap{&m, false});
    // Maps start disabled, so with an empty start category no action reacts until a map is
    // enabled.
    if (!definition.startCategory.empty()) SetMapsEnabled(true, definition.startCategory);
    size_t n = system.config().actions.size();
    actions_.resize(n);
    scratch_.resize(n);
    best_.resize(n);
    edge_.resize(n);
    analog_.resize(n);
}

// Actions

int Player::Lookup(std::string_view action) const { return system_.ActionId(action); }

bool Player::GetButton(std::string_view action) const { return GetButton(Lookup(action)); }
bool Player::GetButtonDown(std::string_view action) const { return GetButtonDown(Lookup(action)); }
bool Player::GetButtonUp(std::string_view action) const { return GetButtonUp(Lookup(action)); }
float Player::GetAxis(std::string_view action) const { return GetAxis(Lookup(action)); }

bool Player::GetAnyButton() const {
    return std::any_of(controllers_.begin(), controllers_.end(), [](auto* c) { return c->GetAnyButton(); });
}
bool Player::GetAnyButtonDown() const {
    return std::any_of(controllers_.begin(), controllers_.end(), [](auto* c) { return c->GetAnyButtonDown(); });
}
bool Player::GetAnyButtonUp() const {
    return std::any_of(controllers_.begin(), controllers_.end(), [](auto* c) { return c->GetAnyButtonUp(); });
}

void Player::Update() {
    const size_t n = actions_.size();
    std::fill(best_.begin(), best_.end(), 0.0f);
    std::fill(edge_.begin(), edge_.end(), 0);
    std::fill(analog_.begin(), analog_.end(), 0);
    const auto& defs = system_.config().actions;

    for (Controller* c : controllers_) {
        // Done before the maps are looked at, so a controller counts as used even when no enabled
        // map fits it. If two are active in one frame, the one later in the list wins.
        if (c->activeThisFrame()) lastActive_ = c;
        bool any = false;
        for (const ControllerMap& map : maps_) {
            if (!map.enabled || map.controllerType() != c->type()) continue;
            for (const Binding& b : map.definition->bindings) {
                Scratch& s = scratch_[b.action];
                if (b.axisElement) {
                    float v = c->GetAxis(b.element);
                    // The range picks half of the axis as 0..1 before the sign applies: at -0.8 a
                    // Negative binding gives 0.8, and a sign of -1 turns that back into -0.8.
                    if (b.range == Binding::Range::Positive) v = std::max(0.0f, v);
                    else if (b.range == Binding::Range::Negative) v = std::max(0.0f, -v);
                    v *= b.sign;
                    s.sum += v;
                    // Axes bring no button edge, so this flag lets the change from not held to
                    // held count as a press below.
                    if (std::abs(v) >= Controller::kAxisPressThreshold) s.analog = true;
                } else {
                    if (c->GetButton(b.element)) s.sum += b.sign;
                    // Kept apart from the sum because a button tapped between two frames is no
                    // longer held, yet its press must still reach the action.
                    if (c->GetButtonDown(b.element)) s.edge = true;
                }
                any = true;
            }
        }
        if (!any) continue;
        for (size_t i = 0; i < n; ++i) {
            Scratch& s = scratch_[i];
            // Two keys of +1 sum to 2 and clamp to 1. Across controllers, a keyboard at 1 beats a
            // stick at -0.4, and on a tie the earlier controller keeps its value.
            float v = std::clamp(s.sum, -1.0f, 1.0f);
            if (std::abs(v) > std::abs(best_[i])) best_[i] = v;
            edge_[i] |= s.edge;
            analog_[i] |= s.analog;
            // Clearing here keeps one controller's sum out of the next one's and out of the next
            // frame.
            s = Scratch{};
        }
    }

    for (size_t i = 0; i < n; ++i) {
        ActionState& a = actions_[i];
        bool prev = a.held;
        float v = best_[i];
        a.held = std::abs(v) >= Controller::kAxisPressThreshold;
        a.value = defs[i].type == ActionType::Button ? (a.held ? 1.0f : std::abs(v)) : v;
        // A button already held when its map is enabled sets neither flag, so held turns true
        // without down. A second bound button pressed while the action is held gives no new down,
        // because prev is true.
        a.down = !prev && (edge_[i] || (a.held && analog_[i]));
        // After a tap within one frame prev and held are both false but the edge is set, so up
        // joins down. Disabling a map under a held key also gives an up at the next Update, if
        // nothing else holds the action.
        a.up = !a.held && (prev || edge_[i]);
    }
}

// Controllers

void Player::AddController(Controller& controller, bool removeFromOtherPlayers) {
    if (removeFromOtherPlayers)
        for (Player* p : system_.players())
            if (p != this) p->RemoveController(controller);
    if (!ContainsController(controller)) controllers_.push_back(&controller);
}

bool Player::RemoveController(const Controller& controller) {
    auto it = std::find(controllers_.begin(), controllers_.end(), &controller);
    if (it == controllers_.end()) return false;
    controllers_.erase(it);
    if (lastActive_ == &controller) lastActive_ = nullptr;
    return true;
}

void Player::ClearAllControllers() {
    controllers_.clear();
    lastActive_ = nullptr;
}

void Player::ClearControllersOfType(ControllerType type) {
    std::erase_if(controllers_, [type](auto* c) { return c->type() == type; });
    // The erase drops pointers without destroying the controllers, so lastActive_ can still be
    // asked for its type.
    if (lastActive_ && lastActive_->type() == type) lastActive_ = nullptr;
}

bool Player::ContainsController(const Controller& controller) const {
    return std::find(controllers_.begin(), controllers_.end(), &controller) != controllers_.end();
}

std::vector<Controller*> Player::joysticks() const {
    std::vector<Controller*> out;
    for (Controller* c : controllers_)
        if (c->type() == ControllerType::Joystick) out.push_back(c);
    return out;
}

int Player::ControllerCount(ControllerType type) const {
    return static_cast<int>(std::count_if(controllers_.begin(), controllers_.end(), [type](auto* c) { return c->type() == type; }));
}

void Player::Forget(const Controller& controller) { RemoveController(controller); }

// Maps

void Player::SetAllMapsEnabled(bool enabled) {
    for (auto& m : maps_) m.enabled = enabled;
}

void Player::SetMapsEnabled(bool enabled, std::string_view category) {
    for (auto& m : maps_)
        if (m.category() == category) m.enabled = enabled;
}

bool Player::IsAnyMapEnabled(std::string_view category) const {
    return std::any_of(maps_.begin(), maps_.end(), [&](auto& m) { return m.enabled && m.category() == category; });
}

}  // namespace engine::input
