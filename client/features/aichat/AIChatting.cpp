/*
 * Drives the AI chat screen: a list of character groups, the chat with the selected one, and the
 * clock and heart figure of its watch. Show prepares the input and starts the clock, UpdateUI asks
 * the server for the groups, and OnGroupList turns the answer into rows. A toggled row sets the
 * group and character numbers that connecting then uses. Answers arrive later, so callbacks hold a
 * Ref, and the handlers check that the screen is still alive, and for a chat list that its group
 * is still the one asked for, before they change anything.
 */
#include "client/features/aichat/AIChatting.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/ChatTables.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/aichat/AIChattingPackageList.h"
#include "client/features/aichat/AIChattingPopups.h"
#include "client/features/aichat/PairInfoPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Device.h"
#include "engine/ui/LayoutRebuilder.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

namespace {
constexpr int kSOUND_TOGGLE = 2;
constexpr int kSOUND_CLOSE = 5;
constexpr int kSOUND_SCREEN_CLOSE = 7;
constexpr int kSOUND_REFUSED = 13;
constexpr int64_t kDAY_MS = 86400000;

// Value `n` (1 is the first) of a configuration row; 0 when it has none.
float ConfigNumber(const char* key, size_t n) {
    // n counts from 1 and must be at least 1, since n - 1 is the index. A missing row and a row
    // that is too short both give 0, which callers can't tell from a stored 0.
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    return row && row->ConfigValue.size() >= n ? row->ConfigValue[n - 1].Value : 0.0f;
}

} // namespace

// ---- Rules ------------------------------------------------------------------

std::optional<int64_t> AIChatting::ParseDateTimeOffset(std::string_view text) { return platform::ParseServerInstant(text); }

// Picks the later of the last message's time and the update date; a time text that doesn't parse
// leaves the update date. When the result is below 1 the creation date is used, so a record with
// update date 0 and no message counts from createDate.
int64_t AIChatting::Activity(const UserChatGroupInfo& record) {
    int64_t activity = record.lastUpdateDate;
    if (!record.lastMessageTime.empty())
        if (std::optional<int64_t> time = ParseDateTimeOffset(record.lastMessageTime)) activity = std::max(*time, record.lastUpdateDate);
    if (activity < 1) activity = record.createDate;
    return activity;
}

// Only a strictly later activity replaces the best so far, so of two equal records the first one
// met wins. The optional lets the first record count whatever its value is; 0 comes back when
// there is no usable record.
int AIChatting::RecentGroupId(const UserMap<int, UserChatGroupInfo>& records) {
    int winner = 0;
    std::optional<int64_t> best;
    for (const auto& [id, record] : records) {
        if (!record) continue;
        const int64_t activity = Activity(*record);
        if (!best || activity > *best) {
            best = activity;
            winner = id;
        }
    }
    return winner;
}

// True sends OnTouchConnect to the contact popup, false lets it go straight into the chat. The
// outputs are set first, to 0, 0 and the current language, so they hold defined values on the
// early returns for a missing user or record.
bool AIChatting::ShouldOpenGroup(int gid, int& selected, int& other, std::string& locale) {
    selected = 0;
    other = 0;
    locale = LocalizationSettings::GetCurrentLanguage();
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    if (!user || !user->aichatGroupInfo) return true;
    auto found = user->aichatGroupInfo->find(gid);
    if (found == user->aichatGroupInfo->end() || !found->second) return true;
    const UserChatGroupInfo& record = *found->second;
    if (!record.locale.empty()) locale = record.locale;
    selected = record.userCharacterId;
    // The partner is the first member whose index differs from the chosen one: with members 11 and
    // 12 and 11 selected, other becomes 12. With no such member it stays 0.
    if (const std::vector<ChatGroupData>* members = TableManager::Instance()->GetChatGroupMembers(gid))
        for (const ChatGroupData& member : *members)
            if (member.CharIndex != selected) {
                other = member.CharIndex;
                break;
            }
    return record.isInit;
}

// One key per user, so that hiding the notice on one account leaves it showing for another on the
// same device. Until the user data is there the key ends in guest.
std::string AIChatting::NoticeKey() {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    const std::string who = user && user->userInfo ? user->userInfo->userId : std::string("guest");
    return std::string(kNOTICE_KEY) + who;
}

// ---- Lifecycle --------------------------------------------------------------

void AIChatting::Awake() {
    // Animation events call these actions by name, so the strings must match the events on the
    // screen's clips.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
    RegisterAction("OnSendAnimationEnd", [this] { OnSendAnimationEnd(); });
    RegisterAction("EnableChatting", [this] { EnableChatting(); });
    RegisterAction("DisableChatting", [this] { DisableChatting(); });
}

void AIChatting::OnDisable() {
    // A set handle stands for a running routine. Clearing it here keeps a later Show from stopping
    // a routine that has already ended.
    if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
    m_TimeRoutine = nullptr;
    // The engine stops an object's routines when it is disabled: their handles go with them.
    m_PollRoutine = nullptr;
    m_FailCheckRoutine = nullptr;
    m_AppendRoutine = nullptr;
}

