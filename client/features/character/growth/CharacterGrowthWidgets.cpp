/*
 * Draws the before and after values of a planned growth step: level, promotion, exp, stats, skill
 * and limit break. Data flows one way: a caller passes a record and a planned amount, the widget
 * looks up the matching rows through TableManager, computes both sides and writes them to its
 * texts, images and slots. The skill rows and the material slots are the parts with more state:
 * the former keep the pooled rows they must give back before redrawing, the latter keep callbacks
 * that InitSlotCallback has to set before UpdateUI can draw. Lookups that find no table row mostly
 * fall back to zero or empty text, so a view still draws.
 */
#include "client/features/character/growth/CharacterGrowthWidgets.h"

#include <algorithm>
#include <cstdio>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/player/DataManager.h"
#include "client/features/character/CharacterInformationPopups.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SceneObjects.h"
#include "platform/Format.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"

namespace {
constexpr int kTEXT_LEVEL_BEFORE = 311015;
constexpr int kTEXT_LEVEL_AFTER = 311016;
constexpr int kTEXT_PLUS_EXP = 311017;
// Shared by the exp readout and the material counts. Both pass the current amount first and the
// total second, so a change to this text shows in both places.
constexpr int kTEXT_PAIR = 51100;
constexpr int kTEXT_SKILL_POINT = 313010;
constexpr int kTEXT_SKILL_LEVEL = 321009;
constexpr int kTEXT_LIMIT_BREAK = 320000;
constexpr int kTEXT_ADD_LIMIT_BREAK = 323004;

using sceneobjects::SetActive;
using sceneobjects::SetText;
void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(fill);
}
std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
    return TextManager::Instance()->GetBundleTextFormating(id, args);
}
// Level cap at a given promotion step, which need not be the record's own: the promotion widget
// passes promotion + 1 to read the next cap. Gives 0 when the actor has no limit row.
int Cap(const UserEsperData& data, int promotion) {
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(data);
    return limit ? limit->GetAscendCount(promotion) : 0;
}
// Goes from the record's tid to the actor row, then by the actor's skill group for this type to
// the skill row. Null when the actor is unknown, so callers must check the result.
const SkillData* SkillOf(const UserEsperData& data, kSkillType type) {
    const ActorData* actor = TableManager::Instance()->GetActorData(data.tid);
    return actor ? TableManager::Instance()->GetSkillData(actor->GetSkillGroup(type)) : nullptr;
}
} // namespace

// Adds the first two values of the row for this skill type: values 10 and 5 give 15. A shorter row
// adds what it has, and a missing row gives 0. BuildRows and the description widget compare the
// current level with this sum to decide whether there is a next level.
int SkillMaxLevel(kSkillType skillType) {
    char key[24];
    std::snprintf(key, sizeof key, "Skill_MaxLevel_%02d", static_cast<int>(skillType));
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    if (!row) return 0;
    int sum = 0;
    for (size_t i = 0; i < 2 && i < row->ConfigValue.size(); ++i) sum += row->ConfigValue[i].ToInt();
    return sum;
}

// Here level is the number of planned levels, not a target: a record at 12 with 3 planned shows 15
// on the after side. With 0 planned, the arrow and the after side are hidden. Both sides use the
// same cap, since levelling leaves the promotion as it is.
void CharacterInformationUpgradeLevel::UpdateUI(const UserEsperData& data, int level) {
    const int cap = Cap(data, data.promotion);
    SetText(m_TextOfBeforeLevel, Formatted(kTEXT_LEVEL_BEFORE, {data.level, cap}));
    SetActive(m_ObjectOfArrow, level != 0);
    SetActive(m_ObjectOfAfterLevel, level != 0);
    SetText(m_TextOfAfterLevel, Formatted(kTEXT_LEVEL_AFTER, {data.level + level, cap}));
}

void CharacterInformationPromotionLevel::UpdateUI(const UserEsperData& data) {
    SetText(m_TextOfBeforeLevel, Formatted(kTEXT_LEVEL_BEFORE, {data.level, Cap(data, data.promotion)}));
    SetText(m_TextOfAfterLevel, Formatted(kTEXT_LEVEL_AFTER, {data.level, Cap(data, data.promotion + 1)}));
}

