/*
 * Shows what each limit-break step of a character brings and lets the player request the next one.
 * The bonus list turns table rows into text lines and draws them with pooled rows; one page uses
 * it to show the sum of the steps reached, the other the bonuses of a single selected step. On the
 * upgrade page a touch checks the conditions again, keeps a copy of the record and hands over to a
 * callback. OnLimitBreakAnswer must follow with the outcome, since it ends the request and opens
 * the result popup from that copy.
 */
#include "client/features/character/growth/CharacterInformationMemoryImprint.h"

#include <cmath>
#include <cstdio>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "platform/Format.h"

namespace {
using sceneobjects::SetActive;
using sceneobjects::SetText;
std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
    return TextManager::Instance()->GetBundleTextFormating(id, args);
}
// Reads one value of a configuration row and gives 0 when the row or the entry is missing, so
// callers can calculate without checking.
double ConfigEntry(const char* key, size_t entry) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    return row && entry < row->ConfigValue.size() ? row->ConfigValue[entry].Number() : 0;
}
// A whole number without decimals, anything else as it is.
std::string Number(double value) {
    // Casting to an integer first avoids the six decimals std::to_string gives a double: 15.0
    // becomes 15, while 12.5 goes to the formatter below.
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    return platform::Format("{0}", {value});
}
// The callback captures the shared pointer by value, so the record stays alive until the popup has
// been filled, whenever that happens.
void OpenPreview(std::shared_ptr<const UserEntityData> data) {
    PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>([data](CharacterPreviewPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterPreviewPopup::kTAB_TYPE::EsperLimitBreak, data, {});
    });
}
} // namespace

// Rows

void MemoryImprintDescSlot::UpdateUI(const std::string& firstText, const std::string& secondText) {
    Show();
    SetText(m_TextOfFirstText, firstText);
    SetText(m_TextOfSecondText, secondText);
}

// Hands the row back to the pool that UpdateUI of the bonus list pops from. The holder must drop
// its reference afterwards, as Release does by clearing its list, because the row may be given out
// again.
void MemoryImprintDescSlot::DisposeObject() { Pooling::Instance()->Push(this); }

// Describes how a row is built in code. The label widths 360 and 160 fill the row's 520, and their
// offsets of -80 and 180 lie 260 apart, half of that total, so the centred labels meet without
// overlapping.
void MemoryImprintDescSlot::RegisterTemplate() {
    RegisterScreenTemplate<MemoryImprintDescSlot>(kTAG::UICanvas, [](engine::SceneObject& root, MemoryImprintDescSlot& row) {
        engine::Transform* t = root.GetTransform();
        t->SetSizeDelta({520, 40});
        auto text = [t](const char* name, engine::Vector2 size, engine::Vector2 at, engine::kTEXT_ALIGNMENT alignment) {
            auto* label = UIChild(t, name, size, at)->AddComponent<engine::Text>();
            UITextStyle(label, 22, alignment, false);
            // The labels are only for reading, so they are kept from catching touches meant for
            // what lies around them.
            label->SetRaycastTarget(false);
            return label;
        };
        row.m_TextOfFirstText = text("First", {360, 40}, {-80, 0}, engine::kTEXT_ALIGNMENT::Left);
        row.m_TextOfSecondText = text("Second", {160, 40}, {180, 0}, engine::kTEXT_ALIGNMENT::Right);
    });
}

// Bonus list

std::vector<CharacterInformationMemoryImprintStat::StatEntry> CharacterInformationMemoryImprintStat::CollectStats(const ActorMaxup& row,
                                                                                                                 int limitBreak,
                                                                                                                 bool isSumBeforeStat) {
    // Gathers up to three bonuses per step, either for the one step or for all steps from 1 up to
    // it. Entries keep the order in which they are first met. A step below 1 has no bonuses and
    // gives an empty list.
    std::vector<StatEntry> entries;
    if (limitBreak < 1) return entries;
    for (int step = isSumBeforeStat ? 1 : limitBreak; step <= limitBreak; ++step)
        for (int slot = 1; slot <= 3; ++slot) {
            const StatEntry entry{row.GetStatType(step, slot), row.GetValueType(step, slot), row.GetStatValue(step, slot)};
            if (entry.Stat == kSTAT::None) continue;
            StatEntry* same = nullptr;
            // Only a summed list merges, and only when both stat and value type agree, since a
            // flat amount and a percentage cannot be added. ATK 100 at step 1 and ATK 150 at step
            // 2 become one entry of 250, while an ATK percentage stays a separate entry.
            if (isSumBeforeStat)
                for (StatEntry& earlier : entries)
                    if (earlier.Stat == entry.Stat && earlier.ValueType == entry.ValueType) same = &earlier;
            if (same) same->Value += entry.Value;
            else entries.push_back(entry);
        }
    return entries;
}

