/*
 * Fills the collection viewer's character pages and its guide card popup with data that need not
 * be owned. Most screens take a table row, build a throwaway preview record from it at level 1,
 * and draw their widgets from that record. The max buttons swap the record for one at the other
 * extreme and redraw, so the labels and widgets must be refreshed after the swap. The skill and
 * memory imprint pages also slide an info panel in and out through an animation player handed to
 * them. The guide list sorts its rows, feeds them to a recycling list, and opens the popup for the
 * touched card.
 */
#include "client/features/collection/CollectionCharacterPages.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/collection/CollectionCharacterCutScene.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/scene/Resources.h"
#include "platform/Format.h"

namespace {
void SetText(const engine::Ref<engine::Text>& text, int id) {
    if (engine::Text* t = text.Get()) t->SetText(TextManager::Instance()->GetBundleText(id));
}
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}
// Looks at the object's own active flag, not its parents', and counts an unset reference as
// hidden.
bool IsShown(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
// The highest level cap of a level-limit row; 0 without one.
int HighestLevel(const LevelLimit* limit) { return limit && !limit->LimitLevel.empty() ? limit->LimitLevel.back().AscendCount : 0; }
// The arguments after the index are level, exp, promotion and limit break. A null row gives a null
// record, which the pages' refresh and touch handlers test for before they draw or change
// anything.
std::shared_ptr<UserEsperData> EsperPreview(const CharacterData* row) {
    return row ? UserEsperData::MakePreview(row->Index, 1, 0, 0, 0) : nullptr;
}
} // namespace

// ---- Detail ------------------------------------------------------------------

void CollectionCharacterEsperDetail::UpdateUI(const CharacterData* data) {
    // With a null row the preview becomes null and UpdateRightTab returns at once, so the widgets
    // keep what they last showed.
    m_Data = data;
    m_PreviewData = EsperPreview(data);
    UpdateRightTab();
}

void CollectionCharacterEsperDetail::UpdateRightTab() {
    UserEsperData* preview = m_PreviewData.get();
    if (!preview) return;
    m_EsperName.UpdateUI(preview);
    m_EsperTeam.UpdateUI(preview);
    m_EsperPromotion.UpdateUI(preview);
    m_EsperElemental.UpdateUI(preview);
    m_EsperLevel.UpdateUI(preview);
    m_EsperStat.UpdateUI(preview);
    // The label names what the next touch will do, not the present state: at level 1 it offers the
    // maximum, otherwise the reset.
    SetText(m_TextOfMaxLevel, preview->level == 1 ? kMAX_LEVEL_STRING : kRESET_LEVEL_STRING);
}

// Switches the preview between its lowest and highest state. Without a level-limit row there is no
// upper end to go to, so nothing changes.
void CollectionCharacterEsperDetail::OnTouchMaxLevel() {
    if (!m_PreviewData) return;
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*m_PreviewData);
    if (!limit) return;
    const int highestLevel = HighestLevel(limit);
    // Promotion counts from 0, and the number of ascend cost groups is its top value: five groups
    // allow promotions 0 to 5.
    const int highestPromotion = static_cast<int>(limit->AscendCostGroup.size());
    // Level and promotion are flipped by separate tests, but they start together at 1 and 0 and so
    // move as a pair. With a cap of 60 and five cost groups, touches go from 1/0 to 60/5 and back
    // to 1/0.
    const int level = m_PreviewData->level == highestLevel ? 1 : highestLevel;
    const int promotion = m_PreviewData->promotion == highestPromotion ? 0 : highestPromotion;
    m_PreviewData = UserEsperData::MakePreview(m_PreviewData->tid, level, 0, promotion, 0);
    UpdateRightTab();
}

void CollectionCharacterEsperDetail::OnTouchElemental() {
    if (m_PreviewData) m_EsperElemental.OnTouch(m_PreviewData.get());
}

void CollectionCharacterEsperDetail::OnTouchCutScene() {
    // The row pointer is copied out so that the lambda does not capture the page itself.
    const CharacterData* row = m_Data;
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterCutScene>([row](CollectionCharacterCutScene* popup) { popup->UpdateUI(row); });
    if (m_OnTouchCutSceneCallback) m_OnTouchCutSceneCallback();
}

