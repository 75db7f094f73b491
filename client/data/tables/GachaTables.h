#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// One draw banner: its kind, Korean-time window, artwork, featured characters,
// costs and pools.
class GachaData {
public:
    using kTYPE = GachaDataKeys::kTYPE;
    enum class kDATE { Open = 0, Close = 1 };
    // Chances are basis points of this.
    static constexpr int kMAX_PROB = 10000;

    struct SubCharacter {
        int Index = 0;
        BRACKWEN_FIELDS(Index)
    };
    // One pool of the banner; the tenth-draw and pity chances are the server's.
    using ProbSet = GachaDataKeys::ProbSet;
    struct CostValue {
        int Value = 0;
        BRACKWEN_FIELDS(Value)
    };

    int Index = 0;
    kTYPE GachaType{};
    // "yyyyMMddHHmm", Korean time; empty for no bound.
    std::string OpenDate;
    std::string CloseDate;
    int BannerTitle = 0;
    std::string PrefabBanner;
    std::string PrefabRegular;
    UserCharacterData::kCLASS MainCharacterType = UserCharacterData::kCLASS::None;
    int MainCharacterID = 0;
    UserCharacterData::kCLASS SubCharacterType = UserCharacterData::kCLASS::None;
    std::vector<SubCharacter> SubCharacterID;
    std::vector<ProbSet> Gacha;
    // Position 0: the cost group of one draw; 1: of ten draws.
    std::vector<CostValue> GachaCostGroup;
    BRACKWEN_FIELDS(Index, GachaType, OpenDate, CloseDate, BannerTitle, PrefabBanner, PrefabRegular, MainCharacterType,
                    MainCharacterID, SubCharacterType, SubCharacterID, Gacha, GachaCostGroup)

    // The kind label in the current language.
    std::string GachaTypeText() const;
    // 0 (logged) when the cost list is too short.
    int GachaOnceCost() const;
    int Gacha10thCost() const;
    bool IsLimited() const { return !CloseDate.empty(); }
    // Milliseconds from 1970-01-01 of the date's Korean wall time; 0 when empty or unreadable.
    int64_t GetEpochDate(kDATE date) const;
    bool OpenDateEpoch(int64_t& epochTime) const;
    bool CloseDateEpoch(int64_t& epochTime) const;
    // Outside the window now (both ends inclusive, Korean time).
    bool IsInvalidData() const;
    // The same at a given Korean time.
    bool IsInvalidData(int64_t nowKst) const;
    const UserCharacterData* MainCharacter() const;
    // One entry per sub character; null for an id without a row.
    std::vector<const UserCharacterData*> SubCharacters() const;
    // Regular banners read "Gacha_Pity_Regular", limited ones "Gacha_Pity_Event";
    // the row (or null) is handed back.
    const ConfigData* GetPityData(int& pity, int& pityMax) const;
};

// One entry of a pool.
struct GachaListData {
    struct Result {
        enum class kTYPE { Esper = 1, Guide = 2 };
        kTYPE Type{};
        int TypeIndex = 0;
        BRACKWEN_FIELDS(Type, TypeIndex)
    };

    int Index = 0;
    int ListID = 0;
    Result Get;
    bool IsPickUp = false;
    int PickUpRate = 0;
    bool IsLock = false;
    bool IsPity = false;
    BRACKWEN_FIELDS(Index, ListID, Get, IsPickUp, PickUpRate, IsLock, IsPity)
};

// A lobby advert for a banner.
struct GachaPopupData {
    int Index = 0;
    int GACHAID = 0;
    int ActorID = 0;
    int GuideID = 0;
    std::string GachaImage;
    int TopText_DESC = 0;
    int TitleText_DESC = 0;
    BRACKWEN_FIELDS(Index, GACHAID, ActorID, GuideID, GachaImage, TopText_DESC, TitleText_DESC)

    // False while the player has hidden the advert today; an entry from an
    // earlier game day is dropped from the account's list on the way. Then
    // whether its banner exists and is open.
    bool IsValid() const;
};