// Draws two fills over one scale: the exp held now and the exp after the plan. With 40 held, 100
// needed and 30 planned, the current fill is 0.4, the preview 0.7 and the text gets 70 and 100.
void CharacterInformationUpgradeExp::UpdateUI(const UserEsperData& data, int plusExp) {
    const ActorData* actor = TableManager::Instance()->GetActorData(data.tid);
    const int need = actor ? TableManager::Instance()->GetActorNeedExp(actor->Grade, data.level).value_or(0) : 0;
    // A need of 0, from a missing actor or exp row, yields an empty bar instead of a division by
    // zero. The clamp keeps the fill between 0 and 1 when the held exp exceeds the need.
    const auto fraction = [need](int exp) { return need > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f) : 0.0f; };
    SetFill(m_ImageOfCurrent, fraction(data.exp));
    SetText(m_TextOfPlus, Formatted(kTEXT_PLUS_EXP, {plusExp}));
    if (plusExp < 1) {
        SetActive(m_ObjectOfPlusExp, false);
        SetFill(m_ImageOfPreview, fraction(data.exp));
        SetText(m_TextOfExp, Formatted(kTEXT_PAIR, {data.exp, need}));
        return;
    }
    SetActive(m_ObjectOfPlusExp, true);
    // A plan that overshoots the level is shown as exactly full: 40 held plus 80 planned against
    // 100 gives a full preview and the pair 100 and 100. The surplus is visible only in the plus
    // text set above.
    if (data.exp + plusExp > need) {
        SetFill(m_ImageOfPreview, 1);
        SetText(m_TextOfExp, Formatted(kTEXT_PAIR, {need, need}));
        return;
    }
    SetFill(m_ImageOfPreview, fraction(data.exp + plusExp));
    SetText(m_TextOfExp, Formatted(kTEXT_PAIR, {data.exp + plusExp, need}));
}

void CharacterInformationLevelUpStat::UpdateUI(const UserEsperData& data, int level) {
    const ActorData* actor = TableManager::Instance()->GetActorData(data.tid);
    // Slot i shows the stat at kORDER[i], so the order of the slots in the list decides which stat
    // lands where. The loop ends at the shorter of the two, and an empty slot is skipped without
    // shifting the others.
    for (size_t i = 0; i < m_ListOfUpgradeStatSlot.size() && i < std::size(kORDER); ++i) {
        CharacterInformationStatUpgradeSlot* slot = m_ListOfUpgradeStatSlot[i].Get();
        if (!slot) continue;
        const auto at = [&](int l) {
            // Only the level varies between the two calls; promotion and limit break come from the
            // record. Without an actor row both sides are 0.
            return actor ? StateHelper::StateSingleDouble(*actor, l, data.promotion, data.limitBreak, kORDER[i], true, true) : 0.0;
        };
        slot->UpdateUI(kORDER[i], at(data.level), at(data.level + level));
        slot->AfterSetActive(level > 0);
    }
}

// Uses the same stat order as the level-up widget, but holds the level fixed and compares
// promotion with promotion + 1. The caller chooses the guide and chipset flags here, while the
// level-up widget passes true for both. The after side is always switched on, as there is always a
// next step to compare with.
void CharacterInformationPromotionStat::UpdateUI(const UserEsperData& data, bool isWithGuide, bool isWithChipset) {
    const ActorData* actor = TableManager::Instance()->GetActorData(data.tid);
    const std::vector<kSTAT> order(std::begin(CharacterInformationLevelUpStat::kORDER), std::end(CharacterInformationLevelUpStat::kORDER));
    for (size_t i = 0; i < m_ListOfUpgradeStatSlot.size() && i < order.size(); ++i) {
        CharacterInformationStatUpgradeSlot* slot = m_ListOfUpgradeStatSlot[i].Get();
        if (!slot) continue;
        const auto at = [&](int promotion) {
            return actor ? StateHelper::StateSingleDouble(*actor, data.level, promotion, data.limitBreak, order[i], isWithGuide, isWithChipset)
                         : 0.0;
        };
        slot->UpdateUI(order[i], at(data.promotion), at(data.promotion + 1));
        slot->AfterSetActive(true);
    }
}

void CharacterInformationSkillPoint::UpdateUI(const UserEsperData& data, kSkillType skillType) {
    const SkillData* skill = SkillOf(data, skillType);
    const int sp = skill ? skill->ResourceSp : 0;
    // Tests for non-zero rather than positive, because a skill may take points as well as give
    // them. The text receives the signed number.
    SetActive(m_ObjectOfSkillPoint, sp != 0);
    SetText(m_TextOfSkillPoint, Formatted(kTEXT_SKILL_POINT, {sp}));
}

void CharacterInformationSkillDesc::UpdateUI(const UserEsperData& data, kSkillType skillType, bool isNextDesc) {
    const int level = data.GetSkillLevel(skillType);
    // At the maximum there is no next level to describe, so the whole block is hidden. The current
    // description never takes this path, and the block is switched on again below when a later
    // call has something to show.
    if (isNextDesc && level == SkillMaxLevel(skillType)) {
        SetActive(m_ObjectOfSkillDesc, false);
        return;
    }
    const int shown = isNextDesc ? level + 1 : level;
    SetActive(m_ObjectOfSkillDesc, true);
    const SkillData* skill = SkillOf(data, skillType);
    SetText(m_TextOfSkillDesc, Formatted(kTEXT_SKILL_LEVEL, {shown}) + "\n" + (skill ? skill->GetSkillDesc(shown) : std::string()));
}