void AIChatting::Show() {
    SBehaviour::Show();
    PreferenceManager* preferences = PreferenceManager::Instance();
    // Moves a notice choice saved under the old shared key to the current user's key, then sets
    // the old one to -1 so that the move happens once. It comes before the check below, which then
    // already sees the moved value.
    const int old = preferences->LoadInt(kOLD_NOTICE_KEY, -1);
    if (old != -1) {
        preferences->SaveInt(NoticeKey(), old);
        preferences->SaveInt(kOLD_NOTICE_KEY, -1);
    }
    if (engine::SceneObject* notice = m_NoticePopup.Get()) notice->SetActive(preferences->LoadInt(NoticeKey(), 0) != 1);
    if (engine::HorizontalLayoutGroup* row = m_CheckBox.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetSceneObject()->GetTransform());

    // One configuration row holds both limits: its first value is the minimum, its second the
    // maximum.
    m_InputMin = static_cast<int>(ConfigNumber("ChatInputMax_01", 1));
    m_InputMax = static_cast<int>(ConfigNumber("ChatInputMax_01", 2));
    if (engine::InputField* input = m_InputField.Get()) {
        engine::Ref<AIChatting> self(this);
        // Show can run more than once on the same screen. Without clearing first, each run would
        // add another listener and one keystroke would be handled several times.
        input->OnValueChanged().RemoveAllListeners();
        input->OnValueChanged().AddListener([self](const std::string& text) {
            if (AIChatting* s = self.Get()) s->OnInputChanged(text);
        });
    }
    if (engine::Text* counter = m_InputCountText.Get())
        counter->SetText(TextManager::Instance()->GetBundleTextFormating(kBYTE_COUNTER, {0, m_InputMax}));
    IdleSkeletons();

    // The watch's two clips run side by side on the player that holds them.
    for (engine::Ref<engine::Animation>* player : {&m_Animation, &m_WatchAnimation}) {
        engine::Animation* animation = player->Get();
        if (!animation) continue;
        const auto layer = [animation](const std::string& clip, int index, bool loop) {
            engine::AnimationState* state = animation->GetState(clip);
            if (!state) return;
            state->SetLayer(index);
            if (loop) state->SetWrapMode(engine::kWRAP_MODE::Loop);
        };
        // Separate layers let the clips play together: PlayWatchClips stops only clips on the same
        // layer, so those on 10 and 11 leave each other alone. The two watch clips loop, the list
        // clip does not.
        layer(m_ListSelect, 1, false);
        layer(m_WatchMoving, 10, true);
        layer(m_WatchMovingCircle, 11, true);
    }
    PlayScreenClip(m_Show);
    if (CommonAssetSlot* slot = m_AssetSlot.Get()) slot->Initialize();
    // A second Show would otherwise leave two clocks running, and the heart figure would change
    // twice a second.
    if (m_TimeRoutine) StopRoutine(m_TimeRoutine);
    m_TimeRoutine = StartRoutine(TimeRoutine());
    if (!Pooling::Instance()->HasKey<AIChattingListSlot>()) Pooling::Instance()->Create<AIChattingListSlot>(m_ListSlot, kROW_POOL);
    TutorialHooks::StartTutorialGroup(TutorialKeys::kGROUP::AIChatting);
}

void AIChatting::UpdateUI() {
    if (AIChattingPackageList* packages = m_PackageList.Get()) packages->UpdateUI();
    // The heart figure is random, not measured; UpdateHeart moves it on from this start once a
    // second.
    m_Heart = engine::Random::Range(kMIN_HEART, kMAX_HEART);
    if (engine::Text* heart = m_HeartText.Get()) heart->SetText(std::to_string(m_Heart));
    // Range leaves out its upper bound, which the index depends on: with three icons it gives 0 to
    // 2.
    if (engine::Image* weather = m_WeatherIcon.Get(); weather && !m_WeatherIcons.empty())
        ResourcesLoad::UpdateInGameCharacterUIImage(
            weather, m_WeatherIcons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_WeatherIcons.size())))]);
    if (engine::Image* battery = m_BatteryGauge.Get()) battery->SetFillAmount(engine::Device::BatteryLevel());
    RequestGroupList(true);
}

void AIChatting::RequestGroupList(bool selectRecent) {
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatGetGroupList([self, selectRecent](const platform::JSONNode&, bool isError) {
        if (AIChatting* screen = self.Get()) screen->OnGroupList(isError, selectRecent);
    });
}

// Stores the last message and level by group before touching the rows, since both the refresh here
// and BuildGroupSlots read them from these maps. On an error the old rows and maps stay as they
// are.
void AIChatting::OnGroupList(bool isError, bool selectRecent) {
    if (!IsAlive() || isError) return;
    m_LastMessageByGroup.clear();
    m_PairLevelByGroup.clear();
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    if (user && user->aichatGroupInfo)
        for (const auto& [id, record] : *user->aichatGroupInfo) {
            if (id < 1 || !record) continue;
            m_LastMessageByGroup[id] = record->lastMessage;
            m_PairLevelByGroup[id] = record->level;
        }
    // Rows already built are only refreshed, so the selection survives, and selectRecent has no
    // effect then. A group without a record gets an empty message and level 0.
    if (!m_Slots.empty()) {
        for (engine::Ref<AIChattingListSlot>& ref : m_Slots)
            if (AIChattingListSlot* row = ref.Get()) {
                auto message = m_LastMessageByGroup.find(row->GroupId());
                auto level = m_PairLevelByGroup.find(row->GroupId());
                row->SetLastMessage(message == m_LastMessageByGroup.end() ? std::string() : message->second);
                row->SetPairLevel(level == m_PairLevelByGroup.end() ? 0 : level->second);
            }
        return;
    }
    BuildGroupSlots();
    if (selectRecent) SelectRecentGroup();
}

