/*
 * Runs the character screen: it passes the selected character and tab to the panels, swaps panels,
 * and opens and closes the growth pages. m_CurrentActorData and m_TabType are the shared state
 * that the panels are redrawn from, and m_Rule picks the mode: default, formation or preview.
 * Changes that need a clip go through PlayAnimation, whose start and end actions run when the clip
 * reports its start and end. Initialization has to run first, because it registers those reports
 * and connects the panels' callbacks. Back touches close an open growth page before the screen
 * itself.
 */
#include "client/features/character/CharacterInformation.h"

#include <algorithm>
#include <cctype>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/formation/CharacterInformationEsperList.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/features/character/CharacterHooks.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/services/net/NetworkManager.h"
#include "client/features/formation/BattleReadySlot.h"

namespace {
using kANIMATION = CharacterInformation::kANIMATION;
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;

// Indexed by the enum's value, so the order here must follow kANIMATION, and each value needs an
// entry: a missing one would be a null pointer, which AnimationFromName compares with a string.
// The texts are also the clip names handed to the player.
constexpr const char* kANIMATION_NAMES[CharacterInformation::kANIMATION_COUNT] = {
    "UI_CharacterInfo_Show",          "UI_CharacterInfo_Hide",           "UI_CharacterInfo_Tab_Show",
    "UI_CharacterInfo_Tab_Hide",      "UI_CharacterInfo_LevelUp_Hide",   "UI_CharacterInfo_LevelUp_Show",
    "UI_CharacterInfo_Skill_Show",    "UI_CharacterInfo_Skill_Hide",     "UI_CharacterInfo_SkillLevelUp_Show",
    "UI_CharacterInfo_SkillLevelUp_Hide", "UI_MemoryImprint_Show",       "UI_MemoryImprint_Hide",
    "UI_MemoryImprintUpgrade_Show",   "UI_MemoryImprintUpgrade_Hide"};

// Gives null for no character and for the placeholder of an empty formation slot, otherwise what
// GetEsperData finds. The growth pages are filled with this result, so they can be handed null.
std::shared_ptr<UserEsperData> OwnedEsper(const ActorData* actor) {
    if (!actor || BattleReadySlot::IsEmptyActor(actor)) return nullptr;
    return DataManager::Instance()->GetEsperData(actor->Index);
}

// Every maximal run of decimal digits of a badge key, in order.
std::vector<int64_t> DigitRuns(const std::string& key) {
    std::vector<int64_t> ids;
    size_t i = 0;
    while (i < key.size()) {
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) {
            ++i;
            continue;
        }
        int64_t value = 0;
        bool overflow = false;
        for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i) {
            // The bound leaves room for one more digit of up to 9, so value * 10 + 9 still fits.
            // Once overflow is set, the loop only skips the rest of the run, so its tail is not
            // read as a second number.
            if (value > (INT64_MAX - 9) / 10) overflow = true;
            if (!overflow) value = value * 10 + (key[i] - '0');
        }
        // A run too long for a number names no esper.
        if (!overflow) ids.push_back(value);
    }
    return ids;
}

// Nothing is listed as well: OnLeftTabTouchEvent plays a hide clip only when the current tab is in
// the set filled from here, so leaving Nothing is animated like leaving a real tab.
const std::vector<kTAB_TYPE> kALL_TABS = {kTAB_TYPE::Esper, kTAB_TYPE::Guide, kTAB_TYPE::Skill, kTAB_TYPE::Chipset,
                                          kTAB_TYPE::MemoryImprint, kTAB_TYPE::Nothing};
} // namespace

engine::Event<kANIMATION>& CharacterInformation::OnAnimationStart() {
    static engine::Event<kANIMATION> event;
    return event;
}

engine::Event<kANIMATION>& CharacterInformation::OnAnimationEnd() {
    static engine::Event<kANIMATION> event;
    return event;
}

const char* CharacterInformation::AnimationName(kANIMATION animation) {
    const int i = static_cast<int>(animation);
    return i >= 0 && i < kANIMATION_COUNT ? kANIMATION_NAMES[i] : "";
}

std::optional<kANIMATION> CharacterInformation::AnimationFromName(const std::string& name) {
    for (int i = 0; i < kANIMATION_COUNT; ++i)
        if (name == kANIMATION_NAMES[i]) return static_cast<kANIMATION>(i);
    return std::nullopt;
}