// Both limits start at 0, so 0 is the answer if the lookup writes nothing. This is the configured
// top, separate from the constant kMAX_LIMITBREAK that caps the displayed result.
int CharacterInformationUpgradeLimitBreak::MaxLimitBreak() {
    int minLimit = 0, maxLimit = 0;
    TableManager::Instance()->Guide_MaxUp_01(minLimit, maxLimit);
    return maxLimit;
}

void CharacterInformationUpgradeLimitBreak::UpdateUI(const UserEntityData& itemData, int addLimitBreak) {
    const int limitBreak = itemData.LIMIT_BREAK();
    SetActive(m_ObjectOfArrow, addLimitBreak > 0);
    if (engine::Text* after = m_TextOfAfterLimitBreak.Get()) after->GetSceneObject()->SetActive(addLimitBreak > 0);
    if (engine::Text* added = m_TextOfAddLimitBreak.Get()) added->GetSceneObject()->SetActive(addLimitBreak > 0);
    if (engine::Image* icon = m_ImageOfGuideLimitBreak.Get()) {
        icon->GetSceneObject()->SetActive(limitBreak > 0);
        // The icon is loaded only for a count above 0; at 0 the image is hidden just before, so
        // its old picture does not show.
        if (limitBreak > 0) ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, limitBreak);
    }
    SetText(m_TextOfBeforeLimitBreak, Formatted(kTEXT_LIMIT_BREAK, {limitBreak}));
    // The sum is capped for display: 4 held plus 3 planned shows 6, not 7.
    SetText(m_TextOfAfterLimitBreak, Formatted(kTEXT_LIMIT_BREAK, {std::min(limitBreak + addLimitBreak, kMAX_LIMITBREAK)}));
    SetText(m_TextOfAddLimitBreak, Formatted(kTEXT_ADD_LIMIT_BREAK, {addLimitBreak}));
}

// Skill level-up rows

std::vector<CharacterInformationSkillLevelUpStat::Row> CharacterInformationSkillLevelUpStat::BuildRows(const SkillData& skill, int level,
                                                                                                     int maxLevel) {
    // The test is for inequality with the maximum; when it fails, the rows that grow with the
    // level leave their after column empty.
    const bool hasNext = level != maxLevel;
    std::vector<Row> rows;
    rows.push_back({kCAPTION_LEVEL, std::to_string(level), hasNext ? std::to_string(level + 1) : std::string()});
    for (const Buff& buff : skill.Buff) {
        // Rates are in hundredths of a percent, so 10000 is certain and gets no row, nor does a
        // rate that does not change with the level. A base of 5000 with 200 per level gives 56% at
        // level 3 and 58% at level 4.
        if (buff.AttachRate != 10000 && buff.AttachRateEquation != 0) {
            const auto rate = [&](int l) { return platform::Format("{0:0.##}%", {(buff.AttachRate + buff.AttachRateEquation * l) * 0.01}); };
            rows.push_back({kCAPTION_PROBABILITY, rate(level), hasNext ? rate(level + 1) : std::string()});
        }
        if (buff.ValueEquation != 0) {
            // A RageUp value is also in hundredths of a percent, while other types are shown as
            // plain numbers. A base of 1000 with 50 per level is 1100 at level 2: 11% for RageUp,
            // 1100 otherwise.
            const bool isRate = buff.ValueType == Buff::kVALUE::RageUp;
            const auto value = [&](int l) {
                return platform::Format("{0:0.##}{1}", {(isRate ? 0.01 : 1.0) * (buff.Value + buff.ValueEquation * l), std::string(isRate ? "%" : "")});
            };
            rows.push_back({kCAPTION_VALUE, value(level), hasNext ? value(level + 1) : std::string()});
        }
    }
    // The sign picks the caption and the number is shown without it: -30 becomes 30 under the
    // spent caption. The cost does not depend on the level, so the after column is empty.
    if (skill.ResourceSp != 0)
        rows.push_back({skill.ResourceSp > 0 ? kCAPTION_SP_GAIN : kCAPTION_SP_USE, std::to_string(std::abs(skill.ResourceSp)), std::string()});
    return rows;
}

