#pragma once
// The one list of types: every component, data asset and enum the content can name is registered
// once, next to its definition, with its full dotted name:
//
//   WOODHEW_TYPE(GameStatesManager, "QTools.Modules.GameStates.GameStatesManager") {
//       type.Method("Pop", &GameStatesManager::Pop);   // designer-wired events may call it
//   }
//   WOODHEW_ENUM(Character, "Game.Character", {{"None", 0}, {"Woodhew", 1}, {"Bear", 2}});

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Object;

enum class TypeKind { Component, DataAsset, Other };

// The argument a designer-wired event passes to the method it calls.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;
enum class MethodArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    MethodArgKind arg = MethodArgKind::None;
    std::function<void(Object&, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string fullName;   // "Game.Gameplay.Characters.HeroController"
    std::string shortName;  // "HeroController"
    TypeKind kind = TypeKind::Other;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Object>()> create;  // null for abstract types
    std::map<std::string, MethodInfo, std::less<>> methods;
    const MethodInfo* FindMethod(std::string_view name) const;
};

struct EnumInfo {
    std::string fullName;
    std::vector<std::pair<std::string, int64_t>> values;
    const std::string* NameOf(int64_t value) const;
    bool ValueOf(std::string_view name, int64_t& out) const;

    template <class E>
    static const EnumInfo& Of();
};

class TypeRegistry {
public:
    // Registration (through the macros below).
    static TypeInfo& Register(TypeInfo info);
    static EnumInfo& RegisterEnum(std::type_index type, EnumInfo info);

    // Lookups: by full dotted name, by short name when it is unambiguous, or by C++ type.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const EnumInfo* FindEnum(std::type_index type);
    static std::vector<const TypeInfo*> All();
    // The registered full name of a C++ type, else its demangled C++ name.
    static std::string DisplayName(std::type_index type);

    template <class T>
    static const TypeInfo& Of() {
        static const TypeInfo* info = Find(std::type_index(typeid(T)));
        return info ? *info : Unregistered();
    }

private:
    static const TypeInfo& Unregistered();
};

template <class E>
const EnumInfo& EnumInfo::Of() {
    static const EnumInfo* info = TypeRegistry::FindEnum(std::type_index(typeid(E)));
    static const EnumInfo empty{};
    return info ? *info : empty;
}

// Describes a registered type: its methods for designer-wired events.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        info_.methods[std::move(name)] = {MethodArgKind::None,
                                          [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); }};
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        MethodInfo m;
        if constexpr (std::is_same_v<Plain, bool>) m.arg = MethodArgKind::Bool;
        else if constexpr (std::is_same_v<Plain, int>) m.arg = MethodArgKind::Int;
        else if constexpr (std::is_same_v<Plain, float>) m.arg = MethodArgKind::Float;
        else if constexpr (std::is_same_v<Plain, std::string>) m.arg = MethodArgKind::String;
        else m.arg = MethodArgKind::Object;
        m.invoke = [fn](Object& o, const MethodArg& a) {
            if constexpr (std::is_pointer_v<Plain>) {
                auto* p = std::holds_alternative<Object*>(a) ? std::get<Object*>(a) : nullptr;
                (static_cast<T&>(o).*fn)(dynamic_cast<Plain>(p));
            } else {
                (static_cast<T&>(o).*fn)(std::holds_alternative<Plain>(a) ? std::get<Plain>(a) : Plain{});
            }
        };
        info_.methods[std::move(name)] = std::move(m);
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {
std::string ShortName(std::string_view fullName);
}  // namespace detail

class Component;
class DataAsset;

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* fullName, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.fullName = fullName;
        info.shortName = detail::ShortName(fullName);
        info.cppType = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) info.kind = TypeKind::Component;
        else if constexpr (std::is_base_of_v<DataAsset, T>) info.kind = TypeKind::DataAsset;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Object>(new T()); };
        TypeInfo& stored = TypeRegistry::Register(std::move(info));
        TypeBuilder<T> builder(stored);
        if (describe) describe(builder);
    }
};

}  // namespace engine

#define WOODHEW_CONCAT_(a, b) a##b
#define WOODHEW_CONCAT(a, b) WOODHEW_CONCAT_(a, b)

// Registers Class under FullName; the braces that follow describe its methods (may be empty).
#define WOODHEW_TYPE(Class, FullName)                                                              \
    static void WOODHEW_CONCAT(woodhew_describe_, __LINE__)(::engine::TypeBuilder<Class> & type); \
    static const ::engine::TypeRegistrar<Class> WOODHEW_CONCAT(woodhew_registrar_, __LINE__){     \
        FullName, &WOODHEW_CONCAT(woodhew_describe_, __LINE__)};                                   \
    static void WOODHEW_CONCAT(woodhew_describe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Class> & type)

// Registers an enum's full name and its value names.
#define WOODHEW_ENUM(Enum, FullName, ...)                                              \
    static const ::engine::EnumInfo& WOODHEW_CONCAT(woodhew_enum_, __LINE__) =        \
        ::engine::TypeRegistry::RegisterEnum(std::type_index(typeid(Enum)),            \
                                             ::engine::EnumInfo{FullName, __VA_ARGS__})