void CharacterInformation::Initialization() {
    SUI::Initialization();
    // The clips report back through these two names, and the start and end actions given to
    // PlayAnimation run only from there. They are registered before the opening clip is played
    // below.
    RegisterAction(kSTART_ACTION, [this] { OnStartAnimation(); });
    RegisterAction(kEND_ACTION, [this] { OnEndAnimation(); });
    m_CurrentTabs = std::set<kTAB_TYPE>(kALL_TABS.begin(), kALL_TABS.end());

    if (CharacterInformationLeftTab* left = m_LeftTab.Get())
        left->InitOnTouchCallback([this](kTAB_TYPE tab) { OnLeftTabTouchEvent(tab); });
    if (CharacterInformationEsperList* list = m_EsperList.Get()) {
        list->m_OnSlotCallback = [this](const ActorData* actor) { OnEsperListSlotEvent(actor); };
        list->m_OnEsperGridListSlotCallback = [this](const ActorData* actor) { OnEsperGridListSlotEvent(actor); };
        list->InitRule(kRULE::Default, {});
    }
    if (CharacterInformationUpgradePage* upgrade = m_UpgradeTab.Get()) {
        upgrade->InitButton();
        upgrade->m_OnUpgradeEndEvent = [this] { OnLevelUpEndEvent(); };
        upgrade->m_OnSkillUpgradeEvent = [this](kSkillType type) { OnUpgradeSkillEvent(type); };
    }
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) {
        center->m_ChipsetSelectChangeCallback = [this](int slot) { OnChangeChipsetSlotSelectEvent(slot); };
        center->m_MemoryImprintSelectChangeCallback = [this](int step) { OnChangeMemoryImprintSlotSelectEvent(step); };
        center->m_MemoryImprintSlotTouchValidFunc = [this] { return IsMemoryImprintUpgradePageOpen(); };
    }
    if (CharacterInformationSkillTab* skill = m_SkillTab.Get())
        skill->m_SkillSelectChangeCallback = [this](kSkillType type) { OnChangeSkillSlotSelectEvent(type); };
    if (CharacterInformationMemoryImprintUpgradePage* imprint = m_MemoryImprintUpgradeTab.Get())
        imprint->m_LimitBreakCallback = [this] { OnTouchLimitBreakEvent(); };

    PrefabCreator::CreatePoolBundle<MemoryImprintDescSlot>(1);
    PrefabCreator::CreatePoolBundle<CharacterInformationSkillStatUpgradeSlot>(1);

    // Set before the clip starts, because FinishOpening does nothing without it. OnEndAnimation
    // reads it too, so a clip that replaces the opening one still completes the opening at its own
    // end.
    m_IsOpeningPending = true;
    PlayAnimation(kANIMATION::UI_CharacterInfo_Show, nullptr, [this] { FinishOpening(); });

    if (RedDotConditionalComponent* badge = m_RedDot.Get()) {
        // The address is only a key for adding and removing the subscription; the handler checks
        // the Ref before it runs.
        const void* owner = badge;
        engine::Ref<RedDotConditionalComponent> alive(badge);
        // Only the first number of a badge key counts: with character 12 selected, the ids 12 and
        // 345 match, while 345 and 12 do not. With no character the compared value is 0.
        badge->Initialize<int, const ActorData*>(
            [this] { return m_CurrentActorData ? m_CurrentActorData->Index : 0; },
            // The selection event outlives screens: a badge gone without its
            // farewell (an engine reset) must not be reached through it.
            [owner, alive](std::function<void(const ActorData*)> handler) {
                CharacterInformationEsperListSlot::OnSelected.Remove(owner);
                CharacterInformationEsperListSlot::OnSelected.Add(owner, [alive, handler](const ActorData* actor) {
                    if (alive) handler(actor);
                });
            },
            [owner](std::function<void(const ActorData*)>) { CharacterInformationEsperListSlot::OnSelected.Remove(owner); },
            [](const std::vector<int64_t>& ids, const int& value) { return !ids.empty() && ids.front() == value; },
            DigitRuns);
    }
}

void CharacterInformation::FinishOpening() {
    // Reached from the opening clip's end action and again from OnEndAnimation; the flag makes
    // sure that the rest runs once.
    if (!m_IsOpeningPending) return;
    m_IsOpeningPending = false;
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetInteractable(true);
    if (m_OnShowAnimationEndCallback) {
        // The callback is taken out of the member before it runs, so it can store a new one
        // without that being cleared afterwards.
        auto callback = std::move(m_OnShowAnimationEndCallback);
        m_OnShowAnimationEndCallback = nullptr;
        callback();
    }
}

void CharacterInformation::DisposeObject() {
    // The subscription belongs to a static event and would outlive the badge, so it goes before
    // the panels and the base are disposed. The key is the same pointer that Initialization used.
    if (RedDotConditionalComponent* badge = m_RedDot.Get()) CharacterInformationEsperListSlot::OnSelected.Remove(badge);
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->DisposeObject();
    if (CharacterInformationEsperList* list = m_EsperList.Get()) list->DisposeObject();
    SUI::DisposeObject();
}

void CharacterInformation::OnEscapeEvent() {
    // A second escape while the hide clip plays must not start the clip and its callbacks again.
    if (m_IsClosing) return;
    m_IsClosing = true;
    // Closing cancels an opening still under way: its end no longer turns touches on.
    m_IsOpeningPending = false;
    SUI::DisposeObject();
    // The screen is destroyed only when the hide clip ends. Touches are turned off and the grid
    // popup is hidden at the clip's start, so the panels do not react while they move out.
    PlayAnimation(
        kANIMATION::UI_CharacterInfo_Hide,
        [this] {
            if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetInteractable(false);
            if (m_OnHideAnimationStartCallback) {
                auto callback = std::move(m_OnHideAnimationStartCallback);
                m_OnHideAnimationStartCallback = nullptr;
                callback();
            }
            if (CharacterInformationEsperList* list = m_EsperList.Get())
                if (CharacterGridListPopup* grid = list->GridListPopup()) grid->Hide();
        },
        [] { UIInstanceManager::Instance()->Destroy<CharacterInformation>(); });
}

// Animations

