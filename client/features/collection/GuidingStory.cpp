/*
 * Lays out one esper's episodes as pooled cards and leads from a touched card either into the
 * story or towards the growth it still needs. UpdateUI comes first: it stores the esper and the
 * caller, then fills the row of cards. A touch returns through OnSlotTouchEvent, which checks the
 * esper's promotion at that moment; an open card becomes the selection that OnTouchEnterStory
 * plays. Callbacks that can run later hold a Ref to the screen or copied values, because the
 * screen may be gone by then.
 */
#include "client/features/collection/GuidingStory.h"

#include "client/app/SceneLoader.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/features/character/growth/GuidingStoryConnectPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/app/LobbyNavigation.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/story/StoryManager.h"
#include "client/ui/common/AppEventManager.h"

namespace {
constexpr int kSOUND_REFUSED = 13;
constexpr int kSOUND_CLOSE = 7;

// The entry's place among the esper's episodes, from 1; 0 when it is none of them.
int EpisodeNumber(int actorIndex, const ActorSideStory::AscendPairSideStory* entry) {
    const ActorSideStory* row = TableManager::Instance()->GetActorSideStory(actorIndex);
    if (!row || !entry) return 0;
    const auto episodes = row->GetActualSideStories();
    for (size_t i = 0; i < episodes.size(); ++i)
        if (episodes[i].second->AscendCount == entry->AscendCount) return static_cast<int>(i) + 1;
    return 0;
}
} // namespace

// The card pool is prepared here because UpdateSlots pops from it as soon as UpdateUI runs.
void GuidingStory::Initialization() {
    SUI::Initialization();
    IsEscapeEvent = true;
    PrefabCreator::CreatePoolBundle<GuidingStorySlot>(1);
}

void GuidingStory::UpdateUI(const ActorData* data, kCALL_TYPE callType) {
    m_Data = data;
    m_CallType = callType;
    UpdateSlots();
    UpdateEnterLock();
}

// Gives -1 when there is no esper or the player does not own it. Positions start at 1, so -1 is
// below them all and no card opens.
int GuidingStory::Promotion() const {
    const auto esper = m_Data ? DataManager::Instance()->GetEsperData(m_Data->Index) : nullptr;
    return esper ? esper->PROMOTION() : -1;
}

// Skips cards whose object no longer exists, so the result can be shorter than m_ListOfSlots. The
// pointers are meant for immediate use and should not be stored.
std::vector<GuidingStorySlot*> GuidingStory::Slots() const {
    std::vector<GuidingStorySlot*> out;
    for (const auto& ref : m_ListOfSlots)
        if (GuidingStorySlot* slot = ref.Get()) out.push_back(slot);
    return out;
}

// Old cards go back to the pool before anything else, so a null esper or one without a row leaves
// the screen empty instead of showing the previous cards.
void GuidingStory::UpdateSlots() {
    for (GuidingStorySlot* slot : Slots()) slot->DisposeObject();
    m_ListOfSlots.clear();
    if (!m_Data) return;
    const ActorSideStory* row = TableManager::Instance()->GetActorSideStory(m_Data->Index);
    if (!row) return;
    // An esper the player does not own shows every card locked.
    const int promotion = Promotion();
    engine::SceneObject* content = m_ObjectOfContent.Get();
    engine::Ref<GuidingStory> self(this);
    for (const auto& [position, entry] : row->GetActualSideStories()) {
        // Without a content object the cards are placed directly under the screen.
        GuidingStorySlot* slot = Pooling::Instance()->Pop<GuidingStorySlot>(content ? content->GetTransform() : CacheTransform());
        if (!slot) break;
        slot->GetSceneObject()->SetName("Episode_" + std::to_string(position));
        // The position doubles as the promotion needed: at promotion 2, positions 1 and 2 are open
        // and 3 is locked.
        slot->UpdateUI(m_Data->Index, GuidingStoryData{position, entry}, promotion >= position);
        // The card keeps this callback until it is disposed, so it goes through the Ref and does
        // nothing once the screen has gone.
        slot->SetOnTouchCallback([self](const GuidingStoryData& data) {
            if (GuidingStory* story = self.Get()) story->OnSlotTouchEvent(data);
        });
        m_ListOfSlots.emplace_back(slot);
    }
}

void GuidingStory::UpdateEnterLock() {
    if (engine::SceneObject* lock = m_ObjectOfEnterStoryButtonLock.Get()) lock->SetActive(!m_SelectedData.has_value());
}

