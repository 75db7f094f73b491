/*
 * Runs one page that serves two modes, level-up and skill-up, over the same material slots.
 * UpdateLevelUp or UpdateSkill picks the mode, rebinds the slots and draws, so one of them has to
 * run before touches mean anything. In level-up mode the selection lives only in the counts of the
 * slots' records, and experience, cost, level preview and button lock are recomputed from it after
 * a change. The upgrade button sends one request at a time, and a successful answer rebinds the
 * page or, at a cap that promotion can still raise, fires the end event.
 */
#include "client/features/character/growth/CharacterInformationUpgradePage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/ItemInfoPopup.h"

namespace {
constexpr int kSOUND_TOUCH = 1;
constexpr int kSOUND_REFUSED = 13;
constexpr int kSOUND_SKILL_UP = 1002;
constexpr int kTEXT_REGISTER = 310006;
constexpr int kTEXT_UNREGISTER = 310007;
constexpr int kTEXT_COUNT = 51100;
constexpr int kTEXT_COUNT_SHORT = 311007;

using sceneobjects::SetActive;
using sceneobjects::SetText;
int Owned(int itemId) { return DataManager::Instance()->GetUserItemQty(itemId); }
int Gold() { return Owned(Constants::GoldItemCode); }
void PlayUI(int key) { SoundManager::Instance()->PlayUI(key); }

int TotalExp(kGRADE grade, int level) {
    const ActorLevelData* row = TableManager::Instance()->GetActorLevelData(grade, level);
    return row ? row->TotalExp : 0;
}

kGRADE GradeOf(const UserEsperData& esper) {
    const ActorData* actor = TableManager::Instance()->GetActorData(esper.tid);
    return actor ? actor->Grade : kGRADE::None;
}

// Reads the row for the level after the current one: a skill at level 3 gets the materials of
// level 4. The result is null when there is no such row, so callers must test it.
const std::vector<ActorSkillup::SkillUpIndexQtyData>* NextSkillMaterials(const UserEsperData& esper, kSkillType type) {
    // The skill-up rows are keyed by the esper's table id.
    const ActorSkillup* row = TableManager::Instance()->GetActorSkillUpData(esper.tid, esper.GetSkillLevel(type) + 1);
    return row ? row->GetSkillUpMaterial(type) : nullptr;
}
} // namespace

// Material slot

void CharacterInformationUpgradeMaterialSlot::UpdateUI(std::shared_ptr<UserItemData> data) {
    // The record is shared, not copied, and its count is the slot's working amount, which AddOne
    // and the minus handler change in place. Without a matching item row the name is cleared but
    // the picture stays as it was.
    m_Data = std::move(data);
    const Item* item = m_Data ? TableManager::Instance()->GetItem(m_Data->tid) : nullptr;
    SetText(m_TextOfName, item ? TextManager::Instance()->GetBundleText(item->Index_Name) : std::string());
    if (engine::Image* picture = m_ImageOfItem.Get(); picture && item) ResourcesLoad::UpdateItemImage(picture, item->Index);
}
void CharacterInformationUpgradeMaterialSlot::UpdateUI(const UserGuideData& guide) {
    // Dropping the record makes the slot inert: Raise sends nothing, and FindSlot and the sums
    // skip it.
    m_Data = nullptr;
    SetText(m_TextOfName, TextManager::Instance()->GetBundleText(guide.NAME_INDEX()));
    if (engine::Image* picture = m_ImageOfItem.Get()) ResourcesLoad::UpdateInventoryGuideImage(picture, guide.tid);
}
void CharacterInformationUpgradeMaterialSlot::SetActive(bool isActive) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(isActive);
}
// The leading :: is needed because inside this class the member SetActive hides the free helper of
// the same name.
void CharacterInformationUpgradeMaterialSlot::SetActiveMinus(bool isActive) { ::SetActive(m_ObjectOfMinus, isActive); }
void CharacterInformationUpgradeMaterialSlot::SetCountText(const std::string& text) { SetText(m_TextOfCount, text); }
void CharacterInformationUpgradeMaterialSlot::SetTouchEvents(SlotEvent touch, SlotEvent minus, SlotEvent down, SlotEvent up,
                                                            SlotEvent cancel) {
    m_OnTouch = std::move(touch);
    m_OnMinus = std::move(minus);
    m_OnDown = std::move(down);
    m_OnUp = std::move(up);
    m_OnCancel = std::move(cancel);
}
// Handlers get the shared record itself and find the slot again by its tid. An unset handler or a
// slot without a record turns the touch into a no-op.
void CharacterInformationUpgradeMaterialSlot::Raise(const SlotEvent& event) const {
    if (event && m_Data) event(m_Data);
}
void CharacterInformationUpgradeMaterialSlot::OnTouch() { Raise(m_OnTouch); }
void CharacterInformationUpgradeMaterialSlot::OnTouchMinus() { Raise(m_OnMinus); }
void CharacterInformationUpgradeMaterialSlot::OnTouchDown() { Raise(m_OnDown); }
void CharacterInformationUpgradeMaterialSlot::OnTouchUp() { Raise(m_OnUp); }
void CharacterInformationUpgradeMaterialSlot::OnTouchCancel() { Raise(m_OnCancel); }
bool CharacterInformationUpgradeMaterialSlot::IsShown() const {
    const engine::SceneObject* o = GetSceneObject();
    return o && o->ActiveSelf();
}
bool CharacterInformationUpgradeMaterialSlot::IsMinusShown() const {
    const engine::SceneObject* o = m_ObjectOfMinus.Get();
    return o && o->ActiveSelf();
}
std::string CharacterInformationUpgradeMaterialSlot::CountText() const {
    const engine::Text* t = m_TextOfCount.Get();
    return t ? t->GetText() : std::string();
}

