/*
 * Shows the player's profile and opens the popups that edit it. UpdateUI redraws each part from
 * DataManager, the tables and the device's frame storage; no copy of the player's data is kept
 * here, so an edit popup's dispose callback only has to redraw the parts it may have changed. The
 * illustration frame works differently: its popup previews and closes through two static events,
 * which Initialization subscribes to and OnDestroy leaves. m_IsBack records that this popup is
 * open and makes the escape action close it instead of the profile. The shortcuts close the open
 * windows and go to a stage or challenge screen.
 */
#include "client/features/profile/UserProfile.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/profile/UserNameChangePopup.h"
#include "client/features/profile/UserTitleChangePopup.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionIllustPlayPopup.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageFullPopup.h"

using kCLASS = UserCharacterData::kCLASS;
using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;

namespace {
const std::shared_ptr<UserData>& User() { return DataManager::Instance()->UserData(); }
// The pointer belongs to the user data and is null while that is missing. The helpers fetch it
// anew on each call, so callers should not keep it beyond the current draw.
const UserInfoData* Info() { return User() ? User()->userInfo.get() : nullptr; }
const UserStateData* State() { return User() ? User()->userState.get() : nullptr; }
std::string Uid() { return Info() ? Info()->userId : std::string(); }

using sceneobjects::SetText;
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (auto* o = obj.Get()) o->SetActive(shown);
}
// Fills the format with the main and the sub group, in that order; both the normal and the hard
// line use it.
std::string StageLine(const StageChapterGroupData& group) {
    return TextManager::Instance()->GetBundleTextFormating(UserProfile::kSTAGE_FORMAT_STRING, {group.StageMainGroup, group.StageSubGroup});
}
} // namespace

// ---- Opening, showing, closing ----

void UserProfile::Awake() {
    SUI::Awake();
    // The actions are found by these strings, so whatever raises them at a clip's end has to use
    // exactly the same names.
    RegisterAction("OnAnimationEnd", [this] { OnAnimationEnd(); });
    RegisterAction("OnFrameAnimationEnd", [this] { OnFrameAnimationEnd(); });
}

void UserProfile::Initialization() {
    SUI::Initialization();
    // The slot pools must exist before the popups that draw from them are opened.
    PrefabCreator::CreatePoolBundle<UserProfileIconSlot>(1);
    PrefabCreator::CreatePoolBundle<UserTitleSlot>(1);
    engine::Ref<UserProfile> self(this);
    // A profile ended without its disposal may have left a listener under this same
    // address: this one replaces it.
    UserIllustFrameChangePopup::OnPreviewIllustFrame().Remove(this);
    UserIllustFrameChangePopup::OnIllustFrameBack().Remove(this);
    // `this` is the key under which the listener is later removed, while the Ref inside guards the
    // call itself if the profile has gone.
    UserIllustFrameChangePopup::OnPreviewIllustFrame().Add(this, [self](int frameIndex) {
        if (auto* s = self.Get()) s->HandlePreviewFrame(frameIndex);
    });
    UserIllustFrameChangePopup::OnIllustFrameBack().Add(this, [self] {
        if (auto* s = self.Get()) s->IllustHide();
    });
}

void UserProfile::DisposeObject() {
    // Unsubscribes before the base disposal, so that no frame event reaches a profile that is
    // being taken down.
    OnDestroy();
    SUI::DisposeObject();
}

void UserProfile::OnDestroy() {
    // Both events are static and outlive the profile, so its listeners have to be taken out here.
    // An entry left behind would also make OnIllustFrameBack look attended, and the frame popup
    // would then wait for a profile to close it.
    UserIllustFrameChangePopup::OnPreviewIllustFrame().Remove(this);
    UserIllustFrameChangePopup::OnIllustFrameBack().Remove(this);
}

void UserProfile::Show() {
    UIOrderManager* order = UIOrderManager::Instance();
    // The change of the shown window is bracketed so that the order manager sees its beginning and
    // its end; the two calls must stay paired around SUI::Show.
    order->BeginChangeTopShowSUI();
    SUI::Show();
    order->EndChangeTopShowSUI();
    PlayClip(m_Show);
}

void UserProfile::Hide() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
}

// A missing clip is skipped silently, so no end event follows. Code that depends on the end of a
// clip, as in OnEscapeEvent and IllustHide, tests HasClip itself and has a fallback.
void UserProfile::PlayClip(const std::string& clip) {
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(clip)) animation->Play(clip);
}

