/*
 * Maps a team to its asset word, using the enumeration's number as the index into a fixed table.
 */
#include "client/foundation/core/EnumExtension.h"

#include <array>

std::string EnumExtension::ToAssetString(kTEAM_TYPE teamType) {
    static constexpr std::array<std::string_view, 7> kNAMES = {
        "None", "710thRegiment", "Taeul", "DaybreakDragon", "NewTiger", "Wanderer", "ResearchInstitute"};
    int value = static_cast<int>(teamType);
    // Seven names cover 0 to 6; a value of 7 gives "7".
    if (value >= 0 && value < static_cast<int>(kNAMES.size())) return std::string(kNAMES[value]);
    return std::to_string(value);
}
