/*
 * Runs the chipset upgrade screen: tab switching, the choice of exp materials with a live preview,
 * the level-up request and the result popup. ChipsetUpgrade::UpdateUI settles which chipset record
 * is shown and passes it to the left tab, the centre tab and the page of the open tab. A change in
 * the material choice goes through the level-up page's UpdateCost, which calls back into the
 * screen so that the centre tab redraws its preview. An answered level-up opens the result popup
 * and then refreshes the screen, which also empties the material choice. Lock states are kept in
 * the scene objects themselves, so they must be drawn before anything asks for them.
 */
#include "client/features/inventory/ChipsetUpgrade.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"

namespace {

constexpr int kSOUND_TOUCH = 1;
constexpr int kSOUND_TAB = 3;
constexpr int kSOUND_BACK = 7;
constexpr int kSOUND_REFUSED = 13;
constexpr int kSOUND_LEVEL_UP_EFFECT = 1000;
constexpr int kLOCKED_TAB_TOAST = 315023;

// A reference that yields null is skipped, so a layout may leave out a part without a check at
// each call.
void ShowObj(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// Used to read lock states back from the scene; a null reference counts as not shown, which makes
// a tab or button without a lock object count as unlocked.
bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
using sceneobjects::SetText;
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
std::string Bundle(int id, std::initializer_list<platform::FormatArg> args) {
    return TextManager::Instance()->GetBundleTextFormating(id, args);
}
void Fill(const engine::Ref<engine::Image>& image, float amount) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(amount);
}

const ConfigData* Config(const std::string& key) { return TableManager::Instance()->GetConfigData(key); }
// A missing row and an index outside its values both give 0, so callers can't tell either from a
// stored 0. For an opening level, 0 means the tab is open from the start.
int ConfigInt(const std::string& key, int index) {
    const ConfigData* row = Config(key);
    if (!row || index < 0 || index >= static_cast<int>(row->ConfigValue.size())) return 0;
    return row->ConfigValue[static_cast<size_t>(index)].ToInt();
}
// A row's string value read as a whole number; 0 when it is none.
int64_t ConfigStringInt(const std::string& key) {
    const ConfigData* row = Config(key);
    if (!row) return 0;
    try {
        size_t used = 0;
        const long long value = std::stoll(row->StringValue, &used);
        // stoll stops at the first character it can't use, so the length check is what turns down
        // mixed text: "120" gives 120, but "120a" uses 3 of 4 characters and gives 0. Text without
        // a number or out of range throws and ends as 0 too.
        return used == row->StringValue.size() ? value : 0;
    } catch (...) {
        return 0;
    }
}
int MaxLevel() { return ConfigInt("Item_Chipset_MaxLevel", 0); }
// Material indexes count from 0 and the config keys from 1: index 0 reads "Item_Exp_Chipset_1".
std::string MaterialKey(size_t n) { return "Item_Exp_Chipset_" + std::to_string(n + 1); }

ChipsetData::kTYPE_GROUP GroupOf(const UserChipsetData& chipset) {
    const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset.tid);
    return row ? row->ChipsetTypeGroup : ChipsetData::kTYPE_GROUP::None;
}
// Level rows are looked up by the chipset's group, not its tid, so chipsets of one group share the
// same exp needs and main values. The result can be null, and callers check it before use.
const ChipsetLevelData* LevelRow(const UserChipsetData& chipset, int level) {
    return TableManager::Instance()->GetChipsetLevelData(GroupOf(chipset), level);
}

} // namespace

// ---- Left tab ---------------------------------------------------------------------------

bool ChipsetUpgradeLeftTabSlot::IsLocked() const { return Shown(m_ObjectOfLock); }

