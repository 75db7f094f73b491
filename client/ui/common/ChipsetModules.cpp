/*
 * Fills the widgets of the chipset display blocks from one chipset record, reading names, levels,
 * stats and sub option values from the game tables on each call. The blocks do not call one
 * another; what they share is the group of file-local helpers, which fetch a row and log its
 * absence. A missing row ends in a fallback such as an empty text, a dash, a zero or a closed
 * slot, and the rest of the block is still drawn.
 */
#include "client/ui/common/ChipsetModules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace {

// Chipset screens redraw every module on each selection; one line per fault is enough.
void WarnOnce(const std::string& message) {
    static std::unordered_set<std::string> logged;
    // The comma expression registers the hook once, on the first call. An engine reset then
    // empties the set, so a fault that is still there gets logged again.
    static const bool hooked = (engine::Engine::AddResetHook([] { logged.clear(); }), true);
    (void)hooked;
    // The whole text is the key: a message that contains a level is logged once per level, not
    // once per chipset.
    if (logged.insert(message).second) engine::Log::Warning(message);
}

std::string ChipsetName(const UserChipsetData& data) { return "chipset " + std::to_string(data.INDEX()); }

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    // A template may leave an object out, so an unset reference is skipped.
    if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetBundleText(const engine::Ref<engine::Text>& text, int id) { TMPExtension::SetBundleText(text.Get(), id); }

void SetBundleTextFormating(const engine::Ref<engine::Text>& text, int id,
                            std::initializer_list<platform::FormatArg> args) {
    TMPExtension::SetBundleTextFormating(text.Get(), id, args);
}

// Null when the table has no such item. The callers test for it and fall back to an empty text or
// to grade None.
const Item* ItemRow(const UserChipsetData& data) {
    const Item* item = TableManager::Instance()->GetItemByChipsetIndex(data.INDEX());
    if (!item) WarnOnce(ChipsetName(data) + " has no item row");
    return item;
}

// Takes two lookups: the chipset row gives the type group, and the group together with the
// chipset's level picks the level row. Chipsets of one group at one level therefore share their
// main value and needed exp.
const ChipsetLevelData* LevelRow(const UserChipsetData& data) {
    const TableManager* tables = TableManager::Instance();
    const ChipsetData* chipset = tables->GetChipsetData(data.INDEX());
    if (!chipset) {
        WarnOnce(ChipsetName(data) + " has no chipset row");
        return nullptr;
    }
    const ChipsetLevelData* level = tables->GetChipsetLevelData(chipset->ChipsetTypeGroup, data.LEVEL());
    if (!level)
        WarnOnce(ChipsetName(data) + " has no level row for type group " +
                 std::to_string(static_cast<int>(chipset->ChipsetTypeGroup)) + " at level " + std::to_string(data.LEVEL()));
    return level;
}

// The first value of a configuration row, cut to a whole number; nothing (logged) without one.
std::optional<int> ConfigFirstValue(const std::string& key) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    // A row without values counts as missing, because front() on an empty vector is undefined.
    if (!row || row->ConfigValue.empty()) {
        WarnOnce("chipset modules: no configuration row \"" + key + "\"");
        return std::nullopt;
    }
    return row->ConfigValue.front().ToInt();
}

std::string StatName(kSTAT stat) {
    // None is an ordinary answer of MainStat, so it gives an empty name without a warning.
    if (stat == kSTAT::None) return {};
    const StatData* row = TableManager::Instance()->GetStatData(stat);
    if (!row) {
        WarnOnce("chipset modules: no stat row " + std::to_string(static_cast<int>(stat)));
        return {};
    }
    return TextManager::Instance()->GetBundleText(row->Index_DESC);
}

