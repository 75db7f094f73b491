/*
 * Previews the steps of growth of one esper or guide: promotion, skill level, memory imprint or
 * limit break, with the cost and the gain of each. UpdateUI stores the tab, the record and the
 * parameter, then UpdateTabPage hands over to the page method of that tab. Each page turns a
 * negative preview index into a starting step taken from the record, keeps the result in
 * m_CurrentIndex and redraws everything for it. The arrows move that index by one and go through
 * UpdateTabPage again, with StepCount and IsValidTouch holding the range. Promotion and imprint
 * steps count from 0, skill levels and guide limit breaks from 1.
 */
#include "client/features/character/CharacterPreviewPopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/growth/CharacterGrowthWidgets.h"
#include "client/features/character/growth/CharacterInformationMemoryImprint.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kTEXT_STAT = 314008;
constexpr int kTEXT_SKILL_LEVEL = 321009;

using sceneobjects::SetActive;
using sceneobjects::SetText;
std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
    return TextManager::Instance()->GetBundleTextFormating(id, args);
}
// Reads one number of a config row. A missing row or a position past its end gives 0, so callers
// need no test of their own but must cope with 0.
double ConfigEntry(const std::string& key, size_t entry) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    return row && entry < row->ConfigValue.size() ? row->ConfigValue[entry].Number() : 0;
}
// Builds the key with two digits: index 3 gives "Skill_MaxLevel_03". That is 17 characters and the
// terminator, which fits the buffer.
std::string SkillMaxLevelKey(int index) {
    char key[24];
    std::snprintf(key, sizeof key, "Skill_MaxLevel_%02d", index);
    return key;
}
// Level cap at a position of the limit row, counted from 0. Positions outside the row give 0,
// which matters because UpdatePromotion also asks for the entry after the shown step.
int AscendCount(const LevelLimit& limit, int step) {
    return step >= 0 && step < static_cast<int>(limit.LimitLevel.size()) ? limit.LimitLevel[static_cast<size_t>(step)].AscendCount : 0;
}
const UserEsperData* AsEsper(const std::shared_ptr<const UserEntityData>& data) { return dynamic_cast<const UserEsperData*>(data.get()); }
const UserGuideData* AsGuide(const std::shared_ptr<const UserEntityData>& data) { return dynamic_cast<const UserGuideData*>(data.get()); }
// The limit is the second value of the row, at position 1. UpdateGuideLimitBreak and StepCount
// both read it here, so the arrows and the touch test agree on the last step.
int GuideMaxLimitBreak() { return static_cast<int>(ConfigEntry("Guide_MaxUp_01", 1)); }
} // namespace

// Slots

void CharacterPreviewStarSlot::UpdateUI(bool isOpen, bool isPreview) {
    m_IsOpen = isOpen;
    m_IsPreview = isPreview;
    if (UIGradient* gradient = m_GradientOfGlow.Get()) gradient->SetEnabled(isPreview);
    if (engine::Image* glow = m_ImageOfGlow.Get()) glow->SetEnabled(isPreview);
    if (engine::Image* star = m_ImageOfStar.Get()) {
        engine::Color32 colour = ColorHelper::HexToColor("#FFFFFF", isOpen ? kOPEN_STAR : kCLOSE_STAR);
        star->SetColor(colour.ToColor());
    }
}

// Shows a single gained value, so the "before" text and the arrow are switched off;
// UpdateBeforeAfter switches them on. Each method sets both parts, so a slot can go from one form
// to the other without leftovers.
void CharacterPreviewStatSlot::UpdateStat(kSTAT stat, kVALUE_TYPE valueType, int value) {
    if (stat == kSTAT::None) {
        Hide();
        return;
    }
    // Needed because an earlier step may have hidden this slot through the None branch.
    Show();
    const StatData* row = TableManager::Instance()->GetStatData(stat);
    SetText(m_TextOfType, row ? Text(row->Index_DESC) : std::string());
    if (engine::Text* before = m_TextOfBeforeStat.Get()) before->GetSceneObject()->SetActive(false);
    SetActive(m_ObjectOfArrow, false);
    SetText(m_TextOfAfterStat, Formatted(kTEXT_STAT, {std::string(), CharacterInformationMemoryImprintStat::GetStatString(valueType, value)}));
}

