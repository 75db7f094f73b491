#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "client/data/tables/DungeonTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class CommonAssetSlot;
class StageSlot;

// A tab of the daily dungeon's stage screen: a main group's or a team's. The
// value it reports is set on the template.
class DailyDungeonStageToggleSlot : public engine::Behaviour {
public:
    int m_CurrentIndex = 0;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::SceneObject> m_ObjectOfOn, m_ObjectOfOff;
    engine::Ref<engine::Text> m_TextOfOn, m_TextOfOff;
    engine::Ref<engine::Image> m_ImageOfOn, m_ImageOfOff;

    int CurrentIndex() const { return m_CurrentIndex; }
    void SetToggleOn();
    void SetCallback(std::function<void(int)> callback) { m_Callback = std::move(callback); }
    void SetText(const std::string& text);
    template <typename DungeonType>
    void SetTypeImage(DungeonType type) { SetTypeImage(static_cast<int>(type)); }
    void SetTypeImage(int dungeonType);
    void OnToggleChange(bool isOn);

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::function<void(int)> m_Callback;
};

// One reward item of the stage screen's banner, marked while no cleared stage
// of the sub group gives it. Pooled.
class DailyDungeonBannerItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DailyDungeonBannerItemSlot")
    engine::Ref<engine::Image> m_ImageOfItem;
    engine::Ref<engine::SceneObject> m_ObjectOfEnable;

    void UpdateUI(int data, bool isOn);
    int Data() const { return m_Data; }
    void DisposeObject() override;

private:
    int m_Data = 0;
};

// The daily dungeon page of one sub group: its main group's and team's tabs, a
// banner of what its stages give, and the chain of stages reached so far.
class DailyDungeonStage : public SUI {
public:
    BRACKWEN_CLASS_NAME("DailyDungeonStage")
    enum class DungeonType { Gold = 0, Exp = 1, Promotion = 2, Skill = 3 };
    enum class kSEND { SelectNode = 0, DeselectNode = 1 };
    static constexpr int TipListIndex = 343106;
    static constexpr int TipPageIndex = 0;
    static constexpr int kLINE_POOL_COUNT = 10;

    struct TeamEffect {
        kTEAM_TYPE Type = kTEAM_TYPE::None;
        engine::Ref<engine::SceneObject> Root, ObjectOn, ObjectOff;
        void SetActive(bool isOn) const;
    };

    engine::Ref<engine::Text> m_TextOfTitle;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<engine::Image> m_ImageOfTeam;
    engine::Ref<engine::Image> m_ImageOfBanner;
    engine::Ref<engine::ScrollRect> m_ScrollOfReward;
    engine::Ref<engine::SceneObject> m_ObjectOfTeamButton;
    engine::Ref<engine::SceneObject> m_ObjectOfTeamEffect;
    std::vector<TeamEffect> m_ListOfTeamEffect;
    std::vector<engine::Ref<DailyDungeonStageToggleSlot>> m_ListOfDungeonToggle;
    engine::Ref<engine::SceneObject> m_ObjectOfTeamToggle;
    std::vector<engine::Ref<DailyDungeonStageToggleSlot>> m_ListOfTeamToggle;
    engine::Ref<engine::ScrollRect> m_ScrollOfStage;

    void DisposeObject() override;
    void OnEscapeEvent() override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    void Initialization() override;

    void UpdateUI(DungeonSubGroupData::kSUB_GROUP subGroup);
    using SUI::UpdateUI;
    void OnToggleChangeMainGroup(int type);
    void OnToggleChangeSubGroup(int teamType);
    void OnTouchSlotEvent(StageSlot* slot);
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchTeamCharacter();
    void OnTouchHelp();
    static DungeonType GetDungeonType(DungeonMainGroupData::kMAIN_GROUP mainGroup);

    // What the banner lists: each item the sub group's stages give (first
    // clear, normal clear, all goals), once, in order of first sight, with
    // whether it is still unearned (no cleared stage of the group gives it).
    static std::vector<std::pair<int, bool>> BannerItems(DungeonSubGroupData::kSUB_GROUP subGroup);
    // The stages on show: every cleared one and the first uncleared one, in
    // table order, none after a stage that is not cleared.
    static std::vector<const DungeonStageGroupData*> ReachedStages(DungeonSubGroupData::kSUB_GROUP subGroup);

    DungeonSubGroupData::kSUB_GROUP SubGroup() const { return m_SubGroup; }
    std::vector<StageSlot*> StageSlots() const;
    std::vector<DailyDungeonBannerItemSlot*> RewardSlots() const;

private:
    void UpdateBanner(DungeonSubGroupData::kSUB_GROUP subGroup);
    void UpdateToggle(DungeonSubGroupData::kSUB_GROUP subGroup);
    void UpdateStageSlot(DungeonSubGroupData::kSUB_GROUP subGroup);
    void DisposeStageSlots();
    void DisposeRewardSlots();
    engine::Routine LinkStageSlots();
    engine::Routine ScrollToLastCleared();

    DungeonSubGroupData::kSUB_GROUP m_SubGroup = DungeonSubGroupData::kSUB_GROUP::None;
    std::vector<engine::Ref<StageSlot>> m_ListOfStageSlot;
    std::vector<engine::Ref<DailyDungeonBannerItemSlot>> m_ListOfRewardSlot;
    engine::RoutineHandle m_LinkRoutine, m_ScrollRoutine;
};