void GuidingStory::OnSlotTouchEvent(const GuidingStoryData& data) {
    if (!m_Data) return;
    // The promotion is read again at the touch instead of trusting the card's look, so a promotion
    // gained since the cards were drawn already counts.
    if (Promotion() < data.Index) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        // Growth is the way to a locked card only for an esper the player has.
        if (!DataManager::Instance()->GetEsperData(m_Data->Index)) return;
        const std::string message = TextManager::Instance()->GetBundleTextFormating(
            kTEXT_CONNECT, {TextManager::Instance()->GetBundleText(m_Data->NAME_INDEX()), data.Index});
        engine::Ref<GuidingStory> self(this);
        PrefabCreator::CreateOrGetBundleSUI<GuidingStoryConnectPopup>([self, message](GuidingStoryConnectPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(
                [self] {
                    if (GuidingStory* story = self.Get()) story->ConnectToGrowth();
                },
                nullptr, message);
            popup->Show();
        });
        return;
    }
    // Each card gets the call, which also shrinks the one selected before. Positions differ within
    // a row, so one card at most ends up selected.
    for (GuidingStorySlot* slot : Slots()) slot->UpdateSelect(slot->GetData().Index == data.Index);
    m_SelectedData = data;
    UpdateEnterLock();
}

void GuidingStory::ConnectToGrowth() {
    if (!m_Data) return;
    const ActorData* actor = m_Data;
    const std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(actor->Index);
    if (!esper) return;
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*esper);
    // Without a limit row the esper counts as not at the cap. If the limit for its current
    // promotion is 30, level 30 also opens the promotion screen on top, while level 29 stops at
    // the character screen, where levelling comes first.
    const bool atCap = limit && esper->level >= limit->GetAscendCount(esper->promotion);
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // This screen goes with the others: only locals from here on.
    screens->EscapeTopAll(true);
    screens->Destroy<CharacterInformation>();
    LobbyNavigation::OpenCharacters();
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformation>([actor](CharacterInformation* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->UpdateEsper(actor, true);
    });
    if (!atCap) return;
    PrefabCreator::CreateOrGetBundleSUI<CharacterPromotion>([esper](CharacterPromotion* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->UpdateUI(esper);
    });
}

void GuidingStory::OnTouchEnterStory() {
    // The lock over the button does not block touches, so a press without a selection arrives here
    // and is refused.
    if (!m_SelectedData || !m_Data || !m_SelectedData->Entry) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    const ActorSideStory::AscendPairSideStory& entry = *m_SelectedData->Entry;
    const int esperIndex = m_Data->Index;
    const int position = m_SelectedData->Index;
    const int stageId = entry.SideStoryID;
    const ActorData* actor = m_Data;
    const kCALL_TYPE callType = m_CallType;
    // The event reports the counted episode number, while the reward request below sends the row
    // position; the two differ when the row has empty entries.
    AppEventManager::CharacterSuffixIndexAppEvent(AppEventManager::kCHAR_SUFFIX::STORY, esperIndex, EpisodeNumber(esperIndex, &entry));

    StageSeqData stage;
    // AscendCount picks the story to play here; it is the position, not this value, that is
    // compared with the promotion.
    stage.DirectionFile1 = entry.AscendCount;
    StoryManager* stories = StoryManager::Instance();
    // Captures plain values and the table's actor pointer, never the screen, since the callback
    // ends by loading another scene.
    stories->EnterStory(stage, entry.AscendCount, [esperIndex, position, stageId, actor, callType] {
        std::shared_ptr<UserStageDataNew::stageInfo> clear;
        // The reward is requested only while the stage has no clear data, so replaying a cleared
        // episode asks for nothing.
        if (!DataManager::Instance()->TryGetStageClearData(stageId, clear)) {
            NetworkManager::Instance()->ReqGuidingStoryReward(esperIndex, position, nullptr);
            if (RedDotManager::HasInstance()) RedDotManager::Instance()->LocalRedDot(RedDotManager::GuidingStory);
        }
        SceneLoader* loader = SceneLoader::Instance();
        // The way back must be registered before LoadScene, so that the lobby can reopen this
        // screen where it was opened from. The last two callers register nothing and simply land
        // in the lobby.
        switch (callType) {
        case kCALL_TYPE::Lobby: loader->RegistCallbackShowLobbyGuidingStory(actor); break;
        case kCALL_TYPE::CharacterInformation: loader->RegistCallbackShowCharacterInformationGuidingStory(actor); break;
        case kCALL_TYPE::Collection: loader->RegistCallbackShowCollectionGuidingStory(actor); break;
        case kCALL_TYPE::SceneLoader:
        case kCALL_TYPE::Tutorial: break;
        }
        loader->LoadScene(kSCENE::Lobby);
    });
    stories->UpdateEnterTitle(TextManager::Instance()->GetBundleText(entry.SideStoryDesc), "");
}

void GuidingStory::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void GuidingStory::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GuidingStory>();
}

// This screen closes first, then the rest. Nothing after OnEscapeEvent may touch a member, because
// that call destroys the screen.
void GuidingStory::OnTouchHome() {
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void GuidingStory::DisposeObject() {
    // The cards belong to the pool, so they are handed back before the base class disposes of the
    // screen.
    for (GuidingStorySlot* slot : Slots()) slot->DisposeObject();
    m_ListOfSlots.clear();
    SUI::DisposeObject();
}