void AIChatting::BuildGroupSlots() {
    Pooling* pool = Pooling::Instance();
    if (!pool->HasKey<AIChattingListSlot>()) pool->Create<AIChattingListSlot>(m_ListSlot, kROW_POOL);
    // Listeners are removed and the toggle is turned off without notifying before the row returns
    // to the pool; otherwise OnSlotToggle could run for a row that is being put away.
    for (engine::Ref<AIChattingListSlot>& ref : m_Slots)
        if (AIChattingListSlot* row = ref.Get()) {
            if (engine::Toggle* toggle = row->m_Toggle.Get()) {
                toggle->OnValueChanged().RemoveAllListeners();
                toggle->SetIsOnWithoutNotify(false);
            }
            pool->Push<AIChattingListSlot>(row);
        }
    m_Slots.clear();
    m_Selected = nullptr;
    const std::vector<int> ids = TableManager::Instance()->GetAllChatGroupIds();
    engine::Transform* content = m_Content.Get();
    for (size_t i = 0; i < ids.size(); ++i) {
        const int gid = ids[i];
        std::vector<ChatGroupData> members;
        // Works on a copy, so the sorting leaves the table's own order alone. The stable sort
        // keeps members with equal Index in table order.
        if (const std::vector<ChatGroupData>* rows = TableManager::Instance()->GetChatGroupMembers(gid)) members = *rows;
        std::stable_sort(members.begin(), members.end(), [](const ChatGroupData& a, const ChatGroupData& b) { return a.Index < b.Index; });
        std::vector<int> names;
        // At most two members count. OnSlotToggle reads the first as the esper and the second as
        // the guide, so Index decides who is which.
        for (size_t m = 0; m < members.size() && m < 2; ++m) names.push_back(members[m].CharIndex);
        AIChattingListSlot* row = pool->Pop<AIChattingListSlot>(content);
        // When the pool hands out nothing, a row is copied straight from the prefab; if that fails
        // too, this group is skipped and the remaining ones still get their turn.
        if (!row && m_ListSlot && content)
            if (engine::SceneObject* copy = engine::Instantiate(*m_ListSlot, content)) row = copy->GetComponent<AIChattingListSlot>();
        if (!row) continue;
        if (content) row->GetSceneObject()->GetTransform()->SetParent(content, false);
        // Pooled rows need not come back in their former order, so each one takes its place from
        // the table's list of groups.
        row->GetSceneObject()->GetTransform()->SetSiblingIndex(static_cast<int>(i));
        // Named by group, so that a scenario or a tutorial step finds the row.
        row->GetSceneObject()->SetName("Group_" + std::to_string(gid));
        row->Show();
        auto message = m_LastMessageByGroup.find(gid);
        const std::string last = message == m_LastMessageByGroup.end() || message->second.empty()
                                     ? std::string()
                                     : AIChattingListSlot::CutMessage(message->second);
        auto level = m_PairLevelByGroup.find(gid);
        row->Bind(this, gid, &names, last, level == m_PairLevelByGroup.end() ? 0 : level->second);
        m_Slots.push_back(row);
    }
}

void AIChatting::SelectRecentGroup() {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    if (!user || !user->aichatGroupInfo || user->aichatGroupInfo->empty()) return;
    const int winner = RecentGroupId(*user->aichatGroupInfo);
    if (winner < 1) return;
    // SetIsOn raises the toggle's event, unlike the silent setter used in BuildGroupSlots, so the
    // recent group is selected the way a touch would do it. A winner without a row changes
    // nothing.
    if (AIChattingListSlot* row = SlotOf(winner))
        if (engine::Toggle* toggle = row->m_Toggle.Get()) toggle->SetIsOn(true);
}

AIChattingListSlot* AIChatting::SlotOf(int groupId) const {
    for (const engine::Ref<AIChattingListSlot>& ref : m_Slots)
        if (AIChattingListSlot* row = ref.Get(); row && row->GroupId() == groupId) return row;
    return nullptr;
}

AIChattingListSlot* AIChatting::Selected() const { return m_Selected.Get(); }

bool AIChatting::TryGetSelected(AIChattingListSlot*& selected) const {
    selected = m_Selected.Get();
    return selected != nullptr;
}

// ---- Selection --------------------------------------------------------------