void CharacterInformation::PlayAnimation(kANIMATION animation, std::function<void()> onPlay, std::function<void()> onEnd) {
    // Storing the new actions drops those of the clip before, even when they have not run yet. A
    // caller that depends on an earlier end action, as a tab switch does, has to wait for that
    // clip or do the work directly.
    m_OnPlayAnimationCallback = std::move(onPlay);
    m_OnEndAnimationCallback = std::move(onEnd);
    engine::Animation* player = m_Animation.Get();
    if (!player) return;
    if (!m_CurrentAnimationClip.empty() && player->HasClip(m_CurrentAnimationClip)) {
        // The clip before ends where it would have ended, without its events.
        AnimationExtension::SampleLastFrame(*player, m_CurrentAnimationClip);
        player->Stop(m_CurrentAnimationClip);
    }
    m_CurrentAnimationClip = AnimationName(animation);
    player->Play(m_CurrentAnimationClip);
}

void CharacterInformation::OnStartAnimation() {
    if (auto animation = AnimationFromName(m_CurrentAnimationClip)) OnAnimationStart().Invoke(*animation);
    if (m_OnPlayAnimationCallback) {
        // Run from a copy: the action may call PlayAnimation, which overwrites the member while
        // the action is still running.
        auto callback = m_OnPlayAnimationCallback;
        callback();
    }
    // The flag turns on when the clip reports its start, not in PlayAnimation, and it blocks tab
    // touches until the end.
    m_IsPlayingAnimation = true;
}

void CharacterInformation::OnEndAnimation() {
    // Kept for the comparison below, since the end action can change the member. When the Guide
    // tab is left, clip is UI_CharacterInfo_Tab_Hide and SwitchTab may start
    // UI_CharacterInfo_Tab_Show; the names differ, so the flag stays on.
    const std::string clip = m_CurrentAnimationClip;
    if (auto animation = AnimationFromName(clip)) OnAnimationEnd().Invoke(*animation);
    if (m_OnEndAnimationCallback) {
        auto callback = m_OnEndAnimationCallback;
        callback();
    }
    // An end action that started the next clip leaves the screen animating.
    if (m_CurrentAnimationClip == clip) m_IsPlayingAnimation = false;
    // If another clip replaced the opening one, the opening's end action is lost; the opening is
    // then finished at the end of that clip.
    if (m_IsOpeningPending) FinishOpening();
}

// Tabs

void CharacterInformation::OnLeftTabTouchEvent(kTAB_TYPE tabType) {
    // Touches during a clip are dropped, as they would replace the end action that completes a
    // switch under way.
    if (tabType == m_TabType || m_IsPlayingAnimation) return;
    // After ShowTabOnly the current tab may not be among the offered ones; the new tab is then
    // shown at once, without a hide clip.
    if (!m_CurrentTabs.contains(m_TabType)) {
        SwitchTab(tabType);
        return;
    }
    const kANIMATION hide = m_TabType == kTAB_TYPE::MemoryImprint ? kANIMATION::UI_MemoryImprint_Hide
                            : m_TabType == kTAB_TYPE::Skill       ? kANIMATION::UI_CharacterInfo_Skill_Hide
                                                                  : kANIMATION::UI_CharacterInfo_Tab_Hide;
    PlayAnimation(hide, nullptr, [this, tabType] { SwitchTab(tabType); });
}

void CharacterInformation::SwitchTab(kTAB_TYPE tabType) {
    m_TabType = tabType;
    const bool isSkill = tabType == kTAB_TYPE::Skill;
    // The skill tab has a panel of its own, which takes the place of the right and centre panels.
    // SetPanelActive accepts null, so absent panels need no check here.
    SetPanelActive(m_RightTab.Get(), !isSkill);
    SetPanelActive(m_CenterTab.Get(), !isSkill);
    SetPanelActive(m_SkillTab.Get(), isSkill);
    if (engine::SceneObject* illust = m_ObjectOfShowGachaIllust.Get()) illust->SetActive(tabType == kTAB_TYPE::Esper);
    if (isSkill) {
        if (CharacterInformationSkillTab* skill = m_SkillTab.Get()) skill->UpdateUI(m_CurrentActorData);
        PlayAnimation(kANIMATION::UI_CharacterInfo_Skill_Show, nullptr, nullptr);
    } else {
        if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->UpdateUI(m_CurrentActorData, tabType);
        if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(tabType);
        if (tabType == kTAB_TYPE::MemoryImprint) {
            if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->ShowMemoryImprint();
            PlayAnimation(kANIMATION::UI_MemoryImprint_Show, nullptr, nullptr);
        } else {
            PlayAnimation(kANIMATION::UI_CharacterInfo_Tab_Show, nullptr, nullptr);
        }
    }
    // Tab tutorials belong to the default mode. While a tutorial already plays, a tab switch,
    // which may be one of its steps, must not start another.
    if (m_Rule != kRULE::Default || TutorialHooks::IsRunnerPlaying()) return;
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    switch (tabType) {
    case kTAB_TYPE::Guide: TutorialHooks::StartTutorialGroup(kGROUP::CharacterInfoGuide); break;
    case kTAB_TYPE::Skill: TutorialHooks::StartTutorialGroup(kGROUP::CharacterInfoSkill); break;
    case kTAB_TYPE::Chipset: TutorialHooks::StartTutorialGroup(kGROUP::CharacterInfoChipset); break;
    default: break;
    }
}