// The esper holding the chipset and the slot (from 1) it holds it in. A chipset that names an
// esper the player lacks, or one whose slots do not list it, is held by none: slot 0.
std::shared_ptr<UserEsperData> HoldingEsper(const UserChipsetData& data, int& slot) {
    // Reset first, so that a caller reads 0 after each of the early returns below.
    slot = 0;
    if (data.IsEsperEmpty()) return nullptr;
    auto esper = DataManager::Instance()->GetEsperData(data.equipEsperId);
    if (!esper) {
        WarnOnce(ChipsetName(data) + " " + data.UNIQUE_ID() + ": equipping esper " + data.equipEsperId + " is not held");
        return nullptr;
    }
    // The chipset names its esper and the esper lists its chipsets; both sides have to agree
    // before the chipset counts as equipped.
    const auto& list = esper->equipChipsetList;
    const auto found = std::find(list.begin(), list.end(), data.UNIQUE_ID());
    if (found == list.end()) {
        WarnOnce(ChipsetName(data) + " " + data.UNIQUE_ID() + " is not in the slots of esper " + data.equipEsperId);
        return nullptr;
    }
    // List offsets start at 0 and slots at 1: a chipset found at offset 2 is in slot 3.
    slot = static_cast<int>(found - list.begin()) + 1;
    return esper;
}

} // namespace

void ChipsetNameModule::UpdateUI(const UserChipsetData* data, int slotIndex) {
    if (!data) {
        SetBundleText(m_TextOfChipsetName, kHYPHEN_STRING);
        SetBundleTextFormating(m_TextOfSlotPosition, kSLOT_NUM_STRING, {slotIndex});
        return;
    }
    const Item* item = ItemRow(*data);
    SetText(m_TextOfChipsetName, item ? TextManager::Instance()->GetBundleText(item->Index_Name) : std::string());
    // A slot given by the caller is used as it is. With 0 the lookup runs for the number it writes
    // into slot, and the esper it returns is ignored.
    int slot = slotIndex;
    if (slot == 0) HoldingEsper(*data, slot);
    if (slot == 0) {
        SetBundleText(m_TextOfSlotPosition, kNONE_EQUIPPED_STRING);
        return;
    }
    SetBundleTextFormating(m_TextOfSlotPosition, kSLOT_NUM_EQUIP_STRING,
                           {slot, TextManager::Instance()->GetBundleText(kEQUIPPED_STRING)});
}

void ChipsetLevelModule::UpdateUI(const UserChipsetData* data) {
    // Read before the null check because an empty slot shows the maximum level too.
    const int maxLevel = ConfigFirstValue("Item_Chipset_MaxLevel").value_or(0);
    SetBundleTextFormating(m_TextOfMaxLevel, 315086, {maxLevel});
    if (!data) {
        SetBundleText(m_TextOfCurrentLevel, 315018);
        SetBundleTextFormating(m_TextOfCurrentExp, 315084, {kEMPTY_VALUE});
        SetBundleTextFormating(m_TextOfMaxExp, 315086, {kEMPTY_VALUE});
        if (m_ImageOfExpBar) m_ImageOfExpBar->SetFillAmount(0);
        return;
    }
    SetBundleTextFormating(m_TextOfCurrentLevel, 315084, {data->LEVEL()});
    const bool isMax = data->LEVEL() == maxLevel;
    SetActive(m_ObjectOfExp, !isMax);
    // At the maximum the bar is simply full; the exp texts are left as they were and no level row
    // is read.
    if (isMax) {
        if (m_ImageOfExpBar) m_ImageOfExpBar->SetFillAmount(1);
        return;
    }
    const ChipsetLevelData* level = LevelRow(*data);
    const int needExp = level ? level->NeedExp : 0;
    SetBundleTextFormating(m_TextOfCurrentExp, 315084, {data->EXP()});
    SetBundleTextFormating(m_TextOfMaxExp, 315086, {needExp});
    // A missing row was already logged by LevelRow, so this warning is kept for a row that exists
    // and asks for 0 exp.
    if (level && needExp == 0)
        WarnOnce(ChipsetName(*data) + " needs no exp at level " + std::to_string(data->LEVEL()) + "; its bar stays empty");
    // With 30 exp of 120 the bar is filled to 0.25. The casts keep integer division from cutting
    // that to 0, and the test keeps a needed exp of 0 out of the divisor.
    if (m_ImageOfExpBar)
        m_ImageOfExpBar->SetFillAmount(needExp > 0 ? static_cast<float>(data->EXP()) / static_cast<float>(needExp) : 0.0f);
}