void AIChatting::OnSlotToggle(AIChattingListSlot* slot, bool isOn) {
    // m_Block is on only while DelayedDeselect turns the former row off; that event must not clear
    // the details of the row chosen since.
    if (m_Block || !slot) return;
    SoundManager* sound = SoundManager::Instance();
    if (isOn) {
        // Read before m_Selected is overwritten, because the former row is still needed below: it
        // is turned off after kDESELECT_DELAY seconds.
        AIChattingListSlot* prev = m_Selected.Get();
        m_Selected = slot;
        slot->ToggleOnAnimation();
        if (prev && prev != slot) StartRoutine(DelayedDeselect(engine::Ref<AIChattingListSlot>(prev), kDESELECT_DELAY));
        const std::vector<int>& names = slot->NameKeys();
        // 0 stands for a missing character. The code below then takes the skeleton data away and,
        // for the guide, shows an empty icon.
        m_EsperIndex = names.empty() ? 0 : names[0];
        m_GuideIndex = names.size() < 2 ? 0 : names[1];
        m_GroupId = slot->GroupId();
        if (engine::SceneObject* character = m_Character.Get()) character->SetActive(true);
        const auto stand = [](engine::spine::SkeletonGraphic* skeleton, int index) {
            if (!skeleton) return;
            skeleton->SetSkeletonDataAsset(index ? ResourcesLoad::LoadSpinePlayableLD(index) : nullptr);
            SpineAnimationExtension::SetSkinFromUserSetting(*skeleton, index);
            skeleton->Initialize(true);
        };
        stand(m_EsperStanding.Get(), m_EsperIndex);
        stand(m_GuideStanding.Get(), m_GuideIndex);
        if (engine::Image* icon = m_SelectEsperIcon.Get()) ResourcesLoad::UpdateEsperListSlot(icon, m_EsperIndex);
        if (engine::Image* icon = m_SelectGuideIcon.Get()) {
            if (m_GuideIndex) ResourcesLoad::UpdateAIChattingGuideImage(icon, m_GuideIndex);
            else ResourcesLoad::SetEmptySprite(icon);
        }
        SetConnectLook(true);
        PlayWatchClips();
        PlayCharacterClip(m_CharacterSelect);
        sound->PlayUI(kSOUND_TOGGLE);
        // The list clip plays only when the screen goes from no selection to one; moving from row
        // to row leaves the layout in place. Taking the selection off, in the branch below, sets
        // the flag again.
        if (m_IsFirstSelect) {
            PlayListSelect(true);
            m_IsFirstSelect = false;
        }
    } else {
        // Compared first, so that switching off a row other than the selected one can't wipe the
        // selection.
        if (m_Selected.Get() == slot) m_Selected = nullptr;
        sound->PlayUI(kSOUND_TOGGLE);
        if (engine::SceneObject* character = m_Character.Get()) character->SetActive(false);
        SetConnectLook(false);
        StopWatchClips();
        PlayListSelect(false);
        m_IsFirstSelect = true;
        slot->ToggleOffAnimation();
    }
    // Has to come after SetConnectLook(true), which would uncover the button again: a locked group
    // shows its details but can't be connected to.
    if (slot->IsLock()) {
        if (engine::Image* cover = m_ButtonBG.Get()) cover->GetSceneObject()->SetActive(true);
        if (engine::Button* connect = m_ConnectButton.Get()) connect->SetInteractable(false);
    }
}

// Checks the row again after the wait. If the player went back to it, it is the selected one and
// has to stay on; a row that is gone or inactive is left alone.
engine::Routine AIChatting::DelayedDeselect(engine::Ref<AIChattingListSlot> prev, float seconds) {
    co_await engine::WaitSeconds(seconds);
    AIChattingListSlot* row = prev.Get();
    if (!row || row == m_Selected.Get() || !row->GetSceneObject()->ActiveInHierarchy()) co_return;
    row->ToggleOffAnimation();
    // SetOn raises the toggle's event. With the block up, OnSlotToggle returns at once instead of
    // hiding the character and disabling the connect button for the new selection.
    m_Block = true;
    row->SetOn(false);
    m_Block = false;
}

// Switches two sets of parts against each other: the cover and the unselect part show when usable
// is false, the select and bottom parts when it is true.
void AIChatting::SetConnectLook(bool usable) {
    if (engine::Image* cover = m_ButtonBG.Get()) cover->GetSceneObject()->SetActive(!usable);
    if (engine::Button* connect = m_ConnectButton.Get()) connect->SetInteractable(usable);
    if (engine::SceneObject* unselect = m_UnSelect.Get()) unselect->SetActive(!usable);
    for (engine::Ref<engine::SceneObject>* part : {&m_Select, &m_Bottom})
        if (engine::SceneObject* obj = part->Get()) obj->SetActive(usable);
}

void AIChatting::PlayListSelect(bool toSelected) {
    // Both parts have to be active while the clip plays, although SetConnectLook, which
    // OnSlotToggle calls before this, has just turned one of them off.
    for (engine::Ref<engine::SceneObject>* part : {&m_Select, &m_UnSelect})
        if (engine::SceneObject* obj = part->Get(); obj && !obj->ActiveSelf()) obj->SetActive(true);
    engine::Animation* animation = m_Animation.Get();
    engine::AnimationState* state = animation ? animation->GetState(m_ListSelect) : nullptr;
    if (!state) return;
    state->SetWrapMode(engine::kWRAP_MODE::ClampForever);
    state->SetEnabled(true);
    // One clip serves both directions. Backwards it starts at its end with speed -1, so a clip of
    // 0.5 s runs from 0.5 down to 0. ClampForever holds the pose it ends in.
    state->SetSpeed(toSelected ? 1.0f : -1.0f);
    state->SetTime(toSelected ? 0.0f : state->Length());
    animation->Play(m_ListSelect);
}

