#pragma once
#include "client/foundation/core/EnumNames.h"

// The game states of a battle; the same enum names the machine's events.
enum class kGameState { Wait = 0, Start = 1, ActionTurn = 2, TurnResult = 3, GameResult = 4 };
BRACKWEN_ENUM_NAMES(kGameState, Wait, Start, ActionTurn, TurnResult, GameResult)

// The states of a battle unit; only some are registered with its machine.
enum class kUnitState {
    None = 0, Idle = 1, IdleBurst = 2, Move = 3, Attack = 4, Skill = 5, UltimateSkill = 6, Struck = 7, Guard = 8,
    Guiding = 9, Dying = 10
};
BRACKWEN_ENUM_NAMES(kUnitState, None, Idle, IdleBurst, Move, Attack, Skill, UltimateSkill, Struck, Guard, Guiding, Dying)

enum class kUnitType { None = 0, Player = 1, Monster = 2, Boss = 3 };

// The result of one hit, also the look of its floating number.
enum class kGameDamageType {
    Normal = 0, Miss = 1, Critical = 2, Weakness = 3, MissWeakness = 4, CriticalWeakness = 5, HealPlus = 6,
    HealMinus = 7, MentalPlus = 8, MentalMinus = 9
};
BRACKWEN_ENUM_NAMES(kGameDamageType, Normal, Miss, Critical, Weakness, MissWeakness, CriticalWeakness, HealPlus, HealMinus,
                    MentalPlus, MentalMinus)

// Faces and poses of the large character view.
enum class kLDUnitState {
    Idle = 0, Face_01 = 1, Face_02 = 2, Face_03 = 3, Face_04 = 4, Face_05 = 5, Face_06 = 6, Face_07 = 7, Face_08 = 8,
    Face_09 = 9, Face_10 = 10, Face_11 = 11, Damaged_01 = 12, Damaged_02 = 13
};
BRACKWEN_ENUM_NAMES(kLDUnitState, Idle, Face_01, Face_02, Face_03, Face_04, Face_05, Face_06, Face_07, Face_08, Face_09,
                    Face_10, Face_11, Damaged_01, Damaged_02)

// Why battle input is refused; a set of bits.
enum class InputBlockReason {
    None = 0, SkillCutScene = 1, CameraMoving = 2, BlockingPopup = 4, UnitDying = 8, GameStateNotActionTurn = 16,
    TurnNotActive = 32, IsAttacking = 64
};
constexpr InputBlockReason operator|(InputBlockReason a, InputBlockReason b) {
    return static_cast<InputBlockReason>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr InputBlockReason operator&(InputBlockReason a, InputBlockReason b) {
    return static_cast<InputBlockReason>(static_cast<int>(a) & static_cast<int>(b));
}