void CharacterInformation::ShowTabOnly(const std::vector<kTAB_TYPE>& tabs) {
    m_CurrentTabs = std::set<kTAB_TYPE>(tabs.begin(), tabs.end());
    if (CharacterInformationLeftTab* left = m_LeftTab.Get()) left->ShowTabOnly(tabs);
}

// Opens a tab or, with isUpgrade, its growth page as well. Only the memory imprint, skill and
// esper tabs have such a page, and skillType matters for the skill tab alone.
void CharacterInformation::UpdateTab(kTAB_TYPE tabType, bool isUpgrade, kSkillType skillType) {
    if (isUpgrade && tabType != m_TabType) {
        // The growth page's clip would replace the switch's end action and leave
        // the old tab half left: the switch happens at once instead.
        SwitchTab(tabType);
    } else {
        OnLeftTabTouchEvent(tabType);
    }
    // A switch asked from outside moves the highlight with it.
    if (CharacterInformationLeftTab* left = m_LeftTab.Get())
        if (m_TabType == tabType || !m_IsPlayingAnimation) left->UpdateUI(tabType);
    if (!isUpgrade) return;
    switch (tabType) {
    case kTAB_TYPE::MemoryImprint: OnMemoryImprintTouchEvent(); break;
    case kTAB_TYPE::Skill: OnChangeSkillSlotSelectEvent(skillType); break;
    case kTAB_TYPE::Esper: {
        std::shared_ptr<UserEsperData> esper = OwnedEsper(m_CurrentActorData);
        if (!esper) break;
        // Without a limit row the growth page stays closed, and so it does when the row lists no
        // levels, since all_of is true for an empty range.
        const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*esper);
        const bool allAtLevel = !limit || std::all_of(limit->LimitLevel.begin(), limit->LimitLevel.end(),
                                                      [&](const auto& entry) { return entry.AscendCount == esper->level; });
        if (!allAtLevel) OnLevelUpTouchEvent();
        break;
    }
    default: break;
    }
}

// Entries

void CharacterInformation::InitRightTabActions() {
    CharacterInformationRightTab* right = m_RightTab.Get();
    if (!right) return;
    right->InitUpgradeButtons([this] { OnLevelUpTouchEvent(); }, [this] { OnPromotionTouchEvent(); });
    right->InitMemoryImprintButtons([this] { OnMemoryImprintTouchEvent(); });
}

void CharacterInformation::UpdateUI() {
    ++m_Updates;
    InitRightTabActions();
    // The list goes first, because its slot callback can change m_CurrentActorData; the centre tab
    // then draws the character that is current afterwards.
    if (CharacterInformationEsperList* list = m_EsperList.Get()) {
        list->UpdateUI();
        list->UpdateFirstItem();
    }
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->UpdateUI(m_CurrentActorData, m_TabType);
}

// Goes back to the Esper tab by setting m_TabType directly: no clip plays and no panel is switched
// on or off here, unlike in SwitchTab.
void CharacterInformation::UpdateEsper(const ActorData* actorData, bool initRightTab) {
    m_IsRightTabInitialised = initRightTab;
    if (initRightTab) InitRightTabActions();
    // Set before the panels and the badge are refreshed; the badge reads the character's index
    // from this member when its conditions are evaluated again.
    m_CurrentActorData = actorData;
    m_TabType = kTAB_TYPE::Esper;
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->UpdateUI(actorData, kTAB_TYPE::Esper);
    if (CharacterInformationEsperList* list = m_EsperList.Get()) {
        list->UpdateScroll();
        list->SelectEsper(actorData);
    }
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(actorData);
    if (RedDotConditionalComponent* badge = m_RedDot.Get()) badge->ReEvaluateConditions();
}

void CharacterInformation::UpdateFormation(const ActorData* data, bool isActiveBackgroundEvent, bool isInitRightTab) {
    m_Rule = kRULE::Formation;
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    const int num = ready ? ready->num : 0;
    CharacterInformationEsperList* list = m_EsperList.Get();
    if (list) list->InitRule(kRULE::Formation, {num, isActiveBackgroundEvent});
    if (CharacterInformationRightTab* right = m_RightTab.Get())
        right->InitEquepButton([this](const UserEntityData* d, OverviewRuleForFormation::kSTATE s) { return OnUpdateEquipButtonFunc(d, s); },
                               [this](const UserEntityData* d, OverviewRuleForFormation::kSTATE s) { OnTouchEquipButtonEvent(d, s); });
    if (list) {
        // A 0 in the form means an empty slot: a form that begins 7, 0, 9 puts slots 0 and 2 in
        // the list.
        std::vector<int> filled;
        if (ready)
            for (int slot = 0; slot < BattleReadySlot::kSLOT_COUNT; ++slot)
                if (ready->FORM()[static_cast<size_t>(slot)] != 0) filled.push_back(slot);
        list->SetFormationSlots(filled);
    }
    UpdateEsper(data, isInitRightTab);
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) {
        center->SetPreviewPage(false);
        center->UpdateUI(m_CurrentActorData, m_TabType);
    }
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(m_CurrentActorData);
}

