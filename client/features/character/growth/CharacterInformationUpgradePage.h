#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/ui/common/CharacterInformationButton.h"
#include "client/features/character/CharacterInformationWidgets.h"
#include "client/features/character/growth/CharacterGrowthWidgets.h"
#include "client/ui/common/InventoryGuideTeamType.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/LongPressButton.h"
#include "engine/ui/Text.h"

class UserEsperData;
class UserGuideData;
class UserItemData;

// One material of the growth page: the item bound (its count is the quantity
// selected, or on the skill face the quantity required), its count text and its
// minus button. The page wires the touch events.
class CharacterInformationUpgradeMaterialSlot : public SBehaviour {
public:
    using SlotEvent = std::function<void(std::shared_ptr<UserItemData>)>;
    engine::Ref<engine::Text> m_TextOfCount;
    engine::Ref<engine::Text> m_TextOfName;
    // The bound item's own picture.
    engine::Ref<engine::Image> m_ImageOfItem;
    engine::Ref<engine::SceneObject> m_ObjectOfMinus;

    void UpdateUI(std::shared_ptr<UserItemData> data);
    // A guide as the material of its own limit break: its inventory picture and its
    // name, as an inventory cell draws a guide; no item is bound.
    void UpdateUI(const UserGuideData& guide);
    void SetActive(bool isActive);
    void SetActiveMinus(bool isActive);
    void SetCountText(const std::string& text);
    void SetTouchEvents(SlotEvent touch, SlotEvent minus = {}, SlotEvent down = {}, SlotEvent up = {}, SlotEvent cancel = {});

    void OnTouch();
    void OnTouchMinus();
    void OnTouchDown();
    void OnTouchUp();
    void OnTouchCancel();

    const std::shared_ptr<UserItemData>& Data() const { return m_Data; }
    bool IsShown() const;
    bool IsMinusShown() const;
    std::string CountText() const;

private:
    void Raise(const SlotEvent& event) const;
    std::shared_ptr<UserItemData> m_Data;
    SlotEvent m_OnTouch, m_OnMinus, m_OnDown, m_OnUp, m_OnCancel;
};

// The touch control of a material slot: a tap, a press held for half a second,
// and the release or the slip off the slot that ends a held press.
class CharacterInformationUpgradeMaterialButton : public engine::LongPressButton {
public:
    engine::Ref<CharacterInformationUpgradeMaterialSlot> m_Slot;
    void Bind(CharacterInformationUpgradeMaterialSlot* slot);
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};

// The esper growth page laid over the character screen: the level-up face picks
// experience materials, the skill face levels one skill. The page only builds
// and checks a selection; every change of the player's state comes from the
// server's answer.
class CharacterInformationUpgradePage : public SBehaviour {
public:
    enum class kPAGE_TYPE { LevelUp = 0, Skill = 1 };
    enum class kVALID_SKILLUP { Ok = 0, NeedLimitBreak = 1, Max = 2 };
    static constexpr const char* kLEVELUP_ITEM_CONFIG = "Item_Exp_Actor_{0}";
    static constexpr const char* kSKILL_MAXLEVEL_CONFIG = "Skill_MaxLevel_{0:D2}";
    static constexpr int kLEVELUP_STRING = 311004;
    static constexpr int kSKILLUP_STRING = 313002;
    static constexpr int kNEED_LIMITBREAK_STRING = 310012;
    static constexpr int kSLOT_COUNT = 4;
    // The hold repeats after this wait and speeds up by one item after this many waits.
    static constexpr float kPRESS_INTERVAL = 0.1f;
    static constexpr int kPRESS_SPEEDUP_TICKS = 10;

    engine::Ref<engine::Text> m_TextOfCaption;
    std::function<void()> m_OnUpgradeEndEvent;
    std::function<void(kSkillType)> m_OnSkillUpgradeEvent;

