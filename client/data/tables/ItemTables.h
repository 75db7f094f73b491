#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableTypes.h"
#include "platform/RecordMapping.h"

// An item row: everything a player can hold that is not a character.
class Item {
public:
    enum class kINVENTORY_TYPE { None = 0, Currency = 1000, Rune = 1100, Guide = 1110, Material = 1200, Consumable = 1300, Event = 9000 };
    using kITEM_TYPE = ItemKeys::kITEM_TYPE;
    struct IndexType {
        int Type = 0;
        BRACKWEN_FIELDS(Type)
    };
    // A where-to-get link of the item information screens.
    struct GetInfoData {
        int SceneID = 0;
        int Parameter1 = 0;
        int Parameter2 = 0;
        BRACKWEN_FIELDS(SceneID, Parameter1, Parameter2)
    };

    int Index = 0;
    int Index_Name = 0;
    std::vector<IndexType> Index_Type;
    int IndexInfo_DESC = 0;
    int IndexStory_DESC = 0;
    kINVENTORY_TYPE InventoryType = kINVENTORY_TYPE::None;
    kITEM_TYPE ItemType = kITEM_TYPE::None;
    int ActorID = 0;
    int ChipsetID = 0;
    int GuideID = 0;
    kGRADE Grade = kGRADE::None;
    int SortNumber = 0;
    // 0 for no holding limit.
    int MaxStack = 0;
    bool IsAttach = false;
    bool IsGetInfo = false;
    std::vector<GetInfoData> GetInfo;
    std::string Prefab;
    std::string Icon;
    // A locked row is treated as absent by every item lookup.
    bool IsLock = false;
    std::string Log_Name;
    BRACKWEN_FIELDS(Index, Index_Name, Index_Type, IndexInfo_DESC, IndexStory_DESC, InventoryType, ItemType, ActorID,
                    ChipsetID, GuideID, Grade, SortNumber, MaxStack, IsAttach, IsGetInfo, GetInfo, Prefab, Icon, IsLock,
                    Log_Name)

    // The name text of the non-locked row of this code; empty when there is none.
    std::string GetItemName() const;
    // The description, formatted by item type. A row the format needs that is
    // missing (charging period, guide, actor, configuration) gives the plain text.
    std::string GetItemDesc() const;
};

// A list of (item, quantity) that an action costs.
struct CostGroup {
    struct IndexQtyData {
        int Index = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(Index, Qty)
    };
    int Index = 0;
    std::vector<IndexQtyData> Item;
    BRACKWEN_FIELDS(Index, Item)
};

// How often a charged item refills and by how much; keyed by ItemID.
class ChargingPeriodData {
public:
    enum class kPERIOD_TYPE { None = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };
    enum class kCHARGE_TYPE { None = 0, UserHave = 1, ConfigTime = 2 };

    int Index = 0;
    int ItemID = 0;
    kPERIOD_TYPE PeriodType = kPERIOD_TYPE::None;
    int PeriodValue = 0;
    kCHARGE_TYPE ChargeType = kCHARGE_TYPE::None;
    int ChargeAmount = 0;
    BRACKWEN_FIELDS(Index, ItemID, PeriodType, PeriodValue, ChargeType, ChargeAmount)

    // The refill period in milliseconds; 0 for None or an unknown unit.
    int64_t ChargeTimeLong() const;
    // The unit word (texts 300048 to 300051); empty for None or an unknown unit.
    std::string GetPeriodTypeToString() const;
};

// A crafting recipe.
struct MakeItemData {
    struct SubCategoryIconData {
        std::string Icon;
        BRACKWEN_FIELDS(Icon)
    };
    struct MaterialItemData {
        int Item = 0;
        BRACKWEN_FIELDS(Item)
    };
    struct MaterialCountData {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    int MainCategoryGroup = 0;
    int SubCategoryGroup = 0;
    int MainCategoryName = 0;
    std::string MainCategoryImage;
    std::string SubCategoryImage;
    std::vector<SubCategoryIconData> SubCategoryIcon;
    int SubCategoryName = 0;
    int SortOrder = 0;
    std::vector<MaterialItemData> MaterialItemGroup;
    // Same positions as MaterialItemGroup.
    std::vector<MaterialCountData> MaterialCountGroup;
    int CostItem = 0;
    int CostCount = 0;
    BRACKWEN_FIELDS(Index, MainCategoryGroup, SubCategoryGroup, MainCategoryName, MainCategoryImage, SubCategoryImage,
                    SubCategoryIcon, SubCategoryName, SortOrder, MaterialItemGroup, MaterialCountGroup, CostItem,
                    CostCount)
};

// A profile title banner, unlocked by a banner item.
class BannerData {
public:
    enum class kBANNER_TYPE {
        TextBanner = 1,
        ElementTextBanner = 10,
        TeamTextBanner = 11,
        EsperGuideIconTextBanner = 12,
        ItemIconTextBanner = 13,
        CharacterLDTextBanner = 20,
        CharacterFaceTextBanner = 21,
        ChallengeTextBanner = 30,
    };
    struct ValueData {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct BannerDescData {
        int DESC = 0;
        BRACKWEN_FIELDS(DESC)
    };

    int Index = 0;
    int ItemID = 0;
    kBANNER_TYPE BannerType = kBANNER_TYPE::TextBanner;
    std::vector<ValueData> Value;
    std::vector<BannerDescData> Banner_DESC;
    BRACKWEN_FIELDS(Index, ItemID, BannerType, Value, Banner_DESC)
};

// An item box and the codes it holds.
class BoxItemData {
public:
    enum class kBOX_ITEM_TYPE { Instantly = 1, Choice = 2, Probability = 3 };
    struct ItemListData {
        int ID = 0;
        BRACKWEN_FIELDS(ID)
    };

    int Index = 0;
    kBOX_ITEM_TYPE BoxItemType = kBOX_ITEM_TYPE::Instantly;
    int TypeValue = 0;
    std::vector<ItemListData> ItemList;
    BRACKWEN_FIELDS(Index, BoxItemType, TypeValue, ItemList)
};

// One reward: a kind, a code of that kind, a quantity and a chance in percent.
class RewardData {
public:
    static constexpr double kMAX_PROB = 100.0;
    struct ItemData {
        kREWARD_TYPE RewardType = kREWARD_TYPE::Item;
        int ItemID = 0;
        int Qty = 0;
        int Prob = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty, Prob)
    };

    int Index = 0;
    ItemData Item;
    BRACKWEN_FIELDS(Index, Item)
};

// The reward rows of a stage, dungeon or boss, in listing order.
class RewardGroupData {
public:
    struct RewardIdData {
        int Reward = 0;
        BRACKWEN_FIELDS(Reward)

        // The reward row, or null.
        const RewardData* GetRewardData() const;
    };

    int Index = 0;
    std::vector<RewardIdData> RewardID;
    BRACKWEN_FIELDS(Index, RewardID)
};

// A seasonal minigame's reward.
struct MinigameRewardData {
    struct ValueData {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };
    struct RewardItem {
        int RewardType = 0;
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty)
    };

    int Index = 0;
    int MinigameClass = 0;
    std::vector<ValueData> Value;
    RewardItem Reward;
    BRACKWEN_FIELDS(Index, MinigameClass, Value, Reward)
};
