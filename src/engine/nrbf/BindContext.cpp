/*
 * Looks up members of the object being bound and words the errors of failed conversions. Those
 * errors end in Fail, which knows only the offset of the whole object, so the message itself has
 * to name the member.
 */
#include "engine/nrbf/BindContext.h"

#include "engine/nrbf/Binder.h"

namespace engine::nrbf {

const Value& BindContext::Member(std::string_view member) const {
    int index = Class().MemberIndex(member);
    if (index < 0) Fail("class " + ClassName() + " has no member " + std::string(member));
    return Self().values[index];
}

void BindContext::Fail(const std::string& message) const { throw Error(message, Self().offset); }

std::string BindContext::Holds(const Value& value) const {
    if (!value.IsObject()) return value.Describe();
    const Object& o = graph_.At(value.Index());
    switch (o.kind) {
        case ObjectKind::Class: return "an object of " + graph_.ClassOf(o).name;
        case ObjectKind::Array: return "an array";
        case ObjectKind::String: return "a string";
    }
    return "?";
}

void BindContext::Mismatch(std::string_view what, const Value& value, std::string_view expected) const {
    Fail(ClassName() + "." + std::string(what) + " holds " + Holds(value) + " where " + std::string(expected) +
         " is expected");
}

// Kept out of the header because Convert is a template there and sees Binder only as a forward
// declaration.
std::string BindContext::RecordName(std::type_index type) const { return binder_.NameOf(type); }

}  // namespace engine::nrbf
