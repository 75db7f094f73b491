/*
 * Builds the scrolling node map of one chapter and keeps its position, navigation marks and
 * background in step. UpdateStage turns the chapter's node data into pooled slots by walking from
 * the starting nodes through cleared groups, then sizes the content, loads the pictures and can
 * scroll to the player's current node. Scroll positions are fractions of m_JsonLimitX, the
 * furthest X of the whole map, while m_SlotLimitX, the furthest shown slot, caps them. Drags,
 * jumps and tweens meet in OnScrolled, which refreshes navigation and background. UpdateStage has
 * to run before the scrolling methods, since it sets both limits.
 */
#include "client/stage/StageFullPopup.h"

#include <algorithm>
#include <cmath>

#include "client/foundation/content/ResourceManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/StageTables.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/NumberExtension.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ImageExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrettySizeMaker.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/StageInformationPopup.h"
#include "client/stage/StageSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

using Brackwen::StageNodeTool::StageNodeData;

namespace {
// Index 0 stands for no stage and counts as not cleared. The record is fetched just because the
// lookup needs somewhere to put it; whether it was found is the answer.
bool HasClear(int stageIndex) {
    std::shared_ptr<UserStageDataNew::stageInfo> record;
    return stageIndex != 0 && DataManager::Instance()->TryGetStageClearData(stageIndex, record);
}

// One cleared stage is enough to clear the whole group. A null group, or one without stages,
// counts as not cleared.
bool IsGroupCleared(const StageGroupData* group) {
    if (!group) return false;
    for (int stage : group->STAGE())
        if (HasClear(stage)) return true;
    return false;
}

// Works on the numeric values of the enum: 1 to 4 are main story, 0 and 5 are not. Renumbering the
// enum changes the result here.
bool IsMainStory(StageSeqData::kSTAGE_TYPE type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 4;
}

// Empty when the user data or its info is not there, so StageOpenedKey can still build a key.
std::string UserId() {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}
} // namespace

// The user id is part of the key, so two users sharing the same preferences keep separate reveal
// marks.
std::string StageFullPopup::StageOpenedKey(int stageGroupIndex) {
    return platform::Format(kKEY_STAGE_OPENED, {UserId(), stageGroupIndex});
}

engine::Transform* StageFullPopup::Content() const {
    engine::ScrollRect* scroll = m_StageScroll.Get();
    return scroll ? scroll->Content() : nullptr;
}

void StageFullPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<StageSlot>(kSLOT_POOL_COUNT);
    PrefabCreator::CreatePoolBundle<StageLineConnect>(kSLOT_POOL_COUNT);
    // The buffer image carries the outgoing picture during a change of background, see
    // UpdateBackground. It starts at alpha 0 so that it covers nothing before the first change,
    // and it takes no raycasts so that touches pass through it.
    if (engine::Image* main = m_BackgroundImage.Get()) {
        engine::SceneObject* copy = engine::SceneObject::CreateUI("BackgroundBuffer", main->GetTransform());
        engine::Transform* t = copy->GetTransform();
        t->SetSizeDelta(main->GetTransform()->RectSize());
        t->SetLocalPosition({0, 0, 0});
        auto* buffer = copy->AddComponent<engine::Image>();
        buffer->SetRaycastTarget(false);
        buffer->SetSprite(main->GetSprite());
        ImageExtension::SetAlpha(*buffer, 0.0f);
        m_BackgroundImageBuffer = buffer;
    }
    // No real picture has index -1, so the first UpdateBackground on a map with pictures sets the
    // sprite and works out the movement range.
    m_CurrentBackgroundIndex = -1;
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    // Closing after the hide clip depends on this event: OnTouchBack just plays the clip and
    // leaves the closing to this action.
    RegisterAction(kEVENT_END_HIDE, [this] { OnEscapeEvent(); });
    if (engine::ScrollRect* scroll = m_StageScroll.Get()) {
        // The listener holds a Ref and checks it on each call, so a scroll event that arrives
        // after the popup is gone does nothing.
        engine::Ref<StageFullPopup> self(this);
        scroll->OnValueChanged().AddListener(this, [self](engine::Vector2 position) {
            if (StageFullPopup* map = self.Get()) map->OnScrolled(position);
        });
    }
}

