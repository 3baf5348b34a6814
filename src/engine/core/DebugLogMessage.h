#pragma once
// Writes a designer-set line to the log when it starts: the smallest proof that a scene loaded.

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class DebugLogMessage : public Behaviour {
public:
    std::string message;
    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace engine
