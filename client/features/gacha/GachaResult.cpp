/*
 * Presents the results of a draw, first one by one on full pages and then together in an overview.
 * UpdateResult keeps the full list and a queue copied from it; the queue feeds the pages through
 * Notify, while the list fills the overview slots. When the queue runs out, the overview's opening
 * clip starts a chain in which one slot's reveal leads to the next, and after the last one the end
 * clip makes the end buttons usable. The screen also keeps the music in step with whichever screen
 * is on top.
 */
#include "client/features/gacha/GachaResult.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaProgressBar.h"
#include "client/features/gacha/GachaResultPages.h"
#include "client/features/gacha/GachaResultSlot.h"
#include "client/features/gacha/GachaSceneActivation.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/RewardItem.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"

namespace {
constexpr int kSOUND_CLOSE = 5;

using sceneobjects::SetActive;
// Also demands character data, so callers may use the result of ToCharacterData() once this is
// true.
bool IsCharacter(const ViewRewardItem& result) {
    return (result.rewardType == kREWARD_TYPE::Actor || result.rewardType == kREWARD_TYPE::Guide) && result.ToCharacterData();
}
// Runs `change` as one change of the top screen: the top-change event fires once, at its end.
template <typename F>
void AsOneTopChange(F&& change) {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    // A return inside the passed lambda leaves only the lambda, so the closing call below still
    // pairs with the opening one.
    change();
    order->EndChangeTopShowSUI();
}
} // namespace

// One event shared by all result screens that outlives each of them, so a listener stays until it
// is removed.
engine::Event<>& GachaResult::OnShowAllGachaResult() {
    static engine::Event<> event;
    return event;
}

void GachaResult::Initialization() {
    SUI::Initialization();
    UpdateUI(false, true);
    RegisterAction(kSHOWING_SLOTS, [this] { OnShowingResultSlots(); });
    RegisterAction(kEND_ANIMATION, [this] { OnEndAnimation(); });
    // Both pages are made once here and reused for each result; ShowResult only refills them and
    // brings one to the top.
    m_EpserResult = engine::Ref<GachaResultEsper>(PrefabCreator::CreateBundleSUI<GachaResultEsper>());
    m_GuideResult = engine::Ref<GachaResultGuide>(PrefabCreator::CreateBundleSUI<GachaResultGuide>());
    HidePages();
    PrefabCreator::CreatePoolBundle<GachaResultSlot>(kSLOT_POOL);
    PrefabCreator::CreatePoolBundle<RewardItem>(kSLOT_POOL);
    for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    // Puts the layout into the first pose of the end clip without playing it.
    if (engine::Animation* animation = m_Animation.Get()) animation->Sample(m_AnimationNameEnd, 0);
    engine::Ref<GachaResult> self(this);
    UIOrderManager::Instance()->OnChangedTopShow.Add(this, [self](SUI* top) {
        if (GachaResult* result = self.Get()) result->OnTopChanged(top);
    });
}

// Prepares the open screen for another draw. ShowResultTenTimes does not reset the slot position
// itself, so without this a second overview of ten would start at position 10 and count as
// finished.
void GachaResult::ReInitialize() {
    Hide();
    DisposeSlots();
    SetActive(m_SkipButtonRoot, true);
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->Stop();
        animation->Sample(m_AnimationNameEnd, 0);
    }
    // OnProgressNextSlot will not start the ending while this handle is set, so it has to be
    // emptied for the next draw.
    m_EndRoutine.reset();
    StopAllRoutines();
    m_ResultSlotIndex = 0;
}

void GachaResult::DisposeSlots() {
    for (const engine::Ref<GachaResultSlot>& slot : m_ResultSlots)
        if (GachaResultSlot* s = slot.Get()) s->DisposeObject();
    m_ResultSlots.clear();
}