void ChipsetUpgradeLeftTabSlot::OnTouch(bool isOn) {
    // Only the change to on is acted on; a call with false would otherwise select the tab being
    // left, or play the refusal sound for it.
    if (!isOn) return;
    if (!IsLocked()) {
        SoundManager::Instance()->PlayUI(kSOUND_TAB);
        if (m_Callback) m_Callback(m_TabType);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
    if (UIToastCanvas* toast = UIToastCanvas::Instance())
        toast->ShowToast(Bundle(kLOCKED_TAB_TOAST, {ChipsetUpgradeLeftTab::OpenLevel(m_TabType)}));
}

int ChipsetUpgradeLeftTab::OpenLevel(ChipsetUpgradeTab type) {
    switch (type) {
    case ChipsetUpgradeTab::Option: return ConfigInt("Item_Chipset_ResetOpenLv", 0);
    case ChipsetUpgradeTab::Overclock: return ConfigInt("Item_Chipset_GrantOpenLv", 0);
    default: return 0;
    }
}

void ChipsetUpgradeLeftTab::InitOnTouchCallback(std::function<void(ChipsetUpgradeTab)> callback) {
    // Each slot gets its own copy, so slots put into the list after this call have no callback,
    // and a touch on them only plays the sound.
    for (ChipsetUpgradeLeftTabSlot& slot : m_ListOfTabSlots) slot.m_Callback = callback;
}

ChipsetUpgradeLeftTabSlot* ChipsetUpgradeLeftTab::Slot(ChipsetUpgradeTab type) {
    for (ChipsetUpgradeLeftTabSlot& slot : m_ListOfTabSlots)
        if (slot.m_TabType == type) return &slot;
    return nullptr;
}

void ChipsetUpgradeLeftTab::UpdateLock(const UserChipsetData& data) {
    std::shared_ptr<UserChipsetData> stored = DataManager::Instance()->GetChipsetData(data.chipsetId);
    // The level held by DataManager wins over the one passed in; the latter counts only for a
    // chipset that isn't stored.
    const int level = stored ? stored->level : data.level;
    for (ChipsetUpgradeLeftTabSlot& slot : m_ListOfTabSlots) {
        const int opens = OpenLevel(slot.m_TabType);
        // The level-up tab is exempt whatever the config says. With an opening level of 10, a
        // chipset at level 9 is locked and one at level 10 is open.
        const bool locked = slot.m_TabType != ChipsetUpgradeTab::Levelup && level < opens;
        ShowObj(slot.m_ObjectOfLock, locked);
        if (!locked) continue;
        // Both marks go off because UpdateUI skips locked slots and would leave an old mark
        // standing beside the lock.
        ShowObj(slot.m_ObjectOfOn, false);
        ShowObj(slot.m_ObjectOfOff, false);
        const int label = slot.m_TabType == ChipsetUpgradeTab::Option ? kOPTION_LOCK_STRING : kOVERCLOCK_LOCK_STRING;
        // Shows the progress towards opening, for example the label followed by "(4/10)" for level
        // 4 of 10.
        SetText(slot.m_TextOfLock, platform::Format("{0}({1}/{2})", {Bundle(label), level, opens}));
    }
}

void ChipsetUpgradeLeftTab::UpdateUI(ChipsetUpgradeTab type) {
    for (ChipsetUpgradeLeftTabSlot& slot : m_ListOfTabSlots) {
        // Reads the lock object that UpdateLock has set, so UpdateLock has to run first for the
        // same chipset.
        if (slot.IsLocked()) continue;
        ShowObj(slot.m_ObjectOfOn, slot.m_TabType == type);
        ShowObj(slot.m_ObjectOfOff, slot.m_TabType != type);
    }
}

// ---- Centre tab --------------------------------------------------------------------------

std::pair<int, int> ChipsetUpgradeCenterTab::CalculateNext(const UserChipsetData& data, int add) {
    const int top = MaxLevel();
    int level = data.level;
    int exp = data.exp + add;
    // Pays for one level at a time with that level's own need. At level 3 with 50 exp, adding 200
    // with needs of 100 and then 120 runs 250, 150, 30 and returns level 5 with 30 exp. At the top
    // level the loop stops and the surplus stays in the returned exp. A missing row or a need of 0
    // or less also ends it, which keeps broken table data from giving free levels.
    while (level < top) {
        const ChipsetLevelData* row = LevelRow(data, level);
        if (!row || row->NeedExp <= 0 || exp < row->NeedExp) break;
        exp -= row->NeedExp;
        ++level;
    }
    return {level, exp};
}

void ChipsetUpgradeCenterTab::UpdateUI(std::shared_ptr<UserChipsetData> data, ChipsetUpgradeTab type) {
    // The record is kept, even when null, because UpdateExp is called later without one and does
    // nothing if it is missing.
    m_Data = std::move(data);
    if (!m_Data) return;
    ResourcesLoad::UpdateChipsetFrontImage(m_ImageOfChipset.Get(), GroupOf(*m_Data));
    ShowObj(m_ObjectOfLevelup, type == ChipsetUpgradeTab::Levelup);
    if (type != ChipsetUpgradeTab::Levelup) return;
    UpdateFixedUpgradeUI();
    // An exp of 0 clears the preview left from an earlier choice or another chipset.
    UpdateExp(0);
}

void ChipsetUpgradeCenterTab::UpdateFixedUpgradeUI() {
    const int top = MaxLevel();
    const ChipsetLevelData* row = LevelRow(*m_Data, m_Data->level);
    const int need = row ? row->NeedExp : 0;
    SetText(m_TextOfCurrentLevel, Bundle(315084, {m_Data->level}));
    SetText(m_TextOfMaxLevel, Bundle(315086, {top}));
    SetText(m_TextOfCurrentExp, Bundle(315084, {m_Data->exp}));
    SetText(m_TextOfMaxExp, Bundle(315086, {need}));
    // The bar is full at the top level, where no further need applies. Below it, 30 exp of 120
    // fills 0.25, and a need of 0 gives an empty bar instead of a division by zero.
    Fill(m_ImageOfCurrentExp, m_Data->level < top ? (need > 0 ? static_cast<float>(m_Data->exp) / static_cast<float>(need) : 0.0f) : 1.0f);
    SetText(m_TextOfNextMaxLevel, std::to_string(top));
}

// Draws what the level and exp would become if `add` were spent; the record itself isn't changed.
// The level-up page calls this through the screen each time its cost is redrawn.
void ChipsetUpgradeCenterTab::UpdateExp(int add) {
    if (!m_Data) return;
    const auto [level, exp] = CalculateNext(*m_Data, add);
    const bool rises = m_Data->level < level;
    // The second condition covers a record whose stored exp already meets the need, where the
    // level rises even with nothing added.
    ShowObj(m_ObjectOfAddExp, add >= 1 || rises);
    ShowObj(m_ObjectOfNextExp, add >= 1 || rises);
    for (const auto& obj : m_ListOfNextLevelObjects) ShowObj(obj, rises);
    if (add > 0) {
        const ChipsetLevelData* row = LevelRow(*m_Data, m_Data->level);
        const int need = row ? row->NeedExp : 0;
        // Once a level is gained, the left-over exp belongs to a later level, so the bar for the
        // present one is simply full. Otherwise `exp` already includes the stored part: 30 stored
        // plus 20 added of 100 fills 0.5.
        Fill(m_ImageOfNextExp, rises ? 1.0f : (need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0.0f));
        SetText(m_TextOfAddExp, std::to_string(add));
    }
    if (rises) {
        SetText(m_TextOfNextLevel, std::to_string(level));
        SetText(m_TextOfAddLevel, std::to_string(level - m_Data->level));
    }
}

// ---- Level-up page ------------------------------------------------------------------------

int ChipsetUpgradeLevelupPage::ExpOf(int itemId) {
    const Item* item = TableManager::Instance()->GetItem(itemId);
    if (!item) return 0;
    // The item's grade picks the config row, and the second value of that row is the exp. An
    // unknown item or another grade is worth 0.
    switch (item->Grade) {
    case kGRADE::SSR: return ConfigInt(kGRADE_SSR_ITEM, 1);
    case kGRADE::SR: return ConfigInt(kGRADE_SR_ITEM, 1);
    case kGRADE::R: return ConfigInt(kGRADE_R_ITEM, 1);
    default: return 0;
    }
}

void ChipsetUpgradeLevelupPage::UpdateUI(std::shared_ptr<UserChipsetData> data) {
    // Set before the calls below, which all read it. InitSlot must also come before UpdateCost and
    // UpdateRegister, since both work from the material list it rebuilds.
    m_Data = std::move(data);
    if (!m_Data) return;
    m_SubOptionModule.UpdateUI(m_Data.get());
    ShowObj(m_ObjectOfLevelUp, m_Data->level < MaxLevel());
    ShowObj(m_ObjectOfMaxLevel, m_Data->level >= MaxLevel());
    InitSlot();
    UpdateCost();
    UpdateRegister();
}

void ChipsetUpgradeLevelupPage::InitSlot() {
    m_Materials.clear();
    // All three entries are made even when the layout has fewer slots, because the cost pairs each
    // entry with its config row by index.
    for (size_t n = 0; n < 3; ++n) {
        auto entry = std::make_shared<UserItemData>(ConfigInt(MaterialKey(n), 0));
        // In these entries `count` is the number chosen for the level-up, not the number owned;
        // the owned number is asked from DataManager where it is needed. Starting at 0 means each
        // redraw of the page drops the earlier choice.
        entry->count = 0;
        m_Materials.push_back(entry);
        InventoryItemSlot* slot = n < m_ListOfItemSlots.size() ? m_ListOfItemSlots[n].Get() : nullptr;
        if (!slot) continue;
        slot->UpdateUI(entry, InventoryItemSlot::kTEXT_OPTION::Default);
        slot->IsMinus(false);
        slot->SetOnTouchCallback([this](const std::shared_ptr<UserElementData>& e) { OnTouchItemSlotEvent(e); });
        slot->SetOnTouchMinusCallback([this](const std::shared_ptr<UserElementData>& e) { OnTouchMinusEvent(e); });
        DrawCell(n);
    }
}

void ChipsetUpgradeLevelupPage::DrawCell(size_t n) {
    InventoryItemSlot* slot = n < m_ListOfItemSlots.size() ? m_ListOfItemSlots[n].Get() : nullptr;
    if (!slot || n >= m_Materials.size()) return;
    slot->IsMinus(m_Materials[n]->count > 0);
    // Shows the chosen and the owned number, in that order.
    slot->SetText(Bundle(kCOUNT_STRING, {m_Materials[n]->count, DataManager::Instance()->GetUserItemQty(m_Materials[n]->tid)}));
}

// Compares addresses, not item ids, so an entry from before the last InitSlot isn't found. The
// touch handlers treat the resulting -1 as nothing to do.
int ChipsetUpgradeLevelupPage::IndexOf(const std::shared_ptr<UserElementData>& entry) const {
    for (size_t n = 0; n < m_Materials.size(); ++n)
        if (m_Materials[n].get() == entry.get()) return static_cast<int>(n);
    return -1;
}

int ChipsetUpgradeLevelupPage::CalculateExp() const {
    int exp = 0;
    // Three of a material worth 100 and two of one worth 500 add up to 1300.
    for (const auto& material : m_Materials) exp += material->count * ExpOf(material->tid);
    return exp;
}

int64_t ChipsetUpgradeLevelupPage::CalculateLevelUpCost() const {
    int64_t cost = 0;
    // The price of one unit is the string value of the material's row, while its id and exp are in
    // the number list. The count is widened first so that the product is worked out in 64 bits.
    for (size_t n = 0; n < m_Materials.size(); ++n) cost += static_cast<int64_t>(m_Materials[n]->count) * ConfigStringInt(MaterialKey(n));
    return cost;
}

std::pair<int, int> ChipsetUpgradeLevelupPage::CalculateNextLevel(int exp) const {
    if (!m_Data) return {0, 0};
    const auto [level, left] = ChipsetUpgradeCenterTab::CalculateNext(*m_Data, exp);
    // Turns the absolute level of CalculateNext into the number of levels gained: from level 3 to
    // level 5 gives 2.
    return {level - m_Data->level, left};
}

// Tells whether one more material may be chosen. It looks at the exp chosen so far and not at the
// material about to be added, so the last one may carry the sum past the total of the top level.
// Without that margin, a rest smaller than one material could never be filled. Missing level rows
// refuse the addition.
bool ChipsetUpgradeLevelupPage::IsValidAddItem() const {
    if (!m_Data || m_Data->level >= MaxLevel()) return false;
    const ChipsetLevelData* now = LevelRow(*m_Data, m_Data->level);
    const ChipsetLevelData* top = LevelRow(*m_Data, MaxLevel());
    if (!now || !top) return false;
    return static_cast<int64_t>(now->TotalExp) + CalculateExp() <= static_cast<int64_t>(top->TotalExp);
}

bool ChipsetUpgradeLevelupPage::IsButtonLocked() const { return Shown(m_ObjectOfLevelupButtonLock); }

void ChipsetUpgradeLevelupPage::OnTouchItemSlotEvent(const std::shared_ptr<UserElementData>& entry) {
    const int n = IndexOf(entry);
    if (n < 0) return;
    UserItemData& material = *m_Materials[static_cast<size_t>(n)];
    // With everything owned already chosen, or nothing owned at all, a touch opens the item's info
    // instead of adding to the choice.
    if (material.count >= DataManager::Instance()->GetUserItemQty(material.tid)) {
        // Copied out so that the popup callback holds a plain number and doesn't depend on the
        // material list, which the next InitSlot replaces.
        const int tid = material.tid;
        PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([tid](ItemInfoPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(tid);
        });
        return;
    }
    if (!IsValidAddItem()) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    // The count has to change before the three calls below, since the cell, the cost and the
    // button label are all worked out from it.
    ++material.count;
    DrawCell(static_cast<size_t>(n));
    UpdateCost();
    UpdateRegister();
}

void ChipsetUpgradeLevelupPage::OnTouchMinusEvent(const std::shared_ptr<UserElementData>& entry) {
    const int n = IndexOf(entry);
    // An unknown entry or a count of 0 is ignored, so the chosen number can't drop below 0.
    if (n < 0 || m_Materials[static_cast<size_t>(n)]->count < 1) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    --m_Materials[static_cast<size_t>(n)]->count;
    DrawCell(static_cast<size_t>(n));
    UpdateCost();
    UpdateRegister();
}

// One button with two roles: if anything is chosen it clears the choice, otherwise it fills it.
// UpdateRegister labels the button by the same test, so the two must stay in step.
void ChipsetUpgradeLevelupPage::OnTouchAutoRegister() {
    const bool any = std::any_of(m_Materials.begin(), m_Materials.end(), [](const auto& m) { return m->count > 0; });
    if (any) {
        for (auto& material : m_Materials) material->count = 0;
    } else {
        // Takes materials in config order, using up the first before moving to the next. With 250
        // exp to the top and units worth 100, the sums tested are 0, 100 and 200, so three units
        // are taken and the sum of 300 ends the loop.
        for (auto& material : m_Materials) {
            const int owned = DataManager::Instance()->GetUserItemQty(material->tid);
            while (material->count < owned && IsValidAddItem()) ++material->count;
        }
    }
    for (size_t n = 0; n < m_Materials.size(); ++n) DrawCell(n);
    UpdateCost();
    UpdateRegister();
}

void ChipsetUpgradeLevelupPage::UpdateRegister() {
    const bool any = std::any_of(m_Materials.begin(), m_Materials.end(), [](const auto& m) { return m->count > 0; });
    SetText(m_TextOfRegister, Bundle(any ? kCLEAR_STRING : kAUTO_STRING));
}

// Run after each change of the choice: it redraws the price, the button lock and the main stat
// gain, then reports the exp to the screen.
void ChipsetUpgradeLevelupPage::UpdateCost() {
    if (!m_Data) return;
    const int64_t cost = CalculateLevelUpCost();
    const int exp = CalculateExp();
    const bool any = std::any_of(m_Materials.begin(), m_Materials.end(), [](const auto& m) { return m->count > 0; });
    // The third value of the first material's row is the item id whose quantity has to cover the
    // cost. An empty choice costs 0 and would pass that comparison, so `any` is what keeps the
    // button locked then.
    const bool enough = DataManager::Instance()->GetUserItemQty(ConfigInt(kGRADE_R_ITEM, 2)) >= cost && any;
    ShowObj(m_ObjectOfCost, cost > 0);
    ResourcesLoad::UpdateItemImage(m_ImageOfCost.Get(), Constants::GoldItemCode);
    if (engine::Text* text = m_TextOfLevelUpCost.Get()) {
        text->SetText(std::to_string(cost));
        text->SetColor(enough ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
    }
    // This object is also the state that IsButtonLocked reads, so OnTouchLevelup relies on it
    // having been set for the current choice.
    ShowObj(m_ObjectOfLevelupButtonLock, !enough);
    const int gained = CalculateNextLevel(exp).first;
    ShowObj(m_ObjectOfPlusMainStat, gained > 0);
    if (gained > 0) {
        const ChipsetLevelData* now = LevelRow(*m_Data, m_Data->level);
        const ChipsetLevelData* next = LevelRow(*m_Data, m_Data->level + gained);
        // Shows the difference and not the new value: a main value going from 120 to 150 shows 30.
        // A missing row counts as 0.
        SetText(m_TextOfPlusMainStat, Bundle(kPLUS_MAIN_STAT_STRING, {(next ? next->MainValue : 0) - (now ? now->MainValue : 0)}));
    }
    // Also called with 0, which is how the centre tab's preview disappears when the choice is
    // cleared.
    if (m_ExpItemCallback) m_ExpItemCallback(exp);
}

void ChipsetUpgradeLevelupPage::OnTouchCost() {
    PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([](ItemInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(Constants::GoldItemCode);
    });
}

void ChipsetUpgradeLevelupPage::OnTouchLevelup() {
    if (!m_Data) return;
    if (IsButtonLocked()) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    // The request gets copies of the chosen entries, so later touches, which change the counts in
    // place, don't alter what was handed over. Materials with a count of 0 are left out.
    std::vector<std::shared_ptr<UserElementData>> used;
    for (const auto& material : m_Materials)
        if (material->count > 0) used.push_back(std::make_shared<UserItemData>(*material));
    const int before = m_Data->level;
    // Both levels are worked out before the request, from the record and the choice as they are
    // now. `after` is therefore the result calculated here and isn't read from the answer.
    const int after = before + CalculateNextLevel(CalculateExp()).first;
    // The answer handler holds its own copy of the callback and plain levels, so it doesn't reach
    // back into the page. On an error it does nothing, and the choice stays as it was.
    auto done = m_OnLevelUp;
    NetworkManager::Instance()->ReqChipsetLevelUp(m_Data->chipsetId, used, [done, before, after](const platform::JSONNode& answer, bool isError) {
        if (!isError && done) done(before, after, answer);
    });
}

// ---- Level-up popup ------------------------------------------------------------------------

void ChipsetLevelUPPopup::Initialization() {
    // The action goes through this reference when it runs and does nothing if the reference then
    // yields null.
    engine::Ref<ChipsetLevelUPPopup> self(this);
    RegisterAction("OnEndAnimation", [self] {
        if (ChipsetLevelUPPopup* p = self.Get()) p->OnEndAnimation();
    });
    SUI::Initialization();
}

// The levels are passed separately from `data` because the record's own level may be either the
// old or the new one by now. `data` supplies only the tid and the group.
void ChipsetLevelUPPopup::UpdateUI(int before, int after, const UserChipsetData& data) {
    SoundManager::Instance()->PlayEffect(kSOUND_LEVEL_UP_EFFECT);
    ResourcesLoad::UpdateItemImage(m_ImageOfChipset.Get(), data.tid);
    SetText(m_BeforeLevel, Bundle(300004, {before}));
    SetText(m_AfterLevel, Bundle(300005, {after}));
    const ChipsetData::kTYPE_GROUP group = GroupOf(data);
    struct Look {
        ChipsetData::kTYPE_GROUP Group;
        int Text;
        kSTAT Stat;
    };
    // At most one entry matches. For another group the stat name and icon keep what they had.
    for (const Look& look : {Look{ChipsetData::kTYPE_GROUP::Atk, 50010, kSTAT::ATK}, Look{ChipsetData::kTYPE_GROUP::Def, 50020, kSTAT::DEF},
                             Look{ChipsetData::kTYPE_GROUP::Hp, 50030, kSTAT::HP}})
        if (look.Group == group) {
            SetText(m_StatName, Bundle(look.Text));
            ResourcesLoad::UpdateStatImage(m_ImageOfStatIcon.Get(), look.Stat);
        }
    const ChipsetLevelData* from = LevelRow(data, before);
    const ChipsetLevelData* to = LevelRow(data, after);
    SetText(m_StatBefore, std::to_string(from ? from->MainValue : 0));
    SetText(m_StatAfter, std::to_string(to ? to->MainValue : 0));
    // Has to come before the animation starts: without the clip, OnEndAnimation runs at once and
    // sets the flag to true, and a later reset would make the player touch once more to close.
    m_AnimEnded = false;
    engine::Animation* animation = m_Animation.Get();
    if (animation && animation->HasClip(m_Show))
        AnimationExtension::PlayNaturally(*animation, m_Show);
    else
        OnEndAnimation();
}

// Reached from the clip's registered action, from UpdateUI when there is no clip, and from a touch
// that cuts the animation short. From here on, a touch closes the popup.
void ChipsetLevelUPPopup::OnEndAnimation() {
    m_AnimEnded = true;
    if (auto action = std::move(m_OnAnimationEnd)) {
        m_OnAnimationEnd = nullptr;
        action();
    }
}

void ChipsetLevelUPPopup::OnClickWholePopup() {
    // The first touch during the animation only ends it, and the next one closes the popup.
    // OnEscapeEvent takes the same route, so leaving by that way also needs two steps while the
    // animation runs.
    if (!m_AnimEnded) {
        if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(m_Show)) {
            if (engine::AnimationState* state = animation->GetState(m_Show)) state->SetNormalizedTime(1);
            animation->Stop(m_Show);
        }
        OnEndAnimation();
        return;
    }
    // Taken out of the popup before Destroy, since the member goes with the object. Running it
    // afterwards lets it open the reward popup once this one has been given up.
    auto closed = std::move(m_OnClosed);
    m_OnClosed = nullptr;
    UIInstanceManager::Instance()->Destroy<ChipsetLevelUPPopup>();
    if (closed) closed();
}

// ---- Screen -------------------------------------------------------------------------------

void ChipsetUpgrade::Initialization() {
    engine::Ref<ChipsetUpgrade> self(this);
    m_LeftTab.InitOnTouchCallback([self](kTAB_TYPE tab) {
        if (ChipsetUpgrade* s = self.Get()) s->OnTouchLeftTabEvent(tab);
    });
    // The page doesn't know the centre tab; the chosen exp passes through the screen to reach it.
    m_LevelupPage.m_ExpItemCallback = [self](int exp) {
        if (ChipsetUpgrade* s = self.Get()) s->OnTouchExpItemEvent(exp);
    };
    m_LevelupPage.m_OnLevelUp = [self](int before, int after, const platform::JSONNode& answer) {
        if (ChipsetUpgrade* s = self.Get()) s->OnLevelUp(before, after, answer);
    };
    // Shared by the option and overclock pages, so a change made there redraws the whole screen
    // from the stored record.
    auto refresh = [self] {
        if (ChipsetUpgrade* s = self.Get()) s->Notify(kNOTIFY::Refresh);
    };
    m_OptionPage.m_OnRefresh = refresh;
    m_OverclockPage.m_OnRefresh = refresh;
    // Second half of OnTouchBack: the hide animation plays first, and its end action does the
    // closing.
    RegisterAction("OnHideAnimationEnd", [self] {
        if (ChipsetUpgrade* s = self.Get()) s->OnEscapeEvent();
    });
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) asset->Initialize();
    SUI::Initialization();
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(kSHOW_ANIMATION))
        AnimationExtension::PlayNaturally(*animation, kSHOW_ANIMATION);
}

