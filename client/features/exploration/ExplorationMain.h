#pragma once
#include <vector>

#include "client/data/player/UserData.h"
#include "client/features/exploration/ExplorationDetailPopup.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

struct ExploreData;
class ExplorationRewardItem;
class ExplorationTimer;

// One area of the exploration screen: its picture and name, the rewards it
// pays, and its state: locked (with the unlock condition), exploring (with
// the time left) or complete (rewards waiting).
class ExplorationMainButton : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationMainButton")
    static constexpr int kTEXT_UNLOCK_CONDITION = 335002;
    static constexpr int kTEXT_LOCKED = 335003;
    static constexpr int kSOUND_TOUCH = 1;
    static constexpr int kSOUND_REFUSED = 13;

    // Raised whenever a button re-reads its complete mark.
    static inline engine::Event<const ExploreData&> OnRewardState;

    const ExploreData* Data = nullptr;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Image> m_MainImage;
    // The picture's frame, measured on the first fill.
    engine::Vector2 m_ImageSize{0, 0};
    engine::Ref<engine::ScrollRect> m_RewardScroll;
    float m_RewardSlotScale = 1;
    std::vector<engine::Ref<ExplorationRewardItem>> m_RewardItems;
    engine::Ref<ExplorationTimer> m_ExplorationTimer;
    engine::Ref<engine::SceneObject> m_RootComplete;
    engine::Ref<engine::SceneObject> m_RootLock;
    engine::Ref<engine::Text> m_UnlockConditionText;

    void UpdateUI(const ExploreData& data);
    void UpdateState();
    void UpdateRewardState(const ExploreData& data);
    void OnTouch();
    void OnEscapeDetailPopup();
    // Returns its reward icons, then itself, to their pools.
    void DisposeObject() override;

protected:
    void OnEnable() override;

private:
    void ReturnRewardItems();
};

// The exploration screen: every area as a large button, locked ones too,
// with receive-all and the automatic batch start over all areas.
class ExplorationMain : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationMain")
    enum class kNOTI { Refresh = 0 };
    static constexpr int TipListIndex = 343108;
    static constexpr int TipPageIndex = 0;
    static constexpr int kTEXT_NOTHING_TO_RECEIVE = 335004;
    static constexpr int kTEXT_NO_AREA_READY = 335005;
    static constexpr int kTEXT_TOO_FEW_ESPERS = 335029;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kSOUND_BATCH = 25;
    static constexpr int kPOOL_COUNT = 3;

    engine::Ref<engine::ScrollRect> m_MainButtonScroll;
    engine::Ref<engine::SceneObject> m_DeactiveButtonReceive;
    engine::Ref<engine::SceneObject> m_DeactiveButtonAutoFormation;
    std::vector<engine::Ref<ExplorationMainButton>> m_MainButtons;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    const std::vector<kNOTI>& ReceivedNotices() const { return m_Notices.Received(); }

    // Scrolls the areas to their start and refreshes; whoever opens the screen calls it.
    void UpdateUI();
    using SUI::UpdateUI;
    void Refresh();
    void CheckAnyReward(const ExploreData* exploreData);
    void CheckCanExplore();
    bool IsWaitingForUnblocking() const { return m_IsWaiting; }

    // The best team of the formation size for the area, from the given espers:
    // matching element first, then matching team, grade and level high to
    // low, table index low to high. The chosen espers leave `esperDatas`,
    // which keeps the rest in that order.
    static UserList<UserEsperData> MakeAutoFormation(UserList<UserEsperData>& esperDatas, const ExploreData& exploreData);

    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();
    void OnTouchAutoFormation();
    void OnTouchReceiveAll();

protected:
    void OnDestroy() override;
    void OnDisable() override;

private:
    engine::Routine WaitForUnblocking();
    void StopWaiting();

    NoticeLog<kNOTI> m_Notices;
    engine::RoutineHandle m_WaitForUnblocking;
    bool m_IsWaiting = false;
};
