/*
 * Turns the parsed JSON of one scene or template into live objects, then fills in their component
 * fields. Nodes go from an explicit stack through BuildNode, which creates or clones the object,
 * records its id, applies its plain values and queues its component entries in pending_.
 * ReadFields later walks that queue and looks up "#id" references in ids_, so it must run after
 * the structure is complete and while the JSON is still alive. Bad content is reported through the
 * loader and skipped, so one run can list many problems.
 */
#include "engine/core/ObjectTreeBuilder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/ContentCheck.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/LayerNames.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The local values of a transform as content gives them (rotation as Euler angles in degrees).
struct TransformValues {
    Vec3 position;
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    // The names double as the JSON keys, and ApplyObjectValues tests the same three keys before
    // writing back, so a field added or renamed here has to change there too.
    void Fields(FieldVisitor& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

// Accepts 36 characters: 32 digits plus dashes at indexes 8, 13, 18 and 23. Uppercase A to F
// fails, so one id cannot appear in two spellings.
bool IsUniqueIdText(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = s[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

// file_ is computed from the member contentPath_, not from the parameter, which has been moved
// from by then. This relies on contentPath_ being declared before file_ in the class.
ObjectTreeBuilder::ObjectTreeBuilder(ContentLoader& loader, std::string contentPath)
    : loader_(loader), contentPath_(std::move(contentPath)), file_(loader.FilePath(contentPath_)) {}

// `where` is the slash-separated place inside the file, empty for the whole document. Reporting
// does not stop the build; each caller decides what to skip.
void ObjectTreeBuilder::Problem(std::string where, std::string message) const {
    loader_.Report({file_, std::move(where), std::move(message)});
}

// Only reports: an unknown key is otherwise ignored and the rest of the object is still used.
// Callers check first that `o` is a JSON object.
void ObjectTreeBuilder::CheckKeys(const Json& o, const std::string& path, std::initializer_list<std::string_view> allowed) {
    for (auto& [key, value] : o.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Problem(path + "/" + JsonLimits::PathStep(key), "unknown key \"" + key + "\"");
}

// The registry lookup decides first; the scan over short names runs only after it fails, to
// explain why. No match gives "unknown type", while matches are listed by full name so that the
// writer of the file can pick one. `error` is left untouched on success.
const TypeInfo* ObjectTreeBuilder::FindType(const std::string& name, std::string& error) {
    if (const TypeInfo* t = TypeRegistry::Find(name)) return t;
    std::string candidates;
    for (const TypeInfo* t : TypeRegistry::All())
        if (t->shortName == name) candidates += (candidates.empty() ? "" : ", ") + t->fullName;
    error = candidates.empty() ? "unknown type \"" + name + "\""
                               : "ambiguous type \"" + name + "\" (" + candidates + "): use the full name";
    return nullptr;
}

// --- pass 1 ---

void ObjectTreeBuilder::BuildSceneStructure(const Json& doc, Scene& scene) {
    // Stays open until the whole tree exists, so the SetActive and AddComponent calls made on the
    // way leave the objects dormant. Nothing here activates them afterwards.
    ObjectLifetime::BuildScope build;
    if (!doc.is_object()) {
        Problem("", "expected a scene object {\"objects\": [..]}, got " + JsonLimits::Describe(doc));
        return;
    }
    CheckKeys(doc, "", {"objects"});
    auto it = doc.find("objects");
    if (it == doc.end()) return;  // an empty scene
    if (!it->is_array()) {
        Problem("/objects", "expected a list of objects, got " + JsonLimits::Describe(*it));
        return;
    }
    std::vector<Node> roots;
    // Nodes hold pointers into `doc`, not copies, and so do the pending field entries made from
    // them. The document must therefore not be changed or freed before ReadFields.
    for (size_t i = 0; i < it->size(); ++i) roots.push_back({&(*it)[i], "/objects/" + std::to_string(i), nullptr});
    BuildTree(std::move(roots), &scene, false, nullptr);
}

GameObject* ObjectTreeBuilder::BuildTemplateStructure(const Json& doc, std::string& uniqueId) {
    ObjectLifetime::BuildScope build;
    if (!doc.is_object()) {
        Problem("", "expected a template object {\"name\": .., \"components\": [..]}, got " + JsonLimits::Describe(doc));
        return nullptr;
    }
    // A malformed id is reported but does not stop the template from being built; `uniqueId` then
    // keeps whatever the caller put in it, as it does when the key is absent.
    if (auto it = doc.find("UniqueId"); it != doc.end()) {
        if (it->is_string() && IsUniqueIdText(it->get_ref<const std::string&>())) uniqueId = it->get<std::string>();
        else
            Problem("/UniqueId", "expected 32 lowercase hexadecimal digits grouped 8-4-4-4-12, got " + JsonLimits::Describe(*it));
    }
    GameObject* root = nullptr;
    // With neither a scene nor a parent, BuildNode makes the root a template, and its descendants
    // take that over from their parents. `root` stays null if the root node cannot be built.
    BuildTree({{&doc, "", nullptr}}, nullptr, true, &root);
    return root;
}

// Walks depth first, parents before children. Because the stack pops from its end, roots and
// children are pushed in reverse to come out in file order: with children A and B, where A holds
// A1, the order is A, A1, B. Only the first node popped can count as the template root and be
// stored in `firstRoot`.
void ObjectTreeBuilder::BuildTree(std::vector<Node> roots, Scene* scene, bool templateRoot, GameObject** firstRoot) {
    std::vector<Node> stack(roots.rbegin(), roots.rend());
    bool first = true;
    while (!stack.empty()) {
        Node node = std::move(stack.back());
        stack.pop_back();
        GameObject* g = BuildNode(node, scene, templateRoot && first);
        if (first && firstRoot) *firstRoot = g;
        first = false;
        if (!g) continue;  // its children go with it
        auto kids = node.object->find("children");
        if (kids == node.object->end()) continue;
        if (!kids->is_array()) {
            Problem(node.path + "/children", "expected a list of objects, got " + JsonLimits::Describe(*kids));
            continue;
        }
        for (size_t i = kids->size(); i-- > 0;)
            stack.push_back({&(*kids)[i], node.path + "/children/" + std::to_string(i), &g->transform()});
    }
}

// Creates one object without its children, which BuildTree pushes afterwards. Returns null when
// the node is not an object or its template cannot be loaded, and then nothing is registered for
// it.
GameObject* ObjectTreeBuilder::BuildNode(const Node& node, Scene* scene, bool templateRoot) {
    const Json& o = *node.object;
    if (!o.is_object()) {
        Problem(node.path, "expected an object, got " + JsonLimits::Describe(o));
        return nullptr;
    }
    const bool instance = o.contains("template");
    if (templateRoot) {
        CheckKeys(o, node.path, {"UniqueId", "template", "id", "name", "tag", "layer", "active", "transform", "components", "children"});
    } else {
        CheckKeys(o, node.path, {"template", "id", "name", "tag", "layer", "active", "transform", "components", "children"});
    }
    GameObject* g = nullptr;
    if (instance) {
        g = Instantiate(node, scene);
        if (!g) return nullptr;
        if (templateRoot) g->SetName(ContentLoader::NameOf(contentPath_));  // a template is named after its file
    } else {
        std::string name = templateRoot ? ContentLoader::NameOf(contentPath_) : "GameObject";  // "name" is applied below
        // A child follows its parent, so a template never receives live children or the reverse.
        // Only a root looks at the scene, where null means template.
        const bool asTemplate = node.parent ? node.parent->gameObject().IsTemplate() : scene == nullptr;
        g = asTemplate ? &GameObject::CreateTemplate(name) : &GameObject::Create(name, scene);
        if (node.parent) g->transform().SetParent(node.parent, false);
    }
    // The id is recorded first, then the object's values, then its components, so overrides in the
    // file land on an object that already has its template's contents.
    RegisterId(o, node.path, *g);
    ApplyObjectValues(*g, o, node.path);
    if (auto it = o.find("components"); it != o.end()) {
        if (it->is_array()) ApplyComponents(*g, *it, node.path + "/components", instance);
        else Problem(node.path + "/components", "expected a list of components, got " + JsonLimits::Describe(*it));
    }
    return g;
}

GameObject* ObjectTreeBuilder::Instantiate(const Node& node, Scene* scene) {
    const Json& ref = (*node.object)["template"];
    std::string where = node.path + "/template";
    if (!ref.is_string()) {
        Problem(where, "expected the path of a template file, got " + JsonLimits::Describe(ref));
        return nullptr;
    }
    std::string error;
    GameObject* original = loader_.LoadTemplate(ref.get<std::string>(), error);
    if (!original) {
        Problem(where, "broken template reference \"" + ref.get<std::string>() + "\": " + error);
        return nullptr;
    }
    // Under a parent the scene argument is null because CloneForBuild takes the scene from the
    // parent. The copy already carries the template's field values, and this file's fields are
    // read over them in pass 2.
    return &detail::CloneForBuild(*original, node.parent ? nullptr : scene, node.parent);
}

// Each key is optional and handled on its own: an absent or wrongly typed value leaves what the
// object already has, which for an instance is the template's value.
void ObjectTreeBuilder::ApplyObjectValues(GameObject& g, const Json& o, const std::string& path) {
    if (auto it = o.find("name"); it != o.end()) {
        if (it->is_string()) g.SetName(it->get<std::string>());
        else Problem(path + "/name", "expected a string, got " + JsonLimits::Describe(*it));
    }
    if (auto it = o.find("tag"); it != o.end()) {
        if (it->is_string()) g.SetTag(it->get<std::string>());
        else Problem(path + "/tag", "expected a string, got " + JsonLimits::Describe(*it));
    }
    if (auto it = o.find("layer"); it != o.end()) {
        // -1 stands for "no usable layer". If the loader has no layer names, every name ends up
        // here as unknown, while indexes still work.
        int layer = -1;
        if (it->is_string()) layer = loader_.options().layers ? loader_.options().layers->IndexOf(it->get_ref<const std::string&>()) : -1;
        else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32) layer = it->get<int>();
        if (layer >= 0) g.SetLayer(layer);
        else if (it->is_string()) Problem(path + "/layer", "unknown layer " + JsonLimits::Describe(*it));
        else Problem(path + "/layer", "expected a layer name or an index from 0 to 31, got " + JsonLimits::Describe(*it));
    }
    if (auto it = o.find("active"); it != o.end()) {
        if (it->is_boolean()) g.SetActive(it->get<bool>());
        else Problem(path + "/active", "expected true or false, got " + JsonLimits::Describe(*it));
    }
    if (auto it = o.find("transform"); it != o.end()) {
        Transform& t = g.transform();
        TransformValues values{t.localPosition(), t.localEulerAngles(), t.localScale()};
        // No layer names and no reference resolver are passed, since the three transform fields
        // are plain vectors.
        JsonReadContext context{file_, nullptr, {}, [this](ContentProblem p) { loader_.Report(std::move(p)); }};
        JsonFieldReader reader(*it, path + "/transform", "the transform", context);
        values.Fields(reader);
        reader.Finish();
        // Only what the file gives, so that an instance keeps the rest of its template's values.
        if (!it->is_object()) return;
        if (it->contains("position")) t.SetLocalPosition(values.position);
        // Skipping an absent rotation also spares the quaternion a round trip through Euler
        // angles, which need not return exactly the same value.
        if (it->contains("rotation")) t.SetLocalEulerAngles(values.rotation);
        if (it->contains("scale")) t.SetLocalScale(values.scale);
    }
}

// Finds or creates the component for each entry and queues its fields without reading them, since
// they may refer to ids further on in the file. A bad entry is reported and skipped alone; the
// ones after it are still applied.
void ObjectTreeBuilder::ApplyComponents(GameObject& g, const Json& list, const std::string& path, bool instance) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string at = path + "/" + std::to_string(i);
        if (!entry.is_object()) {
            Problem(at, "expected a component {\"type\": .., \"fields\": {..}}, got " + JsonLimits::Describe(entry));
            continue;
        }
        if (instance) CheckKeys(entry, at, {"type", "id", "enabled", "fields", "path"});
        else CheckKeys(entry, at, {"type", "id", "enabled", "fields"});
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Problem(at + "/type", typeIt == entry.end() ? "a component needs a \"type\""
                                                        : "expected a type name, got " + JsonLimits::Describe(*typeIt));
            continue;
        }
        std::string error;
        const TypeInfo* type = FindType(typeIt->get<std::string>(), error);
        if (!type) {
            Problem(at + "/type", error);
            continue;
        }
        if (type->cppType == typeid(Transform)) {
            Problem(at + "/type", "every object has its transform: give it as \"transform\"");
            continue;
        }
        if (type->kind != TypeKind::Component) {
            Problem(at + "/type", type->fullName + (type->kind == TypeKind::DataAsset ? " is a data asset, not a component"
                                                                                       : " is not a component"));
            continue;
        }
        GameObject* target = &g;
        // An instance already has its template's children at this point, but the children listed
        // in this file are attached later by BuildTree. A path can therefore reach only the
        // template's own. A path that is not a string is reported like one that matches nothing.
        if (auto p = entry.find("path"); p != entry.end()) {
            Transform* child = p->is_string() ? g.transform().Find(p->get<std::string>()) : nullptr;
            if (!child) {
                Problem(at + "/path", "no child " + JsonLimits::Describe(*p) + " in the template");
                continue;
            }
            target = &child->gameObject();
        }
        Component* c = nullptr;
        // Only an instance looks for an existing component. Two entries of the same type in an
        // instance therefore both override the first match, while on a plain object they create
        // two components.
        if (instance) {
            for (auto& each : target->components())
                if (each->Type() == type && !each->IsDestroying()) {
                    c = each.get();
                    break;
                }
        }
        if (!c) {
            // Checked only when something has to be created, so an entry that matched an existing
            // component never gets here.
            if (!type->create) {
                Problem(at + "/type", type->fullName + " cannot be created (it is abstract)");
                continue;
            }
            c = target->AddComponent(*type);
            if (!c) continue;
        }
        RegisterId(entry, at, *c);
        if (auto e = entry.find("enabled"); e != entry.end()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!e->is_boolean()) Problem(at + "/enabled", "expected true or false, got " + JsonLimits::Describe(*e));
            else if (!b) Problem(at + "/enabled", type->fullName + " has no enabled flag");
            else b->SetEnabled(e->get<bool>());
        }
        auto fields = entry.find("fields");
        // Queued even without fields, because the content checks and OnAfterDeserialize run for
        // those components too. The Ref lets pass 2 notice a component that was destroyed in
        // between.
        pending_.push_back({Ref<Component>(c), fields == entry.end() ? nullptr : &*fields, at + "/fields"});
    }
}

