/*
 * Fills the pair popup and runs its opening, level display and closing. UpdateUI stores the three
 * ids, builds one row per rewarded level and starts at level 0; ApplyLevelFromGroup then puts in
 * the real level and exp, so it must come after UpdateUI. Rows come from the shared pool and stay
 * in m_Slots until ReleaseRows pushes them back. Closing runs from OnTouchBack through the hide
 * clip to OnHideAnimationEnd, which returns the rows and switches the object off.
 */
#include "client/features/aichat/PairInfoPopup.h"

#include <algorithm>
#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/aichat/PairListSlot.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
constexpr int kSOUND_OPEN = 4;
constexpr int kSOUND_CLOSE = 5;
} // namespace

void PairInfoPopup::Awake() {
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void PairInfoPopup::OnEnable() {
    // The object is reused, so the mark of an earlier back touch has to go, or the next escape
    // would close without its sound.
    m_IsButtonEscape = false;
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(m_Show)) animation->Play(m_Show);
}

int PairInfoPopup::ExpPercent(int exp, const ChatLevelData* row) {
    if (!row) return 0;
    // The result is truncated and not capped: 2 of 3 gives 66, and 3 of 2 would give 150.
    const int need = row->NeedExpInt();
    if (need <= 0) return 100;
    // In single precision, as the level rule computes it (57 of 100 is 57 there, 56.99999 in doubles).
    return static_cast<int>(std::trunc(static_cast<float>(exp) / static_cast<float>(need) * 100.0f));
}

// The pointers lead into the table's own rows, so they hold only while the table does.
std::vector<const ChatLevelData*> PairInfoPopup::RewardRows(int groupId) {
    std::vector<const ChatLevelData*> rows;
    const std::vector<ChatLevelData>* levels = TableManager::Instance()->GetChatLevels(groupId);
    if (!levels) return rows;
    for (const ChatLevelData& row : *levels) {
        const std::vector<int>& quantities = row.Reward.Qty;
        if (std::any_of(quantities.begin(), quantities.end(), [](int qty) { return qty > 0; })) rows.push_back(&row);
    }
    return rows;
}

std::vector<int> PairInfoPopup::ReceivedLevels(int groupId) {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    if (!user || !user->aichatGroupInfo) return {};
    // No user, no group info or no entry for the group all give an empty list, so the rows bind as
    // not taken.
    auto found = user->aichatGroupInfo->find(groupId);
    if (found == user->aichatGroupInfo->end() || !found->second) return {};
    return found->second->reward;
}

void PairInfoPopup::UpdateUI(int esperIndex, int guideIndex, int groupId) {
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    m_EsperIndex = esperIndex;
    m_GuideIndex = guideIndex;
    m_GroupId = groupId;
    TextManager* texts = TextManager::Instance();
    if (engine::Text* name = m_EsperName.Get()) name->SetText(texts->GetBundleText(esperIndex));
    if (engine::Text* name = m_GuideName.Get()) name->SetText(texts->GetBundleText(guideIndex));
    if (engine::Image* icon = m_EsperIcon.Get()) ResourcesLoad::UpdateEsperListSlot(icon, esperIndex);
    if (engine::Image* icon = m_GuideIcon.Get()) ResourcesLoad::UpdateAIChattingGuideImage(icon, guideIndex);
    // The maximum must be known before SetLevel, which clamps to it, and the group id before
    // BuildRows, which reads it.
    m_MaxLevel = TableManager::Instance()->GetChatMaxLevel(groupId);
    m_CurrentLevel = 0;
    BuildRows();
    SetLevel(0);
}