void GachaResult::UpdateResult(const GachaData* gachaData, const std::vector<ViewRewardItem>& results, bool isPity) {
    m_GachaData = gachaData;
    m_GachaIndex = gachaData ? gachaData->Index : 0;
    m_IsPity = isPity;
    m_ResultList = results;
    // Works on the screen's own copy and before the queue is filled, so that pages and overview
    // show the same processed results.
    DataManager::Instance()->ProcessDuplicateEsperReward(m_ResultList);
    m_ResultQueue.assign(m_ResultList.begin(), m_ResultList.end());
    if (!m_ResultQueue.empty()) {
        // Copied out before pop_front, which destroys the element. The first result is shown from
        // here; later ones wait for Notify.
        ViewRewardItem first = m_ResultQueue.front();
        m_ResultQueue.pop_front();
        ShowResult(first, true);
    }
    if (GachaProgressBar* bar = m_ProgressBar.Get()) bar->UpdateProgress(gachaData);

    // Also the number OnTouchPull draws again. A count of 1 picks the single text and cost, and
    // any other count picks those for ten.
    m_GachaRepeatCount = static_cast<int>(m_ResultList.size());
    // Locked until OnEndAnimation, or until the end of this function when there are no results.
    SetEndButtonsTouchable(false);
    TextManager* texts = TextManager::Instance();
    if (engine::Text* text = m_PullButtonRepeatText.Get()) text->SetText(platform::Format("x {0}", {m_GachaRepeatCount}));
    if (engine::Text* text = m_PullButtonMesssageText.Get())
        text->SetText(texts->GetBundleText(m_GachaRepeatCount == 1 ? kPULL_ONCE : kPULL_TEN));
    SetActive(m_PullButtonRoot, !isPity);

    if (gachaData && m_TicketImage.Get()) {
        const int costGroup = m_GachaRepeatCount == 1 ? gachaData->GachaOnceCost() : gachaData->Gacha10thCost();
        if (const CostGroup* cost = TableManager::Instance()->GetCostGroup(costGroup); cost && !cost->Item.empty())
            ResourcesLoad::UpdateItemImage(m_TicketImage.Get(), cost->Item.front().Index);
    }
    const std::vector<AssetSlotData>& settings = gachaData && gachaData->IsLimited() ? m_LimitedAssetSlots : m_RegularAssetSlots;
    // Stops at the shorter of the two lists; slots beyond the settings keep what they showed
    // before.
    for (size_t i = 0; i < m_AssetSlots.size() && i < settings.size(); ++i) {
        CommonAssetSlot* slot = m_AssetSlots[i].Get();
        if (!slot) continue;
        slot->SetAssetType(settings[i].AssetSlot);
        slot->SetAssetIndex(settings[i].AssetIndex);
        slot->Refresh();
    }
    // Nothing to page through: the overview at once, its end buttons usable.
    if (m_ResultList.empty()) {
        SetActive(m_SkipButtonRoot, false);
        SetEndButtonsTouchable(true);
    }
}

// Reads the list that UpdateResult fills, so that call comes first. With results the overview part
// stays off until ShowResultTenTimes turns it on.
void GachaResult::Show() {
    SUI::Show();
    if (m_ResultList.empty()) {
        SetActive(m_FixedRoot, true);
        return;
    }
    SetActive(m_FixedRoot, false);
}

void GachaResult::HidePages() {
    if (GachaResultEsper* page = m_EpserResult.Get()) page->Hide();
    if (GachaResultGuide* page = m_GuideResult.Get()) page->Hide();
}

// Shows one result on the page of its type. Both pages are hidden first so that only one is
// visible, and the hide, show and top change count as a single change. A result of another type
// leaves the screen as it is.
void GachaResult::ShowResult(const ViewRewardItem& result, bool firstResult) {
    AsOneTopChange([&] {
        if (result.rewardType == kREWARD_TYPE::Guide) {
            HidePages();
            if (GachaResultGuide* page = m_GuideResult.Get()) {
                page->UpdateUI(result, firstResult);
                page->Show();
                UIOrderManager::Instance()->SetTopSUI(page);
            }
        } else if (result.rewardType == kREWARD_TYPE::Actor) {
            HidePages();
            if (GachaResultEsper* page = m_EpserResult.Get()) {
                page->UpdateUI(result, firstResult);
                page->Show();
                UIOrderManager::Instance()->SetTopSUI(page);
            }
        }
    });
}

