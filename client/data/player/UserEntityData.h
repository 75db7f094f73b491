#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "platform/RecordMapping.h"

// Base of every owned thing.
class UserElementData {
public:
    virtual ~UserElementData() = default;
    // The table id.
    virtual int INDEX() const = 0;

protected:
    UserElementData() = default;
    UserElementData(const UserElementData&) = default;
    UserElementData& operator=(const UserElementData&) = default;
};

// Base of owned espers, guides and chipsets.
class UserEntityData : public UserElementData {
public:
    virtual std::string UNIQUE_ID() const = 0;
    virtual bool IS_FAVORITE() const = 0;
    virtual bool IS_LOCK() const = 0;
    virtual int LEVEL() const = 0;
    virtual int EXP() const = 0;
    virtual int LIMIT_BREAK() const = 0;
    virtual int PROMOTION() const = 0;
    // The name text id of a guide's character row (0 when the row is missing);
    // INDEX for every other entity.
    int NAME_INDEX() const;

protected:
    UserEntityData() = default;
    UserEntityData(const UserEntityData&) = default;
    UserEntityData& operator=(const UserEntityData&) = default;
};

// A stack of one item.
class UserItemData : public UserElementData {
public:
    int tid = 0;
    int count = 0;
    int64_t updateDate = 0;
    BRACKWEN_FIELDS(tid, count, updateDate)

    UserItemData() = default;
    // An empty stack of that item.
    explicit UserItemData(int itemId) : tid(itemId) {}

    int INDEX() const override { return tid; }
};

class UserEsperData : public UserEntityData {
public:
    std::string esperId;
    int tid = 0;
    bool isFavorite = false;
    bool isLock = false;
    int level = 0;
    int exp = 0;
    int limitBreak = 0;
    int promotion = 0;
    std::string equipGuideId;
    int getCount = 0;
    // Normal, Active, Special, Passive_Always.
    std::vector<int> skillLevel;
    // Slot n at position n-1; an empty text for an empty slot.
    std::vector<std::string> equipChipsetList;
    BRACKWEN_FIELDS(esperId, tid, isFavorite, isLock, level, exp, limitBreak, promotion, equipGuideId, getCount,
                    skillLevel, equipChipsetList)

    // Client only: made by MakePreview, and the amount when the record stands for a reward.
    bool IsPreviewData = false;
    int count_C = 0;

    int INDEX() const override { return tid; }
    std::string UNIQUE_ID() const override { return esperId; }
    bool IS_FAVORITE() const override { return isFavorite; }
    bool IS_LOCK() const override { return isLock; }
    int LEVEL() const override { return level; }
    int EXP() const override { return exp; }
    int LIMIT_BREAK() const override { return limitBreak; }
    int PROMOTION() const override { return promotion; }

    bool IsGuideEmpty() const { return equipGuideId.empty(); }
    bool IsChipsetAllEmpty() const;
    // Slots count from 1; a slot the list does not reach is empty.
    bool IsChipsetEmpty(int index) const;
    std::string GetEquipChipsetUniqueId(int index) const;
    // Table id of the paired guide; 0 when there is none.
    int GetEquipGuideIndex() const;
    // 0 for skill kinds without a level and for levels the list does not hold.
    int GetSkillLevel(kSkillType skillType) const;

    // An esper the player does not own, for previews.
    static std::shared_ptr<UserEsperData> MakePreview(int index, int level, int exp, int promotion, int limitBreak);
};

class UserGuideData : public UserEntityData {
public:
    std::string guideId;
    int tid = 0;
    bool isFavorite = false;
    bool isLock = false;
    int level = 0;
    int exp = 0;
    int limitBreak = 0;
    int promotion = 0;
    std::string equipEsperId;
    BRACKWEN_FIELDS(guideId, tid, isFavorite, isLock, level, exp, limitBreak, promotion, equipEsperId)

    bool IsPreviewData = false;
    int count_C = 0;

    int INDEX() const override { return tid; }
    std::string UNIQUE_ID() const override { return guideId; }
    bool IS_FAVORITE() const override { return isFavorite; }
    bool IS_LOCK() const override { return isLock; }
    int LEVEL() const override { return level; }
    int EXP() const override { return exp; }
    int LIMIT_BREAK() const override { return limitBreak; }
    int PROMOTION() const override { return promotion; }

    bool IsEsperEmpty() const { return equipEsperId.empty(); }
    // Table id of the esper it is paired with; 0 when none.
    int GetEquipEsperIndex() const;

    static std::shared_ptr<UserGuideData> MakePreview(int index, int level, int exp, int promotion, int limitBreak);
};

// One sub option of a chipset.
struct ChipsetOptionData {
    int optionTid = 0;
    int value = 0;
    bool isLock = false;
    BRACKWEN_FIELDS(optionTid, value, isLock)
};

class UserChipsetData : public UserEntityData {
public:
    std::string chipsetId;
    int tid = 0;
    bool isLock = false;
    int level = 0;
    int exp = 0;
    std::string equipEsperId;
    // Sub-option slot n at position n-1.
    std::vector<ChipsetOptionData> subSlotData;
    int resetCount = 0;
    int updateData = 0;
    BRACKWEN_FIELDS(chipsetId, tid, isLock, level, exp, equipEsperId, subSlotData, resetCount, updateData)

    int count_C = 0;

    int INDEX() const override { return tid; }
    std::string UNIQUE_ID() const override { return chipsetId; }
    bool IS_FAVORITE() const override { return false; }
    bool IS_LOCK() const override { return isLock; }
    int LEVEL() const override { return level; }
    int EXP() const override { return exp; }
    int LIMIT_BREAK() const override { return 0; }
    int PROMOTION() const override { return 0; }

    bool IsEsperEmpty() const { return equipEsperId.empty(); }
    int GetEquipEsperIndex() const;
    // Sub-option slots 1 to 3; any other slot (or one the list does not hold)
    // gives 0, 0 and locked.
    int GetOptionTid(int index) const;
    int GetOptionValue(int index) const;
    bool IsOptionLock(int index) const;

private:
    const ChipsetOptionData* Option(int index) const;
};