void ChipsetSlotIconModule::UpdateUI(const UserChipsetData* data) {
    if (!data) {
        SetActive(m_ObjectOfChipset, false);
        return;
    }
    SetActive(m_ObjectOfChipset, true);
    const Item* item = ItemRow(*data);
    if (m_GradientOfSlot) {
        // Without an item row the gradient is coloured for grade None, so it does not keep the
        // colours of the chipset shown before.
        const ColorHelper::ColorPair colors = ColorHelper::GradeToInventorySlotColor(item ? item->Grade : kGRADE::None);
        m_GradientOfSlot->ColorA = colors.first.ToColor();
        m_GradientOfSlot->ColorB = colors.second.ToColor();
        // Off and on leaves it on whatever the template set; the effect repaints only when told.
        m_GradientOfSlot->SetEnabled(false);
        m_GradientOfSlot->SetEnabled(true);
        m_GradientOfSlot->SetVerticesDirty();
    }
    int slot = 0;
    auto esper = HoldingEsper(*data, slot);
    SetActive(m_ObjectOfEquipEsper, esper != nullptr);
    // The picture is loaded only for a holder; otherwise its object has just been switched off and
    // the old image does not matter.
    if (esper) ResourcesLoad::UpdateInventoryPairEsperImage(m_ImageOfEquipEsper.Get(), esper->INDEX());
    ResourcesLoad::UpdateItemImage(m_ImageOfChipset.Get(), data->INDEX(), false);
}

void ChipsetDescModule::UpdateUI(const UserChipsetData* data) {
    SetActive(m_ObjectOfNoneChipset, data == nullptr);
    SetActive(m_ObjectOfAbleChipset, data != nullptr);
    if (!data) return;
    const Item* item = ItemRow(*data);
    SetText(m_TextOfChipsetDesc, item ? item->GetItemDesc() : std::string());
}

// Slots 1 to 6 fix the stat by themselves, so an empty slot still has one. Only slot 0 looks at
// the chipset and needs a record.
kSTAT ChipsetMainOptionModule::MainStat(const UserChipsetData* data, int slotIndex) {
    switch (slotIndex) {
    case 0: {
        if (!data) return kSTAT::None;
        const ChipsetData* chipset = TableManager::Instance()->GetChipsetData(data->INDEX());
        if (!chipset) {
            WarnOnce(ChipsetName(*data) + " has no chipset row");
            return kSTAT::None;
        }
        switch (chipset->ChipsetTypeGroup) {
        case ChipsetData::kTYPE_GROUP::Atk:
        case ChipsetData::kTYPE_GROUP::Def:
        // The stat's number is the type group's number times 100: a group numbered 2 gives the
        // stat numbered 200. The two enums have to keep this relation, or the cast yields another
        // stat.
        case ChipsetData::kTYPE_GROUP::Hp: return static_cast<kSTAT>(static_cast<int>(chipset->ChipsetTypeGroup) * 100);
        default: return kSTAT::None;
        }
    }
    case 1: case 2: return kSTAT::ATK;
    case 3: case 4: return kSTAT::DEF;
    case 5: case 6: return kSTAT::HP;
    default: return kSTAT::None;
    }
}

void ChipsetMainOptionModule::UpdateUI(const UserChipsetData* data, int slotIndex) {
    const kSTAT stat = MainStat(data, slotIndex);
    SetText(m_TextOfMainStat, StatName(stat));
    ResourcesLoad::UpdateStatImage(m_ImageOfMainValue.Get(), stat);
    // Name and icon follow the slot, but the figure comes from the chipset's own level row. An
    // empty slot 3 thus shows DEF with a dash.
    const ChipsetLevelData* level = data ? LevelRow(*data) : nullptr;
    if (!level) {
        SetBundleText(m_TextOfMainValue, kDASH_STRING);
        return;
    }
    SetText(m_TextOfMainValue, std::to_string(level->MainValue));
}

