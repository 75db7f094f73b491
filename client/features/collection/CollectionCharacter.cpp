/*
 * Runs the collection screen for one character, either an actor or a guide. Its state has two
 * levels: m_TabType holds the overall mode, and m_EsperTabType or m_GuideTabType the page within
 * it, with None for the kind not in use. Handlers change that state first, then ChangeTab derives
 * from it which parts are active, and after that clips are blended and the page gets the data.
 * Leaving is split in two: OnEscapeEvent marks the screen and plays the hide clip, and
 * OnHideAnimationEnd destroys it.
 */
#include "client/features/collection/CollectionCharacter.h"

#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"

namespace {
void SetActive(engine::SceneObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
// Switches the component's whole scene object, not just the component. An empty reference is
// skipped, so a layout may leave parts out.
template <typename T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetSceneObject()->SetActive(active);
}
// The strings are clip names and must match the clips in the sub animation letter for letter.
const char* AnimationName(CollectionCharacter::kANIMATION anim) {
    switch (anim) {
    case CollectionCharacter::kANIMATION::UI_CollectionSkillInfo_Show: return "UI_CollectionSkillInfo_Show";
    case CollectionCharacter::kANIMATION::UI_CollectionSkillInfo_Hide: return "UI_CollectionSkillInfo_Hide";
    case CollectionCharacter::kANIMATION::UI_CollectionMemoryImprint_Show: return "UI_CollectionMemoryImprint_Show";
    case CollectionCharacter::kANIMATION::UI_CollectionMemoryImprint_Hide: return "UI_CollectionMemoryImprint_Hide";
    }
    return "";
}
} // namespace

void CollectionCharacter::Initialization() {
    SUI::Initialization();
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
    // Registered actions take no arguments, so the frame number is part of the name and is passed
    // on as a constant.
    RegisterAction("OnShowAnimationFrame30", [this] { OnShowAnimationFrame(30); });
    RegisterAction("OnEndAnimation", [this] { OnEndAnimation(); });
    engine::Ref<CollectionCharacter> self(this);
    // Turns a member function into a callback that forwards whatever arguments it is given, for
    // example the int face of OnCustomChangeFaceEvent. It holds a reference and not a bare
    // pointer, so a child view that calls it after the screen is gone does nothing.
    auto call = [self](auto f) {
        return [self, f](auto... args) {
            if (CollectionCharacter* v = self.Get()) (v->*f)(args...);
        };
    };
    if (auto* tab = m_EsperLeftTab.Get()) tab->SetOnTouchCallback(call(&CollectionCharacter::OnEsperChangeTabEvent));
    if (auto* tab = m_GuideLeftTab.Get()) tab->SetOnTouchCallback(call(&CollectionCharacter::OnGuideChangeTabEvent));
    if (auto* profile = m_Profile.Get()) {
        profile->SetOnRotationCallback(call(&CollectionCharacter::OnTouchEsperRotationEvent));
        profile->SetOnFaceCallback(call(&CollectionCharacter::OnTouchCharacterEvent));
        profile->SetOnHideUICallback(call(&CollectionCharacter::OnTouchHideUIEvent));
    }
    if (auto* custom = m_Custom.Get()) {
        custom->SetFaceChangeCallback(call(&CollectionCharacter::OnCustomChangeFaceEvent));
        custom->SetCostumeChangeCallback(call(&CollectionCharacter::OnCustomChangeCostumeEvent));
        custom->m_PositionCallback = [self](bool isCustom) {
            if (CollectionCharacter* v = self.Get())
                v->Notify(isCustom ? kNOTIFY::CharPosCustom : kNOTIFY::CharPosDefault);
        };
    }
    auto player = [self](kANIMATION anim, std::function<void()> done) {
        if (CollectionCharacter* v = self.Get()) v->PlayAnimation(anim, std::move(done));
    };
    if (auto* page = m_Skill.Get()) page->SetAnimationCallback(player);
    if (auto* page = m_MemoryImprint.Get()) page->SetAnimationCallback(player);
    PrefabCreator::CreatePoolBundle<MemoryImprintDescSlot>(1);
    // Sampling at time 0 puts these parts into the first pose of their show clips without playing
    // them, so they do not appear in their end pose before their turn comes.
    if (engine::Animation* sub = m_SubAnimation.Get())
        for (const std::string& clip : {m_AnimationNameShowEsperLeftTab, m_AnimationNameShowCharacterProfile, m_AnimationNameShowCharacterStanding})
            if (!clip.empty()) sub->Sample(clip, 0);
    if (engine::Animation* main = m_RootAnimation.Get()) main->PlayAndSample(m_AnimationNameShow);
}

