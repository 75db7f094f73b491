/*
 * Holds the switch for looks and their own random generator. Each public function here first
 * registers, once, a reset hook that switches looks back on and reseeds the generator.
 */
#include "engine/core/Presentation.h"

#include "engine/Engine.h"

namespace engine {
namespace {
constexpr uint32_t kLOOKS_SEED = 0x5eed;

std::mt19937& Generator() {
    static std::mt19937 generator(kLOOKS_SEED);
    return generator;
}
} // namespace

void Presentation::EnsureResetHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddResetHook([] {
        s_Enabled = true;
        Generator().seed(kLOOKS_SEED);
    });
}

void Presentation::SetEnabled(bool enabled) {
    EnsureResetHook();
    s_Enabled = enabled;
}

int Presentation::Range(int minInclusive, int maxExclusive) {
    EnsureResetHook();
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

void Presentation::Seed(uint32_t seed) {
    EnsureResetHook();
    Generator().seed(seed);
}

} // namespace engine
