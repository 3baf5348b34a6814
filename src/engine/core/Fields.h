#pragma once
// Designer fields: each component, data asset and record lists its fields once in
// `void Fields(FieldVisitor& v)`, calling v.Field("name", member) per field. The same list serves
// content loading, cloning of templates, writing and the content checker; each is a FieldVisitor.

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class FieldVisitor;

// A reference field seen by a visitor without knowing its type.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    virtual Object* Get() const = 0;
    // Sets the target; false when it is not of the field's type. A game object given to a
    // component-typed field resolves to its first matching component.
    virtual bool Set(Object* target) = 0;
    // The C++ name of what the field holds, for messages.
    virtual std::string ExpectedType() const = 0;
    // True when the field holds game objects or components (scene references) rather than assets.
    virtual bool IsSceneReference() const = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void Field(std::string_view name, T& value);

    // What each field kind comes down to.
    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int32_t& v) = 0;
    virtual void Value(std::string_view name, int64_t& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vec2& v) = 0;
    virtual void Value(std::string_view name, Vec3& v) = 0;
    virtual void Value(std::string_view name, Vec2Int& v) = 0;
    virtual void Value(std::string_view name, Vec3Int& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void Value(std::string_view name, Rect& v) = 0;
    virtual void Value(std::string_view name, LayerMask& v) = 0;
    // Enums travel as their integer value with the name table for text forms.
    virtual void Enum(std::string_view name, int64_t& v, const EnumInfo& info) = 0;
    virtual void Reference(std::string_view name, RefSlot& slot) = 0;

    // Nested record: returns false to skip its fields (e.g. absent in the source).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // List: a reader sets count (the list is then resized), a writer reads it; elements are
    // visited with empty names. Returns false to leave the list untouched.
    virtual bool BeginList(std::string_view name, size_t& count) = 0;
    virtual void EndList() = 0;
    // Map from text keys: a reader fills keys, a writer reads them; values are visited by key.
    virtual bool BeginMap(std::string_view name, std::vector<std::string>& keys) = 0;
    virtual void EndMap() = 0;
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<std::map<std::string, V>> : std::true_type {};

// Finds the first component of type T on a game object; defined in GameObject.h's companion source.
Object* FindComponentFor(GameObject& go, bool (*accepts)(Object*));

template <class T>
class RefSlotT final : public RefSlot {
public:
    explicit RefSlotT(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override {
        T* p = ref_.get();
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return p;
        else return dynamic_cast<Object*>(p);
    }
    bool Set(Object* target) override;
    std::string ExpectedType() const override { return TypeRegistry::DisplayName(typeid(T)); }
    bool IsSceneReference() const override;

private:
    static bool Accepts(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
    Ref<T>& ref_;
};

}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2Int> ||
                  std::is_same_v<T, Vec3Int> || std::is_same_v<T, Color> || std::is_same_v<T, Rect> ||
                  std::is_same_v<T, LayerMask>) {
        Value(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        int64_t v = static_cast<int64_t>(value);
        Enum(name, v, EnumInfo::Of<T>());
        value = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t v = static_cast<int64_t>(value);
        Value(name, v);
        value = static_cast<T>(v);
    } else if constexpr (detail::IsRef<T>::value) {
        detail::RefSlotT<typename detail::IsRef<T>::Target> slot(value);
        Reference(name, slot);
    } else if constexpr (detail::IsVector<T>::value) {
        size_t n = value.size();
        if (!BeginList(name, n)) return;
        if (n != value.size()) value.resize(n);
        for (auto& element : value) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = element;
                Field("", b);
                element = b;
            } else {
                Field("", element);
            }
        }
        EndList();
    } else if constexpr (detail::IsStringMap<T>::value) {
        std::vector<std::string> keys;
        for (auto& [k, v] : value) keys.push_back(k);
        if (!BeginMap(name, keys)) return;
        T result;
        for (auto& k : keys) {
            auto& slot = result[k];
            if (auto it = value.find(k); it != value.end()) slot = it->second;
            Field(k, slot);
        }
        value = std::move(result);
        EndMap();
    } else if constexpr (HasFields<T>) {
        if (!BeginRecord(name)) return;
        value.Fields(*this);
        EndRecord();
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a designer field");
    }
}

}  // namespace engine

#include "engine/core/FieldsImpl.h"