void ChipsetUpgrade::UpdateUI(kTAB_TYPE type, std::shared_ptr<const UserChipsetData> data) {
    if (!data) return;
    std::shared_ptr<UserChipsetData> stored = DataManager::Instance()->GetChipsetData(data->chipsetId);
    // A record the player does not hold is shown as given and changes nothing stored.
    m_Data = stored ? stored : std::make_shared<UserChipsetData>(*data);
    m_TabType = type;
    // The lock states must be drawn before the marks are switched below, because the marks skip
    // locked slots.
    m_LeftTab.UpdateLock(*m_Data);
    // The centre tab needs its record before the level-up page is drawn: that page's UpdateCost
    // calls back into UpdateExp, which would otherwise preview against the previous chipset.
    m_CenterTab.UpdateUI(m_Data, type);
    m_LeftTab.UpdateUI(type);

    m_ChipsetIcon.UpdateUI(m_Data.get());
    m_ChipsetName.UpdateUI(m_Data.get(), 0);
    m_ChipsetLock.UpdateUI(m_Data.get());
    m_ChipsetMainOption.UpdateUI(m_Data.get(), 0);
    // Everything that depends on the tab is hidden first, so each case below only has to show its
    // own parts.
    ShowObj(m_LevelupPage.m_Object, false);
    ShowObj(m_OptionPage.m_Object, false);
    ShowObj(m_OverclockPage.m_Object, false);
    ShowObj(m_ObjectOfLevelUpCost, false);
    switch (type) {
    case kTAB_TYPE::Levelup:
        ShowObj(m_ObjectOfLevelUpCost, true);
        ShowObj(m_LevelupPage.m_Object, true);
        m_LevelupPage.UpdateUI(m_Data);
        break;
    case kTAB_TYPE::Option:
        ShowObj(m_OptionPage.m_Object, true);
        m_OptionPage.UpdateUI(m_Data);
        break;
    case kTAB_TYPE::Overclock:
        ShowObj(m_OverclockPage.m_Object, true);
        m_OverclockPage.UpdateUI(m_Data);
        break;
    }
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) {
        // The overclock tab shows the item named in the config row instead of gold. Both branches
        // set the type because the same slot is reused on each tab change.
        if (type == kTAB_TYPE::Overclock) {
            asset->SetAssetType(CommonAssetSlot::kASSETS::Custom);
            asset->SetAssetIndex(ConfigInt("Item_Chipset_GrantEssenceCost", 0));
        } else {
            asset->SetAssetType(CommonAssetSlot::kASSETS::Gold);
        }
        asset->Refresh();
    }
    if (TutorialHooks::HasTutorialRunner())
        TutorialHooks::StartTutorialGroup(static_cast<TutorialKeys::kGROUP>(static_cast<int>(type) * 100 + 900));
}