// Objects and components share one set of ids per file. The first use wins: a duplicate is
// reported with the place of the first, and the second holder stays without an id, so references
// keep pointing to the first.
void ObjectTreeBuilder::RegisterId(const Json& holder, const std::string& path, Object& target) {
    auto it = holder.find("id");
    if (it == holder.end()) return;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        Problem(path + "/id", "expected an id text, got " + JsonLimits::Describe(*it));
        return;
    }
    const std::string& id = it->get_ref<const std::string&>();
    if (auto seen = idPaths_.find(id); seen != idPaths_.end()) {
        Problem(path + "/id", "id \"" + id + "\" is already used at " + seen->second);
        return;
    }
    ids_[id] = Ref<Object>(&target);
    idPaths_[id] = path;
}

// --- pass 2 ---

namespace {

// Turns a component's own report into one placed in the file. With the fields path
// "/objects/0/components/1/fields", a report about "speed" comes out at
// "/objects/0/components/1/fields/speed".
class PendingCheck final : public ContentCheck {
public:
    PendingCheck(ContentLoader& loader, std::string file, std::string fieldsPath)
        : loader_(loader), file_(std::move(file)), fieldsPath_(std::move(fieldsPath)) {}
    const std::string* TemplateUniqueId(const GameObject& templateRoot) const override {
        return loader_.UniqueIdOf(templateRoot);
    }
    void Report(const std::string& where, const std::string& message) override {
        loader_.Report({file_, fieldsPath_ + "/" + where, message});
    }

private:
    ContentLoader& loader_;
    std::string file_;
    std::string fieldsPath_;
};

}  // namespace

