#include "engine/core/PersistentEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"

namespace engine {

// The argument kinds index the argument variant.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<size_t>(MethodArgKind::Int), MethodArg>, int> &&
              std::is_same_v<std::variant_alternative_t<static_cast<size_t>(MethodArgKind::Object), MethodArg>, Object*>);

// Designer-wired events switch objects on and off more than anything else.
WOODHEW_TYPE(GameObject, "Engine.GameObject") { type.Method("SetActive", &GameObject::SetActive); }

void PersistentCall::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("method", method);
    v.Field("useEventArgument", useEventArgument);
    v.Field("bool", boolArgument);
    v.Field("int", intArgument);
    v.Field("float", floatArgument);
    v.Field("string", stringArgument);
    v.Field("object", objectArgument);
    // Loading checks the call as soon as its target is known (the content checker reports it).
    if (auto* reader = dynamic_cast<JsonFieldReader*>(&v)) {
        if (std::string problem = Problem(); !problem.empty()) reader->Report("method", std::move(problem));
    }
}

const MethodInfo* PersistentCall::FindMethod() const {
    Object* t = target.get();
    const TypeInfo* type = t ? t->Type() : nullptr;
    return type ? type->FindMethod(method) : nullptr;
}

std::string PersistentCall::Problem() const {
    Object* t = target.get();
    if (!t) return {};  // a broken target is reported where it is read
    if (method.empty()) return "the call names no method";
    if (FindMethod()) return {};
    return "unknown method \"" + method + "\" of " + t->TypeName();
}

void PersistentCall::Invoke(const MethodArg& eventArgument) const {
    Object* t = target.get();
    if (!t) return;
    const MethodInfo* m = FindMethod();
    if (!m) {
        Log::Error("Designer-wired call: " + Problem());
        return;
    }
    MethodArg arg;
    switch (m->arg) {
        case MethodArgKind::None: break;
        case MethodArgKind::Bool: arg = boolArgument; break;
        case MethodArgKind::Int: arg = intArgument; break;
        case MethodArgKind::Float: arg = floatArgument; break;
        case MethodArgKind::String: arg = stringArgument; break;
        case MethodArgKind::Object: arg = objectArgument.get(); break;
    }
    if (useEventArgument && m->arg != MethodArgKind::None) {
        // The event's own argument, when it is of the kind the method takes.
        size_t wanted = static_cast<size_t>(m->arg);
        if (eventArgument.index() == wanted) arg = eventArgument;
    }
    ObjectLifetime::Guard(*t, method.c_str(), [&] { m->invoke(*t, arg); });
}

void PersistentEvent::Invoke(const MethodArg& eventArgument) const {
    // A call may change this very list: run a copy of each call, found by index.
    for (size_t i = 0; i < calls.size(); ++i) {
        PersistentCall call = calls[i];
        call.Invoke(eventArgument);
    }
}

PersistentCall& PersistentEvent::AddCall(Object& target, std::string method) {
    PersistentCall& call = calls.emplace_back();
    call.target.Reset(&target);
    call.method = std::move(method);
    return call;
}

}  // namespace engine