// ---- Skill -------------------------------------------------------------------

int CollectionCharacterEsperSkill::MaxSkillLevel(kSkillType type) {
    const ConfigData* row =
        TableManager::Instance()->GetConfigData(platform::Format("Skill_MaxLevel_{0:D2}", {static_cast<int>(type)}));
    if (!row || row->ConfigValue.size() < 2) return 0;
    return row->ConfigValue[0].ToInt() + row->ConfigValue[1].ToInt();
}

void CollectionCharacterEsperSkill::UpdateUI(const CharacterData* data) {
    m_Data = data;
    m_PreviewData = EsperPreview(data);
    // The preview has just been rebuilt, dropping any raised skill level, so the label has to
    // return to the max text as well.
    SetText(m_TextOfMaxLevel, kMAX_LEVEL_STRING);
    if (CharacterInformationSkillTab* tab = m_SkillTab.Get()) {
        // The tab stores this callback, so it finds the page through a Ref when called and does
        // nothing if the page can no longer be reached.
        engine::Ref<CollectionCharacterEsperSkill> self(this);
        tab->InitCurrentSelectSkillSlotIndex([self](kSkillType type) {
            if (CollectionCharacterEsperSkill* page = self.Get()) page->OnChangeSkillSlotSelectEvent(type);
        });
        tab->UpdateUI(std::shared_ptr<const UserEsperData>(m_PreviewData));
    }
}

void CollectionCharacterEsperSkill::OnChangeSkillSlotSelectEvent(kSkillType type) {
    // Must be set before UpdateRightTab, which reads it to choose the name, points and
    // descriptions.
    m_SkillType = type;
    UpdateRightTab();
    // The show clip plays just when the panel goes from hidden to shown. Picking another skill
    // while it is open only refreshes the text.
    if (!IsShown(m_ObjectOfSkillInfo)) {
        SetShown(m_ObjectOfSkillInfo, true);
        if (m_PlayAnimation) m_PlayAnimation(kCOLLECTION_ANIMATION::UI_CollectionSkillInfo_Show, nullptr);
    }
}

void CollectionCharacterEsperSkill::UpdateRightTab() {
    UserEsperData* preview = m_PreviewData.get();
    if (!preview) return;
    m_EsperName.UpdateUI(preview);
    m_EsperElemental.UpdateUI(preview);
    const ActorData* actor = TableManager::Instance()->GetActorData(preview->tid);
    // The skill is reached in two steps: the actor row gives the skill group for the selected
    // type, and the group gives the skill row. If either is missing the name is blanked, so the
    // previous skill's name does not linger.
    const SkillData* skill = actor ? TableManager::Instance()->GetSkillData(actor->GetSkillGroup(m_SkillType)) : nullptr;
    if (engine::Text* name = m_TextOfSkillName.Get()) name->SetText(skill ? TextManager::Instance()->GetBundleText(skill->Index_DESC) : "");
    m_SkillPoint.UpdateUI(*preview, m_SkillType);
    // The last argument picks the level described: false for the current one, true for the next.
    m_SkillDescBefore.UpdateUI(*preview, m_SkillType, false);
    m_SkillDescAfter.UpdateUI(*preview, m_SkillType, true);
}