void AIChatting::PlayScreenClip(const std::string& clip) {
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(clip)) animation->Play(clip);
}

void AIChatting::PlayCharacterClip(const std::string& clip) {
    if (engine::Animation* animation = m_CharacterAnimation.Get(); animation && animation->HasClip(clip)) animation->Play(clip);
}

void AIChatting::PlayWatchClips() {
    engine::Animation* watch = m_WatchAnimation.Get();
    if (!watch) return;
    for (const std::string* clip : {&m_WatchMoving, &m_WatchMovingCircle})
        if (watch->HasClip(*clip)) watch->Play(*clip, engine::kPLAY_MODE::StopSameLayer);
}

void AIChatting::StopWatchClips() {
    engine::Animation* watch = m_WatchAnimation.Get();
    if (!watch) return;
    for (const std::string* clip : {&m_WatchMoving, &m_WatchMovingCircle})
        if (watch->HasClip(*clip)) watch->Stop(*clip);
}

// ---- Opening a chat ---------------------------------------------------------

void AIChatting::OnTouchConnect() {
    // Copied now because the popup is created through a callback and the selection may have
    // changed by then. A group that still needs opening goes through the contact popup and
    // ReqAIChatOpen; otherwise the chat opens at once.
    const int gid = m_GroupId;
    int selected = 0, other = 0;
    std::string locale;
    if (ShouldOpenGroup(gid, selected, other, locale)) {
        engine::Ref<AIChatting> self(this);
        const int esper = m_EsperIndex, guide = m_GuideIndex;
        PrefabCreator::CreateBundleSUI<AIChattingContactPopup>([self, gid, esper, guide](AIChattingContactPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(gid, esper, guide);
            popup->SetConfirmHandler([self](int confirmGid, int chosen, int partner) {
                AIChatting* screen = self.Get();
                if (!screen) return;
                // These are set at the confirm, before the server answers; the old chat is cleared
                // and the new one opened only on success.
                screen->m_GroupId = confirmGid;
                screen->m_SelectIndex = chosen;
                screen->m_OtherIndex = partner;
                NetworkManager::Instance()->ReqAIChatOpen(
                    confirmGid, chosen, LocalizationSettings::GetCurrentLanguage(),
                    [self, confirmGid, chosen, partner](const platform::JSONNode&, bool isError) {
                        // The screen may have closed between the confirm and the answer, so the
                        // Ref is read again instead of keeping the pointer from the outer handler.
                        AIChatting* s = self.Get();
                        if (!s || !s->IsAlive() || isError) return;
                        s->ClearChatContent();
                        s->UpdateChatting(chosen, partner, confirmGid);
                        s->m_SendLock = false;
                    });
            });
        });
        return;
    }
    m_SelectIndex = selected;
    m_OtherIndex = other;
    ClearChatContent();
    UpdateChatting(selected, other, gid);
}

void AIChatting::UpdateChatting(int selected, int other, int gid) {
    // A reply still awaited from another group would keep the input locked here, so its waiting
    // state, typing bubble and both routines are dropped. For the same group the wait goes on.
    if (m_AwaitingReply && gid != m_AwaitingGroupId) {
        m_AwaitingGroupId = -1;
        m_SendLock = false;
        m_AwaitingReply = false;
        ShowInput(true);
        DestroyTypingBubble();
        StopPoll();
        StopFailCheck();
    }
    // Set before the request goes out: OnChatList takes only an answer for this group, so a slow
    // one for a chat left earlier is thrown away.
    m_PendingGroupId = gid;
    engine::Ref<AIChatting> self(this);
    NetworkManager::Instance()->ReqAIChatGetChatList(gid, 0, LocalizationSettings::GetCurrentLanguage(),
                                                     [self, gid](const platform::JSONNode& node, bool isError) {
                                                         if (AIChatting* s = self.Get()) s->OnChatList(gid, node, isError);
                                                     });
    EnsureTypingUIForGroup(gid);
    engine::Log::Info(platform::Format("[AIChatting] 선택={0}, 상대={1}, 그룹={2}", {selected, other, gid}));
    PlayScreenClip(m_ChattingShow);
    m_IsChatting = true;
    if (engine::SceneObject* chatting = m_ChattingObject.Get()) chatting->SetActive(true);
    // The character on show is the partner, so the clip and the name below follow other, not
    // selected.
    PlayCharacterClip(IsGuide(other) ? m_GuideChattingShow : m_EsperChattingShow);
    if (engine::Text* name = m_ChatName.Get()) name->SetText(CharacterName(other));
    if (engine::Toggle* toggle = m_InputFieldToggle.Get()) toggle->SetIsOn(true);
    if (engine::InputField* input = m_InputField.Get()) input->SetCharacterLimit(m_InputMax);
    if (engine::Text* counter = m_InputCountText.Get())
        counter->SetText(TextManager::Instance()->GetBundleTextFormating(kBYTE_COUNTER, {0, m_InputMax}));
    if (engine::Image* icon = m_AssetIcon.Get()) ResourcesLoad::UpdateItemImage(icon, static_cast<int>(ConfigNumber("ChatSendCost", 1)), false);
    if (engine::Text* cost = m_AssetText.Get()) cost->SetText(platform::Format("x{0}", {ConfigNumber("ChatSendCost", 2)}));
}