void CharacterInformationSkillLevelUpStat::UpdateUI(const UserEsperData& data, kSkillType skillType) {
    // The old rows are given up and the list emptied before the skill lookup, so a record without
    // a skill row leaves an empty list rather than the previous skill's figures.
    for (const auto& row : m_ListOfSkillStatUpgradeSlot)
        if (CharacterInformationSkillStatUpgradeSlot* r = row.Get()) r->DisposeObject();
    m_ListOfSkillStatUpgradeSlot.clear();
    const SkillData* skill = SkillOf(data, skillType);
    if (!skill) return;
    engine::Transform* content = m_ObjectOfContent.Get() ? m_ObjectOfContent->GetTransform() : nullptr;
    for (const Row& row : BuildRows(*skill, data.GetSkillLevel(skillType), SkillMaxLevel(skillType))) {
        CharacterInformationSkillStatUpgradeSlot* slot = Pooling::Instance()->Pop<CharacterInformationSkillStatUpgradeSlot>(content);
        if (!slot) continue;
        slot->UpdateUI(row.Type, row.Before, row.After);
        m_ListOfSkillStatUpgradeSlot.emplace_back(slot);
    }
}

// Material slot group

void CharacterInformationUpgradeSlotGroup::InitSlotCallback(SlotCallback onStackCallback, SlotCallback onMinusCallback,
                                                            std::function<std::vector<std::shared_ptr<UserItemData>>()> expItemList) {
    // The owner keeps the chosen amounts; this group only reads them through the list function and
    // reports touches through the two callbacks.
    m_OnStackCallback = std::move(onStackCallback);
    m_OnMinusCallback = std::move(onMinusCallback);
    m_UpgradeItemListFunc = std::move(expItemList);
}

void CharacterInformationUpgradeSlotGroup::UpdateUI(const UserEntityData*) {
    if (!m_UpgradeItemListFunc) return;
    const std::vector<std::shared_ptr<UserItemData>> items = m_UpgradeItemListFunc();
    for (size_t i = 0; i < 3 && i < items.size() && i < m_ListOfExpItemSlot.size(); ++i) {
        CharacterInformationUpgradeMaterialSlot* slot = m_ListOfExpItemSlot[i].Get();
        if (!slot || !items[i]) continue;
        // The slot gets its own copy of the tid and count, not the owner's entry. That is why
        // AfterTouch looks the entry up again in the owner's list to read a changed count.
        auto item = std::make_shared<UserItemData>(items[i]->tid);
        item->count = items[i]->count;
        slot->SetActive(true);
        slot->UpdateUI(item);
        slot->SetCountText(Formatted(kTEXT_PAIR, {0, DataManager::Instance()->GetUserItemQty(item->tid)}));
        // The handlers hold a plain pointer to this group, so it must outlive the slots' touch
        // events and stay at the same address.
        slot->SetTouchEvents([this](std::shared_ptr<UserItemData> touched) { OnTouchSlotEvent(std::move(touched)); },
                             [this](std::shared_ptr<UserItemData> touched) { OnTouchSlotMinusEvent(std::move(touched)); });
    }
}

void CharacterInformationUpgradeSlotGroup::AfterTouch(const std::shared_ptr<UserElementData>& item, const SlotCallback& callback,
                                                      bool isMinus) {
    // Shared tail of both touches. The slot and the owner's entry are found by tid first, then the
    // callback changes the amount, and only then is the count read. This works because entry
    // shares the owner's object, so the callback must change that object in place for the new
    // count to appear.
    if (!item) return;
    CharacterInformationUpgradeMaterialSlot* slot = nullptr;
    for (const auto& s : m_ListOfExpItemSlot)
        if (s.Get() && s->Data() && s->Data()->tid == item->INDEX()) slot = s.Get();
    std::shared_ptr<UserItemData> entry;
    if (m_UpgradeItemListFunc)
        for (const auto& candidate : m_UpgradeItemListFunc())
            if (candidate && candidate->tid == item->INDEX()) entry = candidate;
    if (callback) callback(item);
    if (!slot || !entry) return;
    slot->SetCountText(Formatted(kTEXT_PAIR, {entry->count, DataManager::Instance()->GetUserItemQty(entry->tid)}));
    // The minus button follows the count: the first item added, 0 to 1, shows it, and taking the
    // last one back, 1 to 0, hides it. A minus touch that leaves some items does not change it.
    if (isMinus) {
        if (entry->count < 1) slot->SetActiveMinus(false);
    } else if (entry->count > 0) {
        slot->SetActiveMinus(true);
    }
}

void CharacterInformationUpgradeSlotGroup::OnTouchSlotEvent(std::shared_ptr<UserElementData> item) { AfterTouch(item, m_OnStackCallback, false); }

void CharacterInformationUpgradeSlotGroup::OnTouchSlotMinusEvent(std::shared_ptr<UserElementData> item) {
    AfterTouch(item, m_OnMinusCallback, true);
}
