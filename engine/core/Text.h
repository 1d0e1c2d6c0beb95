#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Enumerations that want their names in log lines specialise this with a `names` array in
// declaration order.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

// The bytes of one UTF-8 unit at `i`: a well-formed character (`valid`), or else the maximal
// subpart of an ill-formed sequence (at least one byte), which the standard decoder reads as one
// U+FFFD.
std::size_t Utf8Unit(std::string_view s, std::size_t i, bool& valid);
// Text as the standard decoder reads it: each ill-formed sequence becomes U+FFFD; `replaced`
// (when given) tells whether any did.
std::string ToValidUtf8(std::string_view bytes, bool* replaced = nullptr);

std::string ToText(bool v);
std::string ToText(float v);   // shortest text that reads back, as "0.3"
std::string ToText(double v);
inline std::string ToText(int v) { return std::to_string(v); }
inline std::string ToText(long v) { return std::to_string(v); }
inline std::string ToText(long long v) { return std::to_string(v); }
inline std::string ToText(unsigned v) { return std::to_string(v); }
inline std::string ToText(std::string_view v) { return std::string(v); }
inline std::string ToText(const char* v) { return v ? v : ""; }
inline std::string ToText(const std::string& v) { return v; }

template <class E>
    requires std::is_enum_v<E>
std::string ToText(E e) {
    auto i = static_cast<long long>(e);
    if constexpr (EnumNames<E>::defined) {
        if (i >= 0 && static_cast<size_t>(i) < EnumNames<E>::names.size())
            return std::string(EnumNames<E>::names[static_cast<size_t>(i)]);
    }
    return std::to_string(i);
}

}  // namespace engine