// The listeners hold a Ref and test it on each event, so a slot destroyed before its button is
// skipped. Call this once per button, because each call adds listeners and nothing here removes
// them.
void CharacterInformationUpgradeMaterialButton::Bind(CharacterInformationUpgradeMaterialSlot* slot) {
    m_Slot = slot;
    engine::Ref<CharacterInformationUpgradeMaterialSlot> target(slot);
    OnClick().AddListener([target] {
        if (CharacterInformationUpgradeMaterialSlot* s = target.Get()) s->OnTouch();
    });
    OnLongPress().AddListener([target] {
        if (CharacterInformationUpgradeMaterialSlot* s = target.Get()) s->OnTouchDown();
    });
}

void CharacterInformationUpgradeMaterialButton::OnPointerUp(engine::PointerEventData& eventData) {
    // The flag is read before the base handler runs, as that handler may reset it. OnTouchUp
    // follows only a long press that fired, which pairs it with the OnTouchDown raised from Bind;
    // a short tap comes through OnClick alone. OnPointerExit works the same way but ends the press
    // as a cancel.
    const bool held = LongPressFired();
    engine::LongPressButton::OnPointerUp(eventData);
    if (CharacterInformationUpgradeMaterialSlot* slot = m_Slot.Get(); slot && held) slot->OnTouchUp();
}

void CharacterInformationUpgradeMaterialButton::OnPointerExit(engine::PointerEventData& eventData) {
    const bool held = LongPressFired();
    engine::LongPressButton::OnPointerExit(eventData);
    if (CharacterInformationUpgradeMaterialSlot* slot = m_Slot.Get(); slot && held) slot->OnTouchCancel();
}

// Configuration

int CharacterInformationUpgradePage::GetLevelUpConfigData(int gradeIndex, int valueIndex) {
    // There is one config row per material grade. Callers use index 0 as the item id, index 1 as
    // experience per unit and index 3 as gold per unit, which is parsed from StringValue. The
    // whole string must be a number: "1200" gives 1200, while "1200x" gives 0. A missing row or
    // another index out of range gives -1.
    const ConfigData* row = TableManager::Instance()->GetConfigData("Item_Exp_Actor_" + std::to_string(gradeIndex));
    if (!row) return -1;
    if (valueIndex == 3) {
        int gold = 0;
        const std::string& text = row->StringValue;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), gold);
        return ec == std::errc() && end == text.data() + text.size() ? gold : 0;
    }
    if (valueIndex < 0 || static_cast<size_t>(valueIndex) >= row->ConfigValue.size()) return -1;
    return row->ConfigValue[static_cast<size_t>(valueIndex)].ToInt();
}

int CharacterInformationUpgradePage::LevelCap() const {
    if (!m_Data) return 0;
    // The cap follows the promotion stored in m_Data, so it rises only once a newer record is
    // bound. Without a record or a limit row it is 0, which stops both adding and sending.
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*m_Data);
    return limit ? limit->GetAscendCount(m_Data->promotion) : 0;
}

int CharacterInformationUpgradePage::CalculateLevelUpExp() const {
    int exp = 0;
    // Slots are matched to grade rows by item id, not by position: 3 units worth 500 and 2 worth
    // 1000 give 3500. The break keeps a slot from counting twice if two rows name the same item,
    // and max turns a missing value of -1 into 0.
    for (const auto& ref : m_ListOfItemSlot) {
        const CharacterInformationUpgradeMaterialSlot* slot = ref.Get();
        if (!slot || !slot->Data()) continue;
        for (int g = 1; g <= kSLOT_COUNT; ++g)
            if (GetLevelUpConfigData(g, 0) == slot->Data()->tid) {
                exp += slot->Data()->count * std::max(0, GetLevelUpConfigData(g, 1));
                break;
            }
    }
    return exp;
}

