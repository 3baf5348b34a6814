#pragma once
// Engine-internal: builds the objects of one scene or template file. Two passes, so that a
// reference may name an object that comes later in the file: first every object and component is
// made (template instances copied) and every "id" recorded; then every component's fields are read,
// each "#id" resolving at once, and OnAfterDeserialize runs. The tree is walked with an explicit
// stack, never by recursion on the file's nesting.
//
// Object:    {"id", "name", "tag", "layer", "active", "transform", "components", "children"}
// Instance:  the same with "template": "Templates/Bee.template.json"; its values override the
//            template's, its component entries override the first component of that exact type on
//            the instance (or on the child its "path" names) or add one when there is none, and its
//            children are added under the instance.
// Component: {"type", "id", "enabled", "fields"} (+ "path" in an instance)

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class ContentLoader;
class GameObject;
class Scene;
class Transform;
struct TypeInfo;

class ObjectTreeBuilder {
public:
    ObjectTreeBuilder(ContentLoader& loader, std::string contentPath);

    // Pass 1 of a scene file: the objects of its "objects" list become roots of scene.
    void BuildSceneStructure(const nlohmann::json& doc, Scene& scene);
    // Pass 1 of a template file: its root object, built as a template; null when it cannot be built.
    // `uniqueId` receives the file's "UniqueId" text.
    GameObject* BuildTemplateStructure(const nlohmann::json& doc, std::string& uniqueId);
    // Pass 2. The document given to pass 1 must still be alive.
    void ReadFields();

    // "#id" names an object or component of this file; anything else goes to the loader.
    Object* Resolve(std::string_view reference, std::string& error);

    // A component or data asset type by full or unambiguous short name; null with the reason.
    static const TypeInfo* FindType(const std::string& name, std::string& error);

private:
    struct Node {
        const nlohmann::json* object;
        std::string path;
        Transform* parent;
    };
    struct Pending {
        Ref<Component> component;
        const nlohmann::json* fields;  // null when the entry gives none
        std::string path;
    };

    void BuildTree(std::vector<Node> roots, Scene* scene, bool templateRoot, GameObject** firstRoot);
    GameObject* BuildNode(const Node& node, Scene* scene, bool templateRoot);
    GameObject* Instantiate(const Node& node, Scene* scene);
    void ApplyObjectValues(GameObject& g, const nlohmann::json& o, const std::string& path);
    void ApplyComponents(GameObject& g, const nlohmann::json& list, const std::string& path, bool instance);
    void RegisterId(const nlohmann::json& holder, const std::string& path, Object& target);
    void CheckKeys(const nlohmann::json& o, const std::string& path, std::initializer_list<std::string_view> allowed);
    void Problem(std::string where, std::string message) const;
    // The content checker's per-type rules (Component::CheckContent).
    void CheckComponents();

    ContentLoader& loader_;
    std::string contentPath_;
    std::string file_;
    std::map<std::string, Ref<Object>, std::less<>> ids_;
    std::map<std::string, std::string, std::less<>> idPaths_;  // where each id was given
    std::vector<Pending> pending_;
};

}  // namespace engine