// Both tests are false while there is no data, so callers need no null check of their own.
bool CollectionCharacter::IsActor() const { return m_Data && m_Data->Type == CharacterData::kTYPE::Actor; }
bool CollectionCharacter::IsGuide() const { return m_Data && m_Data->Type == CharacterData::kTYPE::Guide; }

void CollectionCharacter::UpdateUI(const CharacterData* data) {
    // Only the pointer is kept and later tab changes hand it out again, so the data must stay
    // alive as long as the screen uses it.
    m_Data = data;
    if (IsActor()) {
        m_EsperTabType = kESPER_TAB::Profile;
        m_GuideTabType = kGUIDE_TAB::None;
    } else if (IsGuide()) {
        m_EsperTabType = kESPER_TAB::None;
        m_GuideTabType = kGUIDE_TAB::Profile;
    }
    if (auto* tab = m_EsperLeftTab.Get()) tab->UpdateUI(m_EsperTabType);
    if (auto* tab = m_GuideLeftTab.Get()) tab->UpdateUI(m_GuideTabType);
    // Has to follow the tab assignments above, because ChangeTab reads both tab types to decide
    // what is visible.
    ChangeTab(kTAB_TYPE::Profile);
    if (auto* standing = m_Standing.Get()) standing->UpdateUI(data);
    if (auto* profile = m_Profile.Get()) profile->UpdateUI(data);
}

// Sets visibility from mode and tab types together. For an actor on Skill in Profile mode, the top
// tab, left tab and skill page are on, and the standing, profile, detail and imprint parts are
// off. m_Custom is not handled here: OnTouchCharacterEvent turns it on and PlayCustomPopupHide
// turns it off once its clip has had time to run.
void CollectionCharacter::ChangeTab(kTAB_TYPE mode) {
    m_TabType = mode;
    const bool profileMode = mode == kTAB_TYPE::Profile;
    SetActive(m_Standing, m_EsperTabType != kESPER_TAB::Skill && m_EsperTabType != kESPER_TAB::MemoryImprint);
    SetActive(m_TopTab, mode != kTAB_TYPE::HideUI);
    SetActive(m_EsperLeftTab, profileMode && IsActor());
    SetActive(m_GuideLeftTab, profileMode && IsGuide());
    SetActive(m_Profile, profileMode && (m_EsperTabType == kESPER_TAB::Profile || m_GuideTabType == kGUIDE_TAB::Profile));
    SetActive(m_ObjectOfViewMode.Get(), mode == kTAB_TYPE::HideUI);
    SetActive(m_Detail, profileMode && m_EsperTabType == kESPER_TAB::Detail);
    SetActive(m_Skill, profileMode && m_EsperTabType == kESPER_TAB::Skill);
    SetActive(m_MemoryImprint, profileMode && m_EsperTabType == kESPER_TAB::MemoryImprint);
    SetActive(m_GuideList, profileMode && m_GuideTabType == kGUIDE_TAB::GuideList);
}

void CollectionCharacter::Blend(const std::string& clip) {
    m_BlendedClips.push_back(clip);
    if (engine::Animation* sub = m_SubAnimation.Get()) AnimationExtension::BlendNaturally(*sub, clip);
}

// Takes a show and hide pair, so that neither is still running when the next one is started.
void CollectionCharacter::StopSub(const std::string& a, const std::string& b) {
    if (engine::Animation* sub = m_SubAnimation.Get()) {
        sub->Stop(a);
        sub->Stop(b);
    }
}