// Shows a change such as 10 to 11 with the arrow between the two numbers. The label comes as
// finished text, since these rows do not stand for an entry of the stat table.
void CharacterPreviewStatSlot::UpdateBeforeAfter(const std::string& typeText, int before, int after) {
    Show();
    SetText(m_TextOfType, typeText);
    if (engine::Text* text = m_TextOfBeforeStat.Get()) {
        text->GetSceneObject()->SetActive(true);
        text->SetText(std::to_string(before));
    }
    SetActive(m_ObjectOfArrow, true);
    SetText(m_TextOfAfterStat, std::to_string(after));
}

// Both the on and the off image get the same icon, so UpdateSelect can switch between them without
// loading anything. A missing actor or skill row passes an empty path to both.
void CharacterPreviewSkillSlot::UpdateUI(const UserEsperData& data, kSkillType skillType) {
    // Kept for OnTouch, which reports this type to the popup.
    m_Data = skillType;
    const ActorData* actor = TableManager::Instance()->GetActorData(data.tid);
    const SkillData* skill = actor ? TableManager::Instance()->GetSkillData(actor->GetSkillGroup(skillType)) : nullptr;
    const std::string icon = skill ? skill->IconPath : std::string();
    ResourcesLoad::UpdateInventoryItemImage(m_ImageOfSkillIconOff.Get(), icon);
    ResourcesLoad::UpdateInventoryItemImage(m_ImageOfSkillIconOn.Get(), icon);
}

void CharacterPreviewSkillSlot::UpdateSelect(bool isOn) {
    SetActive(m_ObjectOfOn, isOn);
    SetActive(m_ObjectOfOff, !isOn);
}

void CharacterPreviewSkillSlot::OnTouch() {
    if (m_OnTouchCallback) m_OnTouchCallback(m_Data);
}

// Popup

int CharacterPreviewPopup::GetSkillIndex(kSkillType skillType) {
    const int index = static_cast<int>(skillType);
    return index >= 1 && index <= 4 ? index : -1;
}

kSkillType CharacterPreviewPopup::GetSkillType(int index) { return index >= 1 && index <= 4 ? static_cast<kSkillType>(index) : kSkillType::None; }

// The popup shares ownership of the record, because later touches on the arrows and skill slots
// redraw from m_Data long after this call has returned.
void CharacterPreviewPopup::UpdateUI(kTAB_TYPE tab, std::shared_ptr<const UserEntityData> data, std::any parameter) {
    m_TabType = tab;
    m_Data = std::move(data);
    m_Parameter = std::move(parameter);
    // Espers and guides share one promotion page; the other three tabs have a page each.
    SetActive(m_ObjectOfPromotion, tab == kTAB_TYPE::EsperPromotion || tab == kTAB_TYPE::GuidePromotion);
    SetActive(m_ObjectOfSkill, tab == kTAB_TYPE::EsperSkill);
    SetActive(m_ObjectOfMemoryImprint, tab == kTAB_TYPE::EsperLimitBreak);
    SetActive(m_ObjectOfGuideLimitBreak, tab == kTAB_TYPE::GuideLimitBreak);
    // -1 asks the page to pick its own starting step from the record. Real steps are never
    // negative, so the value cannot be mistaken for one.
    UpdateTabPage(-1, m_Parameter);
}

