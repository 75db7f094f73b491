#include "client/stage/BattleReadySlot.h"

#include <array>

#include "client/data/tables/CharacterTables.h"

namespace {
const std::array<ActorData, BattleReadySlot::kSLOT_COUNT>& EmptyActors() {
    static const std::array<ActorData, BattleReadySlot::kSLOT_COUNT> actors = [] {
        std::array<ActorData, BattleReadySlot::kSLOT_COUNT> made{};
        for (int slot = 0; slot < BattleReadySlot::kSLOT_COUNT; ++slot) made[static_cast<size_t>(slot)].Index = ~slot;
        return made;
    }();
    return actors;
}
} // namespace

const ActorData* BattleReadySlot::EmptyActor(int slotIndex) {
    // Checked before the cast to size_t, where -1 would become a huge index.
    if (slotIndex < 0 || slotIndex >= kSLOT_COUNT) return nullptr;
    return &EmptyActors()[static_cast<size_t>(slotIndex)];
}

bool BattleReadySlot::IsEmptyActor(const ActorData* actor) {
    if (!actor) return false;
    for (const ActorData& empty : EmptyActors())
        if (actor == &empty) return true;
    return false;
}
