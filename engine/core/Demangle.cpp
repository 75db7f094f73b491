/*
 * Demangles a type name through the C++ ABI, frees the malloc'ed result once it is copied, and
 * returns the input on failure.
 */
#include "engine/core/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangledName);
}

} // namespace engine
