/*
 * Exposes one text as a designer field, so loaded content can set the line logged at Start.
 */
#include "engine/core/DebugLogMessage.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace engine {

WOODHEW_TYPE(DebugLogMessage, "Engine.Diagnostics.DebugLogMessage") {}

void DebugLogMessage::Fields(FieldVisitor& v) { v.Field("message", message); }

void DebugLogMessage::Start() { Log::Info(message); }

}  // namespace engine
