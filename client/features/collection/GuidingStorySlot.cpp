/*
 * Fills and animates a single episode card, which is reused through a pool. UpdateUI must run
 * after each pop: it picks the open or the locked look, fills its pictures and texts, and clears
 * the selection left from earlier use. The owner then sets the touch callback, receives the card's
 * Data through it, and answers with UpdateSelect. DisposeObject drops the callback and returns the
 * card to the pool.
 */
#include "client/features/collection/GuidingStorySlot.h"

#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/ui/badges/RedDotComponents.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

namespace {
constexpr int kSOUND_TOUCH = 2;

// Takes the tween to its end value and forgets it; an empty pointer is fine.
void Finish(engine::TweenerPtr& tween) {
    if (tween) tween->Complete();
    tween.reset();
}
} // namespace

void GuidingStorySlot::UpdateUI(int actorIndex, const Data& data, bool isOpen) {
    m_Data = data;
    m_IsOpen = isOpen;
    if (engine::SceneObject* open = m_ObjectOfOpen.Get()) open->SetActive(isOpen);
    if (engine::SceneObject* lock = m_ObjectOfLock.Get()) lock->SetActive(!isOpen);
    const ActorSideStory::AscendPairSideStory* entry = data.Entry;

    // The number counts episodes only, skipping the row's empty entries.
    int episodeNumber = 0;
    // With entries at positions 1 and 3, the card at position 3 gets number 2, shown as 02, yet
    // still needs promotion 3. Without a match the number stays 0.
    if (const ActorSideStory* row = TableManager::Instance()->GetActorSideStory(actorIndex); row && entry) {
        const auto episodes = row->GetActualSideStories();
        for (size_t i = 0; i < episodes.size(); ++i)
            if (episodes[i].second->AscendCount == entry->AscendCount) {
                episodeNumber = static_cast<int>(i) + 1;
                break;
            }
    }
    TextManager* texts = TextManager::Instance();
    const std::string number = texts->GetBundleTextFormating(kTEXT_EPISODE_NUMBER, {platform::Format("{0:D2}", {episodeNumber})});
    const std::string title = entry ? texts->GetBundleText(entry->SideStoryDesc) : std::string();
    // Both looks have the same five parts, so one lambda serves them. Only the look being shown is
    // filled; the hidden one keeps its old content.
    auto fill = [&](const engine::Ref<engine::Image>& illust, const engine::Ref<engine::Image>& team, const engine::Ref<engine::Image>& face,
                    const engine::Ref<engine::Text>& numberText, const engine::Ref<engine::Text>& titleText) {
        UpdateGuidingIllust(illust.Get(), actorIndex, episodeNumber);
        if (engine::Image* image = team.Get()) ResourcesLoad::UpdateGuidingStoryTeam(image, actorIndex);
        if (engine::Image* image = face.Get()) ResourcesLoad::UpdateGuidingStoryFaceChip(image, actorIndex, episodeNumber);
        if (engine::Text* text = numberText.Get()) text->SetText(number);
        if (engine::Text* text = titleText.Get()) text->SetText(title);
    };
    if (isOpen) {
        fill(m_ImageOfOpenIllust, m_ImageOfOpenTeam, m_ImageOfOpenFaceChip, m_TextOfOpenEpisodeNumber, m_TextOfOpenEpisodeTitle);
    } else {
        fill(m_ImageOfLockIllust, m_ImageOfLockTeam, m_ImageOfLockFaceChip, m_TextOfLockEpisodeNumber, m_TextOfLockEpisodeTitle);
        if (engine::Text* condition = m_UnlockCondition.Get())
            condition->SetText(texts->GetBundleTextFormating(kTEXT_UNLOCK_CONDITION, {data.Index}));
    }
    // A locked card passes 0 as its second id, which matches no episode because positions start at
    // 1.
    const std::vector<int64_t> ids{actorIndex, isOpen ? data.Index : 0};
    for (const auto& ref : m_RedDot)
        if (RedDotManualComponent* dot = ref.Get()) dot->Initialize(ids);
    // A pooled card may come back selected from its last owner.
    Finish(m_TweenOfSelect);
    Finish(m_TweenOfDeSelect);
    m_IsSelected = false;
    GetTransform()->SetLocalScale({1, 1, 1});
    GetSceneObject()->SetActive(true);
}

// The censored picture depends on the episode number alone, so it is the same for every esper.
void GuidingStorySlot::UpdateGuidingIllust(engine::Image* image, int actorIndex, int episodeNumber) const {
    if (!image) return;
    if (Constants::IsCensored()) ResourcesLoad::UpdateGuidingStoryPreventIllust(image, episodeNumber);
    else ResourcesLoad::UpdateGuidingStoryIllust(image, actorIndex, episodeNumber);
}

void GuidingStorySlot::UpdateSelect(bool isOn) {
    m_IsSelected = isOn;
    // The opposite tween is finished first so that two tweens never drive the scale together. A
    // running tween in the same direction is killed where it stands, and the new one continues
    // from that scale.
    Finish(isOn ? m_TweenOfDeSelect : m_TweenOfSelect);
    engine::TweenerPtr& wanted = isOn ? m_TweenOfSelect : m_TweenOfDeSelect;
    if (wanted) wanted->Kill();
    wanted = engine::DOScale(GetTransform(), isOn ? m_SelectScale : 1.0f, m_SelectSeconds);
}

void GuidingStorySlot::OnTouch() {
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    if (m_Callback) m_Callback(m_Data);
}

void GuidingStorySlot::DisposeObject() {
    // The card is cleared before the push, since the pool may hand it to another owner afterwards.
    Finish(m_TweenOfSelect);
    Finish(m_TweenOfDeSelect);
    m_Callback = nullptr;
    Pooling::Instance()->Push<GuidingStorySlot>(this);
}
