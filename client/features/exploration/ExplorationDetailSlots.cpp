/*
 * Fills the pieces of the detail popup: the area cells of its list, its formation slots and the
 * recommended element and team icons. Table rows and indexes come in through the update methods,
 * which can run again on the same object, so each sets what it shows instead of relying on an
 * earlier state. Touches go out as events: a cell reports itself through the static OnSelectSlot
 * that all cells share, a formation slot through an event of its own. Because the cells' event
 * outlives them, they must drop their listeners when disposed or destroyed.
 */
#include "client/features/exploration/ExplorationDetailSlots.h"

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/features/formation/BattleReadySlot.h"

namespace {
using sceneobjects::SetActive;
// Works on a copy, so a shared palette entry passed in keeps its own alpha.
engine::Color WithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}
} // namespace

// ---- Area cell ---------------------------------------------------------------------

void ExplorationListSlot::UpdateUI(const ExploreData& data) {
    // Only the address is kept, so the row must stay alive until DisposeObject clears it.
    Data = &data;
    m_IsSelected = false;
    SetActive(m_SelectedMark, false);
    // Both tweens are brought to their end, the deselect one last, so a reused cell starts in its
    // unselected pose without a visible move.
    if (DOTweenAnimationArray* select = m_SelectTween.Get()) select->DOComplete(false);
    if (DOTweenAnimationArray* deselect = m_DeselectTween.Get()) {
        deselect->CreateAndPlay();
        deselect->DOComplete(false);
    }
    if (engine::Text* title = m_TitleText.Get()) title->SetText(TextManager::Instance()->GetBundleText(data.Index_DESC));
    ReturnRewardItems();
    engine::ScrollRect* rewards = m_RewardScroll.Get();
    engine::Transform* layout = rewards && rewards->Content() ? rewards->Content() : CacheTransform();
    for (const ExploreData::RewardData& reward : data.BasicReward) {
        auto* icon = Pooling::Instance()->Pop<ExplorationRewardItem>(layout);
        if (!icon) continue;
        icon->SetScale(m_RewardSlotScale);
        icon->SetButtonEnable(false);
        icon->UpdateRewardSlot(reward);
        icon->Show();
        m_RewardItems.emplace_back(icon);
    }
}

void ExplorationListSlot::OnTouch(bool isSelect) {
    // Repeats are ignored: two OnTouch(true) calls in a row raise the event and play the sound
    // once.
    if (m_IsSelected == isSelect) return;
    // Set before the event, so a listener that asks IsSelected gets the new answer and one that
    // selects this cell again stops at the check above.
    m_IsSelected = isSelect;
    SetActive(m_SelectedMark, isSelect);
    DOTweenAnimationArray* select = m_SelectTween.Get();
    DOTweenAnimationArray* deselect = m_DeselectTween.Get();
    if (isSelect) {
        OnSelectSlot.Invoke(this);
        // The opposite tween is killed first; otherwise both would move the cell at once.
        if (deselect) deselect->DOKill(false);
        if (select) select->CreateAndPlay();
        SoundManager::Instance()->PlayUI(kSOUND_SELECT);
    } else {
        if (select) select->DOKill(false);
        if (deselect) deselect->CreateAndPlay();
    }
}

void ExplorationListSlot::ReturnRewardItems() {
    for (const auto& item : m_RewardItems)
        if (ExplorationRewardItem* icon = item.Get()) icon->DisposeObject();
    m_RewardItems.clear();
}

void ExplorationListSlot::DisposeObject() {
    // Clearing the whole event here would also drop the popup's own listener.
    OnSelectSlot.Remove(this);
    if (engine::CanvasGroup* group = m_ScrollCanvasGroup.Get()) group->SetBlocksRaycasts(false);
    ReturnRewardItems();
    Data = nullptr;
    SBehaviour::DisposeObject();
}

// Covers a cell destroyed without passing through DisposeObject.
void ExplorationListSlot::OnDestroy() { OnSelectSlot.Remove(this); }

// ---- Formation slot ----------------------------------------------------------------

void ExplorationDetailCharacterSlot::UpdateSlot(int slotIndex, int esperIndex, const ExploreData& exploreData) {
    m_SlotIndex = slotIndex;
    m_EsperIndex = esperIndex;
    // 0 means an empty slot, and an index without a table row is treated the same way.
    const ActorData* esper = esperIndex == 0 ? nullptr : TableManager::Instance()->GetActorData(esperIndex);
    if (!esper) {
        // Keeps EsperIndex() in step with the picture: an index that has no row is reported as 0
        // afterwards, by OnTouch too.
        m_EsperIndex = 0;
        SetActive(m_RootBuff, false);
        SetActive(m_RootEmpty, true);
        SetActive(m_RootEquip, false);
        SoundManager::Instance()->PlayUI(kSOUND_EMPTY);
        return;
    }
    SetActive(m_RootEmpty, false);
    SetActive(m_RootEquip, true);
    const auto& palettes = BattleReadySlot::kESPER_PALETTE();
    // A grade without a palette leaves the slot's present colours in place.
    if (auto palette = palettes.find(esper->Grade); palette != palettes.end()) {
        if (UIGradient* background = m_Background.Get()) {
            background->ColorA = palette->second.BGGradientTop;
            background->ColorB = palette->second.BGGradientBottom;
            background->SetVerticesDirty();
        }
        if (engine::Image* light = m_SpriteLight.Get()) light->SetColor(WithAlpha(palette->second.TextureLightColor, kLIGHT_ALPHA));
        if (engine::Image* stroke = m_SpriteStroke.Get()) stroke->SetColor(palette->second.SpriteLine);
    }
    ResourcesLoad::UpdateElementalIcon(m_ElementalIcon.Get(), esper->Elemental, true);
    ResourcesLoad::UpdateExplorationCharacterSlot(m_EsperImage.Get(), esper->Index);
    // One match is enough: an esper of the right element but another team still gets the mark.
    SetActive(m_RootBuff, exploreData.CheckElementalCondition(*esper) || exploreData.CheckTeamCondition(*esper));
}

void ExplorationDetailCharacterSlot::OnTouch() { OnSelectSlot.Invoke(m_SlotIndex, m_EsperIndex); }

// ---- Recommended icons -------------------------------------------------------------

void ExplorationRecommendElemental::UpdateIcon(kELEMENTAL elemental, bool isOn) {
    const engine::Color colour = ColorHelper::ElementalIconColorHelper(elemental).ToColor();
    if (isOn) {
        ResourcesLoad::UpdateElementalIcon(m_OnIcon.Get(), elemental, true);
        if (engine::Image* blur = m_OnBlur.Get()) blur->SetColor(WithAlpha(colour, kBLUR_ALPHA));
    } else if (engine::Image* off = m_OffIcon.Get()) {
        ResourcesLoad::UpdateElementalIcon(off, elemental, true);
        // The alpha is replaced, not multiplied, so updating twice gives 0.6 both times and not
        // 0.36.
        off->SetColor(WithAlpha(off->GetColor(), kOFF_ALPHA));
    }
    SetActive(m_OnRoot, isOn);
    SetActive(m_OffRoot, !isOn);
}

void ExplorationRecommendTeam::UpdateIcon(kTEAM_TYPE team, bool isOn) {
    // Only the image about to be shown is loaded; the hidden one keeps its last icon until a call
    // lights or dims it.
    ResourcesLoad::UpdateTeamIcon(isOn ? m_OnIcon.Get() : m_OffIcon.Get(), team);
    SetActive(m_OnRoot, isOn);
    SetActive(m_OffRoot, !isOn);
}