void CharacterInformation::UpdatePreview(const GachaData* gachaData, const UserCharacterData* previewTarget) {
    if (!gachaData || !previewTarget) {
        engine::Log::Error("the character preview needs a banner and a character");
        return;
    }
    m_Rule = kRULE::Preview;
    // The class decides the type: only a character of class Esper is cast to ActorData below. A
    // static_cast checks nothing at run time, so a guide must take the other branches.
    const bool isEsper = previewTarget->CLASS() == UserCharacterData::kCLASS::Esper;
    m_PreviewTarget = previewTarget;
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(previewTarget);
    if (CharacterInformationEsperList* list = m_EsperList.Get()) {
        list->InitRule(kRULE::Preview, {gachaData});
        list->UpdateUI();
        if (isEsper) list->SelectEsper(static_cast<const ActorData*>(previewTarget));
    }
    if (engine::SceneObject* illust = m_ObjectOfShowGachaIllust.Get()) illust->SetActive(isEsper);
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) {
        center->SetPreviewPage(true);
        if (isEsper) {
            center->UpdateUI(static_cast<const ActorData*>(previewTarget), m_TabType);
        } else {
            center->UpdateGuideUI(UserGuideData::MakePreview(previewTarget->INDEX(), 1, 0, 0, 0));
        }
    }
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdatePreview();
}

void CharacterInformation::ScrollToEsper(const ActorData* esper) {
    if (CharacterInformationEsperList* list = m_EsperList.Get()) list->ScrollToEsper(esper);
}

SBehaviour* CharacterInformation::GetInformationPage() const {
    CharacterInformationRightTab* right = m_RightTab.Get();
    return right ? right->GetInformationPage() : nullptr;
}

GuideCardSlot* CharacterInformation::GuideCardOfEsperTab() const {
    CharacterInformationCenterTab* center = m_CenterTab.Get();
    return center ? center->m_GuideCardOfEsperTab.Get() : nullptr;
}

// Selections

void CharacterInformation::OnEsperListSlotEvent(const ActorData* actor) {
    m_CurrentActorData = actor;
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->UpdateUI(actor, m_TabType);
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(actor);
    if (CharacterInformationEsperList* list = m_EsperList.Get()) list->UpdateToActorData(actor);
    if (CharacterInformationSkillTab* skill = m_SkillTab.Get()) skill->UpdateUI(actor);
}

void CharacterInformation::OnEsperGridListSlotEvent(const ActorData* actor) {
    m_CurrentActorData = actor;
    if (m_TabType == kTAB_TYPE::Skill) {
        if (CharacterInformationSkillTab* skill = m_SkillTab.Get()) skill->UpdateUI(actor);
    } else if (CharacterInformationCenterTab* center = m_CenterTab.Get()) {
        center->UpdateUI(actor, m_TabType);
    }
    CharacterInformationEsperList* list = m_EsperList.Get();
    CharacterInformationRightTab* right = m_RightTab.Get();
    switch (m_Rule) {
    case kRULE::Default:
        if (list) list->UpdateToActorData(actor);
        if (right) right->UpdateUI(actor);
        break;
    // The list is left alone in formation mode: its selected index names the slot that the equip
    // button will fill, and the grid only picks the character for it.
    case kRULE::Formation:
        if (right) right->UpdateUI(actor);
        break;
    case kRULE::Preview:
        if (list) list->UpdateToActorData(actor);
        break;
    default: break;
    }
}

// Formation button

bool CharacterInformation::OnUpdateEquipButtonFunc(const UserEntityData*, OverviewRuleForFormation::kSTATE state) {
    using kSTATE = OverviewRuleForFormation::kSTATE;
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    CharacterInformationEsperList* list = m_EsperList.Get();
    if (!ready || !list) return false;
    const int s = list->GetSelectedVerticalIndex();
    const std::vector<int>& form = ready->FORM();
    if (s < 0 || s >= static_cast<int>(form.size())) return false;
    const int e = m_CurrentActorData ? m_CurrentActorData->Index : 0;
    // Exactly one state applies, and the answer is whether it is the asked one. With a form of 7,
    // 0, 9 and slot 0 selected, esper 7 gives Release, esper 9 gives Replace because it stands in
    // another slot, and esper 5 gives Equip.
    kSTATE applies = kSTATE::Equip;
    if (form[static_cast<size_t>(s)] == e) applies = kSTATE::Release;
    else if (std::find(form.begin(), form.end(), e) != form.end()) applies = kSTATE::Replace;
    return applies == state;
}

void CharacterInformation::OnTouchEquipButtonEvent(const UserEntityData*, OverviewRuleForFormation::kSTATE state) {
    using kSTATE = OverviewRuleForFormation::kSTATE;
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    CharacterInformationEsperList* list = m_EsperList.Get();
    if (!ready || !list) return;
    const int s = list->GetSelectedVerticalIndex();
    if (s < 0 || s >= BattleReadySlot::kSLOT_COUNT) return;
    const int e = m_CurrentActorData ? m_CurrentActorData->Index : 0;
    std::vector<int> form = ready->FORM();
    switch (state) {
    case kSTATE::Equip: form[static_cast<size_t>(s)] = e; break;
    // The esper moves: its old slot is emptied first, and whoever stood in the chosen slot drops
    // out. A form of 7, 0, 9 with slot 0 and esper 9 becomes 9, 0, 0.
    case kSTATE::Replace: {
        auto old = std::find(form.begin(), form.end(), e);
        if (old != form.end()) *old = 0;
        form[static_cast<size_t>(s)] = e;
        break;
    }
    case kSTATE::Release:
        form[static_cast<size_t>(s)] = 0;
        // The slot is empty now, so the panels below must draw its placeholder instead of the
        // released esper.
        m_CurrentActorData = BattleReadySlot::EmptyActor(s);
        break;
    }
    // The form needs at least kSLOT_COUNT entries here. Writing comes before the redraws, because
    // the equip button's check reads the ready formation again.
    for (int slot = 0; slot < BattleReadySlot::kSLOT_COUNT; ++slot) ready->SetFormationValue(slot, form[static_cast<size_t>(slot)]);
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->UpdateUI(m_CurrentActorData, m_TabType);
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(m_CurrentActorData);
    list->UpdateToSelectIndex(s);
    CharacterGridListPopup* grid = list->GridListPopup();
    // With the grid open only the grid goes back, and this screen stays; otherwise the screen's
    // own back touch follows the choice.
    if (grid && grid->CacheGameObject()->ActiveInHierarchy()) grid->OnTouchBack();
    else OnTouchBack();
}