void PairInfoPopup::BuildRows() {
    // Rows of an earlier filling that was never closed go back first.
    ReleaseRows();
    Pooling* pool = Pooling::Instance();
    if (!pool->HasKey<PairListSlot>()) pool->Create<PairListSlot>(m_ListSlotPrefab, kROW_POOL);
    const std::vector<const ChatLevelData*> rows = RewardRows(m_GroupId);
    if (rows.empty()) return;
    const std::vector<int> received = ReceivedLevels(m_GroupId);
    engine::Transform* content = m_ListContent.Get();
    for (size_t i = 0; i < rows.size(); ++i) {
        // When the pool gives no row, a copy of the prefab stands in; if that gives none either,
        // the level is left out.
        PairListSlot* row = pool->Pop<PairListSlot>(content);
        if (!row && m_ListSlotPrefab && content)
            if (engine::SceneObject* copy = engine::Instantiate(*m_ListSlotPrefab, content)) row = copy->GetComponent<PairListSlot>();
        if (!row) continue;
        engine::Transform* t = row->GetSceneObject()->GetTransform();
        if (content) t->SetParent(content, false);
        // The index keeps table order, whatever order the pool hands rows out in.
        t->SetSiblingIndex(static_cast<int>(i));
        // Named by level, so that a scenario finds the row.
        row->GetSceneObject()->SetName("Level_" + std::to_string(rows[i]->Level));
        row->GetSceneObject()->SetActive(true);
        // Received levels are matched by level number, not by position in the list.
        row->Bind(*rows[i], std::find(received.begin(), received.end(), rows[i]->Level) != received.end());
        m_Slots.emplace_back(row);
    }
}

// Clearing the list makes a second release do nothing, so the close and DisposeObject may both
// call it.
void PairInfoPopup::ReleaseRows() {
    Pooling* pool = Pooling::Instance();
    for (engine::Ref<PairListSlot>& ref : m_Slots)
        if (PairListSlot* row = ref.Get()) pool->Push<PairListSlot>(row);
    m_Slots.clear();
}

void PairInfoPopup::SetLevel(int lv) {
    // The inner max keeps the upper bound at 0 or more, which std::clamp needs. With a maximum of
    // 10, level 12 becomes 10.
    m_CurrentLevel = std::clamp(lv, 0, std::max(0, m_MaxLevel));
    if (engine::Text* level = m_LevelText.Get()) level->SetText(std::to_string(m_CurrentLevel));
    for (engine::Ref<PairListSlot>& ref : m_Slots)
        if (PairListSlot* row = ref.Get()) row->SetProgress(m_CurrentLevel);
}

void PairInfoPopup::ApplyLevelFromGroup(int level, int exp) {
    // A stored maximum below 1 is read again from the table.
    const int max = m_MaxLevel >= 1 ? m_MaxLevel : TableManager::Instance()->GetChatMaxLevel(m_GroupId);
    m_CurrentLevel = std::clamp(level, 0, std::max(0, max));
    m_MaxLevel = max;
    const ChatLevelData* row = TableManager::Instance()->GetChatLevelRow(m_GroupId, level);
    if (engine::Text* text = m_LevelText.Get()) text->SetText(std::to_string(m_CurrentLevel));
    if (engine::Text* text = m_ExpText.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kPERCENT_TEXT, {ExpPercent(exp, row)}));
    for (engine::Ref<PairListSlot>& ref : m_Slots)
        if (PairListSlot* slot = ref.Get()) slot->SetProgress(m_CurrentLevel);
}

void PairInfoPopup::OnTouchTestLevelUp() {
    const int before = m_CurrentLevel;
    SetLevel(m_CurrentLevel + 5);
    engine::Log::Info(platform::Format("[PairInfo TEST] Group={0} Level {1} -> {2}", {m_GroupId, before, m_CurrentLevel}));
}

void PairInfoPopup::OnTouchBack() {
    // Marks the closing sound as played, so OnEscapeEvent does not play it a second time.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    engine::Animation* animation = m_Animation.Get();
    if (animation && animation->HasClip(m_Hide)) animation->Play(m_Hide);
    // Without the clip nothing would end it.
    else OnHideAnimationEnd();
}

void PairInfoPopup::OnHideAnimationEnd() {
    ReleaseRows();
    OnEscapeEvent();
}

void PairInfoPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    GetSceneObject()->SetActive(false);
}

void PairInfoPopup::DisposeObject() {
    ReleaseRows();
    SUI::DisposeObject();
}