void CollectionCharacterEsperSkill::OnTouchMaxLevel() {
    if (!m_PreviewData) return;
    // Skill types count from 1 and skillLevel from 0, so type 2 uses element 1. The range check
    // below stops a type without an element from indexing the vector.
    const int position = static_cast<int>(m_SkillType) - 1;
    if (position < 0 || position >= static_cast<int>(m_PreviewData->skillLevel.size())) return;
    const int highest = MaxSkillLevel(m_SkillType);
    // Without this stop, a missing config row would set the skill to level 0.
    if (highest <= 0) return;
    // A fresh record, so that a screen still holding the previous one keeps it as it was.
    auto next = std::make_shared<UserEsperData>(*m_PreviewData);
    int& level = next->skillLevel[static_cast<size_t>(position)];
    // Taken before the level is overwritten, since the label further down depends on the old
    // state. With a highest level of 15, a skill at 4 goes to 15 and the label offers the reset;
    // the next touch takes it to 1 and the label offers the maximum.
    const bool isMax = level == highest;
    level = isMax ? 1 : highest;
    m_PreviewData = next;
    SetText(m_TextOfMaxLevel, isMax ? kMAX_LEVEL_STRING : kRESET_LEVEL_STRING);
    if (CharacterInformationSkillTab* tab = m_SkillTab.Get()) {
        tab->UpdateUI(std::shared_ptr<const UserEsperData>(m_PreviewData));
        // Set after the tab has been refilled, so that the highlighted slot agrees with the skill
        // in the info panel.
        for (const auto& ref : tab->m_ListOfSkillSlots)
            if (CharacterInformationSkillSlot* slot = ref.Get()) slot->UpdateSelect(slot->SkillType() == m_SkillType);
    }
    UpdateRightTab();
}

// Stays true while the hide clip is running, because OnTouchBack deactivates the panel at the
// clip's end.
bool CollectionCharacterEsperSkill::IsHaveToClose() const { return IsShown(m_ObjectOfSkillInfo); }

void CollectionCharacterEsperSkill::OnTouchBack() {
    if (CharacterInformationSkillTab* tab = m_SkillTab.Get()) tab->UpdateSkillSlotNone();
    engine::Ref<CollectionCharacterEsperSkill> self(this);
    // Handed to the player as its end action, so the panel remains visible during the clip. With
    // no player set it runs at once, and the panel still closes.
    auto hide = [self] {
        if (CollectionCharacterEsperSkill* page = self.Get()) SetShown(page->m_ObjectOfSkillInfo, false);
    };
    if (m_PlayAnimation) m_PlayAnimation(kCOLLECTION_ANIMATION::UI_CollectionSkillInfo_Hide, hide);
    else hide();
}

// ---- Memory imprint ----------------------------------------------------------

void CollectionCharacterEsperMemoryImprint::UpdateUI(const CharacterData* data) {
    m_Data = data;
    m_PreviewData = EsperPreview(data);
    SetText(m_TextOfMaxLevel, kMAX_LEVEL_STRING);
    // Only the centre is drawn here; the right side is filled once a step is selected or the max
    // button is used.
    UpdateCenterTab();
}

void CollectionCharacterEsperMemoryImprint::UpdateCenterTab() {
    if (!m_PreviewData) return;
    const int index = m_PreviewData->tid;
    ResourcesLoad::UpdateCharacterMemoryImprintFace(m_ImageOfFace.Get(), index);
    ResourcesLoad::UpdateCharacterMemoryImprintPolygon(m_ImageOfPolygon.Get(), index);
    // The empty check also protects the size() - 1 below, which would wrap around to a huge index.
    if (engine::Image* gauge = m_ImageOfGauge.Get(); gauge && !kMEMORY_IMPRINT_GAUGE_VALUE.empty()) {
        // Clamped at both ends: with four gauge values, a limit break of 6 uses entry 3 and a
        // negative one uses entry 0.
        const size_t step = std::min<size_t>(static_cast<size_t>(std::max(0, m_PreviewData->limitBreak)), kMEMORY_IMPRINT_GAUGE_VALUE.size() - 1);
        gauge->SetFillAmount(kMEMORY_IMPRINT_GAUGE_VALUE[step]);
    }
    engine::Ref<CollectionCharacterEsperMemoryImprint> self(this);
    for (size_t i = 0; i < m_ListOfMemoryImprintSlots.size(); ++i) {
        CharacterInformationMemoryImprintSlot* slot = m_ListOfMemoryImprintSlots[i].Get();
        if (!slot) continue;
        // Steps count from 1 and slots from 0. A limit break of 2 therefore unlocks the slots at
        // positions 0 and 1, while position 2 stands for step 3 and stays locked.
        const int step = static_cast<int>(i) + 1;
        slot->UpdateUI(step, m_PreviewData->limitBreak >= step);
        slot->SetOnTouchCallback([self](int selected) {
            if (CollectionCharacterEsperMemoryImprint* page = self.Get()) page->OnSelectStep(selected);
        });
    }
}