void StageFullPopup::Show() {
    SBehaviour::Show();
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && animation->HasClip(m_AnimationShow))
        animation->Play(m_AnimationShow);
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    // Checked on each Show, so the hard stage tutorial is offered again until it is recorded as
    // cleared. A tutorial that is already running is not interrupted.
    if (!TutorialHooks::IsRunnerPlaying() && TableManager::Instance()->IsUnlockConditionAchieved(StageSlot::kHARD_UNLOCK_INDEX) &&
        !DataManager::Instance()->IsTutorialClear(kGROUP::HardStage))
        TutorialHooks::StartTutorialGroup(kGROUP::HardStage);
}

void StageFullPopup::UpdateStage(const ChapterGroupData* chapterData, bool scrollingLastSlot) {
    m_Data = chapterData;
    if (!chapterData) return;
    m_JsonData = chapterData->StageNodeJson();
    // The node list must not be empty past this point, because front() is read below.
    if (!m_JsonData || m_JsonData->Node.empty()) return;

    // Nodes that no other node leads to are the starting points. With 1 leading to 2 and 3, and 2
    // leading to 4, the followers are 2, 3 and 4, so the walk starts at 1 and AddNode reaches the
    // rest.
    std::vector<int> followers;
    for (const StageNodeData& node : m_JsonData->Node) followers.insert(followers.end(), node.NextStageIndex.begin(), node.NextStageIndex.end());
    std::vector<int> added;
    for (const StageNodeData& node : m_JsonData->Node)
        if (std::find(followers.begin(), followers.end(), node.StageIndex) == followers.end()) AddNode(node.StageIndex, added);

    // The limit covers all nodes in the data, including those not shown yet, so a scroll fraction
    // means the same place however far the player has come. Starting from the first node rather
    // than 0 keeps the maximum right when all X are negative.
    m_JsonLimitX = m_JsonData->Node.front().AnchoredPosition.X;
    for (const StageNodeData& node : m_JsonData->Node) m_JsonLimitX = std::max(m_JsonLimitX, node.AnchoredPosition.X);
    const std::vector<StageSlot*> slots = StageSlots();
    m_SlotLimitX = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const float x = slots[i]->NodeData->AnchoredPosition.X;
        m_SlotLimitX = i == 0 ? x : std::max(m_SlotLimitX, x);
    }

    engine::ScrollRect* scroll = m_StageScroll.Get();
    const float viewport = scroll && scroll->Viewport() ? scroll->Viewport()->RectWidth() : 0;
    // The content grows with the furthest shown slot, so hidden parts of the map add no width. It
    // is at least as wide as the viewport.
    const float width = std::max(viewport, kBASIC_SCREEN_WIDTH + m_SlotLimitX);
    if (engine::Transform* content = Content()) content->SetSizeDelta({width, 0});
    // Nodes move left by half the width added beyond the basic screen. If the furthest slot is at
    // X 1000 and the viewport is no wider than the content, the shift is 500: a node at 0 lands at
    // -500 and the one at 1000 at 500.
    const float shift = (width - kBASIC_SCREEN_WIDTH) * 0.5f;
    for (StageSlot* slot : slots)
        if (engine::Transform* rect = slot->SelfRectTransform.Get())
            rect->SetAnchoredPosition(slot->NodeData->AnchoredPosition.ToVector2() - engine::Vector2{shift, 0});
    // Needs its own loop: connectors are given the full slot list, and by now each slot has been
    // placed.
    for (StageSlot* slot : slots) slot->UpdateLineConnect(slots);

    if (engine::Text* title = m_StageChapterTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(chapterData->ChapterString));
    if (engine::Text* number = m_StageChapterNumber.Get()) number->SetText(platform::Format("{0:D2}", {chapterData->StageMainGroup}));
    // Comes before the scroll below, which ends in UpdateBackground and takes its sprites from
    // this list.
    LoadBackground();
    if (scrollingLastSlot) ScrollLastClearNode();
}