int CharacterInformationUpgradePage::CalculateLevelUpCost() const {
    if (!m_Data) return 0;
    // Skill mode has no selection to add up. Its cost is the gold entry among the next level's
    // materials, or 0 when the skill is at Max or no gold is listed.
    if (m_PageType == kPAGE_TYPE::Skill) {
        if (GetValidSkillUp() == kVALID_SKILLUP::Max) return 0;
        const auto* materials = NextSkillMaterials(*m_Data, m_SkillType);
        if (!materials) return 0;
        for (const auto& entry : *materials)
            if (entry.Index == Constants::GoldItemCode) return entry.Qty;
        return 0;
    }
    int gold = 0;
    for (const auto& ref : m_ListOfItemSlot) {
        const CharacterInformationUpgradeMaterialSlot* slot = ref.Get();
        if (!slot || !slot->Data()) continue;
        for (int g = 1; g <= kSLOT_COUNT; ++g)
            if (GetLevelUpConfigData(g, 0) == slot->Data()->tid) {
                gold += slot->Data()->count * GetLevelUpConfigData(g, 3);
                break;
            }
    }
    return gold;
}

int CharacterInformationUpgradePage::CalculateLevel() const {
    if (!m_Data) return 0;
    const int selected = CalculateLevelUpExp();
    if (selected <= 0) return 0;
    const kGRADE grade = GradeOf(*m_Data);
    const int cap = LevelCap();
    // Spends the pooled experience level by level. Level 5 with exp 30 and 200 selected starts
    // from 230; if levels 5, 6 and 7 need 100, 120 and 150, then 130 and 10 remain and the result
    // is 2, the levels gained and not the level reached. A missing row or a NeedExp of 0 or less
    // ends the climb, and experience left over at the cap adds nothing.
    int total = m_Data->exp + selected;
    int level = m_Data->level;
    while (level < cap) {
        const ActorLevelData* row = TableManager::Instance()->GetActorLevelData(grade, level);
        if (!row || row->NeedExp <= 0 || total < row->NeedExp) break;
        total -= row->NeedExp;
        ++level;
    }
    return level - m_Data->level;
}

bool CharacterInformationUpgradePage::IsValidAddItem() const {
    if (!m_Data) return false;
    const int cap = LevelCap();
    if (m_Data->level >= cap) return false;
    const kGRADE grade = GradeOf(*m_Data);
    // Tests the selection as it stands, before the next unit goes in, so the last unit may carry
    // the sum past the cap. At 1950 of 2000 a unit worth 500 is still accepted; at 2450 the
    // following one is refused.
    return TotalExp(grade, m_Data->level) + m_Data->exp + CalculateLevelUpExp() <= TotalExp(grade, cap);
}

CharacterInformationUpgradePage::kVALID_SKILLUP CharacterInformationUpgradePage::GetValidSkillUp() const {
    if (!m_Data) return kVALID_SKILLUP::Max;
    char key[24];
    std::snprintf(key, sizeof key, "Skill_MaxLevel_%02d", static_cast<int>(m_SkillType));
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    const ConfigData* step = TableManager::Instance()->GetConfigData("Skill_MaxUp_01");
    const auto entry = [](const ConfigData* r, size_t i) { return r && i < r->ConfigValue.size() ? r->ConfigValue[i].ToInt() : 0; };
    // With base 5, extra 3, perStep 1 and limitBreak 2 the cap is 5 + min(3, 2) = 7. Level 6 is
    // then Ok, and level 7 is NeedLimitBreak because the final cap is 8. Level 8 at limitBreak 3
    // is Max. Missing config values read as 0.
    const int base = entry(row, 0);
    const int extra = entry(row, 1);
    const int perStep = entry(step, 0);
    // Imprint steps raise the cap no further than the final one.
    const int cap = base + std::min(extra, m_Data->limitBreak * perStep);
    const int level = m_Data->GetSkillLevel(m_SkillType);
    if (level < cap) return kVALID_SKILLUP::Ok;
    if (level == cap && level != base + extra) return kVALID_SKILLUP::NeedLimitBreak;
    return kVALID_SKILLUP::Max;
}

bool CharacterInformationUpgradePage::IsListEmpty() const {
    for (size_t i = 0; i < m_ListOfItemSlot.size() && i < static_cast<size_t>(kSLOT_COUNT); ++i) {
        const CharacterInformationUpgradeMaterialSlot* slot = m_ListOfItemSlot[i].Get();
        if (slot && slot->Data() && slot->Data()->count >= 1) return false;
    }
    return true;
}

// A slot returned from here holds a record, which is why callers read Data() without a test. If
// two slots carry the same item, the first one wins.
CharacterInformationUpgradeMaterialSlot* CharacterInformationUpgradePage::FindSlot(int itemId) const {
    for (const auto& ref : m_ListOfItemSlot)
        if (CharacterInformationUpgradeMaterialSlot* slot = ref.Get(); slot && slot->Data() && slot->Data()->tid == itemId) return slot;
    return nullptr;
}

int CharacterInformationUpgradePage::SelectedCount(int itemId) const {
    const CharacterInformationUpgradeMaterialSlot* slot = FindSlot(itemId);
    return slot ? slot->Data()->count : 0;
}

