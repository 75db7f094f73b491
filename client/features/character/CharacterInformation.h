#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/features/formation/OverviewRule.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"

class ActorData;
class GachaData;
class UserCharacterData;
class UserEntityData;
class RedDotConditionalComponent;
class CharacterInformationLeftTab;
class CharacterInformationEsperList;
class CharacterInformationRightTab;
class CharacterInformationUpgradePage;
class CharacterInformationMemoryImprintUpgradePage;
class CharacterInformationCenterTab;
class CharacterInformationSkillTab;
class GuideCardSlot;

// The screen on which the player looks at one esper at a time and starts its
// growth: the esper list, the tab selector, the centre, the page host on the
// right, the skill tab and the growth pages laid over them.
class CharacterInformation : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterInformation")

    // What the screen (and the esper lists built for it) shows.
    using kRULE = CharacterGridListPopup::kRULE;
    enum class kTAB_TYPE { Esper = 0, Guide = 1, Skill = 2, Chipset = 3, MemoryImprint = 4, Nothing = 255 };
    enum class kNOTIFY {
        RefreshCenterTab = 0, RefreshRightTab = 1, RefreshEsperTab = 2, RefreshRightTab_Preview = 3, ShowEsperGrid = 4,
        ShowVerticalList = 5, HideVerticalList = 6, RefreshCenterChipsetTab = 7, RefreshSkillTab = 8
    };
    enum class kVALID { IsPlayingAnimation = 0 };
    // Bits over the menu buttons.
    enum class kSHOW_MENU { OnlyBack = 2, OnlyHome = 4, OnlyProfile = 8, OnlyHelp = 16, All = 31 };
    // Bits of show and hide orders for buttons of the panels.
    enum class kPAGE_BUTTON {
        ShowGuideSlot = 2, HideGuideSlot = 4, ShowFavorite = 8, HideFavorite = 16, ShowUpgradeButton = 32,
        HideUpgradeButton = 64, ShowPreviewButton = 128, HidePreviewButton = 256, ShowLockButton = 512, HideLockButton = 1024
    };
    // The screen's clips, each named like its value.
    enum class kANIMATION {
        UI_CharacterInfo_Show = 0, UI_CharacterInfo_Hide = 1, UI_CharacterInfo_Tab_Show = 2, UI_CharacterInfo_Tab_Hide = 3,
        UI_CharacterInfo_LevelUp_Hide = 4, UI_CharacterInfo_LevelUp_Show = 5, UI_CharacterInfo_Skill_Show = 6,
        UI_CharacterInfo_Skill_Hide = 7, UI_CharacterInfo_SkillLevelUp_Show = 8, UI_CharacterInfo_SkillLevelUp_Hide = 9,
        UI_MemoryImprint_Show = 10, UI_MemoryImprint_Hide = 11, UI_MemoryImprintUpgrade_Show = 12,
        UI_MemoryImprintUpgrade_Hide = 13
    };
    static constexpr int kANIMATION_COUNT = 14;
    static const char* AnimationName(kANIMATION animation);
    static std::optional<kANIMATION> AnimationFromName(const std::string& name);

    struct MenuButton {
        kSHOW_MENU Menu = kSHOW_MENU::All;
        engine::Ref<engine::SceneObject> Button;
    };

    static constexpr int TipListIndex = 343101;
    static constexpr int TipGuideListIndex = 343103;
    static constexpr int TipGuidePageIndex = 0;
    static constexpr int kSOUND_BACK = 7;
    static constexpr const char* kSTART_ACTION = "OnStartAnimation";
    static constexpr const char* kEND_ACTION = "OnEndAnimation";

    // Raised when one of the screen's clips begins and when it ends.
    static engine::Event<kANIMATION>& OnAnimationStart();
    static engine::Event<kANIMATION>& OnAnimationEnd();

    engine::Ref<CharacterInformationLeftTab> m_LeftTab;
    engine::Ref<CharacterInformationEsperList> m_EsperList;
    engine::Ref<CharacterInformationRightTab> m_RightTab;
    engine::Ref<CharacterInformationUpgradePage> m_UpgradeTab;
    engine::Ref<CharacterInformationMemoryImprintUpgradePage> m_MemoryImprintUpgradeTab;
    engine::Ref<CharacterInformationCenterTab> m_CenterTab;
    engine::Ref<CharacterInformationSkillTab> m_SkillTab;
    engine::Ref<engine::SceneObject> m_ObjectOfShowGachaIllust;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    std::vector<MenuButton> m_MenuButtonOptions;
    engine::Ref<RedDotConditionalComponent> m_RedDot;

    static void RegisterTemplate();

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    bool IsValidCheck(const std::any& request) override;

    // Default rule entry: the first listed esper.
    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateEsper(const ActorData* actorData, bool initRightTab);
    void UpdateTab(kTAB_TYPE tabType, bool isUpgrade, kSkillType skillType);
    void UpdateFormation(const ActorData* data, bool isActiveBackgroundEvent, bool isInitRightTab);
    void UpdatePreview(const GachaData* gachaData, const UserCharacterData* previewTarget);
    void ShowTabOnly(const std::vector<kTAB_TYPE>& tabs);
    void ScrollToEsper(const ActorData* esper);
    void SetShowAnimationEndCallback(std::function<void()> callback) { m_OnShowAnimationEndCallback = std::move(callback); }
    void SetHideAnimationStartCallback(std::function<void()> callback) { m_OnHideAnimationStartCallback = std::move(callback); }
    SBehaviour* GetInformationPage() const;
    kRULE Rule() const { return m_Rule; }
    GuideCardSlot* GuideCardOfEsperTab() const;

    // Panel callbacks.
    void OnLeftTabTouchEvent(kTAB_TYPE tabType);
    void OnEsperListSlotEvent(const ActorData* actor);
    void OnEsperGridListSlotEvent(const ActorData* actor);
    void OnLevelUpTouchEvent();
    void OnPromotionTouchEvent();
    void OnMemoryImprintTouchEvent();
    bool OnUpdateEquipButtonFunc(const UserEntityData* data, OverviewRuleForFormation::kSTATE state);
    void OnTouchEquipButtonEvent(const UserEntityData* data, OverviewRuleForFormation::kSTATE state);
    void OnChangeChipsetSlotSelectEvent(int slot);
    void OnChangeMemoryImprintSlotSelectEvent(int step);
    void OnChangeSkillSlotSelectEvent(kSkillType skillType);
    void OnLevelUpEndEvent();
    void OnUpgradeSkillEvent(kSkillType skillType);
    void OnTouchLimitBreakEvent();

    // Touches bound in the template.
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchProfile();
    void OnTouchHelp();
    void OnTouchShowGachaIllust();

    // Called by the clips at their first and last frame.
    void OnStartAnimation();
    void OnEndAnimation();
    void PlayAnimation(kANIMATION animation, std::function<void()> onPlay, std::function<void()> onEnd);

    kTAB_TYPE TabType() const { return m_TabType; }
    const std::set<kTAB_TYPE>& CurrentTabs() const { return m_CurrentTabs; }
    const ActorData* Esper() const { return m_CurrentActorData; }
    const std::string& CurrentAnimationClip() const { return m_CurrentAnimationClip; }
    bool IsPlayingAnimation() const { return m_IsPlayingAnimation; }
    int TipPageIndex() const { return m_TipPageIndex; }
    // How many times the Default entry ran.
    int Updates() const { return m_Updates; }
    // Whether the last UpdateEsper wired the growth buttons.
    bool IsRightTabInitialised() const { return m_IsRightTabInitialised; }