// Marks the chosen slot and unmarks the others, then stores the step before UpdateRightTab reads
// it for the bonus list.
void CollectionCharacterEsperMemoryImprint::OnSelectStep(int step) {
    for (const auto& ref : m_ListOfMemoryImprintSlots)
        if (CharacterInformationMemoryImprintSlot* slot = ref.Get()) slot->UpdateSelect(slot->Index() == step);
    m_SelectLimitBreak = step;
    UpdateRightTab();
    if (!IsShown(m_ObjectOfMemoryImprintInfo)) {
        SetShown(m_ObjectOfMemoryImprintInfo, true);
        if (m_PlayAnimation) m_PlayAnimation(kCOLLECTION_ANIMATION::UI_CollectionMemoryImprint_Show, nullptr);
    }
}

void CollectionCharacterEsperMemoryImprint::UpdateRightTab() {
    UserEsperData* preview = m_PreviewData.get();
    if (!preview) return;
    m_EsperName.UpdateUI(preview);
    m_EsperElemental.UpdateUI(preview);
    m_MemoryImprintStat.UpdateUI(preview, m_SelectLimitBreak, true);
}

void CollectionCharacterEsperMemoryImprint::OnTouchMaxLevel() {
    if (!m_PreviewData) return;
    const ActorData* actor = TableManager::Instance()->GetActorData(m_PreviewData->tid);
    const ActorMaxup* maxup = actor ? TableManager::Instance()->GetActorMaxup(actor->MaxUpStat) : nullptr;
    if (!maxup) return;
    // The top limit break is the number of entries in the actor's max-up row, so six entries
    // switch the preview between 0 and 6.
    const int highest = static_cast<int>(maxup->AddStatType_1.size());
    const bool isMax = m_PreviewData->limitBreak == highest;
    // Level, exp and promotion are carried over; only the limit break differs in the new record.
    m_PreviewData = UserEsperData::MakePreview(m_PreviewData->tid, m_PreviewData->level, m_PreviewData->exp, m_PreviewData->promotion,
                                               isMax ? 0 : highest);
    SetText(m_TextOfMaxLevel, isMax ? kMAX_LEVEL_STRING : kRESET_LEVEL_STRING);
    UpdateCenterTab();
    UpdateRightTab();
}

bool CollectionCharacterEsperMemoryImprint::IsHaveToClose() const { return IsShown(m_ObjectOfMemoryImprintInfo); }

// Clears the highlights but keeps m_SelectLimitBreak, so SelectLimitBreak() still reports the last
// chosen step after closing.
void CollectionCharacterEsperMemoryImprint::OnTouchBack() {
    for (const auto& ref : m_ListOfMemoryImprintSlots)
        if (CharacterInformationMemoryImprintSlot* slot = ref.Get()) slot->UpdateSelect(false);
    engine::Ref<CollectionCharacterEsperMemoryImprint> self(this);
    auto hide = [self] {
        if (CollectionCharacterEsperMemoryImprint* page = self.Get()) SetShown(page->m_ObjectOfMemoryImprintInfo, false);
    };
    if (m_PlayAnimation) m_PlayAnimation(kCOLLECTION_ANIMATION::UI_CollectionMemoryImprint_Hide, hide);
    else hide();
}

// ---- Guide cards -------------------------------------------------------------

void CollectionGuideCardListSlot::UpdateUI(const GuideData* data) {
    m_Data = data;
    // A null guide leaves the visuals untouched. A touch then passes null on, which
    // OnTouchSlotEvent ignores.
    if (!data) return;
    ResourcesLoad::UpdateCollectionGuideCardSlot(m_ImageOfCard.Get(), data->Index);
    if (engine::Text* name = m_TextOfName.Get()) name->SetText(TextManager::Instance()->GetBundleText(data->GuideNickname));
    UpdateColor();
    const std::vector<int> obtained = DataManager::Instance()->GetGuideIndexAll();
    // The lock shows when the guide's index is absent from the player's obtained guides.
    SetShown(m_ObjectOfLock, std::find(obtained.begin(), obtained.end(), data->Index) == obtained.end());
}

