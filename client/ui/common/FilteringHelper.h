#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "client/data/player/UserData.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableTypes.h"

struct FilteringData;

// Narrows the player's espers, guides, chipsets and items to the entries that
// pass every selected filter choice.
class FilteringHelper {
public:
    // The ranges are fixed: the filter popup lays choices out by them.
    enum class kFILTER_TYPE : int32_t {
        GRADE_SSR = 0, GRADE_SR = 1, GRADE_R = 2,
        BUFF_PLAYER = 3, BUFF_ENEMY = 4,
        LIMIT_BREAK_6 = 5, LIMIT_BREAK_5 = 6, LIMIT_BREAK_4 = 7, LIMIT_BREAK_3 = 8, LIMIT_BREAK_2 = 9,
        LIMIT_BREAK_1 = 10, LIMIT_BREAK_0 = 11,
        TEAM_COMMANDO = 12, TEAM_TAEUL = 13, TEAM_DAYBREAK = 14, TEAM_NEWTIGER = 15, TEAM_WANDERER = 16,
        TEAM_RESEARCH = 17,
        ELEMENTAL_ENFORCE = 18, ELEMENTAL_MUTATION = 19, ELEMENTAL_NATURE = 20, ELEMENTAL_DAMAGED = 21,
        ELEMENTAL_CONTROL = 22, ELEMENTAL_DISTORTION = 23, ELEMENTAL_HANDLING = 24,
        OPTION_ATK_ADD = 25, OPTION_ATK_RAGE = 26, OPTION_DEF_ADD = 27, OPTION_DEF_RAGE = 28, OPTION_HP_ADD = 29,
        OPTION_HP_RAGE = 30, OPTION_SPD_ADD = 31, OPTION_SPD_RAGE = 32, OPTION_BP_ADD = 33, OPTION_BP_RAGE = 34,
        OPTION_CRI_RAGE = 35, OPTION_CRI_DMG_RAGE = 36, OPTION_EFT_HIT_RAGE = 37, OPTION_EFT_RES_RAGE = 38,
    };
    static constexpr int kFILTER_TYPE_COUNT = 39;

    using FilterFunc = std::function<bool(const UserElementData&)>;

    // The predicate of a kind; null for BUFF_PLAYER and BUFF_ENEMY, which have none.
    static const FilterFunc* GetFilterFunc(kFILTER_TYPE type);

    // Removes, in place and keeping the order of the rest, every entry that
    // fails one of the choices. A choice without a predicate is skipped (with
    // a warning); an empty selection changes nothing.
    static void Filter(UserList<UserElementData>& itemDatas, std::span<const FilteringData* const> filteringDatas);

    static bool GradeFilterFunc(const UserElementData& itemData, kGRADE grade);
    static bool LimitBreakFilterFunc(const UserElementData& itemData, int limitBreak);
    static bool GroupFilterFunc(const UserElementData& itemData, kTEAM_TYPE teamType);
    static bool ElementalFilterFunc(const UserElementData& itemData, kELEMENTAL elemental);
    // A chipset with a sub option of the stat and value type of pick-up option `pickupOption`.
    static bool ChipsetOptionFilterFunc(const UserElementData& data, int pickupOption);
};