void GachaResult::Notify(const std::any& notice) {
    // The pointer form gives null for a notice of another type instead of throwing, and such
    // notices are ignored.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind) return;
    switch (*kind) {
    case kNOTIFY::NextResult:
        if (!m_ResultQueue.empty()) {
            ViewRewardItem next = m_ResultQueue.front();
            m_ResultQueue.pop_front();
            ShowResult(next, false);
            return;
        }
        ShowResultTenTimes();
        return;
    case kNOTIFY::SkipResult:
        // Passes over results until a first-time SSR character turns up. With R, new SSR, SR
        // waiting, the first skip drops the R and stops at the SSR; the next one drops the SR and
        // goes on to the overview.
        while (!m_ResultQueue.empty()) {
            ViewRewardItem next = m_ResultQueue.front();
            m_ResultQueue.pop_front();
            const UserCharacterData* character = next.ToCharacterData();
            // IsCharacter has to stand before GRADE(), because the pointer is null for a result
            // without character data.
            if (next.isFirst && IsCharacter(next) && character->GRADE() == kGRADE::SSR) {
                ShowResult(next, false);
                // The last new SSR leaves nothing to page through: the overview follows.
                if (m_ResultQueue.empty()) break;
                return;
            }
        }
        ShowResultTenTimes();
        return;
    case kNOTIFY::CloseResult:
        UIInstanceManager::Instance()->Destroy<GachaResult>();
        return;
    }
}

void GachaResult::ShowResultTenTimes() {
    AsOneTopChange([&] {
        HidePages();
        SetActive(m_FixedRoot, true);
        UIOrderManager::Instance()->SetTopSUI(this);
        if (engine::Animation* animation = m_Animation.Get()) {
            animation->Stop();
            animation->PlayAndSample(m_AnimationNameBegin);
        }
        DisposeSlots();
        size_t row = 0;
        int inRow = 0;
        for (size_t i = 0; i < m_ResultList.size(); ++i) {
            // Moves on once a row is full. With two rows of 5, results 0 to 4 go to the first and
            // 5 to 9 to the second; the last row takes whatever is left, even beyond its maximum.
            while (row + 1 < m_SlotRoots.size() && inRow >= m_SlotRoots[row].Maximum) {
                ++row;
                inRow = 0;
            }
            engine::Transform* parent = row < m_SlotRoots.size() ? m_SlotRoots[row].Transform.Get() : nullptr;
            GachaResultSlot* slot = Pooling::Instance()->Pop<GachaResultSlot>(parent);
            if (!slot) break;
            // Kept off until the opening clip's action runs OnShowingResultSlots.
            slot->GetSceneObject()->SetActive(false);
            // Puts the slot last in its row, so the order on screen follows the order of the
            // results.
            slot->GetTransform()->SetAsLastSibling();
            m_ResultSlots.emplace_back(slot);
            ++inRow;
        }
    });
}

// Reached through the kSHOWING_SLOTS action. It turns the slots on and starts the reveal chain at
// the first one.
void GachaResult::OnShowingResultSlots() {
    for (const engine::Ref<GachaResultSlot>& slot : m_ResultSlots)
        if (GachaResultSlot* s = slot.Get()) s->GetSceneObject()->SetActive(true);
    OnProgressNextSlot(false);
}

// Reveals one slot. With callChain false the slot's look calls back here to reveal the next; with
// true the loop in OnTouchSkip does the advancing, so no callback is added.
void GachaResult::OnProgressNextSlot(bool callChain) {
    const int count = static_cast<int>(m_ResultSlots.size());
    if (m_ResultSlotIndex >= count) {
        // More than one look may report after a skip, and only the first may start the ending.
        if (m_EndRoutine) return;
        SetActive(m_SkipButtonRoot, false);
        m_EndRoutine = StartRoutine(PlayEndAnimation(m_AnimationEndPlayDelay));
        return;
    }
    const int index = m_ResultSlotIndex++;
    GachaResultSlot* slot = m_ResultSlots[index].Get();
    if (!slot) return;
    slot->GetSceneObject()->SetActive(true);
    // Slots and results share their index, as ShowResultTenTimes adds one slot per result in
    // order.
    slot->UpdateSlot(m_ResultList[index]);
    GachaResultSlotByGrade* look = slot->SelectSlot();
    if (!look) {
        // A result with no look of its grade has no skip point: the chain goes on now.
        if (!callChain) OnProgressNextSlot(false);
        return;
    }
    engine::Ref<GachaResult> self(this);
    if (!callChain)
        look->OnProgressNextSlot.Add([self] {
            if (GachaResult* result = self.Get()) result->OnProgressNextSlot(false);
        });
    // Added for both ways of advancing, so the shared event is also raised after a skip, when the
    // last look reports.
    if (index == count - 1) look->OnProgressNextSlot.Add([] { OnShowAllGachaResult().Invoke(); });
}

