/*
 * Registers the component and exposes its picture and live-preview flag by name, after the fields
 * of the base class.
 */
#include "flow/startup/PreviewData.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

WOODHEW_TYPE(PreviewData, "Game.PreviewData") {}

void PreviewData::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_previewSprite", _previewSprite);
    v.Field("_livePreview", _livePreview);
}

}  // namespace Game
