/*
 * Shortens a demangled type name in one scan that tracks bracket depth.
 */
#include "client/foundation/core/SimpleTypeName.h"

#include "engine/core/Demangle.h"

std::string GetSimpleTypeName(const std::type_info& type) {
    std::string name = engine::DemangledName(type);
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    // For "a::B<c::D>" start becomes 3 and the inner "::" is skipped at depth 1, giving "B<c::D>".
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}