// Walks the map depth first, adding a slot for this node and, if its group is cleared, going on to
// the next ones. With 1, 2, 3 in a row and just 1 cleared, 1 and 2 are shown and 3 is not.
void StageFullPopup::AddNode(int stageIndex, std::vector<int>& added) {
    // A node reached along two paths, or again around a loop, is shown once.
    if (std::find(added.begin(), added.end(), stageIndex) != added.end()) return;
    // Recorded before the lookups, so an index that fails them is not tried or warned about again
    // when another path leads to it.
    added.push_back(stageIndex);
    auto node = std::find_if(m_JsonData->Node.begin(), m_JsonData->Node.end(),
                             [stageIndex](const StageNodeData& n) { return n.StageIndex == stageIndex; });
    if (node == m_JsonData->Node.end()) {
        engine::Log::Warning("stage map " + m_Data->StageNode + ": no node " + std::to_string(stageIndex));
        return;
    }
    const StageChapterGroupData* group = TableManager::Instance()->GetStageGroupData(m_Data->StageMainGroup, stageIndex);
    if (!group) {
        engine::Log::Warning("stage map " + m_Data->StageNode + ": node " + std::to_string(stageIndex) + " names no stage group");
        return;
    }
    StageSlot* slot = Pooling::Instance()->Pop<StageSlot>(Content());
    if (!slot) return;
    slot->UpdateSlot(*node, *group);
    slot->GetSceneObject()->SetName("Stage_" + std::to_string(stageIndex));
    engine::Ref<StageFullPopup> self(this);
    slot->SetOnTouchSlot([self](StageSlot* touched) {
        if (StageFullPopup* map = self.Get()) map->OnTouchSlot(touched);
    });
    slot->Show();
    // The slot is stored before its followers, so the list runs from earlier to later nodes along
    // a path. ScrollLastClearNode relies on this order when it searches from the back.
    m_StageSlots.emplace_back(slot);
    if (IsGroupCleared(group))
        for (int next : node->NextStageIndex) AddNode(next, added);
}

void StageFullPopup::LoadBackground() {
    m_BackgroundSprites.clear();
    if (!m_JsonData) return;
    // One entry is pushed per background, whatever the load returns, so that positions in this
    // list match those in m_JsonData->Background.
    for (const auto& background : m_JsonData->Background)
        m_BackgroundSprites.push_back(ResourceManager::Instance()->LoadBundle<engine::Sprite>(background.AssetBundle, background.Path, ""));
}

// Leaves out slots that are gone or have no NodeData, so callers may use NodeData without a check.
// GroupData is not checked here and can still be null.
std::vector<StageSlot*> StageFullPopup::StageSlots() const {
    std::vector<StageSlot*> out;
    for (const auto& slot : m_StageSlots)
        if (StageSlot* s = slot.Get(); s && s->NodeData) out.push_back(s);
    return out;
}

StageSlot* StageFullPopup::FindSlotByGroup(int groupIndex) const {
    for (StageSlot* slot : StageSlots())
        if (slot->GroupData && slot->GroupData->INDEX() == groupIndex) return slot;
    return nullptr;
}

// Searches shown slots only. When several lead to the same stage, the first in list order wins.
StageSlot* StageFullPopup::FindPredecessor(int stageIndex) const {
    for (StageSlot* slot : StageSlots())
        if (slot->NodeData->NextStageIndex.contains(stageIndex)) return slot;
    return nullptr;
}

// The highest fraction the player may scroll to: with the last shown slot at 900 on a map reaching
// 1200, it is 0.75.
float StageFullPopup::StageScrollLimit() const { return m_JsonLimitX > 0 ? m_SlotLimitX / m_JsonLimitX : 0; }

float StageFullPopup::StageScrollPosition() const {
    engine::Transform* content = Content();
    if (!content || m_JsonLimitX <= 0) return 0;
    const float x = content->AnchoredPosition().x;
    // The content moves to negative X as the map scrolls right. With limits of 900 and 1200, X
    // -300 gives 0.25, X -1000 is capped at 900 and gives 0.75, and a pull past the left end, such
    // as X 40, gives 0.
    const float shown = x > 0 ? 0 : std::min(-x, m_SlotLimitX);
    return shown / m_JsonLimitX;
}