// Growth pages

bool CharacterInformation::IsUpgradePageOpen() const {
    // The page's active flag is the only record here of its being open, and the back, help and
    // skill selection touches depend on it. Hiding the page in another way changes what they do.
    CharacterInformationUpgradePage* page = m_UpgradeTab.Get();
    return page && page->GetSceneObject()->ActiveSelf();
}

bool CharacterInformation::IsMemoryImprintUpgradePageOpen() const {
    CharacterInformationMemoryImprintUpgradePage* page = m_MemoryImprintUpgradeTab.Get();
    return page && page->GetSceneObject()->ActiveSelf();
}

void CharacterInformation::SetPanelActive(SBehaviour* panel, bool active) {
    if (!panel) return;
    if (active) panel->Show();
    else panel->Hide();
}

void CharacterInformation::OnLevelUpTouchEvent() {
    // The panels go at the clip's start, while the skill and memory imprint pages hide them at the
    // end. The centre panel stays active here, without the esper's guide slot.
    PlayAnimation(kANIMATION::UI_CharacterInfo_LevelUp_Show,
                  [this] {
                      SetPanelActive(m_LeftTab.Get(), false);
                      SetPanelActive(m_EsperList.Get(), false);
                      SetPanelActive(m_RightTab.Get(), false);
                      if (CharacterInformationCenterTab* center = m_CenterTab.Get()) {
                          center->UpdateOnTouchGachaIllust(false);
                          center->HideEsperGuideSlot();
                      }
                      if (CharacterInformationUpgradePage* upgrade = m_UpgradeTab.Get()) {
                          upgrade->UpdateLevelUp(OwnedEsper(m_CurrentActorData));
                          upgrade->Show();
                      }
                  },
                  nullptr);
}

void CharacterInformation::OnChangeSkillSlotSelectEvent(kSkillType skillType) {
    CharacterInformationUpgradePage* upgrade = m_UpgradeTab.Get();
    if (!upgrade) return;
    // With the page open, a new skill only refills it; playing the show clip again would replace
    // the actions of a clip still under way.
    if (IsUpgradePageOpen()) {
        upgrade->UpdateSkill(OwnedEsper(m_CurrentActorData), skillType);
        return;
    }
    // The page is filled and shown at the clip's start, but the panels are hidden only at its end,
    // so they stay in view during the transition.
    PlayAnimation(
        kANIMATION::UI_CharacterInfo_SkillLevelUp_Show,
        [this, skillType] {
            if (CharacterInformationUpgradePage* page = m_UpgradeTab.Get()) {
                page->UpdateSkill(OwnedEsper(m_CurrentActorData), skillType);
                page->Show();
            }
        },
        [this] {
            SetPanelActive(m_LeftTab.Get(), false);
            SetPanelActive(m_EsperList.Get(), false);
            SetPanelActive(m_CenterTab.Get(), false);
            SetPanelActive(m_RightTab.Get(), false);
        });
}

void CharacterInformation::OnMemoryImprintTouchEvent() {
    PlayAnimation(
        kANIMATION::UI_MemoryImprintUpgrade_Show,
        [this] {
            if (CharacterInformationMemoryImprintUpgradePage* page = m_MemoryImprintUpgradeTab.Get()) {
                page->UpdateUI(OwnedEsper(m_CurrentActorData));
                page->Show();
            }
        },
        [this] {
            SetPanelActive(m_LeftTab.Get(), false);
            SetPanelActive(m_EsperList.Get(), false);
            SetPanelActive(m_RightTab.Get(), false);
            if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->HideEsperGuideSlot();
        });
}

void CharacterInformation::OnChangeMemoryImprintSlotSelectEvent(int step) {
    if (CharacterInformationMemoryImprintUpgradePage* page = m_MemoryImprintUpgradeTab.Get()) {
        // The step has to be set before UpdateUI, which takes no argument here and so redraws from
        // the page's own state.
        page->m_SelectLimitBreak = step;
        page->UpdateUI();
    }
}

void CharacterInformation::OnChangeChipsetSlotSelectEvent(int slot) {
    if (CharacterInformationRightTab* right = m_RightTab.Get()) {
        right->SetCurrentSelectChipsetSlotIndex(slot);
        right->UpdateUI();
    }
}

