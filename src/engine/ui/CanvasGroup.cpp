/*
 * Works out the alpha and interaction an object gets from its groups. Each group adds itself to
 * its rect's parts in Awake and leaves in OnDestroy; Resolve reads those lists afresh on every
 * call, from the object up to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(CanvasGroup, "Engine.UI.CanvasGroup") {}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& go) {
    State s;
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        RectTransform* r = RectTransform::Of(t);
        if (!r) continue;
        for (CanvasGroup* g : r->parts().groups) {
            if (!g->isActiveAndEnabled()) continue;
            // Alphas of 0.5 and 0.4 on the way up give 0.2.
            s.alpha *= g->alpha_;
            s.interactable = s.interactable && g->interactable_;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
            // Returns after this group's own values are applied, so only what comes later in the
            // walk is ignored.
            if (g->ignoreParentGroups_) return s;
        }
    }
    return s;
}

void CanvasGroup::Awake() { RequireRect(gameObject()).parts().groups.push_back(this); }

void CanvasGroup::OnDestroy() {
    if (RectTransform* r = RectTransform::Of(&transform())) std::erase(r->parts().groups, this);
}

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine::ui
