#pragma once
// Composite formatting with the invariant-culture rules the game's texts are written for:
//   Format("Linear: {0:F2}, Muted: {1}", 0.5f, false)  -> "Linear: 0.50, Muted: False"
// A pattern holds items "{index[,alignment][:format]}"; "{{" and "}}" stand for braces. Numbers take
// the formats of NumberFormat.h (FormatNumber, ToString), included here; bools read "True"/"False";
// texts ignore the format. Nothing here reads the process locale.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/NumberFormat.h"

namespace engine {

namespace detail {

// One argument of Format, held by reference for the duration of the call.
class FormatArg {
public:
    using CustomFn = std::string (*)(const void* object, std::string_view format);

    FormatArg() = default;
    static FormatArg Signed(std::int64_t v, int bits);
    static FormatArg Unsigned(std::uint64_t v, int bits);
    static FormatArg Single(float v);
    static FormatArg Double(double v);
    static FormatArg Bool(bool v);
    static FormatArg Text(std::string_view v);
    static FormatArg Custom(const void* object, CustomFn fn);

    // The argument's text for one format item.
    std::string ToText(std::string_view format) const;

private:
    enum class Kind { Text, Signed, Unsigned, Single, Double, Bool, Custom };
    Kind kind_ = Kind::Text;
    int bits_ = 64;
    union {
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        bool b;
    } value_{};
    std::string_view text_;
    const void* object_ = nullptr;
    CustomFn custom_ = nullptr;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

// Types of the game (vectors, colours, ...) take part by declaring ToString(const T&) and, if they
// take a format, ToString(const T&, std::string_view) next to the type.
template <typename T>
concept HasToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFormattedToString = requires(const T& v, std::string_view format) {
    { ToString(v, format) } -> std::convertible_to<std::string>;
};

template <typename T>
FormatArg MakeFormatArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return FormatArg::Bool(value);
    } else if constexpr (std::is_same_v<U, char>) {
        return FormatArg::Text(std::string_view(&value, 1));
    } else if constexpr (std::is_integral_v<U>) {
        constexpr int bits = static_cast<int>(sizeof(U) * 8);
        if constexpr (std::is_signed_v<U>)
            return FormatArg::Signed(value, bits);
        else
            return FormatArg::Unsigned(value, bits);
    } else if constexpr (std::is_same_v<U, float>) {
        return FormatArg::Single(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        return FormatArg::Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return FormatArg::Text({});
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return FormatArg::Text(value ? std::string_view(value) : std::string_view());
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return FormatArg::Text(std::string_view(value));
    } else if constexpr (HasToString<U> || HasFormattedToString<U>) {
        return FormatArg::Custom(&value, [](const void* p, std::string_view format) -> std::string {
            const U& v = *static_cast<const U*>(p);
            if constexpr (!HasFormattedToString<U>)
                return ToString(v);
            else if constexpr (!HasToString<U>)
                return ToString(v, format);
            else
                return format.empty() ? std::string(ToString(v)) : std::string(ToString(v, format));
        });
    } else if constexpr (std::is_enum_v<U>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<U>>(value));
    } else {
        static_assert(sizeof(U) == 0, "Format: this type has no ToString(const T&)");
    }
}

}  // namespace detail

// Fills a composite pattern. A bad pattern (unclosed brace, index beyond the arguments, ...) throws
// std::invalid_argument naming the pattern and the offset.
template <typename... Ts>
std::string Format(std::string_view pattern, const Ts&... args) {
    const detail::FormatArg list[] = {detail::MakeFormatArg(args)..., detail::FormatArg()};
    return detail::FormatList(pattern, std::span<const detail::FormatArg>(list, sizeof...(Ts)));
}

}  // namespace engine
