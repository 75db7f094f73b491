/*
 * Declares the screen that shows a single character row from the tables. The character list
 * creates it and hands the row to UpdateUI, touches arrive through the On... handlers, and other
 * screens reach it through Notify with a value wrapped in std::any. What is on display is
 * described by three separate fields: the top mode, the esper page and the guide page. Animation
 * is split between a root player, whose two clip names are strings on the object, and a sub player
 * whose blended clips are recorded in order.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/features/collection/CollectionCharacterPages.h"
#include "client/features/collection/CollectionCharacterParts.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"

// The archive's viewer of one character: the standing art, the profile and
// the pages of its left tab, with a custom mode trying faces on the art and a
// mode that shows the art alone.
class CollectionCharacter : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacter")
    enum class kTAB_TYPE { Profile = 0, Custom = 1, HideUI = 2 };
    // Travels inside a std::any, which yields its value only for the exact type it was stored
    // with, so a sender has to pass this enum and not a plain int. The cut scene sends
    // PlayProfileEntryAnimation when it begins to close, before its own hide clip starts.
    enum class kNOTIFY { CharPosDefault = 0, CharPosCustom = 1, PlayProfileEntryAnimation = 2 };
    using kANIMATION = kCOLLECTION_ANIMATION;
    using kESPER_TAB = kCOLLECTION_ESPER_TAB;
    using kGUIDE_TAB = kCOLLECTION_GUIDE_TAB;
    // The 1.0f keeps the division in floating point, giving about 0.083; with integers 1 / 12
    // would be 0 and the delay would vanish.
    static constexpr float kSTANDING_HIDE_DELAY = 1.0f / 12;
    // The first and second parts add up to one half: 1/3 + 1/6 = 0.5. Changing one alone changes
    // the total.
    static constexpr float kCUSTOM_HIDE_FIRST = 1.0f / 3;
    static constexpr float kCUSTOM_HIDE_SECOND = 1.0f / 6;
    // The clips the page transitions blend on the sub player.
    static constexpr const char* kPROFILE_SHOW = "Collection_CharacterProfile_Show";
    static constexpr const char* kPROFILE_HIDE = "Collection_CharacterProfile_Hide";
    static constexpr const char* kSTANDING_SHOW = "Collection_CharacterStanding_Show";
    static constexpr const char* kSTANDING_HIDE = "Collection_CharacterStanding_Hide";
    static constexpr const char* kDETAIL_SHOW = "Collection_EsperDetail_Show";
    static constexpr const char* kDETAIL_HIDE = "Collection_EsperDetail_Hide";
    static constexpr const char* kSKILL_SHOW = "Collection_EsperSkill_Show";
    static constexpr const char* kSKILL_HIDE = "Collection_EsperSkill_Hide";
    static constexpr const char* kIMPRINT_SHOW = "Collection_EsperMemoryImprint_Show";
    static constexpr const char* kIMPRINT_HIDE = "Collection_EsperMemoryImprint_Hide";
    static constexpr const char* kTOPBAR_SHOW = "Collection_TopBarMenu_Show";
    static constexpr const char* kTOPBAR_HIDE = "Collection_TopBarMenu_Hide";
    // The left tab has only a hide constant; the name of its show clip is the member
    // m_AnimationNameShowEsperLeftTab.
    static constexpr const char* kLEFTTAB_HIDE = "Collection_EsperLeftTab_Hide";
    static constexpr const char* kCUSTOM_SHOW = "Collection_CharacterCustomPopup_Show";
    static constexpr const char* kCUSTOM_HIDE = "Collection_CharacterCustomPopup_Hide";

    engine::Ref<CollectionCharacterTopTab> m_TopTab;
    engine::Ref<CollectionCharacterEsperLeftTab> m_EsperLeftTab;
    engine::Ref<CollectionCharacterGuideLeftTab> m_GuideLeftTab;
    engine::Ref<CollectionCharacterStanding> m_Standing;
    engine::Ref<CollectionCharacterProfile> m_Profile;
    engine::Ref<CollectionCharacterCustom> m_Custom;
    engine::Ref<CollectionCharacterEsperDetail> m_Detail;
    engine::Ref<CollectionCharacterEsperSkill> m_Skill;
    engine::Ref<CollectionCharacterEsperMemoryImprint> m_MemoryImprint;
    engine::Ref<CollectionCharacterGuideCardList> m_GuideList;
    engine::Ref<engine::SceneObject> m_ObjectOfViewMode;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow;
    std::string m_AnimationNameHide;
    engine::Ref<engine::Animation> m_SubAnimation;
    std::string m_AnimationNameShowEsperLeftTab;
    std::string m_AnimationNameShowCharacterProfile;
    std::string m_AnimationNameShowCharacterStanding;

    void Initialization() override;
    // Declaring this overload hides the UpdateUI names inherited from SUI, so the using line below
    // is needed to keep them callable on this type.
    void UpdateUI(const CharacterData* data);
    using SUI::UpdateUI;
    void Notify(const std::any& notice) override;
    void PlayAnimation(kANIMATION anim, std::function<void()> callback);
    void OnEndAnimation();
    void OnShowAnimationFrame(int frame);

    void ChangeTab(kTAB_TYPE mode);
    void OnEsperChangeTabEvent(kESPER_TAB tab);
    void OnGuideChangeTabEvent(kGUIDE_TAB tab);
    void OnTouchCharacterEvent();
    void OnTouchHideUIEvent();
    void OnTouchEsperRotationEvent();
    void OnCustomChangeFaceEvent(int face);
    void OnCustomChangeCostumeEvent(int costume);
    void OnTouchBack();
    void OnTouchHome();
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();
    void PlayHideAnimation();

    // Null until a row has been set, so callers must check it.
    const CharacterData* Data() const { return m_Data; }
    kTAB_TYPE TabType() const { return m_TabType; }
    kESPER_TAB EsperTabType() const { return m_EsperTabType; }
    kGUIDE_TAB GuideTabType() const { return m_GuideTabType; }
    bool IsMarkingDestroy() const { return m_IsMarkingDestroy; }
    // The handle is tested before it is used, so the answer is false both when no hide routine was
    // ever started and when the last one has finished.
    bool IsStandingHidePending() const { return m_StandingHideWithInterval && m_StandingHideWithInterval->IsRunning(); }
    // The clips blended on the sub player, oldest first.
    const std::vector<std::string>& BlendedClips() const { return m_BlendedClips; }

private:
    void Blend(const std::string& clip);
    void StopSub(const std::string& a, const std::string& b);
    engine::Routine StandingHideWithInterval();
    engine::Routine PlayCustomPopupHide();
    bool IsActor() const;
    bool IsGuide() const;

    // A plain pointer that owns nothing: the row has to stay alive for as long as the viewer can
    // read it.
    const CharacterData* m_Data = nullptr;
    kTAB_TYPE m_TabType = kTAB_TYPE::Profile;
    // Both page fields begin at None while the top mode begins at Profile, so a new viewer has a
    // mode but no page chosen yet.
    kESPER_TAB m_EsperTabType = kESPER_TAB::None;
    kGUIDE_TAB m_GuideTabType = kGUIDE_TAB::None;
    std::function<void()> m_AnimationEndCallback;
    engine::RoutineHandle m_StandingHideWithInterval;
    bool m_IsMarkingDestroy = false;
    // BlendedClips hands this out by reference, so a caller that keeps the reference sees later
    // changes and must not hold iterators across them.
    std::vector<std::string> m_BlendedClips;
};
