#pragma once

// The battle's running values that the stage goals are judged on.
class StagePurposeLogger {
public:
    static inline bool WinStage = false;
    static inline int DeathFriendly = 0;
    // Follows every change of the battle's round counter.
    static inline int ClearTurn = 0;
    static inline int AttackWeakness = 0;
};