void CharacterPreviewPopup::UpdateTabPage(int previewIndex, const std::any& parameter) {
    const bool statsShown = m_TabType != kTAB_TYPE::EsperSkill && m_TabType != kTAB_TYPE::GuideLimitBreak;
    // Runs before the page is drawn: the promotion and imprint pages then hide single slots that
    // have no stat, and switching the slots on afterwards would bring those back.
    for (const auto& slot : m_ListOfStatUpgradeSlot)
        if (CharacterPreviewStatSlot* s = slot.Get()) s->GetSceneObject()->SetActive(statsShown);
    switch (m_TabType) {
    case kTAB_TYPE::EsperPromotion: UpdateEsperPromotion(previewIndex); break;
    case kTAB_TYPE::EsperSkill: {
        // The pointer form of any_cast gives null for an empty or differently typed parameter
        // instead of throwing; None then becomes the Normal skill in UpdateEsperSkill.
        const auto* type = std::any_cast<kSkillType>(&parameter);
        UpdateEsperSkill(type ? *type : kSkillType::None, previewIndex);
        break;
    }
    case kTAB_TYPE::EsperLimitBreak: UpdateEsperMemoryImprint(previewIndex); break;
    case kTAB_TYPE::GuidePromotion: UpdateGuidePromotion(previewIndex); break;
    case kTAB_TYPE::GuideLimitBreak: UpdateGuideLimitBreak(previewIndex); break;
    }
}

// Pages call this before filling the slots, so a step with two materials does not keep the third
// one of the step before.
void CharacterPreviewPopup::HideMaterials() {
    for (const auto& slot : m_ListOfItemSlot)
        if (CharacterInformationUpgradeMaterialSlot* s = slot.Get()) s->SetActive(false);
}

// Shows the cost of a step, not the player's stock: the item is a temporary record whose count is
// the required quantity. The owned amount only selects the format, so needing 20 and owning 35
// gives the "enough" text with 20 in it.
void CharacterPreviewPopup::UpdateMaterial(size_t slot, int itemId, int quantity, int owned) {
    // A cost list longer than the row of slots is cut off here, which lets callers count upwards
    // without a check.
    if (slot >= m_ListOfItemSlot.size()) return;
    CharacterInformationUpgradeMaterialSlot* s = m_ListOfItemSlot[slot].Get();
    if (!s) return;
    auto item = std::make_shared<UserItemData>(itemId);
    item->count = quantity;
    s->SetActive(true);
    s->UpdateUI(item);
    // The slot is also used where materials are picked; the preview only displays them, so the
    // minus button is switched off.
    s->SetActiveMinus(false);
    s->SetCountText(Formatted(owned > quantity ? kSTRING_MATERIAL_ENOUGH : kSTRING_MATERIAL_NEED, {quantity}));
}

// The variant for a cost paid with another copy of the guide itself. The quantity is fixed at 1,
// and owned must be above 1 for the "enough" format.
void CharacterPreviewPopup::UpdateMaterial(size_t slot, const UserGuideData& guide, int owned) {
    if (slot >= m_ListOfItemSlot.size()) return;
    CharacterInformationUpgradeMaterialSlot* s = m_ListOfItemSlot[slot].Get();
    if (!s) return;
    s->SetActive(true);
    s->UpdateUI(guide);
    s->SetActiveMinus(false);
    s->SetCountText(Formatted(owned > 1 ? kSTRING_MATERIAL_ENOUGH : kSTRING_MATERIAL_NEED, {1}));
}

