#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The type's name as written in the source ("engine::Image"); the raw name when it cannot be read.
std::string DemangledName(const char* mangledName);
inline std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }

} // namespace engine
