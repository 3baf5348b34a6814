#pragma once
// The raycast box motor. The owner works out a displacement for the frame and calls Move; the motor
// shortens it where fans of rays from the box's edges meet solid geometry, records the sides it
// touched and translates the object. One-way platforms are passed from below, stood on from above
// and dropped through while IgnoreOneWayCollidersTimer runs. A few ray queries tell the owner what
// stands under its feet or beside it.
//
// Masks are combined by exclusive or: a layer in both masks drops out, a layer in one only is kept.
// The one-way layers are meant to be inside the ground mask, so the sideways and upward passes
// drop them (one-way platforms are never walls or ceilings) and the downward pass keeps them
// unless the drop-through timer runs.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "hero/RaycastController.h"

namespace engine {
struct RaycastHit2D;
}

namespace Game::Gameplay {

class CharacterController2d : public RaycastController {
public:
    // The contacts of the last Move.
    class CollisionState {
    public:
        bool Right = false;
        bool Left = false;
        bool Above = false;
        bool Below = false;
        // Written on a hit and never cleared, so they may name the object of an earlier move.
        engine::Ref<engine::GameObject> LastColliderRight;
        engine::Ref<engine::GameObject> LastColliderLeft;
        engine::Ref<engine::GameObject> LastColliderAbove;
        engine::Ref<engine::GameObject> LastColliderBelow;

        bool Grounded() const { return Below; }
        bool HasCollision() const { return Right || Left || Above || Below; }
        // Clears the four flags; the last colliders stay.
        void Reset();
        std::string ToString() const;
    };

    struct ObjectInfo {
        engine::Ref<engine::GameObject> Object;
        float Distance = 0;
        float Direction = 0;
    };

    // Read by the owner and by platforms that carry the body; platforms also set Below.
    CollisionState State;
    // While above 0 the downward pass does not stand on one-way platforms; not clamped.
    float IgnoreOneWayCollidersTimer = 0;
    // When false, Move applies the full displacement without casting rays.
    bool DetectCollisions = true;

    // Movement: answers the displacement actually applied ((0, 0) while disabled).
    engine::Vec2 Move(engine::Vec2 deltaMovement);
    void IgnoreOneWayCollision(float duration) { IgnoreOneWayCollidersTimer = duration; }

    // Queries on the default raycast mask; the answer is the object that owns the hit body.
    engine::GameObject* GetObjectUnderFoot(float distance = 0);
    engine::GameObject* GetObjectOnSide(bool right);
    // The same sideways test on the side of direction's sign, with the hit collider's own object.
    bool TryGetObjectOnSide(float direction, ObjectInfo& info);

    engine::LayerMask DefaultRaycastMask() const { return _defaultRaycastMask; }
    engine::LayerMask GroundLayerMask() const { return _groundLayerMask; }
    engine::LayerMask OneWayCollidersLayerMask() const { return _oneWayCollidersLayerMask; }

    void Fields(engine::FieldVisitor& v) override;
    // Opt the box into the engine's touch contacts, so the platforms it stands on hear it without a
    // simulated body (again at start, for a box set after waking).
    void Awake() override;
    void Start() override;
    // Runs the drop-through countdown; a subclass with its own frame step replaces it.
    void Update() override;

private:
    engine::LayerMask _defaultRaycastMask;
    engine::LayerMask _groundLayerMask;
    engine::LayerMask _oneWayCollidersLayerMask;
    engine::LayerMask _goDownLayersIgnore;
    engine::LayerMask _goUpLayersIgnore;

    void OptIntoTouchContacts();
    // Movement passes: each shortens its axis of the displacement and sets that axis's flags.
    void HorizontalCollisions(engine::Vec2& deltaMovement);
    void VerticalCollisions(engine::Vec2& deltaMovement);
    // The first ray of a side fan (bottom to top) that hits a non-trigger collider.
    engine::RaycastHit2D FirstHitOnSide(bool right);
};

}  // namespace Game::Gameplay