void AIChatting::OnChatList(int gid, const platform::JSONNode& node, bool isError) {
    if (!IsAlive() || isError || gid != m_PendingGroupId) return;
    // The pair level of the open group, as the answer's record has it.
    const platform::JSONNode info = node["chatGroupInfo"];
    // The answer's own record is used only if it belongs to this group; otherwise the level comes
    // from the stored user data.
    if (info.IsObject() && info["groupId"].AsInt() == gid) {
        m_CurrentLevel = info["level"].AsInt();
        m_CurrentExp = info["exp"].AsInt();
        if (engine::Text* level = m_PairLevel.Get()) level->SetText(std::to_string(m_CurrentLevel));
    } else {
        RefreshPairLevel();
    }
    DrawChatLog(gid, node);
}

// Looks up m_GroupId in the user data. With no record there, the previous level and exp stay and
// the old level is written again.
void AIChatting::RefreshPairLevel() {
    if (const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData(); user && user->aichatGroupInfo) {
        if (auto found = user->aichatGroupInfo->find(m_GroupId); found != user->aichatGroupInfo->end() && found->second) {
            m_CurrentLevel = found->second->level;
            m_CurrentExp = found->second->exp;
        }
    }
    if (engine::Text* level = m_PairLevel.Get()) level->SetText(std::to_string(m_CurrentLevel));
}

void AIChatting::ClearChatContent() {
    engine::Transform* content = m_ChatContent.Get();
    if (!content) return;
    for (engine::Transform* child : content->Children()) engine::Object::Destroy(child->GetSceneObject());
}

void AIChatting::IdleSkeletons() {
    for (engine::Ref<engine::spine::SkeletonGraphic>* ref : {&m_GuideSkeleton, &m_EsperSkeleton})
        if (engine::spine::SkeletonGraphic* skeleton = ref->Get(); skeleton && skeleton->IsValid())
            SpineAnimationExtension::PlayLDAnimation(*skeleton, 0, SpineAnimationExtension::kBODY_TRACK_DEFAULT, false, true);
}

// An index missing from the character table counts as not a guide, so UpdateChatting and
// OnTouchBack then use the esper clips.
bool AIChatting::IsGuide(int characterIndex) const {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(characterIndex);
    return row && row->Type == CharacterData::kTYPE::Guide;
}

std::string AIChatting::CharacterName(int characterIndex) const { return TextManager::Instance()->GetBundleText(characterIndex); }

// ---- Leaving ----------------------------------------------------------------

void AIChatting::OnTouchBack() {
    // Tells OnEscapeEvent that a closing sound has been played here, so that it doesn't add its
    // own.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_SCREEN_CLOSE);
    // Back works in two steps: from a chat it returns to the list, from the list it leaves the
    // screen. The standing figures are switched off before the hide clips start.
    if (!m_IsChatting) {
        for (engine::Ref<engine::spine::SkeletonGraphic>* ref : {&m_EsperStanding, &m_GuideStanding})
            if (engine::spine::SkeletonGraphic* skeleton = ref->Get()) skeleton->SetEnabled(false);
        PlayCharacterClip(m_CharacterListHide);
        engine::Animation* animation = m_Animation.Get();
        if (animation && animation->HasClip(m_Hide)) animation->Play(m_Hide);
        // Without the clip nothing would end it.
        else OnHideAnimationEnd();
        return;
    }
    StopPoll();
    StopFailCheck();
    // Group ids start at 1, so -1 matches none: if a reply is still awaited, the next
    // UpdateChatting sees a different group and clears the lock and the waiting state.
    m_AwaitingGroupId = -1;
    PlayScreenClip(m_ChattingToList);
    PlayCharacterClip(IsGuide(m_OtherIndex) ? m_GuideChattingToList : m_EsperChattingToList);
    PlayWatchClips();
    if (engine::InputField* input = m_InputField.Get()) input->SetText("");
    // The rows normally exist by now, so this brings in new last messages and levels, and false
    // keeps it from selecting a group.
    RequestGroupList(false);
    IdleSkeletons();
    m_IsChatting = false;
}

void AIChatting::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    // An open pair panel takes the first back for itself: it closes and the screen stays.
    if (engine::SceneObject* pair = m_PairInfoObject.Get(); pair && pair->ActiveInHierarchy()) {
        if (PairInfoPopup* popup = m_PairInfoPopup.Get()) popup->OnTouchBack();
        else pair->SetActive(false);
        return;
    }
    // Only when the screen goes: the slot keeps counting the tickets while it stays.
    if (CommonAssetSlot* slot = m_AssetSlot.Get()) slot->DisposeObject();
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<AIChatting>();
}

