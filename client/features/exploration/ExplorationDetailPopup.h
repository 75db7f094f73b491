#pragma once
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

struct ExploreData;
class CharacterGridListPopup;
class ExplorationDetailCharacterSlot;
class ExplorationListSlot;
class ExplorationPreview;
class ExplorationRecommendElemental;
class ExplorationRecommendTeam;
class ExplorationTimer;

// Where one area is explored: the unlocked areas on the left; for the chosen
// one its formation slots, the elements and teams that earn the bonus, the
// bonus, the expected rewards with the duration stepper, the time left, and
// explore, give up and receive. Created once and reused.
class ExplorationDetailPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationDetailPopup")
    enum class kNOTI { Refresh = 0 };
    static constexpr int TipListIndex = 343108;
    static constexpr int TipPageIndex = 0;
    static constexpr int kTEXT_EXPLORING_COUNT = 335006;
    static constexpr int kTEXT_RESTART_COUNTDOWN = 335016;
    static constexpr int kTEXT_BONUS = 335027;
    static constexpr int kTEXT_EMPTY_SLOT = 335029;
    static constexpr int kTEXT_FORMATION_LOCKED = 335030;
    static constexpr int kTEXT_GIVE_UP = 335031;
    static constexpr int kSOUND_TOGGLE = 2;
    static constexpr int kSOUND_POPUP = 4;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kSOUND_AUTO_FORMATION = 25;
    static constexpr int kICON_POOL = 2;
    static constexpr int kTUTORIAL_GROUP = 1400;
    static constexpr int kTEXT_LOCKED = 335003;

    // Whether an opener may show `area` here: a locked area is refused with the
    // lock's toast, as the exploration screen's area button refuses it.
    static bool CanOpen(const ExploreData& area);

    engine::Event<> OnEscape;

    engine::Ref<engine::Text> m_ExplorationScrollTitle;
    engine::Ref<engine::RecyclingScrollList> m_ExplorationScroll;
    std::string m_ExplorationSlot;
    engine::Ref<engine::Text> m_ExplorationTitle;
    engine::Ref<engine::Transform> m_EsperFormationLayout;
    engine::Ref<CharacterGridListPopup> m_GridListPopup;
    engine::Ref<engine::SceneObject> m_SlotBlackOverlay;
    std::string m_ElementalPrefab;
    engine::Ref<engine::Transform> m_ElementalLayout;
    engine::Ref<engine::SceneObject> m_ElementalDisabled;
    std::string m_TeamPrefab;
    engine::Ref<engine::Transform> m_TeamLayout;
    engine::Ref<engine::SceneObject> m_TeamlDisabled;
    engine::Ref<engine::SceneObject> m_BonusTagObject;
    engine::Ref<engine::Text> m_BonusTagText;
    engine::Ref<engine::SceneObject> m_DisableAutoFormation;
    engine::Ref<engine::SceneObject> m_ButtonReceive;
    engine::Ref<engine::SceneObject> m_ButtonGiveup;
    engine::Ref<engine::SceneObject> m_ButtonExplore;
    engine::Ref<engine::SceneObject> m_RewardableRoot;
    engine::Ref<engine::Text> m_ButtonExploreText;
    engine::Ref<engine::SceneObject> m_ButtonExploreBlockRoot;
    engine::Ref<engine::Text> m_ButtonExploreBlockText;
    engine::Ref<ExplorationPreview> m_ExplorationPreview;
    engine::Ref<ExplorationTimer> m_ExplorationTimer;

    void Initialization() override;
    void DisposeObject() override;
    void Hide() override;

    void UpdateUI(const ExploreData& selectExplore);
    using SUI::UpdateUI;
    // While active, Refresh re-reads the chosen area and the exploring count.
    void Notify(const std::any& notice) override;
    void ForceUpdateUI();
    void OnEscapeEvent() override;

    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();
    void OnTouchAutoFormation();
    void OnTouchExplore();
    void OnTouchGiveup();
    void OnTouchReceive();

    void OnChangedSelectSlot(ExplorationListSlot* cell);
    void OnTouchEsperSlot(int slotIndex, int esperIndex);
    void OnTouchEsperGridSlot(const ActorData* esper);
    void OnChangedFormations(bool uesLastExploreTimeIndex);
    void UpdateExploringCount();
    void UpdateExploreBlocking();

    // The picker's order for the slot being edited: in the formation first,
    // then not this slot's esper, not out exploring, grade high to low, the
    // area's element, then its team, table index low to high.
    static UserList<UserEsperData> OrderCandidates(const UserList<UserEsperData>& espers, const std::set<int>& formation, int slotEsper,
                                                   const ExploreData& area);
    // The list's normalised vertical position that shows the cell at `position`
    // of `count`; 0 where the list is too short for the formula to hold.
    static float ScrollPosition(int position, int count, float cellHeight, float spacing);
    // The bonus tag's number: (conditionBuff - 1) x 100 rounded to a whole percent.
    static int BonusPercent(float conditionBuff);

    const ExploreData* Data() const { return m_CurrentExploreData; }
    const std::vector<kNOTI>& ReceivedNotices() const { return m_Notices.Received(); }
    const std::vector<engine::Ref<ExplorationDetailCharacterSlot>>& Formation() const { return m_Formation; }
    const std::set<int>& FormationHashSet() const { return m_FormationHashSet; }
    const std::vector<engine::Ref<ExplorationRecommendElemental>>& Elementals() const { return m_Elementals; }
    const std::vector<engine::Ref<ExplorationRecommendTeam>>& Teams() const { return m_Teams; }
    int SelectSlotIndex() const { return m_SelectSlotIndex; }
    bool IsBlocking() const { return static_cast<bool>(m_ExploreBlocking); }

protected:
    void OnDestroy() override;

private:
    engine::Routine ScrollToSlot(int areaIndex);
    engine::Routine ExploreBlocking(int areaIndex);
    void StopExploreBlocking();
    void Reread();
    bool IsCovered() const;
    void ReturnIcons();
    template <typename T>
    T* TakeIcon(std::vector<engine::Ref<T>>& pool, const std::string& path, engine::Transform* layout, bool reuse);
    std::function<void(const ActorData*)> PickerAction();

    NoticeLog<kNOTI> m_Notices;
    std::vector<engine::Ref<ExplorationRecommendElemental>> m_ElementalPool;
    std::vector<engine::Ref<ExplorationRecommendTeam>> m_TeamPool;
    std::vector<engine::Ref<ExplorationRecommendElemental>> m_Elementals;
    std::vector<engine::Ref<ExplorationRecommendTeam>> m_Teams;
    std::vector<engine::Ref<ExplorationDetailCharacterSlot>> m_Formation;
    std::set<int> m_FormationHashSet;
    const ExploreData* m_CurrentExploreData = nullptr;
    engine::Ref<ExplorationListSlot> m_CurrentExploreSlot;
    engine::RoutineHandle m_ExploreBlocking;
    engine::RoutineHandle m_ScrollToSlot;
    int m_SelectSlotIndex = 0;
    bool m_IsBlockingRunning = false;
};