// Draws a promotion step for either kind of record; the callers supply the limit row and the name.
// They have already cast m_Data to its real type, so it is not null here.
void CharacterPreviewPopup::UpdatePromotion(int previewIndex, const LevelLimit* limit, int nameText) {
    if (!limit) return;
    const int steps = static_cast<int>(limit->AddStatType1.size());
    const int promotion = m_Data->PROMOTION();
    // Starts at the next promotion to do, or at the last step once all are done: with 6 steps,
    // promotion 2 starts at 2 and promotion 6 at 5. The outer max turns the -1 of an empty row
    // into 0.
    const int k = previewIndex >= 0 ? previewIndex : std::max(std::min(promotion, steps - 1), 0);
    m_CurrentIndex = k;
    for (size_t i = 0; i < m_ListOfStarSlot.size(); ++i)
        if (CharacterPreviewStarSlot* star = m_ListOfStarSlot[i].Get()) {
            const int at = static_cast<int>(i);
            // With promotion 2 and k at 3, stars 0 to 3 are open and stars 2 and 3 glow, as those
            // are still to be earned. With k at 1 only stars 0 and 1 are open and nothing glows.
            star->UpdateUI(at <= k, at >= promotion && at <= k);
        }
    HideMaterials();
    // The cost and the stats are asked for with k + 1, because these lookups count steps from 1
    // while k counts from 0.
    if (const CostGroup* group = TableManager::Instance()->GetCostGroup(limit->GetCostGroup(k + 1))) {
        size_t next = 0;
        for (const auto& entry : group->Item)
            UpdateMaterial(next++, entry.Index, entry.Qty, DataManager::Instance()->GetUserItemQty(entry.Index));
    }
    // A step carries up to three stats, numbered from 1, while the slots are numbered from 0. The
    // second condition stops the loop early when the popup has fewer slots.
    for (int index = 1; index <= 3 && index <= static_cast<int>(m_ListOfStatUpgradeSlot.size()); ++index)
        if (CharacterPreviewStatSlot* slot = m_ListOfStatUpgradeSlot[static_cast<size_t>(index - 1)].Get())
            slot->UpdateStat(limit->GetStatType(k + 1, index), limit->GetValueType(k + 1, index), limit->GetStatValue(k + 1, index));
    // Left is shown from step 1 on and right up to the step before the last, the same limits that
    // IsValidTouch applies to the touches.
    SetActive(m_ObjectOfLeftButton, k >= 1);
    SetActive(m_ObjectOfRightButton, k + 1 < steps);
    SetActive(m_ObjectOfSubTitle, true);
    // The title uses the cap at k, the level at which this promotion opens; the description
    // further down uses the cap at k + 1, which the promotion leads to.
    SetText(m_TextOfTitle, Formatted(kSTRING_PROMOTION_NEED_LEVEL, {AscendCount(*limit, k)}));
    // A step below the record's promotion has been done: at promotion 2, steps 0 and 1 read as
    // complete and step 2 does not.
    SetText(m_TextOfSubTitle, Text(k < promotion ? kSTRING_PROMOTION_COMPLETE : kSTRING_PROMOTION_DECOMPLETE));
    SetText(m_TextOfCharacterName, Text(nameText));
    SetText(m_TextOfPreviewTitle, Text(kSTRING_PROMOTION_PREVIEW));
    SetText(m_TextOfPreviewMaterial, Text(kSTRING_PROMOTION_MATERIAL));
    SetText(m_TextOfPreviewInfoTitle, Text(kSTRING_PROMOTION_INFO));
    SetText(m_TextOfPreviewInfoDesc, Formatted(kSTRING_PROMOTION_STEP, {k + 1, AscendCount(*limit, k + 1)}));
}

void CharacterPreviewPopup::UpdateEsperPromotion(int previewIndex) {
    const UserEsperData* esper = AsEsper(m_Data);
    if (!esper) return;
    // An esper's table index is also the id of its name text; the guide page has to ask for
    // NAME_INDEX instead.
    UpdatePromotion(previewIndex, TableManager::Instance()->GetActorLevelLimit(*esper), esper->tid);
}

void CharacterPreviewPopup::UpdateGuidePromotion(int previewIndex) {
    const UserGuideData* guide = AsGuide(m_Data);
    if (!guide) return;
    UpdatePromotion(previewIndex, TableManager::Instance()->GetGuideLevelLimit(*guide), guide->NAME_INDEX());
}

