#pragma once
#include <string>
#include <typeinfo>

// A type's simple name, as the game shows and stores it: without namespace or
// enclosing class ("game::LocalData" -> "LocalData", "Outer::Inner" -> "Inner").
std::string GetSimpleTypeName(const std::type_info& type);

template <typename T>
std::string GetSimpleTypeName() {
    return GetSimpleTypeName(typeid(T));
}