// The lock object's visibility is the stored lock state, which OnTouchUpgrade reads instead of
// checking the costs again. UpdateLevelUpButton therefore has to run after a change of selection.
// A page without a lock object counts as unlocked.
bool CharacterInformationUpgradePage::IsButtonLocked() const {
    const engine::SceneObject* lock = m_ObjectOfButtonLock.Get();
    return lock && lock->ActiveSelf();
}

// Binding and drawing

void CharacterInformationUpgradePage::InitButton() {
    m_EsperRegisterExpItemButton.ClearState();
    TextManager* texts = TextManager::Instance();
    // The conditions go from narrow to general: the skill page, then an empty selection, then one
    // that holds for any input. Both states with a handler call OnTouchAutoRegister, which asks
    // IsListEmpty again to decide between filling and clearing.
    m_EsperRegisterExpItemButton.AddState([this](const UserEntityData*) { return IsSkill(); }, false, "", nullptr);
    m_EsperRegisterExpItemButton.AddState([this](const UserEntityData*) { return IsListEmpty(); }, true,
                                          texts->GetBundleText(kTEXT_REGISTER), [this](const UserEntityData*) { OnTouchAutoRegister(); });
    m_EsperRegisterExpItemButton.AddState([](const UserEntityData*) { return true; }, true, texts->GetBundleText(kTEXT_UNREGISTER),
                                          [this](const UserEntityData*) { OnTouchAutoRegister(); });
}

void CharacterInformationUpgradePage::UpdateLevelUp(std::shared_ptr<const UserEsperData> esper) {
    // A running press must stop before the record changes, or it would go on adding units to the
    // new character's selection. The order below matters as well: rebinding the slots reads the
    // mode, and UpdateUI reads the slots.
    StopPress();
    m_Data = std::move(esper);
    m_PageType = kPAGE_TYPE::LevelUp;
    m_SkillType = kSkillType::None;
    ResetLevelUpSlotItem();
    UpdateUI();
}

void CharacterInformationUpgradePage::UpdateSkill(std::shared_ptr<const UserEsperData> esper, kSkillType skillType) {
    StopPress();
    m_Data = std::move(esper);
    m_PageType = kPAGE_TYPE::Skill;
    m_SkillType = skillType;
    ResetLevelUpSlotItem();
    UpdateUI();
}

void CharacterInformationUpgradePage::ResetLevelUpSlotItem() {
    if (m_PageType == kPAGE_TYPE::LevelUp) {
        for (size_t i = 0; i < m_ListOfItemSlot.size(); ++i) {
            CharacterInformationUpgradeMaterialSlot* slot = m_ListOfItemSlot[i].Get();
            if (!slot) continue;
            slot->SetActive(true);
            if (i >= static_cast<size_t>(kSLOT_COUNT)) continue;
            // A new record replaces the old one, so an earlier selection is dropped on rebinding.
            // List position 0 shows the item of grade row 1, hence the + 1.
            slot->UpdateUI(std::make_shared<UserItemData>(GetLevelUpConfigData(static_cast<int>(i) + 1, 0)));
            slot->SetTouchEvents([this](std::shared_ptr<UserItemData> d) { OnSlotTouchEvent(std::move(d)); },
                                 [this](std::shared_ptr<UserItemData> d) { OnSlotMinusEvent(std::move(d)); },
                                 [this](std::shared_ptr<UserItemData> d) { OnSlotTouchDownEvent(std::move(d)); },
                                 [this](std::shared_ptr<UserItemData> d) { OnSlotTouchUpEvent(std::move(d)); },
                                 [this](std::shared_ptr<UserItemData> d) { OnSlotTouchCancelEvent(std::move(d)); });
            slot->SetActiveMinus(false);
            UpdateLevelUpSlotCountText(slot);
        }
        return;
    }
    // At Max there is no next level to list. The slots keep their old content, and UpdateUI
    // switches the material object off in that state.
    if (!m_Data || GetValidSkillUp() == kVALID_SKILLUP::Max) return;
    for (const auto& ref : m_ListOfItemSlot)
        if (CharacterInformationUpgradeMaterialSlot* slot = ref.Get()) slot->SetActive(false);
    const auto* materials = NextSkillMaterials(*m_Data, m_SkillType);
    if (!materials) return;
    size_t next = 0;
    for (const auto& entry : *materials) {
        // Gold appears as the cost in UpdateCost, so it takes no slot, and next does not advance
        // for it, which leaves no gap in the row.
        if (entry.Index == Constants::GoldItemCode) continue;
        if (next >= m_ListOfItemSlot.size()) break;
        CharacterInformationUpgradeMaterialSlot* slot = m_ListOfItemSlot[next++].Get();
        if (!slot) continue;
        auto record = std::make_shared<UserItemData>(entry.Index);
        // On this page count is the amount required, not an amount selected, and a touch only
        // opens the item popup without changing it.
        record->count = entry.Qty;
        slot->UpdateUI(record);
        slot->SetActive(true);
        slot->SetTouchEvents([this](std::shared_ptr<UserItemData> d) { OnSlotTouchEvent(std::move(d)); });
        slot->SetActiveMinus(false);
        const int owned = Owned(entry.Index);
        // The pair is owned, then required: 2 owned of 5 needed picks kTEXT_COUNT_SHORT with 2 and
        // 5. Level-up slots pass selected, then owned.
        slot->SetCountText(TextManager::Instance()->GetBundleTextFormating(owned < entry.Qty ? kTEXT_COUNT_SHORT : kTEXT_COUNT,
                                                                           {owned, entry.Qty}));
    }
}

