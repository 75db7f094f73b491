#pragma once

class ActorData;

// A slot of the battle-ready formation. The screen's slots join with team
// preparation; what other screens use is the stand-in of an empty slot.
class BattleReadySlot {
public:
    static constexpr int kSLOT_COUNT = 4;

    // The esper row standing for an empty slot 0 to 3: its Index is the
    // bitwise complement of the slot (-1 to -4), so each empty slot has its own
    // id. The rows live for the process; null for another slot.
    static const ActorData* EmptyActor(int slotIndex);
    // Whether the row is one of those stand-ins.
    static bool IsEmptyActor(const ActorData* actor);
};
