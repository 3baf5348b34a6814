/*
 * Writes the application's version into the referenced bitmap text once, in Awake, and logs before
 * and after so that a failed setup can be traced to its object.
 */
#include "foundation/cheats/AppVersionText.h"

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

WOODHEW_TYPE(AppVersionText, "AppVersionText") {}

void AppVersionText::Fields(engine::FieldVisitor& v) { v.Field("_bitmapText", _bitmapText); }

void AppVersionText::Awake() {
    engine::Log::Info("AppVersionText: setting the version on '" + gameObject().name() + "'");
    // Without a text reference the component reports the error and leaves everything else
    // untouched.
    if (!_bitmapText) {
        engine::Log::Error("AppVersionText on '" + gameObject().name() + "' has no _bitmapText");
        return;
    }
    _bitmapText->SetText("VER. " + engine::Application::version());
    engine::Log::Info("AppVersionText: version set on '" + gameObject().name() + "'");
}
