#pragma once
#include <string_view>

namespace platform {

// A name that can only stand for a file directly in a folder: letters, digits,
// "_", "-" and "." only, never "." or "..". Names taken from outside (a link, a
// request path) pass this before they become part of a path.
inline bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

} // namespace platform