void CharacterPreviewPopup::UpdateEsperSkill(kSkillType skillType, int previewIndex) {
    const UserEsperData* esper = AsEsper(m_Data);
    if (!esper) return;
    if (skillType == kSkillType::None) skillType = kSkillType::Normal;
    // Stored because the arrows hand m_SkillType back as the parameter, and StepCount needs it to
    // find the highest level.
    m_SkillType = skillType;
    const int max = SkillMaxLevel(GetSkillType(GetSkillIndex(skillType)));
    // Skill levels start at 1, so the starting level is the esper's own, held between 1 and the
    // maximum. A maximum of 0 still gives level 1.
    const int level = previewIndex >= 0 ? previewIndex : std::max(std::min(esper->GetSkillLevel(skillType), max), 1);
    m_CurrentIndex = level;
    // The callbacks stay in the slots after this method ends, so they hold a reference that is
    // tested when a touch comes, and not a bare pointer to the popup.
    engine::Ref<CharacterPreviewPopup> self(this);
    for (size_t i = 0; i < m_ListOfSkillSlot.size(); ++i)
        if (CharacterPreviewSkillSlot* slot = m_ListOfSkillSlot[i].Get()) {
            // Slot 0 stands for skill type 1, slot 1 for type 2 and so on. This call comes before
            // the selection below, as it stores the type in the slot.
            slot->UpdateUI(*esper, static_cast<kSkillType>(i + 1));
            slot->SetCallback([self](kSkillType touched) {
                CharacterPreviewPopup* popup = self.Get();
                if (!popup) return;
                // Passing m_CurrentIndex keeps the previewed level when the player changes to
                // another skill, so skills can be compared at the same level.
                popup->UpdateEsperSkill(touched, popup->m_CurrentIndex);
            });
            slot->UpdateSelect(slot->SkillType() == skillType);
        }
    HideMaterials();
    const ActorData* actor = TableManager::Instance()->GetActorData(esper->tid);
    // The cost is read from the row of the shown level. Without a row, or without materials for
    // this skill, the slots stay hidden.
    if (const ActorSkillup* row = TableManager::Instance()->GetActorSkillUpData(esper->tid, level))
        if (const auto* materials = row->GetSkillUpMaterial(skillType)) {
            size_t next = 0;
            for (const auto& entry : *materials)
                UpdateMaterial(next++, entry.Index, entry.Qty, DataManager::Instance()->GetUserItemQty(entry.Index));
        }
    SetActive(m_ObjectOfLeftButton, level >= 2);
    SetActive(m_ObjectOfRightButton, level < max);
    const SkillData* skill = actor ? TableManager::Instance()->GetSkillData(actor->GetSkillGroup(skillType)) : nullptr;
    SetActive(m_ObjectOfSubTitle, true);
    SetText(m_TextOfTitle, skill ? Text(skill->Index_DESC) : std::string());
    SetText(m_TextOfSubTitle, Formatted(kTEXT_SKILL_LEVEL, {level}));
    SetText(m_TextOfPreviewTitle, Text(kSTRING_SKILL_PREVIEW));
    SetText(m_TextOfPreviewMaterial, Text(kSTRING_SKILL_MATERIAL));
    SetText(m_TextOfPreviewInfoTitle, Text(kSTRING_SKILL_INFO));
    SetText(m_TextOfPreviewInfoDesc, skill ? skill->GetSkillDesc(level) : std::string());
}

