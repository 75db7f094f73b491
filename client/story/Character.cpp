/*
 * Turns the character records of a story step into slots on screen and waits until their
 * transitions end. PlayDirection groups the records by identifier, reuses or creates a slot for
 * each group, hands it the records, disposes the slots the step no longer names and settles the
 * drawing order. CheckFinishDirection then polls the slots once a frame and calls FinishDirection
 * when none is directing. m_DictOfSlot carries the slots from step to step. Initialization must
 * run first, as it creates the slot pools.
 */
#include "client/story/Character.h"

#include <algorithm>
#include <set>
#include <utility>

#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "client/story/StoryCharacterSlotSprite2D.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "client/story/StorySlots.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace Brackwen::StoryMode {

namespace {
// Marks a scale that has not been computed. The header gives m_CanvasScale and m_CanvasPPU the
// same starting value, so both places must change together.
constexpr float kSTART = std::numeric_limits<float>::lowest();

engine::CanvasScaler* BackwardScaler() {
    return CanvasManager::HasInstance() ? CanvasManager::Instance()->GetCanvasScaler(kTAG::UICanvasStoryBackward) : nullptr;
}

void Detach(engine::Transform* t) {
    if (!t) return;
    t->SetParent(nullptr, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale({1, 1, 1});
}
} // namespace

// Without the story canvas yet, the values read as 1 and are computed again on the next read.
float Character::CanvasScale() {
    // A reference height of 0 leaves the marker in place, which avoids the division and lets a
    // later read try again. With a height of 1000 the stored value is 10 / 1000 = 0.01.
    if (m_CanvasScale == kSTART)
        if (engine::CanvasScaler* scaler = BackwardScaler(); scaler && scaler->ReferenceResolution().y > 0)
            m_CanvasScale = 10 / scaler->ReferenceResolution().y;
    return m_CanvasScale == kSTART ? 1 : m_CanvasScale;
}

float Character::CanvasPPU() {
    if (m_CanvasPPU == kSTART)
        if (engine::CanvasScaler* scaler = BackwardScaler()) m_CanvasPPU = scaler->ReferencePixelsPerUnit();
    return m_CanvasPPU == kSTART ? 1 : m_CanvasPPU;
}

float Character::MatchResolution() {
    if (m_MatchResolution == 0)
        if (engine::CanvasScaler* scaler = BackwardScaler()) {
            const float scale = CanvasScale();
            // Tests the stored scale, not the local one: CanvasScale may have answered with its
            // fallback 1, and a ratio built on that would be cached for good. With z at 0.0125 and
            // a scale of 0.01 the result is 1.25.
            if (m_CanvasScale != kSTART) m_MatchResolution = scaler->GetTransform()->LocalScale().z / scale;
        }
    return m_MatchResolution == 0 ? 1 : m_MatchResolution;
}

void Character::Initialization() {
    UIBaseStory::Initialization();
    m_DictOfSlot.clear();
    PrefabCreator::CreatePoolBundle<StoryCharacterSlot2D>(1);
    PrefabCreator::CreatePoolBundle<StoryCharacterSlotSprite2D>(1);
    Detach(m_EmotionRoot.Get());
    Detach(m_CharacterRoot.Get());
}

// Also answers false for an identifier that is in the map but whose reference has gone null, so
// after a true result slot can be used without a check.
bool Character::TryGetSlot(const std::string& identifier, StoryCharacterSlot*& slot) const {
    slot = nullptr;
    if (identifier.empty()) return false;
    auto it = m_DictOfSlot.find(identifier);
    if (it == m_DictOfSlot.end()) return false;
    slot = it->second.Get();
    return slot != nullptr;
}

StoryCharacterSlot* Character::CreateSlot(const CharacterData& record) {
    engine::Transform* characterRoot = m_CharacterRoot.Get() ? m_CharacterRoot.Get() : CacheTransform();
    auto skeleton = [&]() -> StoryCharacterSlot* {
        StoryCharacterSlot2D* slot = Pooling::Instance()->Pop<StoryCharacterSlot2D>(characterRoot);
        if (slot) slot->PrepareRenderTexture();
        return slot;
    };
    if (record.Type == CharacterData::kTYPE::MonsterSpine) return skeleton();
    if (record.Type == CharacterData::kTYPE::StandingSprite) return Pooling::Instance()->Pop<StoryCharacterSlotSprite2D>(characterRoot);
    // The remaining types are told apart by IndexValue: a whole number such as 12 selects an
    // illustration template, text that is no integer gives a pooled skeleton.
    int scene = 0;
    if (!platform::TryParseInt(record.IndexValue, scene)) return skeleton();
    const std::string path = std::string(ResourcesLoad::PATH_PREFAB_STORY_CHARACTER_ILLUST) + "/" +
                             platform::Format(ResourcesLoad::NAME_PREFAB_STORY_CHARACTER_ILLUST, {record.IndexString(), scene});
    auto prefab = ResourcesLoad::LoadObject<engine::Template>(kBUNDLE::Prefabs, path, ".prefab");
    if (!prefab) {
        engine::Log::Error("story: no illustration template at " + path + ".prefab; " + record.Identifier() + " is not shown");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*prefab, m_Root.Get() ? m_Root.Get() : CacheTransform());
    StoryCharacterIllust* illust = copy->GetComponent<StoryCharacterIllust>();
    if (!illust) {
        engine::Log::Error("story: the illustration template at " + path + ".prefab has no illustration");
        engine::Object::DestroyImmediate(copy);
    }
    return illust;
}

void Character::PlayDirection(const std::vector<StoryData>& storyList) {
    // A vector searched by identifier, not a map, keeps the groups in the order their first
    // records came; that order decides the sorting numbers below.
    std::vector<std::pair<std::string, std::vector<CharacterData>>> groups;
    for (const StoryData& row : storyList)
        for (CharacterData record : row.Character) {
            record.CENSORED = row.IsNeedCensored();
            const std::string id = record.Identifier();
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == id; });
            if (it == groups.end()) groups.emplace_back(id, std::vector<CharacterData>{std::move(record)});
            else it->second.push_back(std::move(record));
        }
    if (groups.empty()) {
        DisposeCharacterSlot();
        Hide();
        ExeEndCallback();
        return;
    }
    m_IsEnableDirection = true;
    Show();
    std::set<std::string> leaving;
    for (const auto& [id, slot] : m_DictOfSlot) leaving.insert(id);

    int sortingOrder = 0;
    std::vector<StoryCharacterSlot*> played;
    for (auto& [groupId, records] : groups) {
        CharacterData& r = records.front();
        if (r.Type == CharacterData::kTYPE::Default) r.Type = CharacterData::kTYPE::StandingSpine;
        // Read again after the type is settled: this value, not the group's key, is what the slot
        // is stored under.
        const std::string id = r.Identifier();
        leaving.erase(id);
        StoryCharacterSlot* slot = nullptr;
        if (!TryGetSlot(id, slot)) slot = CreateSlot(r);
        if (!slot) {
            engine::Log::Warning("story: no slot for the character " + id + "; its records are left out");
            continue;
        }
        if (auto* sorted = dynamic_cast<IStoryCharacterSortingOrder*>(slot)) sorted->SetSortingOrder(sortingOrder++);
        if (auto* coverable = dynamic_cast<IStoryMosaicCoverable*>(slot)) StoryMosaicCoverManager::Instance()->Register(coverable);
        slot->FinishDirection();
        slot->UpdateUI(records, m_EmotionRoot.Get());
        m_DictOfSlot.emplace(id, slot);
        // Two groups can lead to one slot once Default has become StandingSpine; a second entry
        // would use up an extra number in the ordering below.
        if (std::find(played.begin(), played.end(), slot) == played.end()) played.push_back(slot);
    }
    for (const std::string& id : leaving) {
        auto it = m_DictOfSlot.find(id);
        if (it == m_DictOfSlot.end()) continue;
        if (StoryCharacterSlot* slot = it->second.Get()) slot->DisposeObject();
        m_DictOfSlot.erase(it);
    }

    // Listed characters take their place in the list; the others follow them in the order they came.
    const StoryData& first = storyList.front();
    if (!first.CharacterOrderGroup.empty()) {
        // Unlisted slots are numbered after the list: with three names listed they get 3, 4 and so
        // on. These values replace the ones given in the loop above. A slot that cannot be sorted
        // takes its list place as sibling index instead.
        int next = static_cast<int>(first.CharacterOrderGroup.size());
        for (StoryCharacterSlot* slot : played) {
            const int i = first.IndexByCharacterOrder(slot->Data().Index);
            if (auto* sorted = dynamic_cast<IStoryCharacterSortingOrder*>(slot)) sorted->SetSortingOrder(i != -1 ? i : next++);
            else if (i != -1) slot->CacheTransform()->SetSiblingIndex(i);
        }
    }
    // Without this the wait of the previous step would run on beside the new one and call
    // FinishDirection as well.
    if (m_Coroutine.Routine) m_Coroutine.Routine->Stop();
    SetCoroutine(StartRoutine(CheckFinishDirection()));
}

