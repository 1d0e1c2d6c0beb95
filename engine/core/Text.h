#pragma once
#include <array>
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
