/*
 * Creates the consent object on enable unless GDPRMain::_gdprUi is set; GDPRMain::Awake fills that
 * reference, which is how later spawners know to do nothing.
 */
#include "services/gdpr/GDPRSpawner.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "services/gdpr/GDPRMain.h"

namespace Brightloom::GDPR {

WOODHEW_TYPE(GDPRSpawner, "Brightloom.GDPR.GDPRSpawner") {}

void GDPRSpawner::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("GDPRPrefab", GDPRPrefab);
}

void GDPRSpawner::OnEnable() {
    if (GDPRMain::_gdprUi) return;
    // A missing template is logged and leaves the scene without consent pages.
    if (!GDPRPrefab) {
        engine::Log::Error("GDPRSpawner on \"" + gameObject().name() + "\": GDPRPrefab is not set");
        return;
    }
    engine::GameObject& consent = engine::Instantiate(*GDPRPrefab);
    engine::DontDestroyOnLoad(consent);
}

}  // namespace Brightloom::GDPR
