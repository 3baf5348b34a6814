#pragma once
// The dependency-injection container. Services are bound once, by type (a class or an interface),
// to one instance each: a given object, a component found in the scene, a component made on a new
// object, or a plain object the container creates and owns. Receivers implement IInjectable and
// ask for what they need in InjectDependencies; a service without a binding is an error that names
// both the service and the receiver.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine::di {

class Container;

class MissingBinding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a receiver is handed to fetch its services.
class Injector {
public:
    Injector(Container& container, std::string receiver) : container_(container), receiver_(std::move(receiver)) {}
    template <class T>
    void Get(T*& out);
    template <class T>
    void Get(Ref<T>& out) {
        T* p = nullptr;
        Get(p);
        out.Reset(p);
    }
    // Leaves out as null when nothing is bound.
    template <class T>
    void Optional(T*& out);
    Container& container() { return container_; }

private:
    Container& container_;
    std::string receiver_;
};

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectDependencies(Injector& in) = 0;
};

class Container {
public:
    explicit Container(Container* parent = nullptr) : parent_(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    template <class T>
    class Binding {
    public:
        Binding(Container& c) : c_(c) {}
        // The one given object.
        Container& FromInstance(T* instance) {
            Object* owner = AsObject(instance);
            c_.Add(typeid(T), Entry{[instance](Container&) { return static_cast<void*>(instance); }, Ref<Object>(owner),
                                    owner != nullptr, nullptr, false});
            return c_;
        }
        // The first such component in the loaded scenes, found when first resolved.
        Container& FromComponentInHierarchy();
        // A new object named after the type, with a new T on it, made when first resolved (or at
        // once with NonLazy()).
        Container& FromNewComponentOnNewGameObject(bool nonLazy = false);
        // A plain object the container makes with `make` and owns.
        Container& FromNew(std::function<std::shared_ptr<T>()> make, bool nonLazy = false);

    private:
        static Object* AsObject(T* p) {
            if constexpr (std::is_base_of_v<Object, T>) return p;
            else return dynamic_cast<Object*>(p);
        }
        Container& c_;
    };

    template <class T>
    Binding<T> Bind() {
        return Binding<T>(*this);
    }

    template <class T>
    T* TryResolve() {
        return static_cast<T*>(Find(typeid(T)));
    }
    // Throws MissingBinding naming the service and the receiver.
    template <class T>
    T* Resolve(const std::string& receiver = "") {
        if (T* p = TryResolve<T>()) return p;
        throw MissingBinding("No binding for " + TypeRegistry::DisplayName(typeid(T)) +
                             (receiver.empty() ? std::string() : " (needed by " + receiver + ")"));
    }
    template <class T>
    bool HasBinding() const {
        return Has(typeid(T));
    }

    // Injection.
    void Inject(Object& target);
    // Every component of the tree, active or not; an error is logged per receiver that fails.
    void InjectGameObject(GameObject& root);
    // Instantiate, then inject the copy before its Start.
    GameObject& InstantiatePrefab(const GameObject& original, Transform* parent = nullptr);
    GameObject& InstantiatePrefab(const GameObject& original, Vec3 position, Quaternion rotation,
                                  Transform* parent = nullptr);
    template <class T>
    T& InstantiateComponent(GameObject& on) {
        T& c = on.AddComponent<T>();
        Inject(c);
        return c;
    }

    // Makes the instances of bindings asked for at once.
    void ResolveNonLazy();
    Container* parent() const { return parent_; }
    void SetParent(Container* parent) { parent_ = parent; }

private:
    struct Entry {
        std::function<void*(Container&)> make;
        Ref<Object> owner;  // the bound object, when it is an engine object
        bool hasOwner = false;
        void* instance = nullptr;
        bool nonLazy = false;
        std::shared_ptr<void> owned;
    };
    void Add(std::type_index type, Entry entry);
    void* Find(std::type_index type);
    bool Has(std::type_index type) const;

    Container* parent_;
    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> order_;
};

template <class T>
void Injector::Get(T*& out) {
    out = container_.Resolve<T>(receiver_);
}

template <class T>
void Injector::Optional(T*& out) {
    out = container_.TryResolve<T>();
}

namespace detail {
GameObject& NewServiceObject(const std::string& name);
void* FindInScenes(const std::function<void*(GameObject&)>& match);
}  // namespace detail

template <class T>
Container& Container::Binding<T>::FromComponentInHierarchy() {
    c_.Add(typeid(T), Entry{[](Container&) -> void* {
                                return detail::FindInScenes([](GameObject& g) -> void* { return g.GetComponent<T>(); });
                            },
                            {}, false, nullptr, false});
    return c_;
}

template <class T>
Container& Container::Binding<T>::FromNewComponentOnNewGameObject(bool nonLazy) {
    c_.Add(typeid(T), Entry{[](Container& c) -> void* {
                                GameObject& g = detail::NewServiceObject(TypeRegistry::DisplayName(typeid(T)));
                                T& comp = g.AddComponent<T>();
                                c.Inject(comp);
                                return &comp;
                            },
                            {}, false, nullptr, nonLazy});
    return c_;
}

template <class T>
Container& Container::Binding<T>::FromNew(std::function<std::shared_ptr<T>()> make, bool nonLazy) {
    Entry e;
    e.nonLazy = nonLazy;
    e.make = [make = std::move(make)](Container& c) -> void* {
        auto p = make();
        c.entries_.at(typeid(T)).owned = p;
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            Injector in(c, TypeRegistry::DisplayName(typeid(T)));
            p->InjectDependencies(in);
        }
        return p.get();
    };
    c_.Add(typeid(T), std::move(e));
    return c_;
}

}  // namespace engine::di