// This member hides the file's helper of the same name, so the calls to the helper need the
// leading colons; without them the name would resolve to this method.
void ChipsetSubOptionModule::ChipsetOptionSlot::SetActive(bool isOn) {
    ::SetActive(m_ObjectOfGauge, isOn);
    ::SetActive(m_ObjectOfEnable, isOn);
    ::SetActive(m_ObjectOfDisable, !isOn);
}

void ChipsetSubOptionModule::ChipsetOptionSlot::UpdateUI(const UserChipsetData* data, int n) {
    // Without its opening level a slot stays closed, as the chipset list's option sort takes it.
    const std::optional<int> openLevel = ConfigFirstValue(platform::Format("Item_Chipset_SubOpenLv_{0}", {n}));
    // The opening level itself is enough: with an opening level of 6, a chipset at 5 stays locked
    // and one at 6 is open.
    if (!data || !openLevel || data->LEVEL() < *openLevel) {
        SetActive(false);
        // The locked text names the level to reach; without a configured level there is no number
        // to name and the text is blanked.
        if (openLevel) SetBundleTextFormating(m_TextOfDisable, kNEED_LEVEL_STRING, {*openLevel});
        else SetText(m_TextOfDisable, {});
        return;
    }
    SetActive(true);
    const ChipsetOptionGroupData* option = TableManager::Instance()->GetChipsetOptionGroupData(data->GetOptionTid(n));
    if (!option) {
        WarnOnce(ChipsetName(*data) + " " + data->UNIQUE_ID() + ": sub option " + std::to_string(n) + " names no option row (" +
                 std::to_string(data->GetOptionTid(n)) + ")");
        // The slot is already switched to its open look, so its widgets are blanked one by one;
        // otherwise they would show the option drawn before.
        if (m_SliderOfGauge) m_SliderOfGauge->SetValue(0);
        ResourcesLoad::UpdateStatImage(m_ImageOfStatType.Get(), kSTAT::None);
        SetText(m_TextOfValue, {});
        ::SetActive(m_ObjectOfMaxValue, false);
        return;
    }
    const std::vector<int> steps = option->GetAllSubValue();
    const int value = data->GetOptionValue(n);
    const auto found = std::find(steps.begin(), steps.end(), value);
    // A value that is not among the steps gets -1, which the + 1 below turns into an empty gauge.
    const int position = found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
    // The gauge shows the rank of the value among its steps, not its size: the third of five steps
    // gives 3 / 5 = 0.6 and the last gives 1. An empty list is caught first, as it would divide by
    // zero.
    if (m_SliderOfGauge)
        m_SliderOfGauge->SetValue(steps.empty() ? 0.0f : static_cast<float>(position + 1) / static_cast<float>(steps.size()));

    ResourcesLoad::UpdateStatImage(m_ImageOfStatType.Get(), option->SubStatType);
    TextManager* texts = TextManager::Instance();
    // An Add value is printed as stored; the other types are scaled first, so a stored 250 is
    // passed on as 2.5.
    const std::string valueText = option->SubValueType == kVALUE_TYPE::Add
                                      ? texts->GetBundleTextFormating(315055, {value})
                                      : texts->GetBundleTextFormating(315056, {value * 0.01});
    SetBundleTextFormating(m_TextOfValue, kOPTION_VALUE_STRING, {StatName(option->SubStatType), valueText});
    ::SetActive(m_ObjectOfMaxValue, !steps.empty() && value == steps.back());
}

void ChipsetSubOptionModule::UpdateUI(const UserChipsetData* data) {
    // A template with fewer slots fills those it has, and slots past the third are ignored, since
    // sub options are numbered 1 to 3.
    const size_t count = std::min<size_t>(m_OptionSlots.size(), 3);
    for (size_t i = 0; i < count; ++i) m_OptionSlots[i].UpdateUI(data, static_cast<int>(i) + 1);
}