// Rage values are stored in hundredths of a percent, so 250 is passed to the text as 2.5. Other
// values are printed unchanged.
std::string CharacterInformationMemoryImprintStat::GetStatString(kVALUE_TYPE valueType, int value) {
    if (valueType == kVALUE_TYPE::Rage) return Formatted(kRAGE_STRING, {static_cast<double>(value) * 0.01});
    return std::to_string(value);
}

// Maps a skill row number, read as a kSkillType, to its caption's text id. Types without a caption
// give 0.
int CharacterInformationMemoryImprintStat::SkillLabel(int row) {
    switch (static_cast<kSkillType>(row)) {
    case kSkillType::Normal: return kBASIC_ATK_STRING;
    case kSkillType::Active: return kACTIVE_SKILL_STRING;
    case kSkillType::Special: return kULTIMATE_STRING;
    case kSkillType::Passive_Always: return kPASSIVE_STRING;
    default: return 0;
    }
}

// Empties both the drawn rows and the strings behind them. UpdateUI relies on this, because the
// Add methods append to stringList and would otherwise repeat the lines of the last draw.
void CharacterInformationMemoryImprintStat::Release() {
    for (const auto& slot : m_ListOfMemoryImprintDescSlot)
        if (MemoryImprintDescSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfMemoryImprintDescSlot.clear();
    stringList.clear();
}

// Collects all lines first, in the order heading, stats, skills, and then pops one pooled row for
// each. The release comes before the type check, so data that is no UserEsperData leaves an empty
// list. At step 0 only the heading remains, as both Add methods contribute nothing.
void CharacterInformationMemoryImprintStat::UpdateUI(const UserEntityData* data, int limitBreak, bool isSumBeforeStat) {
    Release();
    const auto* esper = dynamic_cast<const UserEsperData*>(data);
    if (!esper) return;
    stringList.emplace_back(Formatted(kMEMORY_IMPRINT_STRING, {limitBreak}), std::string());
    AddStatString(*esper, limitBreak, isSumBeforeStat);
    AddSkillString(limitBreak);
    engine::Transform* content = m_ObjectOfContent.Get() ? m_ObjectOfContent->GetTransform() : nullptr;
    for (const auto& [first, second] : stringList) {
        MemoryImprintDescSlot* slot = Pooling::Instance()->Pop<MemoryImprintDescSlot>(content);
        if (!slot) continue;
        slot->UpdateUI(first, second);
        m_ListOfMemoryImprintDescSlot.emplace_back(slot);
    }
}

void CharacterInformationMemoryImprintStat::AddStatString(const UserEsperData& esper, int limitBreak, bool isSumBeforeStat) {
    const ActorData* actor = TableManager::Instance()->GetActorData(esper.tid);
    // The actor row names its bonus row through MaxUpStat. If either is missing, no stat lines are
    // added and the rest of the list still draws.
    const ActorMaxup* row = actor ? TableManager::Instance()->GetActorMaxup(actor->MaxUpStat) : nullptr;
    if (!row) return;
    for (const StatEntry& entry : CollectStats(*row, limitBreak, isSumBeforeStat)) {
        const StatData* stat = TableManager::Instance()->GetStatData(entry.Stat);
        const std::string name = stat ? TextManager::Instance()->GetBundleText(stat->Index_DESC) : std::string();
        stringList.emplace_back(Formatted(kSTAT_STRING, {name, GetStatString(entry.ValueType, entry.Value)}), std::string());
    }
}

// Adds one line for each of four skills with the level cap reached at this step: a base of 10 and
// 1 per step give 12 at step 2. The lines show the total cap, so they do not depend on whether the
// stats are summed.
void CharacterInformationMemoryImprintStat::AddSkillString(int limitBreak) {
    if (limitBreak < 1) return;
    const double perStep = ConfigEntry("Skill_MaxUp_01", 0);
    // The row number serves twice, as the two-digit suffix of the configuration key and as the
    // kSkillType value SkillLabel expects, so the two numberings must stay in line.
    for (int row = 1; row <= 4; ++row) {
        char key[24];
        std::snprintf(key, sizeof key, "Skill_MaxLevel_%02d", row);
        const double cap = ConfigEntry(key, 0) + limitBreak * perStep;
        stringList.emplace_back(Formatted(kUNLOCK_STRING, {TextManager::Instance()->GetBundleText(SkillLabel(row)), Number(cap)}),
                                std::string());
    }
}

// Step marker

void CharacterInformationMemoryImprintIsLock::UpdateUI(const UserEsperData* data, int limitBreak) {
    if (!data) return;
    // A step counts as locked only while the record is below it: with 2 steps done, step 2 shows
    // as unlocked and step 3 as locked. Icon, text and colour all follow this one flag, so they
    // cannot disagree.
    const bool ahead = data->limitBreak < limitBreak;
    SetActive(m_ObjectOfLock, ahead);
    SetActive(m_ObjectOfUnLock, !ahead);
    if (engine::Text* text = m_TextOfLock.Get()) {
        text->SetText(Formatted(ahead ? kLOCK_STRING : kUNLOCK_STRING, {limitBreak}));
        text->SetColor(ColorHelper::HexToColor(ahead ? kLOCK_COLOR : kUNLOCK_COLOR, 255).ToColor());
    }
}

// The right tab's page

void CharacterInformationMemoryImprintPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    // The typed pointer is taken before data is moved into the base page. After the move data must
    // not be read, so the widgets below use this pointer.
    const auto* esper = dynamic_cast<const UserEsperData*>(data.get());
    if (!esper) return;
    CharacterInformationPage::UpdateUI(std::move(data));
    m_EsperName.UpdateUI(esper);
    m_EsperFavorite.UpdateUI(esper);
    m_EsperPromotion.UpdateUI(esper);
    m_EsperElemental.UpdateUI(esper);
    m_EsperLevel.UpdateUI(esper);
    // The flag true sums the bonuses of all steps done so far; the upgrade page passes false to
    // show its selected step alone.
    m_EsperMemoryImprintStat.UpdateUI(esper, esper->limitBreak, true);
}