engine::Routine GachaResult::PlayEndAnimation(float delay) {
    co_await engine::WaitSeconds(delay);
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->Stop();
        // If the clip starts, its kEND_ANIMATION action makes the call to OnEndAnimation, so the
        // routine must not make it too.
        if (animation->PlayAndSample(m_AnimationNameEnd)) co_return;
    }
    // No end clip: its end comes at once.
    OnEndAnimation();
}

void GachaResult::OnEndAnimation() { SetEndButtonsTouchable(true); }

void GachaResult::SetEndButtonsTouchable(bool touchable) {
    if (engine::CanvasGroup* group = m_CanvasGroupOfEndButtons.Get()) {
        group->SetInteractable(touchable);
        group->SetBlocksRaycasts(touchable);
    }
}

void GachaResult::OnTouchSkip() {
    engine::SceneObject* skip = m_SkipButtonRoot.Get();
    // An inactive button means the reveal was already skipped or has ended.
    if (skip && !skip->ActiveSelf()) return;
    SetActive(m_SkipButtonRoot, false);
    while (m_ResultSlotIndex < static_cast<int>(m_ResultSlots.size())) OnProgressNextSlot(true);
}

// Draws again with the same count. The old results stay in place until the scene reports its
// activation, and only then is the screen reset. Without an open Gacha screen nothing happens.
void GachaResult::OnTouchPull() {
    Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>();
    if (!gacha) return;
    engine::Ref<GachaResult> self(this);
    gacha->ProcessGacha(m_GachaRepeatCount, [self] {
        GachaSceneActivation* scene = GachaSceneActivation::Instance();
        if (!scene) return;
        scene->OnSceneActived.Add(self.Get(), [self] {
            if (GachaResult* result = self.Get()) result->ReInitialize();
        });
    });
}

void GachaResult::OnTouchClose() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GachaResult>();
    UserLobbyData().LobbyBGMData().Play();
}

void GachaResult::DisposeObject() {
    SUI::DisposeObject();
    // Takes back the handler that OnTouchPull may have left waiting.
    if (GachaSceneActivation* scene = GachaSceneActivation::Instance()) scene->OnSceneActived.Remove(this);
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // The pages were created by this screen and are separate screens, so they have to be destroyed
    // along with it.
    screens->Destroy<GachaResultEsper>();
    screens->Destroy<GachaResultGuide>();
    for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    DisposeSlots();
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->OnChangedTopShow.Remove(this);
    UserLobbyData().LobbyBGMData().Play();
}

// One step from page to page can change the top several times; three changes in a frame still
// queue a single check.
void GachaResult::OnTopChanged(SUI*) {
    // One check per frame, after its last change.
    const int64_t frame = engine::Time::FrameCount();
    if (m_MarkedFrame == frame) return;
    m_MarkedFrame = frame;
    engine::Ref<GachaResult> self(this);
    engine::Engine::RunAtEndOfFrame([self] {
        if (GachaResult* result = self.Get()) result->CheckMusic();
    });
}

void GachaResult::CheckMusic() {
    // Cleared so that a change later in the same frame can queue a new check.
    m_MarkedFrame = -1;
    SUI* top = UIOrderManager::Instance()->GetTopSUI(ParentCanvasTag, true);
    SoundManager* sound = SoundManager::Instance();
    // No top screen at all counts as this screen's own, so the gacha music goes on.
    const bool ours = !top || top == this || top == m_EpserResult.Get() || top == m_GuideResult.Get();
    if (ours) {
        // Asked first so that music already playing is not started over with a fade at each page.
        if (!sound->IsPlayingBGM(Gacha::kSOUND_GACHA_BGM))
            sound->PlayBGMWithFade(Gacha::kSOUND_GACHA_BGM, true, std::nullopt, Gacha::kBGM_FADE);
        return;
    }
    UserLobbyData().LobbyBGMData().Play();
}
