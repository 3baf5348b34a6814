/*
 * Binds the test types to the full names that content uses. Mover also lists the methods that
 * wired events can call; its data fields come from Fields.
 */
#include "TestTypes.h"

namespace contenttest {

WOODHEW_ENUM(Size, "Tests.Content.Size", {{"Small", 0}, {"Big", 1}, {"Huge", 5}});
WOODHEW_TYPE(Settings, "Tests.Content.Settings") {}
WOODHEW_TYPE(Counter, "Tests.Content.Counter") {}
WOODHEW_TYPE(Mover, "Tests.Content.Mover") {
    type.Method("Hit", &Mover::Hit)
        .Method("SetCount", &Mover::SetCount)
        .Method("SetSpeed", &Mover::SetSpeed)
        .Method("SetLabel", &Mover::SetLabel)
        .Method("SetFlag", &Mover::SetFlag)
        .Method("Follow", &Mover::Follow)
        .Method("Fail", &Mover::Fail);
}
WOODHEW_TYPE(Health, "Tests.Content.Health") {}
// The full names differ where the short ones match.
WOODHEW_TYPE(a::Twin, "Tests.Content.A.Twin") {}
WOODHEW_TYPE(b::Twin, "Tests.Content.B.Twin") {}

}  // namespace contenttest
