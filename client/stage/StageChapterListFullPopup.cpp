/*
 * Runs the stage hub, a popup that switches between the main chapter, daily dungeon and challenge
 * pages. Initialization fills the pages and UpdateUI activates one of them; activating the chapter
 * page starts a routine that reveals its slots one after another. A slot whose chapter has newly
 * opened follows its show clip with an unlock clip, recorded per user through a preference key. A
 * touch runs from the slot through the list's callback to the stage map. Hiding the hub brings
 * pending reveals to their end, and disposal returns the slots to their pool.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/stage/StageChapterListFullPopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/stage/StageFullPopup.h"
#include "client/ui/common/AppEventManager.h"
#include "platform/Format.h"

namespace {
using sceneobjects::SetActive;
using sceneobjects::SetText;
} // namespace

// ---- StageChapterSlot -----------------------------------------------------

const StageChapterSlot::SlotTitle* StageChapterSlot::ChapterSlot::GetTitle(SlotTitleType type) const {
    for (const SlotTitle& title : Title)
        if (title.Type == type) return &title;
    return nullptr;
}

void StageChapterSlot::Awake() {
    // These named actions chain the clips: the end of the show clip may start the unlock clip, and
    // the end of that one gives the button back.
    RegisterAction(kEVENT_END_SHOW, [this] { OnEndShowAnimation(); });
    RegisterAction(kEVENT_END_UNLOCK, [this] { OnEndUnlockAnimation(); });
}

std::pair<std::string, std::string> StageChapterSlot::SplitTitle(const std::string& name) {
    // Splits at the last space, which stays with the head: "Old Stone Road" gives "Old Stone " and
    // "Road". A name without a space goes wholly to the tail.
    const size_t space = name.rfind(' ');
    if (space == std::string::npos) return {"", name};
    return {name.substr(0, space + 1), name.substr(space + 1)};
}

bool StageChapterSlot::IsOneLineTitle(int lineCount, engine::kSYSTEM_LANGUAGE language) {
    using L = engine::kSYSTEM_LANGUAGE;
    // A measured count of 2 gives two lines in other languages, but Japanese and Chinese titles
    // stay on one line whatever the count.
    return lineCount < 2 || language == L::Japanese || language == L::ChineseSimplified || language == L::ChineseTraditional;
}

void StageChapterSlot::SetButtonEnabled(bool enabled) {
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(enabled);
}

void StageChapterSlot::UpdateSlot(const ChapterGroupData* chapterGroupData) {
    // The data is stored even when null, and the slot then keeps its last look;
    // IsNeedUnlockDirection and UnlockDirectionKey both cope with null.
    m_Data = chapterGroupData;
    if (!chapterGroupData) return;
    const bool unlocked = TableManager::Instance()->IsUnlockConditionAchieved(chapterGroupData->ContentUnlock);
    const ChapterSlot& look = unlocked ? m_OpenSlot : m_LockSlot;
    if (engine::Button* button = m_Button.Get()) button->SetTargetGraphic(engine::Ref<engine::Graphic>(look.Thumbnail.Get()));

    const std::string name = TextManager::Instance()->GetBundleText(chapterGroupData->ChapterString);
    const auto [head, last] = SplitTitle(name);
    if (unlocked) {
        const SlotTitle* oneLine = m_OpenSlot.GetTitle(SlotTitleType::OneLine);
        const SlotTitle* twoLine = m_OpenSlot.GetTitle(SlotTitleType::TwoLine);
        if (oneLine) SetActive(oneLine->Root, true);
        int lineCount = 1;
        // The line count is measured on a separate text, activated for this and hidden again
        // below. Its mesh is rebuilt at once because the count is read right after. Without that
        // text the count stays 1, so the one-line title is chosen.
        if (engine::Text* simulate = m_LineCountSimulateText.Get()) {
            simulate->GetSceneObject()->SetActive(true);
            simulate->SetText(name);
            simulate->ForceMeshUpdate();
            lineCount = simulate->GetTextInfo().LineCount;
        }
        if (IsOneLineTitle(lineCount, LocalizationSettings::GetCurrentSystemLanguage())) {
            if (twoLine) SetActive(twoLine->Root, false);
            if (oneLine) {
                engine::Text* headText = oneLine->Head.Get();
                // The width of ". ." less that of ".." is what a space takes in the head's font:
                // 26 less 20 would give a gap of 6 between head and tail.
                if (engine::HorizontalLayoutGroup* layout = m_OpenSlotOneLineTitleLayout.Get(); layout && headText)
                    layout->SetSpacing(headText->GetPreferredValues(". .").x - headText->GetPreferredValues("..").x);
                SetText(oneLine->Head, head);
                SetText(oneLine->Tail, last);
            }
        } else {
            if (oneLine) SetActive(oneLine->Root, false);
            if (twoLine) {
                SetActive(twoLine->Root, true);
                SetText(twoLine->Head, head);
                SetText(twoLine->Tail, last);
            }
        }
        if (engine::Text* simulate = m_LineCountSimulateText.Get()) simulate->GetSceneObject()->SetActive(false);
    }

    const std::string number = platform::Format("{0:D2}", {chapterGroupData->StageMainGroup});
    SetText(look.Index, number);
    ResourcesLoad::UpdateChapterThumbnail(look.Thumbnail.Get(), chapterGroupData->StageMainGroup);
    // The chapter is open but its unlock has not been presented yet. The locked look is put up
    // first, with number and thumbnail filled here because the code above filled the open look.
    // The button stays off until the unlock ends.
    if (IsNeedUnlockDirection()) {
        SetButtonEnabled(false);
        m_LockSlot.SetActive(true);
        SetText(m_LockSlot.Index, number);
        ResourcesLoad::UpdateChapterThumbnail(m_LockSlot.Thumbnail.Get(), chapterGroupData->StageMainGroup);
        m_OpenSlot.SetActive(false);
    } else {
        SetButtonEnabled(true);
        m_OpenSlot.SetActive(false);
        m_LockSlot.SetActive(false);
        look.SetActive(true);
    }
}

std::string StageChapterSlot::UnlockDirectionKey() const {
    const auto& user = DataManager::Instance()->UserData();
    // The key carries the user id, so accounts sharing a device each get their own presentation.
    // Without user data the id is empty; without chapter data the number is 0.
    const std::string userId = user && user->userInfo ? user->userInfo->userId : std::string();
    return platform::Format(kKEY_CHAPTER_OPENED, {userId, m_Data ? m_Data->StageMainGroup : 0});
}

bool StageChapterSlot::IsNeedUnlockDirection() const {
    // The first chapter is open from the start and never presents its unlock.
    return m_Data && m_Data->StageMainGroup != 1 && TableManager::Instance()->IsUnlockConditionAchieved(m_Data->ContentUnlock) &&
           !PreferenceManager::Instance()->HasKey(UnlockDirectionKey());
}

void StageChapterSlot::OpenUnlocked() {
    m_OpenSlot.SetActive(true);
    // Only the presence of the key is tested, so the stored 0 already marks the unlock as
    // presented. From here on IsNeedUnlockDirection returns false for this chapter and user.
    PreferenceManager::Instance()->SaveInt(UnlockDirectionKey(), 0);
}

void StageChapterSlot::OnEndShowAnimation() {
    if (!IsNeedUnlockDirection()) return;
    OpenUnlocked();
    engine::Animation* animation = m_RootAnimation.Get();
    // With an unlock clip the button waits for OnEndUnlockAnimation; without one it is enabled at
    // once.
    if (animation && animation->HasClip(m_AnimationUnlock)) animation->Play(m_AnimationUnlock);
    else SetButtonEnabled(true);
}

void StageChapterSlot::OnEndUnlockAnimation() { SetButtonEnabled(true); }

// Brings the slot to its finished state at once: running clips jump to their last frame, and a
// pending unlock is recorded and posed as ended without being played.
void StageChapterSlot::SkipAnimation() {
    const bool direction = IsNeedUnlockDirection();
    if (engine::Animation* animation = m_RootAnimation.Get())
        for (engine::AnimationState* state : animation->States())
            if (state->Enabled()) {
                const std::string name = state->Name();
                animation->Stop(name);
                AnimationExtension::SampleLastFrame(*animation, name);
            }
    if (!direction) return;
    OpenUnlocked();
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::SampleLastFrame(*animation, m_AnimationUnlock);
    SetButtonEnabled(true);
}

void StageChapterSlot::OnTouch() {
    engine::Animation* animation = m_RootAnimation.Get();
    // A touch during the unlock clip only finishes that clip; the callback, and with it the stage
    // map, needs a further touch.
    if (animation && animation->IsPlaying(m_AnimationUnlock)) {
        animation->Stop(m_AnimationUnlock);
        AnimationExtension::SampleLastFrame(*animation, m_AnimationUnlock);
        SetButtonEnabled(true);
        return;
    }
    if (m_OnTouchCallback) m_OnTouchCallback(m_Data);
}

void StageChapterSlot::PlayShowingAnimation() {
    engine::Animation* animation = m_RootAnimation.Get();
    // Without a show clip no end event would come, so the follow-up is run directly.
    if (animation && animation->HasClip(m_AnimationShow)) animation->Play(m_AnimationShow);
    else OnEndShowAnimation();
}

void StageChapterSlot::SampleShowingAnimation() {
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        // The clip is stopped before its first frame is sampled, so that it does not play on over
        // the pose.
        animation->Stop(m_AnimationShow);
        AnimationExtension::SampleFirstFrame(*animation, m_AnimationShow);
    }
}

std::shared_ptr<engine::AnimationClip> StageChapterSlot::PlayingAnimation() const {
    const engine::Animation* animation = m_RootAnimation.Get();
    return animation ? AnimationExtension::PlayingClip(*animation) : nullptr;
}

void StageChapterSlot::DisposeObject() {
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Stop();
    m_Data = nullptr;
    m_OnTouchCallback = nullptr;
    Pooling::Instance()->Push<StageChapterSlot>(this);
}

// ---- MainChapterList ------------------------------------------------------

void MainChapterList::Initialize() {
    const std::vector<const ChapterGroupData*> chapters = TableManager::Instance()->GetChapterGroupDatas();
    PrefabCreator::CreatePoolBundle<StageChapterSlot>(static_cast<int>(chapters.size()));
    engine::ScrollRect* scroll = m_ChapterScroll.Get();
    engine::Transform* content = scroll && scroll->Content() ? scroll->Content() : CacheTransform();
    engine::Ref<MainChapterList> self(this);
    for (const ChapterGroupData* chapter : chapters) {
        StageChapterSlot* slot = Pooling::Instance()->Pop<StageChapterSlot>(content);
        // A failed pop ends the loop, leaving the list with the slots made so far.
        if (!slot) break;
        slot->Show();
        slot->SetOnTouchCallback([self](const ChapterGroupData* data) {
            if (MainChapterList* list = self.Get()) list->OnTouchSlotEvent(data);
        });
        slot->UpdateSlot(chapter);
        if (chapter) slot->GetSceneObject()->SetName(platform::Format("Chapter_{0:D2}", {chapter->StageMainGroup}));
        // Posed at the first frame of the show clip, the slot waits for ShowSlotBySlot to reveal
        // it.
        slot->SampleShowingAnimation();
        m_ChapterSlots.emplace_back(slot);
    }
}

std::vector<StageChapterSlot*> MainChapterList::ChapterSlots() const {
    std::vector<StageChapterSlot*> out;
    for (const auto& slot : m_ChapterSlots)
        if (StageChapterSlot* s = slot.Get()) out.push_back(s);
    return out;
}

void MainChapterList::SetActive(bool isActive) {
    engine::SceneObject* obj = CacheGameObject();
    const bool was = obj->ActiveSelf();
    obj->SetActive(isActive);
    // Setting the state the page already has neither restarts nor stops the reveal.
    if (was == isActive) return;
    if (isActive) {
        m_ShowSlotBySlot = StartRoutine(ShowSlotBySlot());
    } else {
        if (m_ShowSlotBySlot) StopRoutine(m_ShowSlotBySlot);
        m_ShowSlotBySlot.reset();
        for (StageChapterSlot* slot : ChapterSlots()) slot->SampleShowingAnimation();
    }
}

engine::Routine MainChapterList::ShowSlotBySlot() {
    // With a delay of 0.5 and an interval of 0.1, for instance, three slots start at 0.5, 0.6 and
    // 0.7 seconds. A slot that has gone by its turn is passed over but still takes its interval.
    co_await engine::WaitSeconds(m_DelaySlotShowing);
    for (size_t i = 0; i < m_ChapterSlots.size(); ++i) {
        if (StageChapterSlot* slot = m_ChapterSlots[i].Get()) slot->PlayShowingAnimation();
        co_await engine::WaitSeconds(m_IntervalSlotShowing);
    }
    m_ShowSlotBySlot.reset();
}

void MainChapterList::SkipSlotAnimation() {
    // The routine is stopped first, or it would go on to replay slots that are already finished
    // here.
    if (m_ShowSlotBySlot) StopRoutine(m_ShowSlotBySlot);
    m_ShowSlotBySlot.reset();
    for (StageChapterSlot* slot : ChapterSlots()) {
        // A slot not yet revealed is started so that SkipAnimation has a running clip to take to
        // its end.
        if (!slot->PlayingAnimation()) slot->PlayShowingAnimation();
        slot->SkipAnimation();
    }
}

bool MainChapterList::AnyDirection() const {
    for (StageChapterSlot* slot : ChapterSlots())
        if (slot->IsNeedUnlockDirection()) return true;
    return false;
}

void MainChapterList::OnTouchSlotEvent(const ChapterGroupData* data) {
    if (!data) return;
    if (!TableManager::Instance()->IsUnlockConditionAchieved(data->ContentUnlock)) {
        SoundManager::Instance()->PlayUI(kSOUND_LOCKED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_LOCKED, false);
        return;
    }
    if (data->StageNode.empty()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_NO_MAP, false);
        return;
    }
    // The first callback fills the map before showing it. The hub is hidden below without waiting
    // for either callback, and the second one shows it again.
    PrefabCreator::CreateBundleSUI<StageFullPopup>(
        [data](StageFullPopup* map) {
            UIOrderManager::Instance()->SetTopSUI(map);
            map->UpdateStage(data, true);
            map->Show();
        },
        [] { UIInstanceManager::Instance()->Show<StageChapterListFullPopup>(); });
    UIInstanceManager::Instance()->Hide<StageChapterListFullPopup>();
}

void MainChapterList::DisposeObject() {
    if (m_ShowSlotBySlot) StopRoutine(m_ShowSlotBySlot);
    m_ShowSlotBySlot.reset();
    // The live slots are copied out and the member list emptied first, so the list never holds a
    // slot that is already back in the pool.
    std::vector<StageChapterSlot*> slots = ChapterSlots();
    m_ChapterSlots.clear();
    GameManager::DisposeObjectList(&slots);
}

// ---- StageChapterListFullPopup --------------------------------------------

void StageChapterListFullPopup::Awake() {
    RegisterAction(kEVENT_END_HIDE, [this] { OnEscapeEvent(); });
}

void StageChapterListFullPopup::Initialization() {
    SUI::Initialization();
    if (MainChapterList* main = m_MainStagePopup.Get()) main->Initialize();
    if (DailyDungeonList* daily = m_DailyDungeonPopup.Get()) daily->Initialize();
    if (ChallengeDungeon* challenge = m_ChallengeDungeonPopup.Get()) challenge->Initialize();
    if (engine::SceneObject* button = m_ChallengeButton.Get()) {
        engine::Ref<StageChapterListFullPopup> self(this);
        TableManager::Instance()->BindContentButton(button, kCONTENTS_GROUP::Simulation, [self] {
            if (StageChapterListFullPopup* hub = self.Get()) hub->OnTouchTab(static_cast<int>(kSTAGE_TYPE::ChallengeDungeon));
        });
    }
}

void StageChapterListFullPopup::UpdateUI(kSTAGE_TYPE stageType) {
    // Counts each request, including those that change nothing or are refused below.
    ++m_PageUpdates;
    if (stageType == m_Type) return;
    if (stageType == kSTAGE_TYPE::ChallengeDungeon) {
        TableManager* tables = TableManager::Instance();
        // Refused before m_Type changes, so the current page and its toggles stay as they are.
        if (!tables->IsAvailableChallengeDungeon(tables->GetCurrentChallengeBossData(), true)) return;
    }
    m_Type = stageType;
    if (MainChapterList* main = m_MainStagePopup.Get()) main->SetActive(stageType == kSTAGE_TYPE::Chapter);
    if (DailyDungeonList* daily = m_DailyDungeonPopup.Get()) daily->SetActive(stageType == kSTAGE_TYPE::DailyDungeon);
    if (ChallengeDungeon* challenge = m_ChallengeDungeonPopup.Get()) challenge->SetActive(stageType == kSTAGE_TYPE::ChallengeDungeon);
    for (const StageToggle& toggle : m_ButtonList) {
        SetActive(toggle.OnObject, toggle.StageType == stageType);
        SetActive(toggle.OffObject, toggle.StageType != stageType);
    }
}

void StageChapterListFullPopup::OnTouchTab(int index) {
    SoundManager::Instance()->PlayUI(kSOUND_TAB);
    if (index == static_cast<int>(kSTAGE_TYPE::DailyDungeon)) AppEventManager::AppEvent(AppEventManager::kEVENT_TYPE::BATTLE_2);
    UpdateUI(static_cast<kSTAGE_TYPE>(index));
}

bool StageChapterListFullPopup::AnyMainChapterDirection() const {
    const MainChapterList* main = m_MainStagePopup.Get();
    return main && main->AnyDirection();
}

void StageChapterListFullPopup::Show() {
    SBehaviour::Show();
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && animation->HasClip(m_AnimationShow))
        animation->Play(m_AnimationShow);
}

void StageChapterListFullPopup::Hide() {
    // A show clip cut off midway is taken to its last frame, so the hub is not left in a
    // half-finished pose.
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && animation->HasClip(m_AnimationShow)) {
        animation->Stop(m_AnimationShow);
        AnimationExtension::SampleLastFrame(*animation, m_AnimationShow);
    }
    // Finishing the slots also records pending unlocks as presented, even if their clip never
    // played.
    if (MainChapterList* main = m_MainStagePopup.Get()) main->SkipSlotAnimation();
    SBehaviour::Hide();
}

void StageChapterListFullPopup::OnTouchBack() {
    // The flag drops further touches while the hide clip runs and tells OnEscapeEvent that the
    // close sound has been played.
    if (m_IsButtonEscape) return;
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // The opener hears of the close at once; the hub goes when its clip ends.
    DisposeScreen();
    engine::Animation* animation = m_RootAnimation.Get();
    if (animation && animation->HasClip(m_AnimationHide)) animation->Play(m_AnimationHide);
    else OnEscapeEvent();
}

void StageChapterListFullPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<StageChapterListFullPopup>();
}

void StageChapterListFullPopup::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void StageChapterListFullPopup::DisposeScreen() {
    // Keeps SUI::DisposeObject to a single run, as both OnTouchBack and DisposeObject lead here.
    if (m_IsScreenDisposed) return;
    m_IsScreenDisposed = true;
    SUI::DisposeObject();
}

void StageChapterListFullPopup::DisposeObject() {
    // The back button disposes only the screen part, so the pages stay filled while the hide clip
    // plays and are disposed here.
    if (MainChapterList* main = m_MainStagePopup.Get()) main->DisposeObject();
    if (DailyDungeonList* daily = m_DailyDungeonPopup.Get()) daily->DisposeObject();
    if (ChallengeDungeon* challenge = m_ChallengeDungeonPopup.Get()) challenge->DisposeObject();
    DisposeScreen();
}
