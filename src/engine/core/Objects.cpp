/*
 * Implements copying, destroying and finding game objects. A copy is made by CloneTree inside an
 * open build scope: first all objects, then all components, then the field values, with references
 * inside the tree redirected to their copies through a shared map. InstantiateAt then places the
 * copy, closes the scope and activates it, whereas CloneForBuild leaves it dormant for a builder.
 * Destruction is handed to ObjectLifetime, and the find functions search a fresh list of the
 * objects in all scenes.
 */
#include "engine/core/Objects.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/FieldCopier.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Copies local values and links a copied child without the checks and world-space work of
// SetParent (the copy is being built and is not live yet).
class TransformCopy {
public:
    static void Copy(const Transform& from, Transform& to, Transform* parent) {
        to.localPosition_ = from.localPosition_;
        to.localRotation_ = from.localRotation_;
        to.localScale_ = from.localScale_;
        // A child takes its scene from its parent's copy, which is why CloneTree creates children
        // with a null scene and must copy parents first.
        if (parent) {
            to.AttachTo(parent, -1);
            to.gameObject().scene_ = parent->gameObject().scene_;
        }
        to.MarkDirty();
    }
};

namespace {

// Copies the tree under `original` into `scene` (no callbacks: the caller's build scope is open).
GameObject& CloneTree(const GameObject& original, Scene* scene, std::unordered_map<Object*, Object*>& map,
                      bool asTemplate = false) {
    // Uses a stack instead of recursion, so a deep hierarchy cannot exhaust the call stack.
    // `pairs` remembers each source with its copy for the component pass, and `map` collects every
    // old-to-new address for the field pass.
    auto& lifetime = ObjectLifetime::Get();
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Objects first, parents before children.
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{&original, nullptr}};
    GameObject* rootCopy = nullptr;
    while (!stack.empty()) {
        auto [src, parentCopy] = stack.back();
        stack.pop_back();
        GameObject& dst = lifetime.NewGameObject(src->name(), parentCopy ? nullptr : scene, asTemplate);
        if (!rootCopy) rootCopy = &dst;
        dst.SetTag(src->tag());
        dst.SetLayer(src->layer());
        dst.SetActive(src->activeSelf());
        Transform& st = src->transform();
        if (const Transform& source = st; typeid(source) != typeid(Transform))
            if (const TypeInfo* type = st.Type(); type && type->create) dst.AddComponent(*type);  // a UI rect
        // Fetched only after a derived transform may have been added above, since that can change
        // which transform the object has.
        Transform& dt = dst.transform();
        TransformCopy::Copy(st, dt, parentCopy ? &parentCopy->transform() : nullptr);
        map[const_cast<GameObject*>(src)] = &dst;
        map[&st] = &dt;
        pairs.emplace_back(src, &dst);
        const auto& kids = st.children();
        // Pushed in reverse so that the first child is popped first and siblings are copied in
        // their original order. A child being destroyed is left out with everything below it.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (!(*it)->gameObject().IsDestroying()) stack.emplace_back(&(*it)->gameObject(), &dst);
    }
    // Then components, so that every reference inside the tree has its copy.
    std::vector<std::pair<Component*, Component*>> components;
    for (auto [src, dst] : pairs) {
        for (auto& c : src->components()) {
            if (auto* t = dynamic_cast<Transform*>(c.get())) {
                // A derived transform's own fields (anchors, sizes) are copied like a component's.
                const Transform& source = *t;
                const Transform& target = dst->transform();
                // Both sides must have the same derived type; if it could not be created on the
                // copy, only the local position, rotation and scale carry over.
                if (typeid(source) != typeid(Transform) && typeid(target) == typeid(source))
                    components.emplace_back(t, &dst->transform());
                continue;
            }
            if (c->IsDestroying()) continue;
            const TypeInfo* type = c->Type();
            if (!type || !type->create) {
                Log::Error("Instantiate: component " + c->TypeName() + " of '" + src->name() +
                           "' is not a registered type and was not copied");
                continue;
            }
            Component* copy = dst->AddComponent(*type);
            if (!copy) continue;
            // The static_cast holds because the copy was created from the source's own type. The
            // flag is set separately from the values that Fields carries.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
            map[c.get()] = copy;
            components.emplace_back(c.get(), copy);
        }
    }
    // References to objects within the tree become their copies; anything else, including null, is
    // kept, so a copy still shares outside objects with its original.
    auto remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    FieldTape tape;
    for (auto& pair : components) {
        Component* src = pair.first;
        Component* dst = pair.second;
        // One tape serves all pairs and must be emptied each time, or values of the previous
        // component would be applied to this one.
        tape.values.clear();
        FieldCapture capture(tape);
        src->Fields(capture);
        FieldApply apply(tape, remap);
        dst->Fields(apply);
        // Runs as soon as this component has its values, so components later in the list have not
        // received theirs yet. An exception is logged and the copying continues.
        ObjectLifetime::Guard(*dst, "OnAfterDeserialize", [&] { dst->OnAfterDeserialize(); });
    }
    return *rootCopy;
}