void ChipsetUpgrade::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // such notices are ignored.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind || *kind != kNOTIFY::Refresh || !m_Data) return;
    // The record is fetched again because DataManager may hold a newer object than the one on
    // show; if it has none, the present one is redrawn.
    std::shared_ptr<UserChipsetData> merged = DataManager::Instance()->GetChipsetData(m_Data->chipsetId);
    UpdateUI(m_TabType, merged ? merged : m_Data);
}

void ChipsetUpgrade::OnTouchLeftTabEvent(kTAB_TYPE type) {
    // Redraws the whole screen for the new tab, so materials chosen on the level-up page are
    // dropped on return.
    if (m_Data) UpdateUI(type, m_Data);
}

void ChipsetUpgrade::OnTouchExpItemEvent(int exp) { m_CenterTab.UpdateExp(exp); }

void ChipsetUpgrade::OnLevelUp(int before, int after, const platform::JSONNode& answer) {
    std::vector<ViewRewardItem> rewards = DataManager::Instance()->ParseToViewRewardData(answer["getItemList"]);
    // The popup's callback gets its own share of the record, so it stays valid even if the refresh
    // below gives the screen another one.
    std::shared_ptr<UserChipsetData> shown = m_Data;
    PrefabCreator::CreateBundleSUI<ChipsetLevelUPPopup>([before, after, shown, rewards](ChipsetLevelUPPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        // The rewards wait until the result popup is closed, so the two aren't stacked; with no
        // rewards nothing more opens.
        popup->SetClosedCallback([rewards] {
            if (rewards.empty()) return;
            PrefabCreator::CreateOrGetBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* reward) {
                UIOrderManager::Instance()->SetTopSUI(reward);
                reward->UpdatePopupSorting(rewards);
                reward->Show();
            });
        });
        popup->UpdateUI(before, after, *shown);
        popup->Show();
    });
    // Redraws from the stored record, which resets the materials, the cost and the tab locks along
    // with the level.
    Notify(kNOTIFY::Refresh);
}