void CharacterPreviewPopup::UpdateEsperMemoryImprint(int previewIndex) {
    const UserEsperData* esper = AsEsper(m_Data);
    if (!esper) return;
    const ActorData* actor = TableManager::Instance()->GetActorData(esper->tid);
    // A missing actor leaves row null too, so the return below covers both, and actor can be used
    // without a test after it.
    const ActorMaxup* row = actor ? TableManager::Instance()->GetActorMaxup(actor->MaxUpStat) : nullptr;
    if (!row) return;
    const int steps = static_cast<int>(row->AddStatType_1.size());
    // Starts at the next imprint, or at the last step when all are done. A row without steps would
    // give -1, which is raised to 0.
    const int k = previewIndex >= 0 ? previewIndex : std::max(std::min(esper->limitBreak, steps - 1), 0);
    const int s = std::max(k, 0);
    m_CurrentIndex = k;
    // All are hidden first, so slots beyond the four filled below do not stay visible.
    for (const auto& slot : m_SkillSlots)
        if (CharacterPreviewStatSlot* r = slot.Get()) r->Hide();
    const double perStep = ConfigEntry("Skill_MaxUp_01", 0);
    for (int i = 1; i <= 4 && i <= static_cast<int>(m_SkillSlots.size()); ++i)
        if (CharacterPreviewStatSlot* r = m_SkillSlots[static_cast<size_t>(i - 1)].Get()) {
            const double base = ConfigEntry(SkillMaxLevelKey(i), 0);
            // Shows how the step raises the maximum level of each skill. With a base of 10 and 1
            // per step, k at 2 shows 12 before and 13 after. The cast drops any fraction.
            r->UpdateBeforeAfter(Text(CharacterInformationMemoryImprintStat::SkillLabel(i)), static_cast<int>(base + perStep * s),
                                 static_cast<int>(base + perStep * (s + 1)));
        }
    HideMaterials();
    // An imprint costs a single item; a material of 0 means that none is set, and the slots then
    // stay hidden.
    if (actor->MaxUpMaterial != 0) UpdateMaterial(0, actor->MaxUpMaterial, 1, DataManager::Instance()->GetUserItemQty(actor->MaxUpMaterial));
    for (int index = 1; index <= 3 && index <= static_cast<int>(m_ListOfStatUpgradeSlot.size()); ++index)
        if (CharacterPreviewStatSlot* slot = m_ListOfStatUpgradeSlot[static_cast<size_t>(index - 1)].Get())
            slot->UpdateStat(row->GetStatType(k + 1, index), row->GetValueType(k + 1, index), row->GetStatValue(k + 1, index));
    SetActive(m_ObjectOfLeftButton, k >= 1);
    SetActive(m_ObjectOfRightButton, k + 1 < steps);
    SetText(m_TextOfMemoryImprintCharacterName, Text(esper->tid));
    ResourcesLoad::UpdateEsperListSlot(m_ImageOfMemoryImprintCharacterIcon.Get(), esper->tid);
    ResourcesLoad::UpdateElementalIcon(m_ImageOfMemoryImprintElementalType.Get(), actor->Elemental, true);
    const engine::Color gradeColour = ColorHelper::GradeToColor(actor->Grade).second.ToColor();
    for (const auto& gradient : m_ListOfMemoryImprintGradeGradients)
        if (UIGradient* g = gradient.Get()) {
            g->ColorB = gradeColour;
            // Writing ColorB alone does not redraw the gradient; this marks its mesh to be rebuilt
            // with the new colour.
            g->SetVerticesDirty();
        }
    SetActive(m_ObjectOfSubTitle, false);
    SetText(m_TextOfTitle, Formatted(kSTRING_MEMORY_IMPRINT_STEP, {k + 1}));
    SetText(m_TextOfPreviewTitle, Text(kSTRING_MEMORY_IMPRINT_PREVIEW));
    SetText(m_TextOfPreviewMaterial, Text(kSTRING_MEMORY_IMPRINT_MATERIAL));
    SetText(m_TextOfPreviewInfoTitle, Text(kSTRING_MEMORY_IMPRINT_INFO));
    SetText(m_TextOfPreviewInfoDesc, Formatted(kSTRING_MEMORY_IMPRINT_STEP, {k + 1}));
}