void CollectionCharacter::OnEsperChangeTabEvent(kESPER_TAB tab) {
    // Touching the current tab again must not restart its clips.
    if (tab == m_EsperTabType) return;
    // The clips depend on both ends of the change, so the old tab is saved before it is
    // overwritten.
    const kESPER_TAB old = m_EsperTabType;
    m_EsperTabType = tab;
    ChangeTab(m_TabType);
    // Drops a delayed hide that is still waiting. Going from Profile to Skill and quickly back
    // would otherwise blend the standing's hide clip after the return to Profile.
    if (m_StandingHideWithInterval) {
        StopRoutine(m_StandingHideWithInterval);
        m_StandingHideWithInterval.reset();
    }
    const bool fromPage = old == kESPER_TAB::Skill || old == kESPER_TAB::MemoryImprint;
    // Only meaningful when fromPage is true; for other old tabs it names the imprint clip, but no
    // branch uses it then.
    const char* oldPageHide = old == kESPER_TAB::Skill ? kSKILL_HIDE : kIMPRINT_HIDE;
    switch (tab) {
    case kESPER_TAB::Profile:
        StopSub(kPROFILE_SHOW, kPROFILE_HIDE);
        StopSub(kSTANDING_SHOW, kSTANDING_HIDE);
        // Profile and Detail both show the standing, so moving between them leaves it alone. Only
        // a return from Skill or MemoryImprint, where it was hidden, blends its show clip as well.
        if (old == kESPER_TAB::Detail) {
            Blend(kDETAIL_HIDE);
            Blend(kPROFILE_SHOW);
        } else if (fromPage) {
            Blend(oldPageHide);
            Blend(kPROFILE_SHOW);
            Blend(kSTANDING_SHOW);
        }
        if (auto* profile = m_Profile.Get()) profile->UpdateUI(m_Data);
        break;
    case kESPER_TAB::Detail:
        StopSub(kDETAIL_SHOW, kDETAIL_HIDE);
        StopSub(kSTANDING_SHOW, kSTANDING_HIDE);
        if (old == kESPER_TAB::Profile) {
            Blend(kDETAIL_SHOW);
            Blend(kPROFILE_HIDE);
        } else if (fromPage) {
            Blend(oldPageHide);
            Blend(kDETAIL_SHOW);
            Blend(kSTANDING_SHOW);
        }
        if (auto* page = m_Detail.Get()) page->UpdateUI(m_Data);
        break;
    case kESPER_TAB::Skill:
    case kESPER_TAB::MemoryImprint: {
        // Skill and MemoryImprint are mirror images, so one block serves both and picks the clips
        // by this flag. Coming from MemoryImprint to Skill, it blends kIMPRINT_HIDE and then
        // kSKILL_SHOW; the standing is already hidden and needs no clip.
        const bool skill = tab == kESPER_TAB::Skill;
        const char* show = skill ? kSKILL_SHOW : kIMPRINT_SHOW;
        StopSub(skill ? kSKILL_HIDE : kIMPRINT_HIDE, show);
        const kESPER_TAB sibling = skill ? kESPER_TAB::MemoryImprint : kESPER_TAB::Skill;
        if (old == sibling) {
            Blend(skill ? kIMPRINT_HIDE : kSKILL_HIDE);
            Blend(show);
        } else if (old == kESPER_TAB::Detail) {
            Blend(kDETAIL_HIDE);
            Blend(kSTANDING_HIDE);
            Blend(show);
        } else if (old == kESPER_TAB::Profile) {
            // From Profile the standing's hide clip is delayed, while from Detail it is blended at
            // once. The handle is kept so that the next tab change can cancel the wait.
            m_StandingHideWithInterval = StartRoutine(StandingHideWithInterval());
            Blend(show);
            Blend(kPROFILE_HIDE);
        }
        if (skill) {
            if (auto* page = m_Skill.Get()) page->UpdateUI(m_Data);
        } else if (auto* page = m_MemoryImprint.Get()) {
            page->UpdateUI(m_Data);
        }
        break;
    }
    case kESPER_TAB::None: break;
    }
}

engine::Routine CollectionCharacter::StandingHideWithInterval() {
    co_await engine::WaitSeconds(kSTANDING_HIDE_DELAY);
    Blend(kSTANDING_HIDE);
    // Clearing the handle tells OnEsperChangeTabEvent that there is no wait left to stop.
    m_StandingHideWithInterval.reset();
}

void CollectionCharacter::OnGuideChangeTabEvent(kGUIDE_TAB tab) {
    if (tab == m_GuideTabType) return;
    m_GuideTabType = tab;
    ChangeTab(m_TabType);
    // Has to come after ChangeTab, which looks only at the esper tabs for the standing and so
    // leaves it on for the guide list.
    SetActive(m_Standing, tab == kGUIDE_TAB::Profile);
    if (tab == kGUIDE_TAB::Profile) {
        if (auto* profile = m_Profile.Get()) profile->UpdateUI(m_Data);
    } else if (tab == kGUIDE_TAB::GuideList) {
        if (auto* page = m_GuideList.Get()) page->UpdateUI(m_Data);
    }
}