void UserProfile::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    // Without the frame popup, the escape closes the profile: the hide clip plays and its end
    // action finishes the job. With no such clip, OnAnimationEnd is called directly, otherwise
    // nothing would complete the closing.
    if (!m_IsBack) {
        SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
        engine::Animation* animation = m_Animation.Get();
        if (animation && animation->HasClip(m_Hide)) animation->Play(m_Hide);
        else OnAnimationEnd();
        return;
    }
    // The frame popup is open: it goes at once, the frame-hide pose with it.
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(m_FrameHide)) {
        // Jumps to the last pose without playing: the state is moved to the clip's full length,
        // Sample applies that pose to the objects, and only then is the clip stopped. Stopping
        // before Sample would leave the frame-editing pose on screen.
        animation->Play(m_FrameHide);
        if (engine::AnimationState* state = animation->GetState(m_FrameHide)) state->SetTime(state->Length());
        animation->Sample();
        animation->Stop(m_FrameHide);
    }
    // The popup's dispose callback redraws the stored frame, which removes a preview that was not
    // confirmed.
    UIInstanceManager::Instance()->Destroy<UserIllustFrameChangePopup>();
    m_IsBack = false;
}

void UserProfile::OnTouchHome() {
    // With the frame popup open this call removes only that popup; EscapeTopAll follows in either
    // case.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

// ---- Drawing ----

void UserProfile::UpdateUI() {
    // Each part below fetches its own data and copes with a missing user, so the edit popups can
    // also call one of them alone.
    ++m_Updates;
    UpdateName();
    UpdateLevel();
    UpdateExp();
    UpdateUID();
    UpdateIcon();
    UpdateTitle();
    UpdateIllust();
    UpdateStage();
    UpdateChallenge();
    UpdateFrame();
    UpdateIllustFrame();
}

void UserProfile::UpdateName() { SetText(m_TextOfName, Info() ? Info()->nickname : std::string()); }

void UserProfile::UpdateLevel() {
    SetText(m_TextOfLevel, TextManager::Instance()->GetBundleTextFormating(kLEVEL_FORMAT_STRING, {Info() ? Info()->level : 0}));
}

void UserProfile::UpdateExp() {
    const UserInfoData* info = Info();
    // Without user info the bar and both texts keep what they last showed, unlike the name and
    // level, which are drawn as empty and 0.
    if (!info) return;
    const int needed = TableManager::Instance()->GetAccountNeedExp(info->level);
    if (auto* bar = m_ImageOfExpBar.Get()) bar->SetFillAmount(info->LevelUpProgress());
    SetText(m_TextOfExp, TextManager::Instance()->GetBundleTextFormating(kEXP_FORMAT_STRING, {info->exp, needed}));
    SetText(m_TextOfExpPercent, info->LevelUpPercentage());
}

void UserProfile::UpdateUID() { SetText(m_TextOfUID, Uid()); }

void UserProfile::UpdateIcon() {
    const UserStateData* state = State();
    int characterId = 0;
    // For an Esper the stored index is the character id itself. For other classes it is the index
    // of a guide row, whose GuideGroupID is passed on instead. A missing state or guide row gives
    // 0.
    if (state && state->profileCharacterType == kCLASS::Esper) {
        characterId = state->profileCharacterIndex;
    } else if (state) {
        const GuideData* guide = TableManager::Instance()->GetGuideData(state->profileCharacterIndex);
        characterId = guide ? guide->GuideGroupID : 0;
    }
    if (auto* icon = m_IconSlot.Get()) icon->UpdateUI(characterId);
}

void UserProfile::UpdateTitle() {
    const UserStateData* state = State();
    TableManager* tables = TableManager::Instance();
    // A missing state looks up title 0, and the slot is updated with whatever the table returns,
    // so an old title is not simply left standing.
    if (auto* first = m_FirstTitleSlot.Get()) first->UpdateUI(tables->GetBannerDataByItemId(state ? state->FirstTitle() : 0));
    if (auto* second = m_SecondTitleSlot.Get()) second->UpdateUI(tables->GetBannerDataByItemId(state ? state->SecondTitle() : 0));
}

void UserProfile::UpdateIllust() {
    const UserStateData* state = State();
    // An illustration the table no longer holds is drawn as none.
    const BookData* book = state && state->representativeImage != 0 ? DataManager::Instance()->GetUserResourceData() : nullptr;
    // Both objects are switched before the early return, so exactly one of the pair is meant to
    // show even when there is nothing to draw.
    SetShown(m_ObjectOfIllustEnable, book != nullptr);
    SetShown(m_ObjectOfIllustDisable, book == nullptr);
    engine::Image* image = m_ImageIllust.Get();
    if (!book || !image) return;
    // The size is taken once, before anything here resizes the image. Reading it again on a later
    // redraw would measure an already fitted picture: one laid out at 600 by 400 and drawn larger
    // would pass that larger size on as its original.
    if (!m_IllustOriginSize) m_IllustOriginSize = image->GetTransform()->SizeDelta();
    // Returns before the real illustration is loaded, so in a censored build only the substitute
    // picture is put on the image.
    if (book->IsPrevent && Constants::IsCensoredOrQPX()) {
        ResourcesLoad::UpdateCollectionPrevent(image);
        CollectionIllustPlayPopup::MakeMaxSize(image, *m_IllustOriginSize);
        return;
    }
    ResourcesLoad::UpdateCollectionIllustSlot(image, *book);
    // The fit needs the sprite that was just loaded. In all other cases the original size is put
    // back, because the same image may still have the size of a cutscene drawn before.
    if (book->LobbyBackGroundGroup == BookData::LOBBY_BACKGROUND_GROUP::StoryCutscene && image->GetSprite())
        CollectionIllustPlayPopup::MakeMaxSize(image, *m_IllustOriginSize);
    else
        image->GetTransform()->SetSizeDelta(*m_IllustOriginSize);
}

void UserProfile::UpdateStage() {
    DataManager* data = DataManager::Instance();
    // With no cleared normal stage the text stays as it is, while the hard line below is hidden as
    // a whole.
    if (const StageChapterGroupData* normal = data->GetLastClearNormalStageGroup()) SetText(m_TextOfStageNormal, StageLine(*normal));
    const StageChapterGroupData* hard = data->GetLastClearHardStageGroup();
    SetShown(m_ObjectOfStageHard, hard != nullptr);
    if (hard) SetText(m_TextOfStageHard, StageLine(*hard));
}

void UserProfile::UpdateChallenge() {
    TableManager* tables = TableManager::Instance();
    // Null when no challenge is running. The button and the end mark then swap: the button is
    // hidden and the mark is shown.
    const ChallengeBossData* current = tables->GetCurrentChallengeBossData();
    auto* button = m_ObjectOfChallengeButton.Get();
    if (button) {
        button->GetSceneObject()->SetActive(current != nullptr);
        button->SetInteractable(tables->IsAvailableChallengeDungeon(current, false));
    }
    SetShown(m_ObjectOfChallengeEnd, current == nullptr);
    const std::vector<const ChallengeBossData*> seasons = tables->GetChallengeBossDatas();
    // A table without seasons overrides the swap above: the end mark is hidden, the button shows
    // again and the text is a single blank. Returning here also ensures that max_element below has
    // an element to point to.
    if (seasons.empty()) {
        SetShown(m_ObjectOfChallengeEnd, false);
        if (button) button->GetSceneObject()->SetActive(true);
        SetText(m_TextOfChallenge, " ");
        return;
    }
    // Between seasons the text falls back to the one with the highest number: of seasons 3, 7 and
    // 5, it names the boss of 7.
    const ChallengeBossData* shown = current;
    if (!shown)
        shown = *std::max_element(seasons.begin(), seasons.end(),
                                  [](const ChallengeBossData* a, const ChallengeBossData* b) { return a->Season < b->Season; });
    SetText(m_TextOfChallenge, TextManager::Instance()->GetBundleText(shown->BossDesc));
}

void UserProfile::UpdateFrame() {
    // The icon's frame comes from the icon popup's own storage, separate from the illustration
    // frame below.
    if (auto* icon = m_IconSlot.Get()) icon->UpdateFrame(UserProfileIconChangePopup::LocalFrameStorage::Load(Uid(), 0));
}

void UserProfile::UpdateIllustFrame() {
    // Draws the stored frame, never the previewed one, which is why it also serves to undo a
    // preview; with nothing stored, frame 0 is drawn.
    ResourcesLoad::UpdateFrameImage(m_IllustFrame.Get(), UserIllustFrameChangePopup::LocalFrameStorage::Load(Uid(), 0), false);
}

// ---- Edit popups ----

void UserProfile::OnTouchName() {
    // The popup can outlast the profile, so its callback holds a Ref and skips the redraw when the
    // profile is gone.
    engine::Ref<UserProfile> self(this);
    PrefabCreator::CreateOrGetBundleSUI<UserNameChangePopup>([self](UserNameChangePopup* popup) {
        popup->SetDisposeCallback([self] {
            if (auto* s = self.Get()) s->UpdateUI();
        });
        popup->UpdateUI();
    });
}

void UserProfile::OnTouchIcon() {
    engine::Ref<UserProfile> self(this);
    PrefabCreator::CreateOrGetBundleSUI<UserProfileIconChangePopup>([self](UserProfileIconChangePopup* popup) {
        // Redraws everything on closing, which covers both the icon and the icon's frame.
        popup->SetDisposeCallback([self] {
            if (auto* s = self.Get()) s->UpdateUI();
        });
        popup->UpdateUI();
    });
}

void UserProfile::OnTouchTitle() {
    engine::Ref<UserProfile> self(this);
    PrefabCreator::CreateOrGetBundleSUI<UserTitleChangePopup>([self](UserTitleChangePopup* popup) {
        popup->SetDisposeCallback([self] {
            // A title change affects only the two title slots, so the rest is not redrawn.
            if (auto* s = self.Get()) s->UpdateTitle();
        });
        popup->UpdateUI();
    });
}

void UserProfile::OnTouchIllust() {
    engine::Ref<UserProfile> self(this);
    PrefabCreator::CreateOrGetBundleSUI<CollectionIllust>([self](CollectionIllust* archive) {
        archive->SetDisposeCallback([self] {
            // Redraws the illustration alone, reading again which one the user state names.
            if (auto* s = self.Get()) s->UpdateIllust();
        });
        archive->UpdateUI(CollectionIllust::kTAB_TYPE::Chapter, true);
    });
}

void UserProfile::OnTouchIllustFrame() {
    PlayClip(m_FrameShow);
    // Set before the popup is requested, so an escape from this moment on is taken as closing the
    // frame popup and not the profile.
    m_IsBack = true;
    engine::Ref<UserProfile> self(this);
    PrefabCreator::CreateOrGetBundleSUI<UserIllustFrameChangePopup>([self](UserIllustFrameChangePopup* popup) {
        // Runs after a confirm as well as a cancel: the first has already saved the new frame, the
        // second finds the old one, and the same redraw is right for both.
        popup->SetDisposeCallback([self] {
            if (auto* s = self.Get()) s->UpdateIllustFrame();
        });
        popup->UpdateUI();
    });
}

void UserProfile::HandlePreviewFrame(int frameIndex) { ResourcesLoad::UpdateFrameImage(m_IllustFrame.Get(), frameIndex, false); }

// Answers the popup's close event with an animated return, whereas OnEscapeEvent jumps straight to
// the final pose. m_IsBack is cleared here only when there is no clip; while one plays it remains
// set, so an escape during the clip takes the frame branch and completes the pose.
void UserProfile::IllustHide() {
    engine::Animation* animation = m_Animation.Get();
    if (animation && animation->HasClip(m_FrameHide)) animation->Play(m_FrameHide);
    else m_IsBack = false;
    UIInstanceManager::Instance()->Destroy<UserIllustFrameChangePopup>();
}

// ---- Shortcuts ----

void UserProfile::OnTouchStageNormal() {
    // Read before the windows close; OpenStage afterwards works from this argument and touches no
    // field of the profile.
    const StageChapterGroupData* group = DataManager::Instance()->GetLastClearNormalStageGroup();
    UIInstanceManager::Instance()->EscapeTopAll(true);
    OpenStage(group);
}

void UserProfile::OnTouchStageHard() {
    const StageChapterGroupData* group = DataManager::Instance()->GetLastClearHardStageGroup();
    // With no cleared hard stage the tap does nothing and the windows stay open.
    if (!group) return;
    UIInstanceManager::Instance()->EscapeTopAll(true);
    OpenStage(group);
}

void UserProfile::OpenStage(const StageChapterGroupData* group) {
    if (!group) return;
    const ChapterGroupData* chapter = nullptr;
    // Finds the chapter by its main group; the first matching row is used.
    for (const ChapterGroupData* row : TableManager::Instance()->GetChapterGroupDatas())
        if (row->StageMainGroup == group->StageMainGroup) {
            chapter = row;
            break;
        }
    // The index is copied, so the callback carries a plain number to scroll to.
    const int target = group->Index;
    PrefabCreator::CreateBundleSUI<StageFullPopup>([chapter, target](StageFullPopup* map) {
        // Leaving the stage map lands on the chapter list.
        map->SetDisposeCallback([] {
            PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([](StageChapterListFullPopup* list) {
                list->Show();
                list->UpdateUI(kSTAGE_TYPE::Chapter);
            });
        });
        // The chapter is drawn before the scroll, since the target is one of its stages.
        map->UpdateStage(chapter, false);
        map->UpdateScrollToTarget(target);
        map->Show();
    });
}

void UserProfile::OnTouchChallenge() {
    // The callback below captures nothing, so the list can open after the profile has been closed
    // here.
    UIInstanceManager::Instance()->EscapeTopAll(true);
    PrefabCreator::CreateOrGetBundleSUI<StageChapterListFullPopup>([](StageChapterListFullPopup* list) {
        list->UpdateUI(kSTAGE_TYPE::ChallengeDungeon);
        list->Show();
    });
}

void UserProfile::OnTouchCopyUserID() {
    // Copies the same id that UpdateUID draws.
    UtilManager::SetClipboard(Uid());
    if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(kTOAST_COPIED, false);
}

