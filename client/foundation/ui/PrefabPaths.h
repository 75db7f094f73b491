#pragma once
#include <string>
#include <string_view>

#include "client/foundation/core/ClassName.h"

// The template path of every screen, popup and pooled slot class.
class PrefabPaths {
public:
    // The empty text when the class has no template.
    static const std::string& GetPath(std::string_view className);
    template <typename T>
    static const std::string& GetPath() { return GetPath(TypeName<T>()); }
    static size_t Count();
};