private:
    void InitRightTabActions();
    void SwitchTab(kTAB_TYPE tabType);
    void CloseUpgradePage(bool isSkill);
    void RestorePanels();
    void FinishOpening();
    void ApplyShowMenu(int bits);
    void ApplyPageButton(int bits);
    void SetPanelActive(SBehaviour* panel, bool active);
    bool IsUpgradePageOpen() const;
    bool IsMemoryImprintUpgradePageOpen() const;
    const UserCharacterData* ShownCharacter() const;

    std::string m_CurrentAnimationClip;
    const ActorData* m_CurrentActorData = nullptr;
    kRULE m_Rule = kRULE::Default;
    kTAB_TYPE m_TabType = kTAB_TYPE::Esper;
    std::set<kTAB_TYPE> m_CurrentTabs;
    std::function<void()> m_OnPlayAnimationCallback;
    std::function<void()> m_OnEndAnimationCallback;
    std::function<void()> m_OnHideAnimationStartCallback;
    std::function<void()> m_OnShowAnimationEndCallback;
    int m_TipPageIndex = 0;
    bool m_IsPlayingAnimation = false;
    // The opening clip's end turns touches on; an entry's clip may replace that
    // end action, so it is kept apart until some clip ends.
    bool m_IsOpeningPending = false;
    bool m_IsClosing = false;
    int m_Updates = 0;
    bool m_IsRightTabInitialised = false;
    // The guide shown by a guide preview (no esper row then).
    const UserCharacterData* m_PreviewTarget = nullptr;
};