void CharacterInformation::OnUpgradeSkillEvent(kSkillType skillType) {
    if (CharacterInformationSkillTab* skill = m_SkillTab.Get()) skill->UpdateUpgrade(skillType);
}

void CharacterInformation::OnPromotionTouchEvent() {
    std::shared_ptr<UserEsperData> esper = OwnedEsper(m_CurrentActorData);
    engine::Ref<CharacterInformation> self(this);
    const ActorData* shown = m_CurrentActorData;
    // The shown character is captured now, so the redraw afterwards returns to the esper the
    // promotion was opened for, even if the selection has changed meanwhile. The Ref covers a
    // screen that is gone by then.
    PrefabCreator::CreateBundleSUI<CharacterPromotion>(
        [esper](CharacterPromotion* promotion) { promotion->UpdateUI(esper); },
        [self, shown] {
            if (CharacterInformation* screen = self.Get()) screen->UpdateEsper(shown, true);
        });
}

void CharacterInformation::OnLevelUpEndEvent() {
    // Relies on the upgrade page being open: back then only plays that page's hide clip. With both
    // growth pages closed, the same call would close the whole screen.
    OnTouchBack();
    OnPromotionTouchEvent();
}

void CharacterInformation::OnTouchLimitBreakEvent() {
    std::shared_ptr<UserEsperData> esper = OwnedEsper(m_CurrentActorData);
    if (!esper) {
        // Without an owned esper nothing is sent; the page gets an answer marked as an error, so
        // the touch is still answered.
        if (CharacterInformationMemoryImprintUpgradePage* page = m_MemoryImprintUpgradeTab.Get()) page->OnLimitBreakAnswer(true);
        return;
    }
    engine::Ref<CharacterInformation> self(this);
    NetworkManager::Instance()->ReqEsperLimitBreak(esper->esperId, [self](const platform::JSONNode&, bool isError) {
        // An answer that finds the screen closed has nothing left to redraw.
        CharacterInformation* screen = self.Get();
        if (!screen || screen->m_IsClosing) return;
        // Looked up again, because the record may have been replaced and the selection may have
        // changed since the touch.
        std::shared_ptr<UserEsperData> fresh = OwnedEsper(screen->m_CurrentActorData);
        if (CharacterInformationMemoryImprintUpgradePage* page = screen->m_MemoryImprintUpgradeTab.Get()) page->OnLimitBreakAnswer(isError);
        if (CharacterInformationCenterTab* center = screen->m_CenterTab.Get())
            center->UpdateUI(screen->m_CurrentActorData, screen->m_TabType);
        if (CharacterInformationMemoryImprintUpgradePage* page = screen->m_MemoryImprintUpgradeTab.Get()) page->UpdateUI(fresh);
        if (CharacterInformationRightTab* right = screen->m_RightTab.Get()) right->UpdateUI();
    });
}

// Back, home and the other touches

void CharacterInformation::RestorePanels() {
    if (CharacterInformationRightTab* right = m_RightTab.Get()) right->UpdateUI();
    if (CharacterInformationEsperList* list = m_EsperList.Get()) list->UpdateUI();
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->ShowEsperGuideSlot();
}

void CharacterInformation::CloseUpgradePage(bool isSkill) {
    // Once the page is hidden, IsUpgradePageOpen is false, so the next back touch leaves the
    // screen. The centre panel is not switched here: the level-up page left it active, and the
    // skill tab keeps it hidden.
    SetPanelActive(m_UpgradeTab.Get(), false);
    RestorePanels();
    if (isSkill)
        if (CharacterInformationSkillTab* skill = m_SkillTab.Get()) skill->UpdateSkillSlotNone();
    SetPanelActive(m_LeftTab.Get(), true);
    SetPanelActive(m_EsperList.Get(), true);
    // The skill tab keeps the page host hidden, as its own switch left it.
    SetPanelActive(m_RightTab.Get(), !isSkill);
}

void CharacterInformation::OnTouchBack() {
    SoundManager::Instance()->PlayUI(kSOUND_BACK);
    // An open growth page goes before the screen. The upgrade page serves both levels and skills,
    // so m_TabType tells which hide clip fits.
    if (IsUpgradePageOpen()) {
        if (m_TabType == kTAB_TYPE::Skill)
            PlayAnimation(kANIMATION::UI_CharacterInfo_SkillLevelUp_Hide, [this] { CloseUpgradePage(true); }, nullptr);
        else if (m_TabType == kTAB_TYPE::Esper)
            PlayAnimation(kANIMATION::UI_CharacterInfo_LevelUp_Hide, [this] { CloseUpgradePage(false); }, nullptr);
        return;
    }
    if (IsMemoryImprintUpgradePageOpen()) {
        PlayAnimation(
            kANIMATION::UI_MemoryImprintUpgrade_Hide,
            [this] {
                RestorePanels();
                SetPanelActive(m_LeftTab.Get(), true);
                SetPanelActive(m_EsperList.Get(), true);
                SetPanelActive(m_RightTab.Get(), true);
            },
            [this] { SetPanelActive(m_MemoryImprintUpgradeTab.Get(), false); });
        return;
    }
    OnEscapeEvent();
}

void CharacterInformation::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void CharacterInformation::OnTouchProfile() {
    const ActorData* esper = m_CurrentActorData;
    CharacterHooks::OpenGuidingStory(esper, TutorialHooks::IsRunnerPlaying());
}