void AIChatting::OnTouchHome() {
    // The screen may be on its way out after this call, so the next line goes through the manager
    // and uses no member.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

// Gives back what outlives the screen: the rows, stripped of their listeners, the emotion effects
// and what the pair panel holds. m_Slots is emptied so that a second call can't push a row twice.
void AIChatting::DisposeObject() {
    Pooling* pool = Pooling::Instance();
    for (engine::Ref<AIChattingListSlot>& ref : m_Slots)
        if (AIChattingListSlot* row = ref.Get()) {
            if (engine::Toggle* toggle = row->m_Toggle.Get()) toggle->OnValueChanged().RemoveAllListeners();
            pool->Push<AIChattingListSlot>(row);
        }
    m_Slots.clear();
    m_Selected = nullptr;
    // The effects live under the shared emotion root, not under the screen.
    ClearEmotions();
    // Its rows are the shared pool's.
    if (PairInfoPopup* pair = m_PairInfoPopup.Get()) pair->DisposeObject();
    SUI::DisposeObject();
}

void AIChatting::Notify(const std::any& notice) {
    // A notice that Record turns down is ignored. Once it is recorded, the last entry is the one
    // to act on, and only Refresh has an effect here.
    if (!m_Notices.Record(notice)) return;
    if (m_Notices.Received().back() == kNOTIFY::Refresh)
        if (AIChattingPackageList* packages = m_PackageList.Get()) packages->UpdateUI();
}

void AIChatting::OnTouchPair() {
    PairInfoPopup* popup = m_PairInfoPopup.Get();
    if (!popup) return;
    // The general fill comes first and the level last, so that the level and exp of the open chat,
    // passed to ApplyLevelFromGroup, have the final word.
    popup->UpdateUI(m_EsperIndex, m_GuideIndex, m_GroupId);
    popup->GetSceneObject()->SetActive(true);
    if (engine::Animation* level = m_LevelAnimation.Get(); level && level->HasClip(m_LevelButton)) level->Play(m_LevelButton);
    popup->ApplyLevelFromGroup(m_CurrentLevel, m_CurrentExp);
}

bool AIChatting::IsNoticePopupAlive() const {
    const engine::SceneObject* notice = m_NoticePopup.Get();
    return notice && notice->ActiveInHierarchy();
}

// Answers from the network test this first. A screen that exists but is disabled also counts as
// not alive, so a late answer changes nothing on it.
bool AIChatting::IsAlive() const { return GetSceneObject() && IsActiveAndEnabled(); }

void AIChatting::OnTouchNoticeConfirm() {
    const engine::Toggle* check = m_NoticeToggle.Get();
    // A saved 1 keeps the notice hidden in later Shows, 0 lets it come back; a missing toggle
    // saves 0.
    PreferenceManager::Instance()->SaveInt(NoticeKey(), check && check->IsOn() ? 1 : 0);
    if (engine::SceneObject* notice = m_NoticePopup.Get()) notice->SetActive(false);
}

void AIChatting::OnTouchTip() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(kTIP_LIST_INDEX, kTIP_PAGE_INDEX);
    });
}

void AIChatting::OnSendAnimationEnd() {
    // The counterpart is in UpdateChatting, which turns the same toggle on when a chat opens.
    if (engine::Toggle* toggle = m_InputFieldToggle.Get()) toggle->SetIsOn(false);
}

void AIChatting::EnableChatting() {
    // EnableChatting and DisableChatting are a pair: the watch and the list go off for the chat,
    // and come back when the chat object is switched off.
    for (engine::Ref<engine::SceneObject>* part : {&m_WatchObject, &m_ListObject})
        if (engine::SceneObject* obj = part->Get()) obj->SetActive(false);
}

void AIChatting::DisableChatting() {
    if (engine::SceneObject* chatting = m_ChattingObject.Get()) chatting->SetActive(false);
    for (engine::Ref<engine::SceneObject>* part : {&m_WatchObject, &m_ListObject})
        if (engine::SceneObject* obj = part->Get()) obj->SetActive(true);
}

// ---- View change and reset --------------------------------------------------