void CollectionGuideCardListSlot::UpdateColor() {
    if (!m_Data) return;
    const char* deco = nullptr;
    // Points at the two gradient colours of the grade: the first is used at opacity 0, the second
    // at 50 of 255, about a fifth, so the tint fades in from nothing.
    const char* const* pair = nullptr;
    switch (m_Data->Grade) {
    case kGRADE::SSR: deco = SSR_COLOR; pair = SSR_GRADE_COLOR; break;
    case kGRADE::SR: deco = SR_COLOR; pair = SR_GRADE_COLOR; break;
    case kGRADE::R: deco = R_COLOR; pair = R_GRADE_COLOR; break;
    default: return;
    }
    if (engine::Image* image = m_ImageOfGradeDeco.Get()) image->SetColor(ColorHelper::HexToColor(deco, 255).ToColor());
    if (UIGradient* gradient = m_GradientOfDeco.Get()) {
        gradient->ColorA = ColorHelper::HexToColor(pair[0], kTOP_OPACITY).ToColor();
        gradient->ColorB = ColorHelper::HexToColor(pair[1], kBOTTOM_OPACITY).ToColor();
        gradient->SetVerticesDirty();
    }
}

void CollectionGuideCardListSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Data);
}

void CollectionCharacterGuideCardList::UpdateUI(const CharacterData* data) {
    m_Data = data;
    // The cell template has to be in place before UpdateSlots refills the list.
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfSlot)) list->SetCellTemplate(*tmpl);
    UpdateSlots();
}

void CollectionCharacterGuideCardList::SortGuideCard(std::vector<const GuideData*>& list, const std::vector<int>& obtained) {
    auto owned = [&obtained](const GuideData* guide) { return std::find(obtained.begin(), obtained.end(), guide->Index) != obtained.end(); };
    std::stable_sort(list.begin(), list.end(), [&owned](const GuideData* a, const GuideData* b) {
        // Each test decides only when the earlier ones tie. With guide 12 (R) obtained and 30 and
        // 31 (both SSR) not, the order is 12, 31, 30.
        const bool ownedA = owned(a), ownedB = owned(b);
        if (ownedA != ownedB) return ownedA;
        if (a->Grade != b->Grade) return a->Grade > b->Grade;
        return a->Index > b->Index;
    });
}

void CollectionCharacterGuideCardList::UpdateSlots() {
    // Rebuilt even when there is no scroll list, so Guides() matches the current row. Null rows
    // are dropped because the sort and the fill callback dereference the entries unchecked.
    m_Guides.clear();
    if (m_Data)
        for (const GuideData* guide : TableManager::Instance()->GetGuideDatasByGroupID(m_Data->Index))
            if (guide) m_Guides.push_back(guide);
    SortGuideCard(m_Guides, DataManager::Instance()->GetGuideIndexAll());
    engine::RecyclingScrollList* list = m_ScrollRect.Get();
    if (!list) return;
    list->ClearCells();
    engine::Ref<CollectionCharacterGuideCardList> self(this);
    // Runs whenever the list needs a cell filled, so it reads m_Guides at that moment and checks
    // the index against its current size instead of capturing rows.
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionCharacterGuideCardList* page = self.Get();
        if (!page || !cell || index < 0 || index >= static_cast<int>(page->m_Guides.size())) return;
        auto* slot = cell->GetComponent<CollectionGuideCardListSlot>();
        if (!slot) return;
        // Named after the guide, so that a script finds the card.
        cell->SetName("Card_" + std::to_string(page->m_Guides[static_cast<size_t>(index)]->Index));
        slot->UpdateUI(page->m_Guides[static_cast<size_t>(index)]);
        // Set on each fill together with the data, since a recycled cell may have served another
        // guide before.
        slot->SetCallback([self](const GuideData* guide) {
            if (CollectionCharacterGuideCardList* p = self.Get()) p->OnTouchSlotEvent(guide);
        });
    });
    // The count must be known before RefillCells asks for cells.
    list->SetTotalCount(static_cast<int>(m_Guides.size()));
    list->RefillCells();
}