void CharacterInformation::OnTouchHelp() {
    // Page 0 is the screen itself, 1 the level-up page, 2 the skill page and 3 the memory imprint
    // page. The tab is needed to tell 1 from 2, as both use the same upgrade page.
    int page = 0;
    if (IsUpgradePageOpen() && m_TabType == kTAB_TYPE::Esper) page = 1;
    else if (IsUpgradePageOpen() && m_TabType == kTAB_TYPE::Skill) page = 2;
    else if (IsMemoryImprintUpgradePageOpen()) page = 3;
    m_TipPageIndex = page;
    // The page number is captured by value and the screen not at all, so the popup may be created
    // after the screen is gone.
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([page](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, page);
    });
}

void CharacterInformation::OnTouchShowGachaIllust() {
    if (CharacterInformationCenterTab* center = m_CenterTab.Get()) center->UpdateOnTouchGachaIllust();
}

// Notices and queries

void CharacterInformation::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the three
    // kinds of notice are tried in turn. The type must match exactly: a plain int with the same
    // value is ignored.
    if (const auto* show = std::any_cast<kSHOW_MENU>(&notice)) {
        ApplyShowMenu(static_cast<int>(*show));
        return;
    }
    if (const auto* buttons = std::any_cast<kPAGE_BUTTON>(&notice)) {
        ApplyPageButton(static_cast<int>(*buttons));
        return;
    }
    const auto* notify = std::any_cast<kNOTIFY>(&notice);
    if (!notify) return;
    CharacterInformationCenterTab* center = m_CenterTab.Get();
    CharacterInformationRightTab* right = m_RightTab.Get();
    CharacterInformationEsperList* list = m_EsperList.Get();
    switch (*notify) {
    case kNOTIFY::RefreshCenterTab:
        if (center) center->UpdateUI(m_CurrentActorData, m_TabType);
        break;
    case kNOTIFY::RefreshRightTab:
        if (right) right->UpdateUI();
        break;
    case kNOTIFY::RefreshEsperTab:
        if (list) list->UpdateUI();
        break;
    case kNOTIFY::RefreshRightTab_Preview:
        if (right) right->UpdatePreview();
        break;
    case kNOTIFY::ShowEsperGrid:
        if (list) list->OnTouchCharGridVlew();
        break;
    case kNOTIFY::ShowVerticalList:
        SetPanelActive(list, true);
        break;
    case kNOTIFY::HideVerticalList:
        SetPanelActive(list, false);
        break;
    case kNOTIFY::RefreshCenterChipsetTab:
        if (center) center->UpdateChipsetUI(m_CurrentActorData);
        break;
    case kNOTIFY::RefreshSkillTab:
        if (CharacterInformationSkillTab* skill = m_SkillTab.Get()) skill->UpdateUI(m_CurrentActorData);
        break;
    }
}

void CharacterInformation::ApplyShowMenu(int bits) {
    for (const MenuButton& option : m_MenuButtonOptions) {
        engine::SceneObject* button = option.Button.Get();
        if (!button) continue;
        const int menu = static_cast<int>(option.Menu);
        // A button shows only when all bits of its menu are in the mask: menu 6 shows for bits 7
        // but not for bits 2. The other buttons are switched off, so a notice has to name the full
        // set.
        button->SetActive((menu & bits) == menu);
    }
}

void CharacterInformation::ApplyPageButton(int bits) {
    // These bits act only on what they name, and the rest stays as it was. Each show bit is
    // handled before its hide bit, so hide wins if both are set.
    auto has = [bits](kPAGE_BUTTON bit) { return (bits & static_cast<int>(bit)) != 0; };
    CharacterInformationCenterTab* center = m_CenterTab.Get();
    CharacterInformationRightTab* right = m_RightTab.Get();
    if (center && has(kPAGE_BUTTON::ShowGuideSlot)) center->ShowEsperGuideSlot();
    if (center && has(kPAGE_BUTTON::HideGuideSlot)) center->HideEsperGuideSlot();
    if (!right) return;
    if (has(kPAGE_BUTTON::ShowFavorite)) right->SetActiveFavButton(true);
    if (has(kPAGE_BUTTON::HideFavorite)) right->SetActiveFavButton(false);
    if (has(kPAGE_BUTTON::ShowPreviewButton)) right->SetActivePreviewButton(true);
    if (has(kPAGE_BUTTON::HidePreviewButton)) right->SetActivePreviewButton(false);
    if (has(kPAGE_BUTTON::ShowUpgradeButton)) right->SetActiveUpgradeButton(true);
    if (has(kPAGE_BUTTON::HideUpgradeButton)) right->SetActiveUpgradeButton(false);
    if (has(kPAGE_BUTTON::ShowLockButton)) right->SetActiveLockButton(true);
    if (has(kPAGE_BUTTON::HideLockButton)) right->SetActiveLockButton(false);
}

bool CharacterInformation::IsValidCheck(const std::any& request) {
    const auto* valid = std::any_cast<kVALID>(&request);
    return valid && *valid == kVALID::IsPlayingAnimation && m_IsPlayingAnimation;
}

const UserCharacterData* CharacterInformation::ShownCharacter() const {
    // A preview target wins over the selected esper once UpdatePreview has set it; the result is
    // null when there is neither.
    return m_PreviewTarget ? m_PreviewTarget : m_CurrentActorData;
}