void CharacterInformationMemoryImprintPage::OnTouchFavorite() {
    // The widget handles the touch before the callback runs, so the listener is told after the
    // widget has acted. The cast gives the widget null when the page holds no UserEsperData.
    m_EsperFavorite.OnTouch(dynamic_cast<const UserEsperData*>(m_Data.get()));
    if (m_FavoriteCallback) m_FavoriteCallback();
}

void CharacterInformationMemoryImprintPage::OnTouchElemental() { m_EsperElemental.OnTouch(dynamic_cast<const UserEsperData*>(m_Data.get())); }

void CharacterInformationMemoryImprintPage::OnTouchPreview() {
    if (m_Data) OpenPreview(m_Data);
}

void CharacterInformationMemoryImprintPage::OnTouchMemoryImprint() {
    if (m_MemoryImprintCallback) m_MemoryImprintCallback();
}

// The upgrade page

int CharacterInformationMemoryImprintUpgradePage::Owned() const {
    const ActorData* actor = m_Data ? TableManager::Instance()->GetActorData(m_Data->tid) : nullptr;
    return actor && actor->MaxUpMaterial != 0 ? DataManager::Instance()->GetUserItemQty(actor->MaxUpMaterial) : 0;
}

// Reads the lock object's own active flag, so the answer reflects the last draw or touch rather
// than a new check of the conditions.
bool CharacterInformationMemoryImprintUpgradePage::IsButtonLocked() const {
    const engine::SceneObject* lock = m_ObjectOfMemoryImprintLock.Get();
    return lock && lock->ActiveSelf();
}

void CharacterInformationMemoryImprintUpgradePage::UpdateUI(std::shared_ptr<const UserEsperData> esper) {
    m_Data = std::move(esper);
    UpdateUI();
}