void CollectionCharacterGuideCardList::OnTouchSlotEvent(const GuideData* guide) {
    if (!guide) return;
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterGuideInfo>([guide](CollectionCharacterGuideInfo* popup) { popup->UpdateUI(guide); });
}

// ---- Guide card popup --------------------------------------------------------

void CollectionCharacterGuideInfo::UpdateUI(const GuideData* data) {
    m_Data = data;
    if (!data) return;
    m_PreviewData = UserGuideData::MakePreview(data->Index, 1, 0, 0, 0);
    // The card is given the preview here and not in UpdateRightTab, so it stays at level 1 while
    // the buttons change the details beside it.
    if (GuideCardSlot* card = m_GuideCard.Get()) card->UpdateUI(m_PreviewData);
    UpdateRightTab();
}

void CollectionCharacterGuideInfo::UpdateRightTab() {
    UserGuideData* preview = m_PreviewData.get();
    if (!preview) return;
    m_GuideName.UpdateUI(preview);
    m_GuideSubName.UpdateUI(preview);
    m_GuidePromotion.UpdateUI(preview);
    m_GuideLevel.UpdateUI(preview);
    m_GuideLimitBreak.UpdateUI(preview);
    m_GuideStat.UpdateUI(preview);
    m_GuideDesc.UpdateUI(preview);
    // The two labels are worked out separately, since level and limit break have their own
    // buttons.
    SetText(m_TextOfMaxLevel, preview->level == 1 ? kMAX_LEVEL_STRING : kRESET_LEVEL_STRING);
    SetText(m_TextOfMaxLimitBreak, preview->limitBreak != 0 ? kRESET_LIMIT_BREAK_STRING : kMAX_LIMIT_BREAK_STRING);
}

void CollectionCharacterGuideInfo::OnTouchMaxLevel() {
    if (!m_PreviewData) return;
    int level = 1;
    // Only the way up needs the level-limit table. If it yields no level, the method leaves before
    // promotion is touched, so the record does not end up half raised.
    if (m_PreviewData->level == 1) {
        const int highest = HighestLevel(TableManager::Instance()->GetGuideLevelLimit(*m_PreviewData));
        if (highest <= 0) return;
        level = highest;
    }
    const int promotion = m_PreviewData->promotion == 0 ? kMAX_PROMOTION : 0;
    // Keeps the limit break, just as OnTouchMaxLimitBreak keeps level and promotion, so either
    // button can be used without undoing the other.
    m_PreviewData = UserGuideData::MakePreview(m_PreviewData->tid, level, 0, promotion, m_PreviewData->limitBreak);
    UpdateRightTab();
}

void CollectionCharacterGuideInfo::OnTouchMaxLimitBreak() {
    if (!m_PreviewData) return;
    const int limitBreak = m_PreviewData->limitBreak == 0 ? kMAX_LIMIT_BREAK : 0;
    m_PreviewData = UserGuideData::MakePreview(m_PreviewData->tid, m_PreviewData->level, 0, m_PreviewData->promotion, limitBreak);
    UpdateRightTab();
}

void CollectionCharacterGuideInfo::OnTouchCutScene() {
    const GuideData* guide = m_Data;
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterCutScene>([guide](CollectionCharacterCutScene* popup) { popup->UpdateUI(guide); });
}

void CollectionCharacterGuideInfo::OnTouchRotation() {
    const GuideData* guide = m_Data;
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterRotation>([guide](CollectionCharacterRotation* popup) { popup->UpdateUI(guide); });
}

void CollectionCharacterGuideInfo::OnTouchHome() {
    // Closes this popup first, then has the manager escape the screens still open. Nothing after
    // this call may use a member, because the popup has been handed over for destruction.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void CollectionCharacterGuideInfo::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CollectionCharacterGuideInfo>(); }
