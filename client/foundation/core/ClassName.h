#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Demangle.h"

namespace class_name_detail {
template <typename T>
concept HasClassName = requires { T::ClassName(); };
} // namespace class_name_detail

// The class's full name, namespaces joined with dots as the game writes them
// ("StoryMode.Select"); a class may state it with BRACKWEN_CLASS_NAME.
template <typename T>
std::string TypeName() {
    if constexpr (class_name_detail::HasClassName<T>) {
        return T::ClassName();
    } else {
        std::string n = engine::DemangledName(typeid(T));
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