void StageFullPopup::SetStageScrollPosition(float value) {
    engine::Transform* content = Content();
    if (!content) return;
    const float y = content->AnchoredPosition().y;
    // A map whose nodes all sit at X 0 has nowhere to scroll.
    if (m_JsonLimitX <= 0) {
        content->SetAnchoredPosition({0, y});
        return;
    }
    // Keeps the view from passing the last shown slot. With a map limit of 2000 and a slot limit
    // of 1200, a request for 0.9 becomes 0.6 and the content goes to X -1200.
    value = std::clamp(std::min(std::max(value, 0.0f), StageScrollLimit()), 0.0f, 1.0f);
    content->SetAnchoredPosition({-(m_JsonLimitX * value), y});
}

void StageFullPopup::UpdateScrollToTarget(int groupIndex) {
    StageSlot* slot = FindSlotByGroup(groupIndex);
    if (!slot) return;
    SetStageScrollPosition(m_JsonLimitX > 0 ? slot->NodeData->AnchoredPosition.X / m_JsonLimitX : 0);
    OnScrolled();
}

// The event's position is ignored; the fraction is read back from the content, so direct calls and
// scroll events give the same result.
void StageFullPopup::OnScrolled(engine::Vector2) {
    const float position = StageScrollPosition();
    if (!m_Navigations.empty()) {
        // The nearest mark wins and a tie keeps the earlier one. If no mark is closer than 1, the
        // first stays chosen.
        float bestDistance = 1;
        float best = m_Navigations.front().Progress;
        for (const StageNavigation& navigation : m_Navigations) {
            const float distance = std::fabs(navigation.Progress - position);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = navigation.Progress;
            }
        }
        UpdateNavigation(best);
    }
    UpdateBackground(position);
}

void StageFullPopup::UpdateNavigation(float progress) {
    if (m_Navigations.empty()) return;
    // The furthest mark has its own lit state, so the largest progress is found first, whatever
    // the order of the list.
    float last = m_Navigations.front().Progress;
    for (const StageNavigation& navigation : m_Navigations) last = std::max(last, navigation.Progress);
    for (const StageNavigation& navigation : m_Navigations) {
        ResourcesLoad::kSTAGE_NAVI state = ResourcesLoad::kSTAGE_NAVI::Off;
        if (NumberExtension::IsEquals(navigation.Progress, progress))
            state = NumberExtension::IsEquals(navigation.Progress, last) ? ResourcesLoad::kSTAGE_NAVI::LastStageOn : ResourcesLoad::kSTAGE_NAVI::On;
        ResourcesLoad::UpdateStageNavigation(navigation.Button.Get(), navigation.Icon.Get(), state);
    }
}

void StageFullPopup::OnTouchNavigation(float progress) {
    const float target = std::min(progress, StageScrollLimit());
    engine::Transform* content = Content();
    engine::ScrollRect* scroll = m_StageScroll.Get();
    const float contentWidth = content ? content->RectWidth() : 0;
    const float viewportWidth = scroll && scroll->Viewport() ? scroll->Viewport()->RectWidth() : 0;
    const float x = content ? content->AnchoredPosition().x : 0;
    // The distance to travel sets the duration at 0.0005 per unit: 2000 units give 1.0, and short
    // hops are held at the minimum.
    const float distance = std::fabs(std::fabs(x) - target * (contentWidth - viewportWidth));
    // The earlier tween has to stop first, or both would write the scroll position during a quick
    // second touch.
    if (m_NavigationTween) m_NavigationTween->Kill();
    engine::Ref<StageFullPopup> self(this);
    m_NavigationTween = engine::TweenEngine::To<float>(
        [self] {
            StageFullPopup* map = self.Get();
            return map ? map->StageScrollPosition() : 0.0f;
        },
        [self](float value) {
            if (StageFullPopup* map = self.Get()) {
                map->SetStageScrollPosition(value);
                map->OnScrolled();
            }
        },
        target, std::max(distance * 0.0005f, kNAVI_TWEEN_MIN_DURATION));
    m_NavigationTween->SetEase(engine::kEASE::OutQuart);
    m_NavigationTween->SetLink(GetSceneObject());
}