    std::vector<engine::Ref<CharacterInformationUpgradeMaterialSlot>> m_ListOfItemSlot;
    engine::Ref<engine::SceneObject> m_ObjectOfLevelUp;
    engine::Ref<engine::SceneObject> m_ObjectOfAutoRegister;
    engine::Ref<engine::SceneObject> m_ObjectOfSkill;
    engine::Ref<engine::SceneObject> m_ObjectOfMaterial;
    engine::Ref<engine::SceneObject> m_ObjectOfMaxUp;
    engine::Ref<engine::SceneObject> m_ObjectOfCost;
    // The gold item's icon beside the cost; touched, it tells of the gold.
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfCost;
    engine::Ref<engine::SceneObject> m_ObjectOfButtonLock;
    engine::Ref<engine::Text> m_TextOfButton;
    CharacterInformationName m_LevelUpEsperName;
    CharacterInformationPromotion m_LevelUpEsperPromotion;
    CharacterInformationFavorite m_LevelUpEsperFavorite;
    CharacterInformationElemental m_LevelUpEsperElemental;
    CharacterInformationName m_SkillEsperName;
    CharacterInformationPromotion m_SkillEsperPromotion;
    CharacterInformationFavorite m_SkillEsperFavorite;
    CharacterInformationElemental m_SkillEsperElemental;
    InventoryGuideTeamType m_SkillEsperTeam;
    CharacterInformationUpgradeLevel m_LevelUpEsperUpgrade;
    CharacterInformationUpgradeExp m_LevelUpEsperUpgradeExp;
    CharacterInformationLevelUpStat m_EsperUpgradeStat;
    engine::Ref<engine::Text> m_TextOfSkillName;
    CharacterInformationSkillPoint m_SkillPoint;
    CharacterInformationSkillDesc m_SkillDescBefore;
    CharacterInformationSkillDesc m_SkillDescAfter;
    CharacterInformationButton m_EsperRegisterExpItemButton;

    void InitButton();
    void SetOnLevelUpEndCallback(std::function<void()> callback) { m_OnUpgradeEndEvent = std::move(callback); }
    void SetOnSkillUpgradeCallback(std::function<void(kSkillType)> callback) { m_OnSkillUpgradeEvent = std::move(callback); }
    void UpdateLevelUp(std::shared_ptr<const UserEsperData> esper);
    void UpdateSkill(std::shared_ptr<const UserEsperData> esper, kSkillType skillType);
    void UpdateUI();

    // Configuration of grade slot 1 to 4: entries 0 and 1 (item id, experience),
    // 3 for the gold in the text value; -1 when the row is missing.
    static int GetLevelUpConfigData(int gradeIndex, int valueIndex);
    // Levels the selection would add, never past the step's cap.
    int CalculateLevel() const;
    int CalculateLevelUpExp() const;
    int CalculateLevelUpCost() const;
    // Asked before each single addition of one material.
    bool IsValidAddItem() const;
    kVALID_SKILLUP GetValidSkillUp() const;
    bool IsListEmpty() const;

    void OnSlotTouchEvent(std::shared_ptr<UserItemData> item);
    void OnSlotMinusEvent(std::shared_ptr<UserItemData> item);
    void OnSlotTouchDownEvent(std::shared_ptr<UserItemData> item);
    void OnSlotTouchUpEvent(std::shared_ptr<UserItemData> item);
    void OnSlotTouchCancelEvent(std::shared_ptr<UserItemData> item);
    void OnTouchAutoRegister();
    void OnTouchUpgrade();
    // The gold item's information, except while a tutorial plays.
    void OnTouchCost();
    void OnTouchSkillPreview();
    // Passed to the favourite and element widgets of the face shown.
    void OnTouchFavorit();
    void OnTouchElemental();

    bool IsSkill() const { return m_PageType == kPAGE_TYPE::Skill; }
    kPAGE_TYPE PageType() const { return m_PageType; }
    kSkillType SkillType() const { return m_SkillType; }
    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }
    bool IsRequested() const { return m_IsRequested; }
    bool IsButtonLocked() const;
    // The selected count of the slot showing that item (0 when none shows it).
    int SelectedCount(int itemId) const;

private:
    CharacterInformationUpgradeMaterialSlot* FindSlot(int itemId) const;
    int LevelCap() const;
    void ResetLevelUpSlotItem();
    void UpdateLevelUpSlotCountText(CharacterInformationUpgradeMaterialSlot* slot) const;
    void UpdateCost();
    void UpdateLevelUpButton();
    void UpdateFaceTexts();
    bool AddOne(CharacterInformationUpgradeMaterialSlot* slot);
    void RequestLevelUp(std::vector<UserItemData> items);
    void RequestSkillUp();
    void StopPress();
    engine::Routine ItemPressCoroutine(int itemId);

    std::shared_ptr<const UserEsperData> m_Data;
    kPAGE_TYPE m_PageType = kPAGE_TYPE::LevelUp;
    kSkillType m_SkillType = kSkillType::None;
    bool m_IsRequested = false;
    engine::RoutineHandle m_UpgradeMaterialCoroutine;
};