// Sets parent, position and rotation while the copy is still dormant, so Awake and OnEnable
// already see the final placement. Without a parent the copy goes to the active scene.
GameObject& InstantiateAt(const GameObject& original, Transform* parent, bool worldPositionStays,
                          const Vec3* position, const Quaternion* rotation) {
    Scene* scene = parent ? parent->gameObject().scene() : SceneManager::Get().GetActiveScene();
    std::unordered_map<Object*, Object*> map;
    map.reserve(64);
    GameObject* copy;
    {
        ObjectLifetime::BuildScope build;
        copy = &CloneTree(original, scene, map);
        Transform& t = copy->transform();
        if (parent) {
            // The original's local position and rotation are taken as the copy's world pose: local
            // position (1, 0, 0) under a parent at (5, 0, 0) ends at world (1, 0, 0), not (6, 0,
            // 0). An explicit position takes the other branch and is applied below.
            if (worldPositionStays && !position) {
                Vec3 p = t.localPosition();
                Quaternion r = t.localRotation();
                t.SetParent(parent, false);
                t.SetPosition(p);
                t.SetRotation(r);
            } else {
                t.SetParent(parent, false);
            }
        }
        if (position) t.SetPosition(*position);
        if (rotation) t.SetRotation(*rotation);
    }
    // Must come after the build scope has closed, because objects stay dormant while a build is
    // open.
    ObjectLifetime::Get().RefreshTree(*copy);
    // Awake, OnEnable or a creation hook may destroy the copy; the Ref is there to detect this
    // after the hooks have run.
    Ref<GameObject> ref(copy);
    Engine::Get().objectCreated.Invoke(*copy);
    if (!ref) Log::Warning("An instantiated object was destroyed by its creation hooks");
    return *copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return InstantiateAt(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vec3 position, Quaternion rotation, Transform* parent) {
    return InstantiateAt(original, parent, false, &position, &rotation);
}

namespace detail {
// The copy becomes a template if its parent is one, or if it has neither parent nor scene. It runs
// no activation and no creation hooks.
GameObject& CloneForBuild(const GameObject& original, Scene* scene, Transform* parent) {
    bool asTemplate = parent ? parent->gameObject().IsTemplate() : scene == nullptr;
    std::unordered_map<Object*, Object*> map;
    ObjectLifetime::BuildScope build;
    GameObject& copy = CloneTree(original, parent ? parent->gameObject().scene() : scene, map, asTemplate);
    if (parent) copy.transform().SetParent(parent, false);
    return copy;
}

Component& MatchingComponent(const GameObject& original, const Component& c, GameObject& copy) {
    // Same position in the same relative object of the copy.
    std::vector<int> path;
    for (const Transform* t = &c.transform(); t && t != &original.transform(); t = t->parent())
        path.push_back(t->GetSiblingIndex());
    const GameObject* src = &original;
    GameObject* dst = &copy;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        src = &src->transform().GetChild(*it)->gameObject();
        dst = &dst->transform().GetChild(*it)->gameObject();
    }
    size_t index = 0;
    for (auto& each : src->components()) {
        if (each.get() == &c) break;
        if (!dynamic_cast<Transform*>(each.get()) && !each->Type()) continue;  // skipped when copied
        ++index;
    }
    return *dst->components()[index];
}
}  // namespace detail

void Destroy(Object* object, float delaySeconds) { ObjectLifetime::Get().Destroy(object, delaySeconds); }

void DestroyImmediate(Object* object) { ObjectLifetime::Get().DestroyNow(object); }

void DontDestroyOnLoad(GameObject& object) {
    // Given a child, this logs a warning and then moves the whole tree it belongs to, not the
    // child alone.
    Transform* root = object.transform().root();
    if (root != &object.transform()) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('" + object.name() + "')");
    }
    SceneManager::Get().MoveToKeptScene(root->gameObject());
}

// Returns a snapshot of raw pointers in scene order. It does not own the objects, so it should not
// be kept past their destruction.
std::vector<GameObject*> AllSceneObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::Get().AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->VisitTree(includeInactive, [&](const GameObject& g) {
                out.push_back(const_cast<GameObject*>(&g));
                return true;
            });
    return out;
}

// Builds the full list of active objects on every call and returns the first match, or null.
// Inactive objects are not found.
GameObject* FindGameObject(std::string_view name) {
    for (GameObject* g : AllSceneObjects(false))
        if (g->name() == name) return g;
    return nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
    for (GameObject* g : AllSceneObjects(false))
        if (g->CompareTag(tag)) return g;
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllSceneObjects(false))
        if (g->CompareTag(tag)) out.push_back(g);
    return out;
}

}  // namespace engine