void AIChatting::OnTouchChange() {
    // The view can't be changed while sending is locked; the player gets a toast and a refusal
    // sound, and no popup is made.
    if (m_SendLock) {
        UIToastCanvas::Instance()->ShowToast(kSEND_LOCKED_TOAST, false);
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    engine::Ref<AIChatting> self(this);
    // The popup is given the present partner, who becomes the selected character if the swap
    // succeeds.
    const int target = m_OtherIndex;
    PrefabCreator::CreateBundleSUI<AIChattingChangePopup>([self, target](AIChattingChangePopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(target);
        popup->SetConfirmHandler([self] {
            AIChatting* screen = self.Get();
            if (!screen) return;
            // The group is read at the confirm, not when the popup was opened. The characters
            // trade places only in OnSwapAnswer, after the server has agreed.
            NetworkManager::Instance()->ReqAIChatSwap(screen->m_GroupId, [self](const platform::JSONNode&, bool isError) {
                if (AIChatting* s = self.Get()) s->OnSwapAnswer(isError);
            });
        });
    });
}

void AIChatting::OnSwapAnswer(bool isError) {
    if (!IsAlive() || isError) return;
    if (std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData()) {
        // The moment of the swap goes into the local user data and is saved at once, so it
        // outlasts this screen.
        local->CHANGE_AI_COOLTIME = ServerClock::GetKST();
        local->Save();
    }
    // What follows reads the new roles: with 11 selected and 12 as the partner, the name on show
    // changes from 12's to 11's. An error returns above, so the roles then stay as they were.
    std::swap(m_SelectIndex, m_OtherIndex);
    if (engine::Text* name = m_ChatName.Get()) name->SetText(CharacterName(m_OtherIndex));
    if (engine::InputField* input = m_InputField.Get()) input->SetText("");
    ClearChatContent();
    // Copied for the callback, because the overlay may be ready only later and should show the
    // character chosen by this swap.
    const int now = m_SelectIndex;
    PrefabCreator::CreateBundleSUI<AIChattingChangeAnimation>([now](AIChattingChangeAnimation* overlay) {
        UIOrderManager::Instance()->SetTopSUI(overlay);
        overlay->Show();
        overlay->UpdateUI(now);
    });
    PlayScreenClip(m_ChattingChange);
    UpdateChatting(m_SelectIndex, m_OtherIndex, m_GroupId);
    StartRoutine(CharacterChangeRoutine());
}

engine::Routine AIChatting::CharacterChangeRoutine() {
    // Waits until the frame in which UpdateChatting started its show clip on this same player is
    // over, so that the change clip replaces that clip and not the other way round.
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    engine::Animation* animation = m_CharacterAnimation.Get();
    if (!animation) co_return;
    // All states are switched off and the player is stopped, so that nothing left over mixes with
    // the change clip, which also gets a layer of its own.
    for (engine::AnimationState* state : animation->States()) state->SetEnabled(false);
    animation->Stop();
    const std::string& clip = IsGuide(m_OtherIndex) ? m_EsperChattingChange : m_GuideChattingChange;
    engine::AnimationState* state = animation->GetState(clip);
    if (!state) co_return;
    state->SetLayer(kCHARACTER_CHANGE_LAYER);
    animation->Rewind(clip);
    animation->Sample();
    animation->Play(clip);
}

void AIChatting::OnTouchReset() {
    engine::Ref<AIChatting> self(this);
    PrefabCreator::CreateBundleSUI<AIChattingResetPopup>([self](AIChattingResetPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI();
        popup->SetConfirmHandler([self] {
            AIChatting* screen = self.Get();
            if (!screen) return;
            // As with the swap, nothing on the screen is cleared until OnInitAnswer gets a
            // success; an error leaves the chat as it is.
            NetworkManager::Instance()->ReqAIChatInit(screen->m_GroupId, [self](const platform::JSONNode&, bool isError) {
                if (AIChatting* s = self.Get()) s->OnInitAnswer(isError);
            });
        });
    });
}

void AIChatting::OnInitAnswer(bool isError) {
    if (!IsAlive() || isError) return;
    // Switched off once, through its toggle: the deselection runs a single time.
    if (AIChattingListSlot* row = m_Selected.Get()) {
        row->SetOn(false);
        m_Selected = nullptr;
        ClearChatContent();
    }
    // With -1, a chat list still on its way matches no group and OnChatList ignores it. The
    // last-seen marks go back to 0 so that the next chat doesn't start from those of the
    // conversation just reset.
    m_PendingGroupId = -1;
    m_LastSeenId = 0;
    m_LastSeenTotal = 0;
    m_WatchUserMsgId = 0;
    StopPoll();
    DestroyTypingBubble();
    // Leaves by the normal way back, which from an open chat returns to the list and asks for the
    // groups again.
    OnTouchBack();
}

// ---- Clock ------------------------------------------------------------------

engine::Routine AIChatting::TimeRoutine() {
    // Has no end of its own: Show stops it before starting a new one, and OnDisable stops it with
    // the screen.
    while (true) {
        UpdateTime();
        UpdateHeart();
        co_await engine::WaitSeconds(1);
    }
}

void AIChatting::UpdateTime() {
    int day = 0, hour = 0, minute = 0, second = 0;
    const int64_t t = ServerClock::GetLocalCurrentTime();
    // The remainder of a negative time is negative, so a day is added and the remainder taken
    // again: -1 ms becomes 86399999, shown as 23:59. A positive time is unchanged by the second
    // step.
    Utility::SplitEpochDate(((t % kDAY_MS) + kDAY_MS) % kDAY_MS, day, hour, minute, second);
    if (engine::Text* clock = m_TimeText.Get()) clock->SetText(platform::Format("{0:D2}:{1:D2}", {hour, minute}));
}

void AIChatting::UpdateHeart() {
    // The step is 1 to 5, as Range leaves out its upper bound. At the minimum the figure can only
    // rise; between the limits the direction is a coin toss.
    const int step = engine::Random::Range(1, 6);
    int direction = 0;
    if (m_Heart <= kMIN_HEART) direction = 1;
    else if (m_Heart > kMAX_HEART) direction = -1;
    else direction = engine::Random::Value() < 0.5f ? -1 : 1;
    // Keeps a step from leaving the range: from kMAX_HEART - 2, a step of 5 upwards stops at
    // kMAX_HEART.
    m_Heart = std::clamp(m_Heart + direction * step, kMIN_HEART, kMAX_HEART);
    if (engine::Text* heart = m_HeartText.Get()) heart->SetText(std::to_string(m_Heart));
}
