#pragma once
// The id by which level files name an object template of the catalogue. A template's id is the
// "UniqueId" text of its file; an id is made only when a loaded component has none, and then kept,
// so a stored level always finds its templates again.

#include <string>

#include "engine/core/Component.h"

namespace Core {

class UniqueId : public engine::Component {
public:
    const std::string& Guid() const { return _guid; }

    // 32 random lowercase hexadecimal digits grouped 8-4-4-4-12.
    static std::string NewGuid();

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;

private:
    std::string _guid;
};

}  // namespace Core
