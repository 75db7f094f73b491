#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace detail {
template <typename T>
concept HasClassName = requires { T::ClassName(); };

inline std::string Demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : mangled;
    std::free(out);
    return name;
}
} // namespace detail

// The class's full name, namespaces joined with dots as the game writes them
// ("StoryMode.Select"); a class may state it with BRACKWEN_CLASS_NAME.
template <typename T>
std::string TypeName() {
    if constexpr (detail::HasClassName<T>) {
        return T::ClassName();
    } else {
        std::string n = detail::Demangle(typeid(T).name());
        std::string out;
        for (size_t i = 0; i < n.size(); ++i) {
            if (n[i] == ':' && i + 1 < n.size() && n[i + 1] == ':') {
                out += '.';
                ++i;
            } else {
                out += n[i];
            }
        }
        return out;
    }
}