engine::Routine Character::CheckFinishDirection() {
    while (storyslots::AnyDirecting(m_DictOfSlot)) co_await engine::NextFrame();
    ClearCoroutine();
    FinishDirection();
}

engine::Routine Character::DisposeNextUpdate(StoryCharacterSlot* slot) {
    engine::Ref<StoryCharacterSlot> ref(slot);
    co_await engine::NextFrame();
    if (StoryCharacterSlot* s = ref.Get()) s->DisposeObject();
}

void Character::DisposeCharacterSlot() {
    // The map is emptied before the first slot is disposed, so code reached from DisposeObject
    // cannot alter the map being walked and finds no slot in it.
    const auto slots = std::exchange(m_DictOfSlot, {});
    for (const auto& [id, ref] : slots)
        if (StoryCharacterSlot* slot = ref.Get()) slot->DisposeObject();
}

void Character::FinishDirection() {
    for (const auto& [id, ref] : m_DictOfSlot)
        if (StoryCharacterSlot* slot = ref.Get()) slot->FinishDirection();
    UIBaseStory::FinishDirection();
}

void Character::OnDestroy() {
    // Destroying the layer does not reach the roots that Detach moved out. A root that still has a
    // parent is left to that parent.
    for (const engine::Ref<engine::Transform>& root : {m_EmotionRoot, m_CharacterRoot})
        if (engine::Transform* t = root.Get(); t && t->Parent() == nullptr) engine::Object::Destroy(t->GetSceneObject());
    UIBaseStory::OnDestroy();
}

void Character::DisposeObject() {
    DisposeCharacterSlot();
    UIBaseStory::DisposeObject();
}

} // namespace Brackwen::StoryMode