void StageFullPopup::UpdateBackground(float scroll) {
    const size_t count = m_JsonData ? m_JsonData->Background.size() : 0;
    engine::Image* main = m_BackgroundImage.Get();
    // A map without pictures keeps whatever the template shows.
    if (count == 0 || !main) return;
    const int n = static_cast<int>(count);
    // Splits the scroll range evenly between the pictures. With four, 0.6 / 0.25 floors to 2; a
    // scroll of 1.0 would give 4 and is clamped to 3, the last one.
    const int index = std::clamp(static_cast<int>(std::floor(scroll / (1.0f / n))), 0, n - 1);
    if (index != m_CurrentBackgroundIndex) {
        engine::Image* buffer = m_BackgroundImageBuffer.Get();
        // The buffer must copy the old sprite and size before the main image changes; it then
        // fades out over the new picture.
        if (buffer) {
            buffer->SetSprite(main->GetSprite());
            buffer->GetTransform()->SetSizeDelta(main->GetTransform()->RectSize());
        }
        main->SetSprite(static_cast<size_t>(index) < m_BackgroundSprites.size() ? m_BackgroundSprites[static_cast<size_t>(index)] : nullptr);
        if (auto* pretty = main->GetSceneObject()->GetComponent<PrettySizeMaker>()) pretty->MakePrettySize();
        else main->SetNativeSize();
        m_CurrentBackgroundIndex = index;
        if (m_TweenBackgroundChange) m_TweenBackgroundChange->Kill();
        if (buffer) {
            ImageExtension::SetAlpha(*buffer, 1.0f);
            m_TweenBackgroundChange = engine::DOFade(buffer, 0, kBACKGROUND_CHANGE_SECONDS);
            m_TweenBackgroundChange->SetEase(engine::kEASE::OutCirc);
        }
        // Half the width by which the picture exceeds the root is the room to move, so this is
        // read after the resize above. With widths 2400 and 2000 and a move area of 0.5, the range
        // is -100 to 100.
        const engine::Transform* root = m_BackgroundRoot.Get();
        const float spare = (main->GetTransform()->RectWidth() - (root ? root->RectWidth() : 0)) * 0.5f;
        m_BackgroundMoveMin = {-m_BackgroundMoveArea * spare, 0};
        m_BackgroundMoveMax = {m_BackgroundMoveArea * spare, 0};
    }
    // Runs on each call, not just on a picture change, so the picture drifts with the scroll: on a
    // range of -100 to 100, a scroll of 0.25 puts it at -50.
    const float t = std::clamp(scroll, 0.0f, 1.0f);
    main->GetTransform()->SetAnchoredPosition(m_BackgroundMoveMin + (m_BackgroundMoveMax - m_BackgroundMoveMin) * t);
}

