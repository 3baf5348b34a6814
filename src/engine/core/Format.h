#pragma once
// Text formatting with the invariant-culture rules the game's texts are written for:
//   Format("Linear: {0:F2}, Muted: {1}", 0.5f, false)  -> "Linear: 0.50, Muted: False"
//   FormatNumber(12345, "N0")                          -> "12,345"
//   ToString(0.1f)                                     -> "0.1"
// A composite pattern holds items "{index[,alignment][:format]}"; "{{" and "}}" stand for braces.
// Numeric formats: standard ones (a letter and an optional precision: F, N, D, G, R, P, X, E) and
// custom ones built from 0 # . , % ‰ E0 'literal' "literal" \c and up to three ;-separated sections.
// Nothing here reads the process locale.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The default text of a floating-point value: the shortest text that reads back as the same value,
// in exponent form below 1E-05 and from 1E+07 (float) or 1E+15 (double) up: "0.1", "1E-05", "-0".
std::string ToString(float value);
std::string ToString(double value);

// value.ToString(format). An empty format is the default text. A format the value's kind does not
// take (D or X on a floating-point value, an unknown standard letter) throws std::invalid_argument.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatInteger(std::int64_t value, std::string_view format, int bits = 64);
std::string FormatInteger(std::uint64_t value, std::string_view format, int bits = 64);

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string FormatNumber(T value, std::string_view format) {
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>)
        return FormatInteger(static_cast<std::int64_t>(value), format, bits);
    else
        return FormatInteger(static_cast<std::uint64_t>(value), format, bits);
}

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
    } else if constexpr (HasToString<U>) {
        return FormatArg::Custom(&value, [](const void* p, std::string_view format) -> std::string {
            const U& v = *static_cast<const U*>(p);
            if constexpr (requires { { ToString(v, format) } -> std::convertible_to<std::string>; })
                return ToString(v, format);
            else
                return ToString(v);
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