// Runs after all fields are read, so a rule can look at resolved references. Each component gets
// its own PendingCheck because the path prefix differs.
void ObjectTreeBuilder::CheckComponents() {
    for (auto& p : pending_)
        if (Component* c = p.component.get()) {
            PendingCheck check(loader_, file_, p.path);
            c->CheckContent(check);
        }
}

// Strips the "#" and looks the rest up without building a string, which the std::less<> comparator
// of the map allows. An id whose object has since been destroyed gives the same error as one never
// recorded, and a lone "#" always fails because empty ids are not registered.
Object* ObjectTreeBuilder::Resolve(std::string_view reference, std::string& error) {
    if (!reference.starts_with('#')) return loader_.Load(reference, error);
    auto it = ids_.find(reference.substr(1));
    if (it == ids_.end() || !it->second) {
        error = "no object or component with id \"" + std::string(reference.substr(1)) + "\" in this file";
        return nullptr;
    }
    return it->second.get();
}

// Reads all fields before the first OnAfterDeserialize, so a hook can rely on the other components
// of this file having their values. The hooks run in the order in which the entries were queued.
void ObjectTreeBuilder::ReadFields() {
    JsonReadContext context{file_, loader_.options().layers,
                            [this](std::string_view reference, std::string& error) { return Resolve(reference, error); },
                            [this](ContentProblem p) { loader_.Report(std::move(p)); }};
    for (auto& p : pending_) {
        Component* c = p.component.get();
        if (!c || !p.fields) continue;
        JsonFieldReader reader(*p.fields, p.path, c->TypeName(), context);
        c->Fields(reader);
        reader.Finish();
    }
    // In checking mode the content rules take the place of the hooks: OnAfterDeserialize is not
    // called at all.
    if (loader_.options().checking) {
        CheckComponents();
        return;
    }
    // The Ref is read again here since an earlier hook may have destroyed this component. Guard
    // logs an exception and lets the remaining hooks run.
    for (auto& p : pending_)
        if (Component* c = p.component.get()) ObjectLifetime::Guard(*c, "OnAfterDeserialize", [c] { c->OnAfterDeserialize(); });
}

}  // namespace engine