void CharacterInformationUpgradePage::UpdateLevelUpSlotCountText(CharacterInformationUpgradeMaterialSlot* slot) const {
    if (!slot || !slot->Data()) return;
    slot->SetCountText(TextManager::Instance()->GetBundleTextFormating(kTEXT_COUNT, {slot->Data()->count, Owned(slot->Data()->tid)}));
}

void CharacterInformationUpgradePage::UpdateUI() {
    const bool isLevelUp = m_PageType == kPAGE_TYPE::LevelUp;
    const bool isMax = !isLevelUp && GetValidSkillUp() == kVALID_SKILLUP::Max;
    SetActive(m_ObjectOfLevelUp, isLevelUp);
    SetActive(m_ObjectOfAutoRegister, isLevelUp);
    SetActive(m_ObjectOfSkill, !isLevelUp);
    SetActive(m_ObjectOfMaterial, !isMax);
    SetActive(m_ObjectOfMaxUp, isMax);
    UpdateCost();
    UpdateLevelUpButton();
    UpdateFaceTexts();
    if (isLevelUp) m_EsperRegisterExpItemButton.UpdateUI(m_Data.get());
}

void CharacterInformationUpgradePage::UpdateFaceTexts() {
    if (!m_Data) {
        SetText(m_TextOfCaption, "");
        return;
    }
    TextManager* texts = TextManager::Instance();
    if (m_PageType == kPAGE_TYPE::LevelUp) {
        const int gained = CalculateLevel();
        SetText(m_TextOfCaption, texts->GetBundleText(kLEVELUP_STRING));
        m_LevelUpEsperName.UpdateUI(m_Data.get());
        m_LevelUpEsperPromotion.UpdateUI(m_Data.get());
        m_LevelUpEsperFavorite.UpdateUI(m_Data.get());
        m_LevelUpEsperElemental.UpdateUI(m_Data.get());
        m_LevelUpEsperUpgrade.UpdateUI(*m_Data, gained);
        m_LevelUpEsperUpgradeExp.UpdateUI(*m_Data, CalculateLevelUpExp());
        m_EsperUpgradeStat.UpdateUI(*m_Data, gained);
        return;
    }
    const ActorData* actor = TableManager::Instance()->GetActorData(m_Data->tid);
    const SkillData* skill = actor ? TableManager::Instance()->GetSkillData(actor->GetSkillGroup(m_SkillType)) : nullptr;
    SetText(m_TextOfCaption, texts->GetBundleText(kSKILLUP_STRING));
    m_SkillEsperName.UpdateUI(m_Data.get());
    m_SkillEsperPromotion.UpdateUI(m_Data.get());
    m_SkillEsperFavorite.UpdateUI(m_Data.get());
    m_SkillEsperElemental.UpdateUI(m_Data.get());
    m_SkillEsperTeam.UpdateUI(m_Data.get());
    SetText(m_TextOfSkillName, skill ? texts->GetBundleText(skill->Index_DESC) : std::string());
    m_SkillPoint.UpdateUI(*m_Data, m_SkillType);
    m_SkillDescBefore.UpdateUI(*m_Data, m_SkillType, false);
    m_SkillDescAfter.UpdateUI(*m_Data, m_SkillType, true);
}

