/*
 * Finds a sprite by its exact asset name with a linear search over a serialized list, passing over
 * empty references.
 */
#include "foundation/localization/FlagsSpritesSet.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

WOODHEW_TYPE(FlagsSpritesSet, "FlagsSpritesSet") {}

engine::render::Sprite* FlagsSpritesSet::Get(std::string_view spriteName) const {
    for (const auto& flag : _flags)
        if (flag && flag->name() == spriteName) return flag.get();
    return nullptr;
}

void FlagsSpritesSet::Fields(engine::FieldVisitor& v) { v.Field("_flags", _flags); }