void ChipsetUpgrade::OnTouchBack() {
    // Tells OnEscapeEvent, which ends this path too, that the back sound has been played, so it
    // isn't heard twice.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_BACK);
    engine::Animation* animation = m_Animation.Get();
    // The animation is used only while the object is active in the scene; otherwise the screen
    // closes at once, without waiting for an end action.
    if (animation && animation->HasClip(kHIDE_ANIMATION) && GetSceneObject()->ActiveInHierarchy()) {
        AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
        return;
    }
    OnEscapeEvent();
}

void ChipsetUpgrade::OnEscapeEvent() {
    // Sounds only when the screen is left without the back button.
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_BACK);
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
}

void ChipsetUpgrade::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void ChipsetUpgrade::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void ChipsetUpgrade::OnTouchLock() { m_ChipsetLock.OnTouch(m_Data.get()); }

void ChipsetUpgrade::OnTouchInfo() {
    // The popup is opened for the chipset's group, so chipsets of one group lead to the same one.
    if (m_Data) OpenChipsetProbPopup(GroupOf(*m_Data));
}

void ChipsetUpgrade::DisposeObject() {
    // Counterpart of the Initialize call in Initialization; the slot is released before the base
    // class disposes of the screen.
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) asset->DisposeObject();
    SUI::DisposeObject();
}