void CharacterInformationUpgradePage::UpdateCost() {
    const int cost = CalculateLevelUpCost();
    // A cost of 0, as with an empty selection, hides the cost object, though the number is still
    // written.
    SetActive(m_ObjectOfCost, cost > 0);
    if (engine::Image* icon = m_ImageOfCost.Get()) ResourcesLoad::UpdateItemImage(icon, Constants::GoldItemCode);
    if (engine::Text* text = m_TextOfCost.Get()) {
        text->SetText(std::to_string(cost));
        text->SetColor(Gold() >= cost ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
    }
}

void CharacterInformationUpgradePage::UpdateLevelUpButton() {
    const int cost = CalculateLevelUpCost();
    const int gold = Gold();
    TextManager* texts = TextManager::Instance();
    if (m_PageType == kPAGE_TYPE::LevelUp) {
        // The cost is 0 while nothing is selected, so the test for a cost below 1 keeps an empty
        // selection locked.
        SetActive(m_ObjectOfButtonLock, gold < cost || cost < 1);
        SetText(m_TextOfButton, texts->GetBundleText(kLEVELUP_STRING));
        return;
    }
    switch (GetValidSkillUp()) {
    case kVALID_SKILLUP::Ok: {
        // Enough gold is not sufficient here, since each other material must be owned in full too.
        // Needing 5 and 10 of two items while owning 5 and 9 still locks the button.
        bool short_ = gold < cost || cost < 1;
        if (const auto* materials = m_Data ? NextSkillMaterials(*m_Data, m_SkillType) : nullptr)
            for (const auto& entry : *materials)
                if (entry.Index != Constants::GoldItemCode && Owned(entry.Index) < entry.Qty) short_ = true;
        SetActive(m_ObjectOfButtonLock, short_);
        SetText(m_TextOfButton, texts->GetBundleText(kSKILLUP_STRING));
        break;
    }
    case kVALID_SKILLUP::NeedLimitBreak:
        SetActive(m_ObjectOfButtonLock, true);
        SetText(m_TextOfButton, texts->GetBundleText(kNEED_LIMITBREAK_STRING));
        break;
    case kVALID_SKILLUP::Max:
        // Nothing is left to buy: the button stays locked rather than send a request the server refuses.
        SetActive(m_ObjectOfButtonLock, true);
        break;
    }
}

// Selecting materials

bool CharacterInformationUpgradePage::AddOne(CharacterInformationUpgradeMaterialSlot* slot) {
    // Tap, press and auto fill all add units through this one gate. It needs room under the level
    // cap and a unit not yet selected. False means nothing changed, so callers can loop until it
    // refuses.
    if (!slot || !slot->Data() || !IsValidAddItem() || slot->Data()->count >= Owned(slot->Data()->tid)) return false;
    ++slot->Data()->count;
    return true;
}

void CharacterInformationUpgradePage::OnSlotTouchEvent(std::shared_ptr<UserItemData> item) {
    PlayUI(kSOUND_TOUCH);
    CharacterInformationUpgradeMaterialSlot* slot = item ? FindSlot(item->tid) : nullptr;
    if (!slot) return;
    const int itemId = slot->Data()->tid;
    const int owned = Owned(itemId);
    // While the tutorial runner plays, touching an item the player has none of does nothing.
    // Otherwise such a touch opens the item popup, as a touch on the skill page does.
    if (TutorialHooks::IsRunnerPlaying() && owned <= 0) return;
    if (m_PageType == kPAGE_TYPE::Skill || owned <= 0) {
        PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemId](ItemInfoPopup* popup) {
            popup->UpdateUI(itemId);
            UIOrderManager::Instance()->SetTopSUI(popup);
        });
        return;
    }
    if (!AddOne(slot)) return;
    slot->SetActiveMinus(true);
    UpdateUI();
    UpdateLevelUpSlotCountText(slot);
}

void CharacterInformationUpgradePage::OnSlotMinusEvent(std::shared_ptr<UserItemData> item) {
    if (m_PageType != kPAGE_TYPE::LevelUp) return;
    PlayUI(kSOUND_TOUCH);
    CharacterInformationUpgradeMaterialSlot* slot = item ? FindSlot(item->tid) : nullptr;
    // Returning at 0 keeps the count from turning negative, which would make this slot subtract
    // from the experience and cost of the others.
    if (!slot || slot->Data()->count <= 0) return;
    --slot->Data()->count;
    if (slot->Data()->count == 0) slot->SetActiveMinus(false);
    UpdateUI();
    UpdateLevelUpSlotCountText(slot);
}

void CharacterInformationUpgradePage::OnSlotTouchDownEvent(std::shared_ptr<UserItemData> item) {
    if (m_PageType != kPAGE_TYPE::LevelUp || !item) return;
    // Ending an earlier press first leaves one routine at a time adding units. The routine gets
    // only the tid and looks up its slot on each pass.
    StopPress();
    m_UpgradeMaterialCoroutine = StartRoutine(ItemPressCoroutine(item->tid));
}

void CharacterInformationUpgradePage::OnSlotTouchUpEvent(std::shared_ptr<UserItemData>) { StopPress(); }
void CharacterInformationUpgradePage::OnSlotTouchCancelEvent(std::shared_ptr<UserItemData>) { StopPress(); }

void CharacterInformationUpgradePage::StopPress() {
    // Release, cancel, a new press and rebinding all come through here, and clearing the handle
    // makes a repeated call a no-op.
    if (m_UpgradeMaterialCoroutine) StopRoutine(m_UpgradeMaterialCoroutine);
    m_UpgradeMaterialCoroutine = nullptr;
}