void CharacterPreviewPopup::UpdateGuideLimitBreak(int previewIndex) {
    const UserGuideData* guide = AsGuide(m_Data);
    if (!guide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    const int max = GuideMaxLimitBreak();
    // Starts at the guide's own limit break, held to the range from 1 to the maximum, so a guide
    // with none yet previews step 1.
    const int k = previewIndex >= 0 ? previewIndex : std::max(std::min(guide->limitBreak, max), 1);
    m_CurrentIndex = k;
    ResourcesLoad::UpdateGuideBanner(m_ImageOfGuideBanner.Get(), guide->tid);
    SetText(m_TextOfGuideName, Text(guide->NAME_INDEX()));
    if (row) {
        const engine::Color gradeColour = ColorHelper::GradeToColor(row->Grade).second.ToColor();
        if (engine::Image* name = m_ImageOfGuideName.Get()) name->SetColor(gradeColour);
        if (engine::Text* nickname = m_TextOfGuideSubTitle.Get()) {
            nickname->SetColor(gradeColour);
            nickname->SetText(Text(row->GuideNickname));
        }
    }
    for (const auto& grade : m_ListOfGrade) SetActive(grade, false);
    // Maps the grade to a position in the list: grade 3 lights entry 0 and grade 5 entry 2. A
    // missing row gives -1, and positions outside the list leave every entry off.
    const int gradePosition = row ? static_cast<int>(row->Grade) - 3 : -1;
    if (gradePosition >= 0 && gradePosition < static_cast<int>(m_ListOfGrade.size())) SetActive(m_ListOfGrade[static_cast<size_t>(gradePosition)], true);
    if (engine::Image* icon = m_ImageOfLimitBreak.Get()) {
        ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, k);
        icon->GetSceneObject()->SetActive(k != 0);
    }
    SetText(m_TextOfLimitBreak, Formatted(kSTRING_GUIDE_LIMIT_BREAK_STEP_1, {k}));
    SetActive(m_ObjectOfSubTitle, false);
    HideMaterials();
    bool ownsAnother = false;
    if (std::optional<UserList<UserGuideData>> copies = DataManager::Instance()->GetGuideDatas(guide->tid))
        for (const auto& copy : *copies)
            if (copy && copy->guideId != guide->guideId) ownsAnother = true;
    // UpdateMaterial wants more than 1 owned for its "enough" format, so a spare copy is passed as
    // 2: the shown guide and the spare. Without one, 0 gives the "need" format.
    UpdateMaterial(0, *guide, ownsAnother ? 2 : 0);
    SetActive(m_ObjectOfLeftButton, k >= 2);
    SetActive(m_ObjectOfRightButton, max >= k + 1);
    SetText(m_TextOfTitle, Formatted(kSTRING_GUIDE_LIMIT_BREAK_STEP_1, {k}));
    SetText(m_TextOfPreviewTitle, Text(kSTRING_GUIDE_LIMIT_BREAK_PREVIEW));
    SetText(m_TextOfPreviewMaterial, Text(kSTRING_GUIDE_LIMIT_BREAK_MATERIAL));
    SetText(m_TextOfPreviewInfoTitle, Text(kSTRING_GUIDE_LIMIT_BREAK_INFO));
    SetText(m_TextOfPreviewInfoDesc, Formatted(kSTRING_GUIDE_LIMIT_BREAK_STEP_2, {k}));
    // Returns the rows of the last step to their pools before new ones are taken; otherwise each
    // touch on an arrow would add another set below the old one.
    DisposeGuideDescSlots();
    engine::SceneObject* content = m_ObjectOfContent.Get();
    engine::Transform* parent = content ? content->GetTransform() : nullptr;
    Pooling* pools = Pooling::Instance();
    if (row)
        for (size_t i = 0; i < row->CoupleActorID.size(); ++i)
            if (auto* pair = pools->Pop<InventoryGuidePairDescSlot>(parent)) {
                // The skill list may be shorter than the actor list; an actor without a matching
                // entry gets passive 0.
                const int passive = i < row->CoupleSkillID.size() ? row->CoupleSkillID[i].Passive : 0;
                pair->UpdateUI(guide, row->CoupleActorID[i].ID, passive, k);
                // Every row taken from a pool is recorded here, since DisposeGuideDescSlots
                // returns only what is in this list.
                m_ListOfGuideDescSlot.emplace_back(pair);
            }
    if (auto* skill = pools->Pop<InventoryGuideSkillDescSlot>(parent)) {
        skill->UpdateUI(guide, k);
        m_ListOfGuideDescSlot.emplace_back(skill);
    }
}

// The list holds two row types under their common base, and each has its own pool, so the cast
// finds the type to push. A reference that has become empty fails both casts and is skipped. The
// list is cleared at the end, so a second call returns nothing twice.
void CharacterPreviewPopup::DisposeGuideDescSlots() {
    Pooling* pools = Pooling::Instance();
    for (const auto& ref : m_ListOfGuideDescSlot) {
        SBehaviour* row = ref.Get();
        if (auto* pair = dynamic_cast<InventoryGuidePairDescSlot*>(row)) pools->Push(pair);
        else if (auto* skill = dynamic_cast<InventoryGuideSkillDescSlot*>(row)) pools->Push(skill);
    }
    m_ListOfGuideDescSlot.clear();
}

