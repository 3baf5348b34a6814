#pragma once
// The shared poll of the "in trigger with tag" components: five times a second, whether a collider
// with the tag overlaps a circle around the object. The 24-entry buffer is one per component class
// (a 25th overlapping collider is not seen) so a poll allocates nothing.

#include <array>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
}

namespace QTools::Modules::Misc {

class ProximityPoll {
public:
    static constexpr size_t kBufferSize = 24;
    static constexpr float kInterval = 0.2f;
    using Buffer = std::array<engine::Collider2D*, kBufferSize>;

    // Counts `nextTestTime` down by the frame time; when it is used up, tests, sets it to kInterval
    // and answers 1 (tag near) or 0 (none); -1 while waiting.
    static int Tick(float& nextTestTime, engine::Vec2 center, float radius, const std::string& tag, Buffer& buffer);
};

}  // namespace QTools::Modules::Misc
