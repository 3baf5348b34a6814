#pragma once
// What a component may look at when the content checker loads it (Component::CheckContent): rules
// that only the component's own type knows, reported with the file and JSON path like every
// other fault.

#include <string>

namespace engine {

class GameObject;

class ContentCheck {
public:
    virtual ~ContentCheck() = default;
    // The "UniqueId" text of a loaded template, or null when its file gives none.
    virtual const std::string* TemplateUniqueId(const GameObject& templateRoot) const = 0;
    // A fault of the component; where is a path below its "fields" ("_prefabs/2").
    virtual void Report(const std::string& where, const std::string& message) = 0;
};

}  // namespace engine
