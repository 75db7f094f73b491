#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/JSONNode.h"

class BattleReadySlot;
class BattleReadyPresetTab;
class ChallengeDamageOnOffSlot;
class CommonAssetSlot;
class FormationNamePopup;
class StageAchieveGoalElement;
class TeamPresetListPopup;
struct SpawnerNPCData;
namespace engine {
class Button;
class Graphic;
struct PointerEventData;
} // namespace engine

// The team-formation screen between a stage's information and its battle: the
// stage's goals, its enemies' weaknesses, its team buff and challenge
// conditions, the ten saved formations and the four slots of the one chosen,
// and the start. While it is open its stage decides which team the esper
// picker marks as buffed.
class BattleReadyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("BattleReadyPopup")

    enum class kNOTIFY { RefreshFormations = 0, ShoFormationNamePopup = 1 };

    static constexpr int kFORMATION_COUNT = 10;
    static constexpr int kWEAKNESS_COUNT = 3;
    static constexpr int TipListIndex = 343105;
    static constexpr int TipPageIndex = 0;
    static constexpr int kTEXT_EMPTY_TEAM = 345141;
    static constexpr int kTEXT_RECOMMENDED_LEVEL = 357017;
    static constexpr int kSOUND_TAB = 4000;

    struct StagePairGraphic {
        StageSeqData::kTYPE StageType = StageSeqData::kTYPE::MainNormal;
        engine::Ref<engine::Graphic> TargetGraphic;
        engine::Ref<engine::SceneObject> RootObject;
    };
    struct TeamBuffIcon {
        engine::Ref<engine::SceneObject> OffRoot;
        engine::Ref<engine::SceneObject> OnRoot;
        engine::Ref<engine::Image> OffIcon;
        engine::Ref<engine::Image> OnIcon;
        void SetActive(bool isActive) const;
        void SetIcon(kTEAM_TYPE team) const;
        bool IsOn() const;
    };
    struct TeamBuffTooltipContent : TeamBuffIcon {
        engine::Ref<engine::Text> OffDesc;
        engine::Ref<engine::Text> OnDesc;
        void SetDesc(const std::string& text) const;
    };

    // Run after the start requests have been sent.
    std::function<void()> OnTouchStageCallback;

    // Set by the template.
    engine::Ref<CommonAssetSlot> m_StaminaAsset;
    engine::Ref<engine::Transform> m_PurposeRoot;
    engine::Ref<engine::SceneObject> m_ChallengeRoot;
    engine::Ref<engine::Transform> m_ChallengeContentRoot;
    engine::Ref<engine::Transform> m_WeaknessLayout;
    engine::Ref<engine::Transform> m_WeaknessRoot;
    engine::Ref<engine::SceneObject> m_TeamBuffRoot;
    std::vector<TeamBuffIcon> m_TeamBuffIcons;
    engine::Ref<engine::SceneObject> m_TeamBuffTooltipRoot;
    std::vector<TeamBuffTooltipContent> m_TeamBuffTooltipContents;
    engine::Ref<engine::Transform> m_TabRoot;
    engine::Ref<engine::Transform> m_BattleReadySlotRoot;
    engine::Ref<FormationNamePopup> m_FormationNamePopup;
    engine::Ref<engine::Text> m_FormationNameText;
    engine::Ref<engine::Toggle> m_ToggleExperience;
    engine::Ref<TeamPresetListPopup> m_TeamPresetListPopup;
    engine::Ref<engine::Text> m_RecommendLevelText;
    engine::Ref<engine::Button> m_StageButton;
    engine::Ref<engine::SceneObject> m_AutoFormationButton;
    engine::Ref<engine::Image> m_StageCostImage;
    engine::Ref<engine::SceneObject> m_StageCostRoot;
    engine::Ref<engine::Text> m_StageCostText;
    std::vector<StagePairGraphic> m_StageButtonGraphics;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;

    void UpdatePopup(const StageSeqData* stageData);
    const StageSeqData* GetStageSeqData() const { return m_StageData; }
    engine::Transform* BattleReadySlotRoot() const { return m_BattleReadySlotRoot.Get(); }

    // The start requests' isNPC: the stage's experience characters play.
    bool IsExperienceOrFirstEntry() const;
    std::vector<const SpawnerNPCData*> GetExperienceDatas() const;

    void OnSelectPresetTab(int formationIndex);
    // Saves the ready formation under its own name.
    void ReqUpdateFormation();

    void OnTouchBack();
    void OnTouchHelp();
    void OnTouchArrow(int direction);
    void OnTouchFormationName();
    void OnTouchStage();
    void OnTouchEnemyInfo();
    void OnTouchTeamBuffTooltip();
    void OnDeselectTeamBuffTooltip(const engine::PointerEventData& eventData);
    void OnTouchPresetList();
    // Fills the formation with the four strongest espers, each with its couple
    // guide or the best guide left over, and tells the server.
    void OnTouchAutoFormation();
    // Esper unique id to guide unique id, in the order the links were made.
    using GuideLinks = std::vector<std::pair<std::string, std::string>>;
    // Sends the links of `newEquip` that differ from `oldEquip`, and an empty
    // guide for an esper of `oldEquip` that lost its guide and got none.
    // `onError` runs when the server refuses them.
    static void EquipGuides(const GuideLinks& oldEquip, const GuideLinks& newEquip, std::function<void()> onError = nullptr);
    void OnToggleExperience(bool isOn);
    void OnStageStarted(const platform::JSONNode& answer, bool isError);
    // Loads the battle scene, whose end of load starts the battle.
    static void EnterInGame();

    // The start's own state and what is shown, for the template and its readers.
    const StageSeqData* m_StageData = nullptr;
    bool IsBlockedRequest() const { return m_IsBlockedRequest; }
    const std::vector<BattleReadySlot*>& BattleReadySlots() const { return m_BattleReadySlots; }
    const std::vector<BattleReadyPresetTab*>& PresetTabs() const { return m_PresetTabs; }
    const std::vector<engine::Ref<engine::Image>>& Weaknesses() const { return m_Weaknesses; }
    const std::vector<kELEMENTAL>& WeaknessElements() const { return m_WeaknessElements; }
    int RecommendLevel() const { return m_RecommendLevel; }
    const std::vector<StageAchieveGoalElement*>& StagePurposes() const { return m_StagePurposes; }
    const std::vector<ChallengeDamageOnOffSlot*>& ChallengeDamages() const { return m_ChallengeDamages; }
    const std::set<int>& BlockedFormationIndexes() const { return m_BlockedFormationIndexes; }
    const std::map<int, int>& ExperienceFormation() const { return m_ExperienceFormation; }

    // The weakness order: by count, highest first, ties by lower element; at most kWEAKNESS_COUNT.
    static std::vector<kELEMENTAL> OrderWeaknesses(const std::map<kELEMENTAL, int>& counts);

private:
    void UpdatePurpose();
    void UpdateEnemyInfo();
    void UpdateTeamBuff(const StageSeqData& stage);
    void UpdateTeamBuff();
    void UpdateChallenge(const StageSeqData& stage);
    void UpdateChallenge();
    void UpdateStageFormationRule();
    void UpdateStageButton();
    void UpdateFormationName();
    void UpdateStamina();
    void SendStageStart();
    void DisposeTabs();
    BattleReadyPresetTab* CurrentTab() const;

    std::vector<StageAchieveGoalElement*> m_StagePurposes;
    std::vector<ChallengeDamageOnOffSlot*> m_ChallengeDamages;
    std::vector<engine::Ref<engine::Image>> m_Weaknesses;
    std::vector<kELEMENTAL> m_WeaknessElements;
    std::vector<BattleReadyPresetTab*> m_PresetTabs;
    std::vector<BattleReadySlot*> m_BattleReadySlots;
    std::set<int> m_BlockedFormationIndexes;
    std::map<int, int> m_ExperienceFormation;
    int m_RecommendLevel = 0;
    bool m_IsBlockedRequest = false;
};