void CollectionCharacter::OnTouchCharacterEvent() {
    if (m_TabType != kTAB_TYPE::Profile) return;
    // The kind not in use has None, so this passes only if the tab of the shown kind is Profile.
    if (m_EsperTabType != kESPER_TAB::Profile && m_GuideTabType != kGUIDE_TAB::Profile) return;
    ChangeTab(kTAB_TYPE::Custom);
    // ChangeTab does not touch the custom panel, so it is activated here, before its show clip is
    // blended.
    SetActive(m_Custom, true);
    for (const char* clip : {kTOPBAR_HIDE, kLEFTTAB_HIDE, kPROFILE_HIDE, kSTANDING_HIDE, kCUSTOM_SHOW}) Blend(clip);
    CollectionCharacterStanding* standing = m_Standing.Get();
    // Without a standing the panel gets an empty map of animation names.
    if (auto* custom = m_Custom.Get()) custom->UpdateUI(m_Data, standing ? standing->GetSpineAnimationName() : std::map<int, std::string>{});
}

void CollectionCharacter::OnTouchHideUIEvent() {
    ChangeTab(m_TabType == kTAB_TYPE::HideUI ? kTAB_TYPE::Profile : kTAB_TYPE::HideUI);
    // Reads m_TabType after the switch: entering HideUI moves the standing to Custom, and leaving
    // it moves it back to Default.
    if (auto* standing = m_Standing.Get())
        standing->UpdatePosition(m_TabType == kTAB_TYPE::HideUI ? CollectionCharacterStanding::kPOS_TYPE::Custom
                                                                : CollectionCharacterStanding::kPOS_TYPE::Default);
}

void CollectionCharacter::OnCustomChangeFaceEvent(int face) {
    if (auto* standing = m_Standing.Get()) standing->UpdateFace(face);
}

void CollectionCharacter::OnCustomChangeCostumeEvent(int costume) {
    if (auto* standing = m_Standing.Get()) standing->UpdateCostume(costume);
}

// Plays the same clips as leaving does, but m_IsMarkingDestroy is not set, so OnHideAnimationEnd
// keeps the screen alive.
void CollectionCharacter::OnTouchEsperRotationEvent() { PlayHideAnimation(); }

void CollectionCharacter::PlayHideAnimation() {
    if (engine::Animation* main = m_RootAnimation.Get()) main->PlayAndSample(m_AnimationNameHide);
    // A standing clip that is still running is stopped first so that it does not mix with the hide
    // clip started next.
    StopSub(kSTANDING_SHOW, kSTANDING_HIDE);
    if (engine::Animation* sub = m_SubAnimation.Get()) sub->PlayAndSample(kSTANDING_HIDE);
}

void CollectionCharacter::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for another type instead of throwing, so notices
    // that do not hold exactly a kNOTIFY are ignored.
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (!value) return;
    switch (*value) {
    case kNOTIFY::CharPosDefault:
        if (auto* s = m_Standing.Get()) s->UpdatePosition(CollectionCharacterStanding::kPOS_TYPE::Default);
        break;
    case kNOTIFY::CharPosCustom:
        if (auto* s = m_Standing.Get()) s->UpdatePosition(CollectionCharacterStanding::kPOS_TYPE::Custom);
        break;
    case kNOTIFY::PlayProfileEntryAnimation:
        // Replays the entry of the parts only: the left tab's clip plays from its start, while
        // profile and standing are put in their first pose. The root is set to the last frame of
        // its show clip, so it appears open without animating again.
        if (engine::Animation* sub = m_SubAnimation.Get()) {
            if (!m_AnimationNameShowEsperLeftTab.empty()) sub->PlayAndSample(m_AnimationNameShowEsperLeftTab);
            if (!m_AnimationNameShowCharacterProfile.empty()) sub->Sample(m_AnimationNameShowCharacterProfile, 0);
            if (!m_AnimationNameShowCharacterStanding.empty()) sub->Sample(m_AnimationNameShowCharacterStanding, 0);
        }
        if (engine::Animation* main = m_RootAnimation.Get())
            if (engine::AnimationState* state = main->GetState(m_AnimationNameShow)) main->Sample(m_AnimationNameShow, state->Length());
        break;
    }
}