void StageFullPopup::ScrollLastClearNode() {
    ++m_LastClearScrolls;
    const std::vector<StageSlot*> slots = StageSlots();
    if (slots.empty() || !m_Data) return;
    StageSlot* focus = nullptr;
    // Searching from the back finds the cleared slot added last. With nothing cleared, the last
    // slot is used instead.
    for (auto it = slots.rbegin(); it != slots.rend() && !focus; ++it)
        if (IsGroupCleared((*it)->GroupData)) focus = *it;
    if (!focus) focus = slots.back();

    TableManager* tables = TableManager::Instance();
    std::vector<int> candidates;
    // Here only the normal stage counts, unlike IsGroupCleared, which accepts any stage of the
    // group.
    for (int next : focus->NodeData->NextStageIndex)
        if (const StageChapterGroupData* group = tables->GetStageGroupData(m_Data->StageMainGroup, next); group && !HasClear(group->StageNormal))
            candidates.push_back(next);
    if (!candidates.empty()) {
        // The first main story candidate is preferred at a fork; without one, the first candidate
        // stands.
        int next = candidates.front();
        for (int candidate : candidates) {
            const StageChapterGroupData* group = tables->GetStageGroupData(m_Data->StageMainGroup, candidate);
            const StageSeqData* first = group ? tables->GetStageSeqData(group->StageNormal) : nullptr;
            if (first && IsMainStory(first->StageType)) {
                next = candidate;
                break;
            }
        }
        // Node stage indexes double as group indexes, which is why a next index can be looked up
        // as a group. If that node has no slot, the focus stays on the current one.
        if (StageSlot* nextNode = FindSlotByGroup(next)) {
            const std::string key = StageOpenedKey(next);
            PreferenceManager* preferences = PreferenceManager::Instance();
            // The reveal plays once per user and group. The presence of the key is the mark; the
            // stored 0 is not read here.
            if (!preferences->HasKey(key)) {
                nextNode->SampleShowingAnimation();
                if (StageSlot* from = FindPredecessor(next)) from->PlayShowingConnector(next, nextNode);
                preferences->SaveInt(key, 0);
                engine::Log::Info("stage map: stage group " + std::to_string(next) + " revealed");
            }
            focus = nextNode;
        }
    }
    if (focus->GroupData) UpdateScrollToTarget(focus->GroupData->INDEX());
}

void StageFullPopup::OnTouchSlot(StageSlot* slot) {
    if (!slot || !slot->NodeData) return;
    const int index = slot->NodeData->StageIndex;
    // The connector into the node is lit from its predecessor's side, as that slot owns the line.
    // A starting node has no predecessor and skips this.
    if (StageSlot* from = FindPredecessor(index)) from->SetConnectorState(index, true);
    slot->SetSelect(true);
}

void StageFullPopup::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* send = std::any_cast<kSEND>(&message);
    if (!send) return;
    if (*send == kSEND::SelectNode) {
        OnTouchSlot(dynamic_cast<StageSlot*>(obj));
        return;
    }
    // Any kSEND other than SelectNode is handled as word from the information popup, whose group
    // index tells which slot to deselect. Other senders are ignored.
    const auto* popup = dynamic_cast<StageInformationPopup*>(obj);
    if (!popup || !popup->GroupData()) return;
    const int index = popup->GroupData()->INDEX();
    for (StageSlot* slot : StageSlots())
        if (slot->NodeData->StageIndex == index) {
            slot->SetSelect(false);
            break;
        }
}

void StageFullPopup::Notify(const std::any& notice) {
    const auto* value = std::any_cast<kNOTIFY>(&notice);
    engine::ScrollRect* scroll = m_StageScroll.Get();
    if (!value || !scroll) return;
    // Any notice other than ActiveScroll turns horizontal scrolling off, until ActiveScroll is
    // sent again.
    scroll->SetHorizontal(*value == kNOTIFY::ActiveScroll);
}

void StageFullPopup::OnTouchBack() {
    engine::Animation* animation = m_RootAnimation.Get();
    // Without a hide clip there is no end event to wait for, so the popup closes at once.
    if (animation && animation->HasClip(m_AnimationHide)) animation->Play(m_AnimationHide);
    else OnEscapeEvent();
}

void StageFullPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<StageFullPopup>(); }

void StageFullPopup::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void StageFullPopup::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void StageFullPopup::DisposeObject() {
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    // The raw pointers are collected before the member list is emptied, since StageSlots() reads
    // that list. Once it is cleared, the methods here no longer find slots that are being
    // disposed.
    std::vector<StageSlot*> slots = StageSlots();
    m_StageSlots.clear();
    GameManager::DisposeObjectList(&slots);
    // The fade works on the buffer image and, unlike the navigation tween, is not linked to the
    // scene object, so it has to be stopped here.
    if (m_TweenBackgroundChange) m_TweenBackgroundChange->Kill();
    m_TweenBackgroundChange.reset();
    if (m_NavigationTween) m_NavigationTween->Kill();
    m_NavigationTween.reset();
    SUI::DisposeObject();
}
