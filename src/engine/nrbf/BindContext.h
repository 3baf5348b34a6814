#pragma once
// What a bind function sees: the class object being bound and its members, converted to C++ types.
// Members that are objects have been bound before (children first), so Get<T> only looks them up.
//
// Get<T> accepts: bool, the integer types of the format, float, double, char32_t, Decimal,
// TimeSpan, DateTime (the primitive must be of exactly that type); std::string (a string object);
// any type a class is registered as (a record, or an enumeration bound to a number); std::vector<T>
// of any of these (an array); std::optional<T> (null allowed). Anything else, or a null where no
// optional is asked for, fails with the offset of the object's record.

#include <any>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/nrbf/Error.h"
#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

class Binder;

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class T> constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>) return PrimitiveType::Double;
    else if constexpr (std::is_same_v<T, char32_t>) return PrimitiveType::Char;
    else if constexpr (std::is_same_v<T, Decimal>) return PrimitiveType::Decimal;
    else if constexpr (std::is_same_v<T, TimeSpan>) return PrimitiveType::TimeSpan;
    else if constexpr (std::is_same_v<T, DateTime>) return PrimitiveType::DateTime;
    else return PrimitiveType::Null;  // not a primitive
}
}  // namespace detail

class BindContext {
public:
    const Graph& GetGraph() const { return graph_; }
    const Object& Self() const { return graph_.At(object_); }
    const ClassInfo& Class() const { return graph_.ClassOf(Self()); }
    const std::string& ClassName() const { return Class().name; }

    bool Has(std::string_view member) const { return Class().MemberIndex(member) >= 0; }
    // The raw value of a member; fails when the class has no such member.
    const Value& Member(std::string_view member) const;

    template <class T>
    T Get(std::string_view member) const {
        return Convert<T>(Member(member), member);
    }

    // Converts any value of the graph (a member, an array item) to T; `what` names it in messages.
    template <class T>
    T Convert(const Value& value, std::string_view what) const;

    [[noreturn]] void Fail(const std::string& message) const;

private:
    friend class Binder;
    BindContext(const Binder& binder, const Graph& graph, const std::vector<std::any>& results, uint32_t object)
        : binder_(binder), graph_(graph), results_(results), object_(object) {}

    [[noreturn]] void Mismatch(std::string_view what, const Value& value, std::string_view expected) const;
    std::string RecordName(std::type_index type) const;
    std::string Holds(const Value& value) const;

    const Binder& binder_;
    const Graph& graph_;
    const std::vector<std::any>& results_;
    uint32_t object_;
};

template <class T>
T BindContext::Convert(const Value& value, std::string_view what) const {
    if constexpr (detail::IsOptional<T>::value) {
        if (value.IsNull()) return std::nullopt;
        return Convert<typename T::value_type>(value, what);
    } else {
        if (value.IsNull()) Mismatch(what, value, "a value");
        // A class object bound to T stands for it, whatever T is: an enumeration's value object
        // bound to a number, the platform's list bound to a vector.
        if (value.IsObject())
            if (const T* bound = std::any_cast<T>(&results_[value.Index()])) return *bound;
        constexpr PrimitiveType primitive = detail::PrimitiveOf<T>();
        if constexpr (primitive != PrimitiveType::Null) {
            if (!value.IsPrimitive() || value.Type() != primitive) Mismatch(what, value, Name(primitive));
            if constexpr (std::is_same_v<T, bool>) return value.AsBool();
            else if constexpr (std::is_same_v<T, float>) return value.AsSingle();
            else if constexpr (std::is_same_v<T, double>) return value.AsDouble();
            else if constexpr (std::is_same_v<T, char32_t>) return value.AsChar();
            else if constexpr (std::is_same_v<T, Decimal>) return value.AsDecimal();
            else if constexpr (std::is_same_v<T, TimeSpan>) return value.AsTimeSpan();
            else if constexpr (std::is_same_v<T, DateTime>) return value.AsDateTime();
            else return static_cast<T>(value.AsInt64());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.IsObject() || graph_.At(value.Index()).kind != ObjectKind::String)
                Mismatch(what, value, "a string");
            return graph_.At(value.Index()).text;
        } else if constexpr (detail::IsVector<T>::value) {
            using Item = typename T::value_type;
            if (!value.IsObject() || graph_.At(value.Index()).kind != ObjectKind::Array)
                Mismatch(what, value, "an array");
            const Object& array = graph_.At(value.Index());
            T out;
            constexpr PrimitiveType itemPrimitive = detail::PrimitiveOf<Item>();
            if constexpr (itemPrimitive != PrimitiveType::Null && std::is_arithmetic_v<Item> &&
                          !std::is_same_v<Item, bool> && !std::is_same_v<Item, char32_t>) {
                // Arrays of fixed-size primitives are kept as bytes: copy them in one go.
                if (Graph::HoldsRaw(graph_.ArrayOf(array)) && graph_.ArrayOf(array).element.primitive == itemPrimitive) {
                    out.resize(array.raw.size() / sizeof(Item));
                    if (!out.empty()) std::memcpy(out.data(), array.raw.data(), out.size() * sizeof(Item));
                    return out;
                }
            }
            size_t n = graph_.ItemCount(array);
            out.reserve(n);
            for (size_t i = 0; i < n; ++i) out.push_back(Convert<Item>(graph_.Item(array, i), what));
            return out;
        } else {
            Mismatch(what, value, RecordName(typeid(T)));
        }
    }
}

}  // namespace engine::nrbf
