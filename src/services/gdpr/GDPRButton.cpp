/*
 * Registers ShowGDPR by name with the type; the call enables the panel first and then clears the
 * static callback.
 */
#include "services/gdpr/GDPRButton.h"

#include "engine/core/TypeRegistry.h"
#include "services/gdpr/GDPRMain.h"

namespace Brightloom::GDPR {

WOODHEW_TYPE(GDPRButton, "Brightloom.GDPR.GDPRButton") {
    type.Method("ShowGDPR", &GDPRButton::ShowGDPR);
}

void GDPRButton::ShowGDPR() {
    GDPRMain::EnableGdprPanel();
    GDPRMain::_onFilledConsentsAction = nullptr;
}

}  // namespace Brightloom::GDPR