void CharacterInformationMemoryImprintUpgradePage::UpdateUI() {
    // Counts each call, including those that return at once because there is no record.
    ++m_Draws;
    if (!m_Data) return;
    const UserEsperData* esper = m_Data.get();
    SetText(m_TextOfCaption, Formatted(CharacterInformationMemoryImprintStat::kMEMORY_IMPRINT_STRING, {m_SelectLimitBreak}));
    m_EsperName.UpdateUI(esper);
    m_EsperFavorite.UpdateUI(esper);
    m_EsperPromotion.UpdateUI(esper);
    m_EsperElemental.UpdateUI(esper);
    m_EsperLevel.UpdateUI(esper);
    m_MemoryImprintIsLock.UpdateUI(esper, m_SelectLimitBreak);
    m_EsperMemoryImprintStat.UpdateUI(esper, m_SelectLimitBreak, false);
    const int owned = Owned();
    const ActorData* actor = TableManager::Instance()->GetActorData(esper->tid);
    if (CharacterInformationUpgradeMaterialSlot* slot = m_ItemSlotOfMaterial.Get()) {
        auto item = std::make_shared<UserItemData>(actor ? actor->MaxUpMaterial : 0);
        // One step costs one material, so the slot compares the held quantity with 1 and switches
        // to the shortage text when none is held.
        item->count = 1;
        slot->UpdateUI(item);
        slot->SetCountText(Formatted(owned < 1 ? kTEXT_SHORT : kTEXT_COUNT, {owned, 1}));
        // The handler keeps an engine reference instead of a plain pointer and checks it at the
        // touch, so a page that is gone by then is skipped.
        engine::Ref<CharacterInformationMemoryImprintUpgradePage> self(this);
        slot->SetTouchEvents([self](std::shared_ptr<UserItemData>) {
            if (CharacterInformationMemoryImprintUpgradePage* page = self.Get()) page->OnSlotTouchEvent();
        });
    }
    // The button opens only for the step right after the current one, with a material in hand and
    // no request under way. At limit break 2 only step 3 can be open; step 4 stays locked until 3
    // is done.
    SetActive(m_ObjectOfMemoryImprintLock, owned < 1 || m_SelectLimitBreak != esper->limitBreak + 1 || IsRequested());
    // This condition and the next are exact opposites, so one of the two objects is shown at a
    // time: the upgrade part for a step still ahead, the other for a step already reached.
    SetActive(m_ObjectOfUpgradeMemoryImprint, esper->limitBreak < m_SelectLimitBreak);
    SetActive(m_ObjectOfMaxMemoryImprint, esper->limitBreak >= m_SelectLimitBreak);
    TutorialHooks::StartTutorialGroup(static_cast<TutorialKeys::kGROUP>(kTUTORIAL_GROUP));
}

void CharacterInformationMemoryImprintUpgradePage::OnTouchFavorite() { m_EsperFavorite.OnTouch(m_Data.get()); }
void CharacterInformationMemoryImprintUpgradePage::OnTouchElemental() { m_EsperElemental.OnTouch(m_Data.get()); }

void CharacterInformationMemoryImprintUpgradePage::OnTouchPreview() {
    if (m_Data) OpenPreview(m_Data);
}

void CharacterInformationMemoryImprintUpgradePage::OnSlotTouchEvent() {
    const ActorData* actor = m_Data ? TableManager::Instance()->GetActorData(m_Data->tid) : nullptr;
    // Without a material id there is nothing to describe, so no popup is opened.
    if (!actor || actor->MaxUpMaterial == 0) return;
    const int itemId = actor->MaxUpMaterial;
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemId](ItemInfoPopup* popup) {
        popup->UpdateUI(itemId);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void CharacterInformationMemoryImprintUpgradePage::OnTouchMemoryImprint() {
    // Repeats the conditions of the lock in UpdateUI against the current data, because the drawn
    // lock may be older than the record or the item count. A change to one of the two places
    // belongs in the other as well.
    if (!m_Data || IsRequested() || Owned() < 1 || m_SelectLimitBreak != m_Data->limitBreak + 1) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    // The result is drawn from the record as it stands now, once the server agrees.
    m_RequestedData = std::make_shared<UserEsperData>(*m_Data);
    // Locks the button at once, without a full redraw, so the page shows that a request is
    // running.
    SetActive(m_ObjectOfMemoryImprintLock, true);
    if (m_LimitBreakCallback) m_LimitBreakCallback();
    AppEventManager::CharacterSuffixIndexAppEvent(AppEventManager::kCHAR_SUFFIX::MEMORY, m_RequestedData->tid, m_SelectLimitBreak);
}

void CharacterInformationMemoryImprintUpgradePage::OnLimitBreakAnswer(bool isError) {
    // Takes the kept copy and clears the member before anything else, so the request ends on
    // failure as well as on success. An error, or an answer with no request behind it, opens no
    // popup.
    std::shared_ptr<const UserEsperData> before = std::move(m_RequestedData);
    m_RequestedData = nullptr;
    if (isError || !before) return;
    const int after = [&] {
        // The level after the step comes from the record DataManager holds now, while before still
        // has the values from the moment of the touch. If no record is found, the old level is
        // used.
        std::shared_ptr<UserEsperData> fresh = DataManager::Instance()->GetEsperData(before->tid);
        return fresh ? fresh->level : before->level;
    }();
    // Both captures are by value, so the copied record lives until the popup has drawn it, even
    // though the page has already let go of it.
    PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([before, after](CharacterGrowthPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterGrowthPopup::kTYPE::EsperMemoryImprint, *before, after);
        popup->Show();
    });
}
