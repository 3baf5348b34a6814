#pragma once
// A designer-wired event: a list of calls that content fills (a button's "onClick", a trigger's
// "onEnter") and Invoke() runs through the methods the target types register (TypeInfo::methods).
//
//   "onClick": {"calls": [
//       {"target": "#menu", "method": "ShowOptions"},
//       {"target": "#music", "method": "SetVolume", "float": 0.5},
//       {"target": "#counter", "method": "Add", "useEventArgument": true}
//   ]}
//
// A call passes the argument of the type its method takes: "bool", "int", "float", "string" or
// "object"; with "useEventArgument" it passes the argument given to Invoke instead (events that
// carry an integer or a transform). Calls whose target is gone are skipped.

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class PersistentCall {
public:
    Ref<Object> target;
    std::string method;
    bool useEventArgument = false;
    bool boolArgument = false;
    int32_t intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<Object> objectArgument;

    void Fields(FieldVisitor& v);

    // The method this call names on its target's registered type; null when there is none.
    const MethodInfo* FindMethod() const;
    // Why a call with a target cannot run (unknown method), or empty.
    std::string Problem() const;
    // Runs the call (once its method is found); exceptions are caught and logged.
    void Invoke(const MethodArg& eventArgument) const;
};

class PersistentEvent {
public:
    std::vector<PersistentCall> calls;

    void Fields(FieldVisitor& v) { v.Field("calls", calls); }

    // Runs every call in order; eventArgument goes to calls that ask for it.
    void Invoke(const MethodArg& eventArgument = {}) const;
    // Adds a call (code that builds events, tests).
    PersistentCall& AddCall(Object& target, std::string method);
    size_t size() const { return calls.size(); }
};

}  // namespace engine
