#include "flow/level_builder/UniqueId.h"

#include "engine/core/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace Core {

WOODHEW_TYPE(UniqueId, "Core.UniqueId") {}

std::string UniqueId::NewGuid() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    engine::Random& random = engine::Random::Default();
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += kDigits[random.Range(0, 16)];
    }
    return id;
}

void UniqueId::Fields(engine::FieldVisitor& v) { v.Field("_guid", _guid); }

void UniqueId::OnAfterDeserialize() {
    // The file's id wins: a template built on another starts with a copy of the other's id.
    if (const std::string* fileId = engine::Content::TemplateUniqueId(gameObject())) _guid = *fileId;
    else if (_guid.empty()) _guid = NewGuid();
}

}  // namespace Core