engine::Routine CharacterInformationUpgradePage::ItemPressCoroutine(int itemId) {
    int step = 1;
    int ticks = 0;
    while (true) {
        // Slot and owned amount are read again on each pass, because the page may be rebound or
        // the inventory may change during the wait.
        CharacterInformationUpgradeMaterialSlot* slot = FindSlot(itemId);
        if (!slot || !IsValidAddItem()) co_return;
        const int owned = Owned(itemId);
        // With 7 selected, 10 owned and a step of 3, this pass takes the rest and ends the routine
        // instead of waiting once more with nothing left to add.
        if (slot->Data()->count + step >= owned) {
            // The last pass takes the rest one at a time, each under the adding rule.
            while (AddOne(slot)) {}
            UpdateLevelUpSlotCountText(slot);
            UpdateUI();
            slot->SetActiveMinus(slot->Data()->count > 0);
            co_return;
        }
        for (int i = 0; i < step && AddOne(slot); ++i) {}
        UpdateLevelUpSlotCountText(slot);
        UpdateUI();
        slot->SetActiveMinus(slot->Data()->count > 0);
        co_await engine::WaitSeconds(kPRESS_INTERVAL);
        // The pace grows while the press is held: after every kPRESS_SPEEDUP_TICKS waits the step
        // rises by one, so passes add 1 unit, later 2, then 3.
        if (++ticks >= kPRESS_SPEEDUP_TICKS) {
            ++step;
            ticks = 0;
        }
    }
}

void CharacterInformationUpgradePage::OnTouchAutoRegister() {
    if (m_PageType != kPAGE_TYPE::LevelUp) return;
    if (IsListEmpty()) {
        // Fills from grade row 1 upward and takes what the player owns of one item before moving
        // to the next. Once the level cap stops AddOne, the later rows add nothing.
        for (int g = 1; g <= kSLOT_COUNT; ++g) {
            CharacterInformationUpgradeMaterialSlot* slot = FindSlot(GetLevelUpConfigData(g, 0));
            if (!slot) return;
            while (AddOne(slot)) {}
            if (CharacterInformationUpgradeMaterialSlot* shown =
                    static_cast<size_t>(g - 1) < m_ListOfItemSlot.size() ? m_ListOfItemSlot[static_cast<size_t>(g - 1)].Get() : nullptr) {
                UpdateLevelUpSlotCountText(shown);
                if (shown->Data() && shown->Data()->count > 0) shown->SetActiveMinus(true);
            }
        }
        UpdateUI();
        return;
    }
    // The counts are cleared before UpdateUI so that cost, preview and button lock are drawn from
    // the empty selection.
    for (const auto& ref : m_ListOfItemSlot)
        if (CharacterInformationUpgradeMaterialSlot* slot = ref.Get(); slot && slot->Data()) slot->Data()->count = 0;
    UpdateUI();
    for (size_t i = 0; i < m_ListOfItemSlot.size() && i < static_cast<size_t>(kSLOT_COUNT); ++i)
        if (CharacterInformationUpgradeMaterialSlot* slot = m_ListOfItemSlot[i].Get()) {
            UpdateLevelUpSlotCountText(slot);
            slot->SetActiveMinus(false);
        }
}

// Requests

void CharacterInformationUpgradePage::OnTouchUpgrade() {
    if (IsButtonLocked()) {
        PlayUI(kSOUND_REFUSED);
        return;
    }
    PlayUI(kSOUND_TOUCH);
    if (m_PageType == kPAGE_TYPE::Skill) {
        // m_IsRequested blocks a second request while an answer is pending. The answer clears it
        // on success and on error alike, as long as the page still exists.
        if (!m_IsRequested) RequestSkillUp();
        return;
    }
    std::vector<UserItemData> items;
    for (const auto& ref : m_ListOfItemSlot)
        if (const CharacterInformationUpgradeMaterialSlot* slot = ref.Get(); slot && slot->Data() && slot->Data()->count > 0)
            items.push_back(*slot->Data());
    if (items.empty()) {
        PlayUI(kSOUND_REFUSED);
        return;
    }
    if (!m_Data || m_IsRequested) return;
    // The level is asked from DataManager again because m_Data is the record bound earlier and may
    // be behind. A character already at the cap sends nothing.
    const int current = DataManager::Instance()->GetEsperLevel(m_Data->tid);
    if (current >= LevelCap()) return;
    RequestLevelUp(std::move(items));
}