// Repeats the lookups of the page methods, so a touch is measured against the same row that was
// drawn. A missing record or row gives 0, which blocks the right arrow.
int CharacterPreviewPopup::StepCount() const {
    switch (m_TabType) {
    case kTAB_TYPE::EsperPromotion:
        if (const UserEsperData* esper = AsEsper(m_Data))
            if (const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*esper)) return static_cast<int>(limit->AddStatType1.size());
        return 0;
    case kTAB_TYPE::GuidePromotion:
        if (const UserGuideData* guide = AsGuide(m_Data))
            if (const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(*guide)) return static_cast<int>(limit->AddStatType1.size());
        return 0;
    case kTAB_TYPE::EsperLimitBreak:
        if (const UserEsperData* esper = AsEsper(m_Data))
            if (const ActorData* actor = TableManager::Instance()->GetActorData(esper->tid))
                if (const ActorMaxup* row = TableManager::Instance()->GetActorMaxup(actor->MaxUpStat)) return static_cast<int>(row->AddStatType_1.size());
        return 0;
    case kTAB_TYPE::EsperSkill: return SkillMaxLevel(m_SkillType);
    case kTAB_TYPE::GuideLimitBreak: return GuideMaxLimitBreak();
    }
    return 0;
}

// True means that the touch must be ignored because it would leave the range, so the callers go on
// only when it is false. A direction other than -1 or 1 also gives true.
bool CharacterPreviewPopup::IsValidTouch(int pos) const {
    const int k = m_CurrentIndex;
    // Skill levels and guide limit breaks count from 1: neither tab shows a step 0.
    if (pos == -1) return m_TabType == kTAB_TYPE::GuideLimitBreak || m_TabType == kTAB_TYPE::EsperSkill ? k - 1 < 1 : k - 1 < 0;
    if (pos != 1) return true;
    switch (m_TabType) {
    case kTAB_TYPE::EsperSkill:
    // These tabs count from 1, so the count itself is the last valid step: with 10 levels, 9 may
    // go on to 10 and 10 may not go on.
    case kTAB_TYPE::GuideLimitBreak: return k + 1 > StepCount();
    // These tabs count from 0, so the last valid step is one less than the count: with 6 steps, 4
    // may go on to 5 and 5 may not go on.
    default: return k + 1 >= StepCount();
    }
}

void CharacterPreviewPopup::OnTouchLeft() {
    // The skill type is passed on every tab, but only the skill page reads it. It must be a
    // kSkillType, or the any_cast in UpdateTabPage fails and the page falls back to the Normal
    // skill.
    if (!IsValidTouch(-1)) UpdateTabPage(m_CurrentIndex - 1, m_SkillType);
}

void CharacterPreviewPopup::OnTouchRight() {
    if (!IsValidTouch(1)) UpdateTabPage(m_CurrentIndex + 1, m_SkillType);
}

// Sets up one pool for each row type that UpdateGuideLimitBreak pops, after registering the
// templates of those rows.
void CharacterPreviewPopup::Initialization() {
    SUI::Initialization();
    InventoryGuideDesc::RegisterTemplates();
    PrefabCreator::CreatePoolLocal<InventoryGuidePairDescSlot>(1);
    PrefabCreator::CreatePoolLocal<InventoryGuideSkillDescSlot>(1);
}

void CharacterPreviewPopup::DisposeObject() {
    if (m_IsDisposing) return;
    // Set before anything is torn down, so a call that comes back here during the disposal returns
    // at once.
    m_IsDisposing = true;
    SUI::DisposeObject();
    // The rows belong to the shared pools, so they go back before the popup is destroyed.
    DisposeGuideDescSlots();
    UIInstanceManager::Instance()->Destroy<CharacterPreviewPopup>();
}

void CharacterPreviewPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Comes last, as the popup is destroyed by it and its members must not be used afterwards.
    DisposeObject();
}
