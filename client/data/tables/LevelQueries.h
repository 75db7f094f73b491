#pragma once
#include <optional>
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"
#include "client/data/tables/TableTypes.h"

class ActorLevelData;
class ChipsetLevelData;
class GuideLevelData;
class LevelData;
class ShopData;
class UserCharacterData;
struct ChatLevelData;

// The queries of the level tables: character, chipset, account and chat levels.
class LevelQueries : public TableQuery<LevelQueries> {
public:
    // Guide rows for a guide, esper rows for an esper, of the character's
    // grade; null for another class, a grade without rows or an absent level.
    const LevelData* GetLevelData(const UserCharacterData& data, int level) const;
    // Null when the grade (type) has no rows or the level is absent.
    const ActorLevelData* GetActorLevelData(kGRADE grade, int level) const;
    const GuideLevelData* GetGuideLevelData(kGRADE grade, int level) const;
    const ChipsetLevelData* GetChipsetLevelData(ChipsetDataKeys::kTYPE_GROUP type, int level) const;
    // Nothing for an absent level (past the cap).
    std::optional<int> GetActorNeedExp(kGRADE grade, int level) const;
    std::optional<int> GetGuideNeedExp(kGRADE grade, int level) const;
    // 1 for an absent level.
    int GetAccountNeedExp(int level) const;
    const LevelData* GetAccountLevelData(int level) const;
    std::vector<const LevelData*> GetAccountLevelDatas() const;
    // 0 for an empty table.
    int AccountMaxLevel() const;
    // Sorted by level; null for an unknown group.
    const std::vector<ChatLevelData>* GetChatLevels(int chatGroup) const;
    const ChatLevelData* GetChatLevelRow(int chatGroup, int level) const;
    // 0 when the group is absent or empty.
    int GetChatMaxLevel(int chatGroup) const;
    // The product's position, from 1, in its step chain; the chain's length
    // when the product is not in it.
    int GetShopStepLevel(const ShopData& shopData) const;
};