void CharacterInformationUpgradePage::RequestLevelUp(std::vector<UserItemData> items) {
    m_IsRequested = true;
    AppEventManager::CharacterAppEvent(AppEventManager::kCHAR_SUFFIX::LV_UP, m_Data->tid);
    engine::Ref<CharacterInformationUpgradePage> self(this);
    // Kept for the answer: its level decides whether the growth popup appears, and it serves as
    // the result if DataManager returns no record. The Ref beside it lets the answer be dropped
    // when the page is gone.
    std::shared_ptr<const UserEsperData> before = m_Data;
    NetworkManager::Instance()->ReqEsperLevelUp(m_Data->esperId, items, [self, before](const platform::JSONNode& answer, bool isError) {
        CharacterInformationUpgradePage* page = self.Get();
        if (!page) return;
        if (isError) {
            page->m_IsRequested = false;
            return;
        }
        std::shared_ptr<const UserEsperData> fresh = DataManager::Instance()->GetEsperData(before->tid);
        if (!fresh) fresh = before;
        std::vector<ViewRewardItem> rewards = DataManager::Instance()->ParseToViewRewardData(answer["getItemList"]);
        // The list is copied into the closure because it may run long after this callback has
        // returned. When a level was gained, the rewards wait for the growth popup to close;
        // otherwise they are shown at once, and an empty list shows nothing.
        auto showRewards = [rewards] {
            if (rewards.empty()) return;
            PrefabCreator::CreateOrGetBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* popup) {
                UIOrderManager::Instance()->SetTopSUI(popup);
                popup->UpdatePopupSorting(rewards);
                popup->Show();
            });
        };
        if (before->level < fresh->level) {
            const int tid = before->tid, from = before->level, to = fresh->level;
            PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([tid, from, to, showRewards](CharacterGrowthPopup* popup) {
                UIOrderManager::Instance()->SetTopSUI(popup);
                popup->m_OnClosed = showRewards;
                popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperLevelUp, from, to, tid);
                popup->Show();
            });
        } else {
            showRewards();
        }
        const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*fresh);
        const int cap = limit ? limit->GetAscendCount(fresh->promotion) : 0;
        // With limits of 20, 40 and 60, reaching 40 while 40 is the current cap fires the end
        // event. Reaching 60, the last entry, keeps the page open, as does a level below the
        // current cap. Without a limit row the cap is 0 and the end event fires.
        const bool isFinalCap = limit && !limit->LimitLevel.empty() && fresh->level == limit->LimitLevel.back().AscendCount;
        page->m_IsRequested = false;
        if (fresh->level < cap || isFinalCap) {
            page->UpdateLevelUp(fresh);
            return;
        }
        if (page->m_OnUpgradeEndEvent) page->m_OnUpgradeEndEvent();
        // The promotion screen opened behind the result, which the player reads first.
        if (CharacterGrowthPopup* growth = UIInstanceManager::Instance()->GetObject<CharacterGrowthPopup>())
            UIOrderManager::Instance()->SetTopSUI(growth);
    });
}

void CharacterInformationUpgradePage::RequestSkillUp() {
    if (!m_Data) return;
    m_IsRequested = true;
    SoundManager::Instance()->PlayEffect(kSOUND_SKILL_UP);
    // Raised before the request goes out, not on success, so listeners hear of it even when the
    // answer is an error.
    if (m_OnSkillUpgradeEvent) m_OnSkillUpgradeEvent(m_SkillType);
    AppEventManager::CharacterAppEvent(AppEventManager::kCHAR_SUFFIX::SKILL_UP, m_Data->tid);
    engine::Ref<CharacterInformationUpgradePage> self(this);
    const int tid = m_Data->tid;
    const kSkillType type = m_SkillType;
    // The request takes the skill type less one, so type 1 is sent as 0.
    NetworkManager::Instance()->ReqEsperSkillUp(m_Data->esperId, static_cast<int>(type) - 1,
                                                [self, tid, type](const platform::JSONNode&, bool isError) {
                                                    CharacterInformationUpgradePage* page = self.Get();
                                                    if (!page) return;
                                                    // After an error the page stays as it was and
                                                    // accepts another try. On success the character
                                                    // screen is notified first, then the page is rebound
                                                    // to the skill that was requested, even if
                                                    // m_SkillType has changed meanwhile.
                                                    page->m_IsRequested = false;
                                                    if (isError) return;
                                                    UIInstanceManager::Instance()->Notify<CharacterInformation>(
                                                        CharacterInformation::kNOTIFY::RefreshSkillTab);
                                                    if (auto fresh = DataManager::Instance()->GetEsperData(tid)) page->UpdateSkill(fresh, type);
                                                });
}

void CharacterInformationUpgradePage::OnTouchCost() {
    if (TutorialHooks::IsRunnerPlaying()) return;
    PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([](ItemInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(Constants::GoldItemCode);
    });
}

void CharacterInformationUpgradePage::OnTouchSkillPreview() {
    // Copying the shared record and the type means the popup's callback does not depend on this
    // page when it runs.
    std::shared_ptr<const UserEntityData> data = m_Data;
    const kSkillType type = m_SkillType;
    PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>([data, type](CharacterPreviewPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterPreviewPopup::kTAB_TYPE::EsperSkill, data, type);
    });
}

// Each mode has its own header widgets, so the touch goes to the one that the current mode draws.
void CharacterInformationUpgradePage::OnTouchFavorit() {
    (IsSkill() ? m_SkillEsperFavorite : m_LevelUpEsperFavorite).OnTouch(m_Data.get());
}

void CharacterInformationUpgradePage::OnTouchElemental() {
    (IsSkill() ? m_SkillEsperElemental : m_LevelUpEsperElemental).OnTouch(m_Data.get());
}
