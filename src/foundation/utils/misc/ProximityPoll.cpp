/*
 * Combines a countdown held by the caller with a circle overlap test, so each component keeps its
 * own rhythm.
 */
#include "foundation/utils/misc/ProximityPoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace QTools::Modules::Misc {

int ProximityPoll::Tick(float& nextTestTime, engine::Vec2 center, float radius, const std::string& tag,
                        Buffer& buffer) {
    nextTestTime -= engine::Time::DeltaTime();
    if (nextTestTime > 0) return -1;
    int count = engine::Physics2D::OverlapCircle(center, radius, std::span<engine::Collider2D*>(buffer));
    bool found = false;
    // Just the first `count` entries belong to this test; the rest may be left from an earlier
    // one.
    for (int i = 0; i < count && !found; ++i) found = buffer[static_cast<size_t>(i)]->gameObject().CompareTag(tag);
    // The overshoot is dropped, not carried over: with frames of 0.03 s the next test comes after
    // 7 frames, at 0.21 s.
    nextTestTime = kInterval;
    return found ? 1 : 0;
}

}  // namespace QTools::Modules::Misc
