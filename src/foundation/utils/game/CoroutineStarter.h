#pragma once
// A lasting host for routines started by objects that may be destroyed before the routine ends
// (a fountain's shot, the final boss's stages): the routine lives as long as this host.

#include "engine/core/Behaviour.h"

namespace Utils {

class CoroutineStarter : public engine::Behaviour {
public:
    engine::RoutineHandle StartCoroutineEx(engine::Routine routine);
};

}  // namespace Utils