void CollectionCharacter::PlayAnimation(kANIMATION anim, std::function<void()> callback) {
    // There is room for one callback, so a second call before the first clip ends replaces the
    // first callback, which then never runs.
    m_AnimationEndCallback = std::move(callback);
    if (engine::Animation* sub = m_SubAnimation.Get()) sub->Play(AnimationName(anim));
}

void CollectionCharacter::OnEndAnimation() {
    // The callback is moved out and the member cleared before the call, because the callback may
    // itself call PlayAnimation. Clearing afterwards would wipe the callback that such a call had
    // just stored.
    std::function<void()> callback = std::move(m_AnimationEndCallback);
    m_AnimationEndCallback = nullptr;
    if (callback) callback();
}

// Starts the left tab's show clip partway through the root's own show clip. Other frame numbers
// are ignored.
void CollectionCharacter::OnShowAnimationFrame(int frame) {
    if (frame != 30 || m_AnimationNameShowEsperLeftTab.empty()) return;
    if (engine::Animation* sub = m_SubAnimation.Get()) sub->PlayAndSample(m_AnimationNameShowEsperLeftTab);
}

void CollectionCharacter::OnTouchBack() {
    // Back goes to the innermost open thing first: a page with something of its own to close
    // handles the touch and the screen stays as it is. Only after that does the mode decide.
    if (m_EsperTabType == kESPER_TAB::Skill)
        if (auto* page = m_Skill.Get(); page && page->IsHaveToClose()) {
            page->OnTouchBack();
            return;
        }
    if (m_EsperTabType == kESPER_TAB::MemoryImprint)
        if (auto* page = m_MemoryImprint.Get(); page && page->IsHaveToClose()) {
            page->OnTouchBack();
            return;
        }
    switch (m_TabType) {
    case kTAB_TYPE::Custom:
        // Leaving Custom drops what was tried on: face and costume return to 0 and the standing to
        // its default position.
        if (auto* custom = m_Custom.Get()) custom->UpdateDefault();
        if (auto* standing = m_Standing.Get()) {
            standing->UpdatePosition(CollectionCharacterStanding::kPOS_TYPE::Default);
            standing->UpdateFace(0);
            standing->UpdateCostume(0);
        }
        // The mode is Profile again at once, but the custom panel stays active until this routine
        // ends, so that its hide clip can be seen.
        StartRoutine(PlayCustomPopupHide());
        ChangeTab(kTAB_TYPE::Profile);
        break;
    case kTAB_TYPE::Profile: OnEscapeEvent(); break;
    case kTAB_TYPE::HideUI: ChangeTab(kTAB_TYPE::Profile); break;
    }
}

// Brings the bars back after the first wait and switches the panel off after the second, so the
// panel stays active for kCUSTOM_HIDE_FIRST plus kCUSTOM_HIDE_SECOND.
engine::Routine CollectionCharacter::PlayCustomPopupHide() {
    Blend(kSTANDING_HIDE);
    Blend(kCUSTOM_HIDE);
    co_await engine::WaitSeconds(kCUSTOM_HIDE_FIRST);
    Blend(kTOPBAR_SHOW);
    if (!m_AnimationNameShowEsperLeftTab.empty()) Blend(m_AnimationNameShowEsperLeftTab);
    co_await engine::WaitSeconds(kCUSTOM_HIDE_SECOND);
    SetActive(m_Custom, false);
}

void CollectionCharacter::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void CollectionCharacter::OnEscapeEvent() {
    // A second back or home touch while the hide clip runs stops here, so unregistering and the
    // clip happen once.
    if (m_IsMarkingDestroy) return;
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->UnRegisterSUI(this);
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetBlocksRaycasts(false);
    // Must be set before the clip starts, since OnHideAnimationEnd destroys the screen only if it
    // finds this mark.
    m_IsMarkingDestroy = true;
    PlayHideAnimation();
    // Without a root animation or a hide clip there is no clip end to wait for, so the last step
    // is called directly.
    if (!m_RootAnimation.Get() || !m_RootAnimation->GetState(m_AnimationNameHide)) OnHideAnimationEnd();
}

void CollectionCharacter::OnHideAnimationEnd() {
    // The hide clip also runs for the rotation touch, and the mark tells a real exit from that
    // case.
    if (m_IsMarkingDestroy) UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
}
