/*
 * Drives three pages that grow a guide: level-up, limit break and promotion. A page's UpdateUI
 * hands the data to the base page, reads it back through Guide(), and passes that guide with the
 * gains worked out from tables and selected materials to small preview widgets. The level-up and
 * limit-break pages fetch their selection anew through a callback on each use; the promotion page
 * takes its materials from a cost table. The lock object over the main button doubles as state:
 * its visibility decides whether a tap is refused. A tap sends a network request, and the answer
 * opens a growth popup, so handlers hold copied values and weak page references.
 */
#include "client/features/character/guide/GuideGrowthPages.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/core/StringExtension.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/ItemInfoPopup.h"

namespace {
constexpr int kSOUND_REFUSED = 13;
constexpr int kTEXT_COUNT = 51100;
constexpr int kTEXT_LEVEL = 321012;
constexpr int kTEXT_LEVEL_GAINED = 321013;
constexpr int kTEXT_PLUS_LEVEL = 321014;
constexpr int kTEXT_WARNING_ONE = 321002;
constexpr int kTEXT_WARNING_TWO = 321010;
constexpr int kTEXT_WARNING_THREE = 321011;
constexpr int kTEXT_WARNING_BOTTOM = 321015;
constexpr int kTEXT_SSR = 359017;
constexpr int kTEXT_LIMIT_BROKEN = 359018;
constexpr int kTEXT_GROWN = 359019;
constexpr int kTEXT_LEVELED_UP = 321005;
constexpr int kTEXT_LIMIT_BROKE = 321007;

void SetObjectActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
using sceneobjects::SetText;
// A reference that is empty or whose object is gone counts as not shown. The IsButtonLocked
// methods rest on this, so a page without a lock object reads as unlocked.
bool IsShown(const engine::Ref<engine::SceneObject>& obj) {
    const engine::SceneObject* o = obj.Get();
    return o && o->ActiveSelf();
}
// The order of the arguments belongs to the text behind the id, so swapping them in a call changes
// what the player reads without any compile error.
std::string Format(int id, std::initializer_list<platform::FormatArg> args) {
    return TextManager::Instance()->GetBundleTextFormating(id, args);
}
// The cast gives null for null data as well as for data of another type, so callers need one check
// for both.
const UserGuideData* AsGuide(const UserElementData* data) { return dynamic_cast<const UserGuideData*>(data); }
const UserItemData* AsItem(const UserElementData* data) { return dynamic_cast<const UserItemData*>(data); }
int Owned(int itemIndex) { return DataManager::Instance()->GetUserItemQty(itemIndex); }

kGRADE GradeOf(const UserGuideData& guide) {
    const GuideData* row = TableManager::Instance()->GetGuideData(guide.tid);
    return row ? row->Grade : kGRADE::None;
}
// A missing limit row gives 0. CalculateLevel then never enters its loop and reports no gained
// level.
int LevelLimitOf(const UserGuideData& guide, int promotion) {
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(guide);
    return limit ? limit->GetAscendCount(promotion) : 0;
}
// The experience needed to leave the given level. A level without a row becomes 0, which callers
// must treat as "cannot advance" and must not divide by.
int NeedExp(const UserGuideData& guide, int level) { return TableManager::Instance()->GetGuideNeedExp(GradeOf(guide), level).value_or(0); }

const ConfigData* Config(const char* key) { return TableManager::Instance()->GetConfigData(key); }
// Reads one position of a config row's value list. A missing row or a position past the end gives
// 0, so a short row does not read out of bounds.
int ConfigInt(const char* key, size_t position) {
    const ConfigData* row = Config(key);
    return row && position < row->ConfigValue.size() ? row->ConfigValue[position].ToInt() : 0;
}
// Takes the number from the row's string value, not from the list that ConfigInt reads. One config
// row can thus carry an item index in the list and its gold price in the string.
int ConfigGold(const char* key) {
    const ConfigData* row = Config(key);
    return row ? StringExtension::ToInt(row->StringValue) : 0;
}

void ShowItemInfo(int itemIndex) {
    // The index is captured by value because the popup may be delivered after this function has
    // returned.
    PrefabCreator::CreateOrGetBundleSUI<ItemInfoPopup>([itemIndex](ItemInfoPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(itemIndex);
    });
}

void ShowRewards(std::vector<ViewRewardItem> rewards) {
    // With nothing to show no popup is opened, so a level-up that returns no items goes straight
    // on to the upgrade callback.
    if (rewards.empty()) return;
    PrefabCreator::CreateOrGetBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdatePopupSorting(rewards);
        popup->Show();
    });
}
} // namespace

// Preview widgets

void GuideUpgradeLevel::UpdateUI(const UserGuideData& guide, int plusLevel) {
    SetText(m_TextOfLevel, Format(plusLevel > 0 ? kTEXT_LEVEL_GAINED : kTEXT_LEVEL,
                                  {guide.level + plusLevel, LevelLimitOf(guide, guide.promotion)}));
}

// The preview fill counts the experience already held plus the material's, while the current fill
// counts the held part alone. With need 100, held 30 and plusExp 50, the preview is 0.8, the text
// gets 80 and 100, and the current fill is 0.3. With plusExp 200 the preview is capped at 1 and
// the text gets 100 and 100, since the bar covers one level and further levels are shown
// elsewhere.
void GuideUpgradeExp::UpdateUI(const UserGuideData& guide, int plusExp) {
    const int need = NeedExp(guide, guide.level);
    if (plusExp < 1) {
        SetObjectActive(m_ObjectOfExp, false);
        return;
    }
    SetObjectActive(m_ObjectOfExp, true);
    const int reached = plusExp + guide.exp;
    // The need > 0 test keeps the division below from running on a level without a row; such a
    // level falls to the other branch and shows a full preview with 0 and 0.
    if (need > 0 && reached < need) {
        if (engine::Image* bar = m_ImageOfPreview.Get()) bar->SetFillAmount(static_cast<float>(reached) / static_cast<float>(need));
        SetText(m_TextOfExp, Format(kTEXT_COUNT, {reached, need}));
    } else {
        if (engine::Image* bar = m_ImageOfPreview.Get()) bar->SetFillAmount(1);
        SetText(m_TextOfExp, Format(kTEXT_COUNT, {need, need}));
    }
    if (engine::Image* bar = m_ImageOfCurrent.Get())
        bar->SetFillAmount(need > 0 ? static_cast<float>(guide.exp) / static_cast<float>(need) : 0);
}

void GuideUpgradePlusLevel::UpdateUI(const UserGuideData&, int plusLevel) {
    SetObjectActive(m_ObjectOfPlusLevel, plusLevel != 0);
    if (plusLevel != 0) SetText(m_TextOfLevel, Format(kTEXT_PLUS_LEVEL, {plusLevel}));
}

// Shows differences, not totals: each value is the stat after the change minus the stat now. The
// level-up page passes false and the gained levels; the promotion page passes true and 0, which
// compares the same level at promotion and promotion + 1. With neither change the whole row is
// hidden.
void GuideUpgradeStatValue::UpdateUI(const UserGuideData& guide, bool isPromotion, int plusLevel) {
    if (plusLevel == 0 && !isPromotion) {
        SetObjectActive(m_ObjectOfStat, false);
        return;
    }
    SetObjectActive(m_ObjectOfStat, true);
    const GuideData* row = TableManager::Instance()->GetGuideData(guide.tid);
    // This order must match the order in which the texts were added to m_ListOfStat, because the
    // two are paired by index. The loop stops at the shorter of the two.
    const kSTAT stats[] = {kSTAT::HP, kSTAT::ATK, kSTAT::DEF};
    for (size_t i = 0; i < m_ListOfStat.size() && i < std::size(stats); ++i) {
        const double before = StateHelper::StateGuideDouble(row, guide.promotion, guide.level, stats[i]);
        const double after = StateHelper::StateGuideDouble(row, guide.promotion + (isPromotion ? 1 : 0), guide.level + plusLevel, stats[i]);
        SetText(m_ListOfStat[i], Format(kADD_STAT_STRING, {after - before}));
    }
}

void GuideUpgradePromotion::UpdateUI(const UserGuideData& guide) {
    // Stars are compared by index with the promotion count. At promotion 1, star 0 is opaque
    // white, star 1 takes the upgrade colour and star 2 is faint white. At the top promotion no
    // index equals the count, so no star is highlighted.
    for (size_t i = 0; i < m_ListOfStarImage.size(); ++i) {
        engine::Image* star = m_ListOfStarImage[i].Get();
        if (!star) continue;
        const int position = static_cast<int>(i);
        if (position < guide.promotion) star->SetColor(ColorHelper::HexToColor("FFFFFF", kACTIVE_ALPHA).ToColor());
        else if (position == guide.promotion) star->SetColor(ColorHelper::HexToColor(kUPGRADE_COLOR, kACTIVE_ALPHA).ToColor());
        else star->SetColor(ColorHelper::HexToColor("FFFFFF", kDISABLE_ALPHA).ToColor());
    }
}

void GuideUpgradePromotionLevel::UpdateUI(const UserGuideData& guide) {
    const int current = LevelLimitOf(guide, guide.promotion);
    const int next = LevelLimitOf(guide, guide.promotion + 1);
    // Both texts carry the current limit as their first number, since a guide's level does not
    // rise with the promotion itself. With limits 20 and 30 the texts receive 20, 20 and then 20,
    // 30.
    SetText(m_TextOfBefore, Format(kLEVEL_STRING, {current, current}));
    SetText(m_TextOfAfter, Format(kLEVEL_STRING, {current, next}));
}

// Shared by the level-up and limit-break pages

const UserGuideData* GuideMaterialPage::Guide() const { return AsGuide(m_Data.get()); }

void GuideMaterialPage::InitButton() {
    // Clearing first lets InitButton run again without piling up duplicate states.
    m_GuideRegisterItemButton.ClearState();
    TextManager* texts = TextManager::Instance();
    engine::Ref<GuideMaterialPage> self(this);
    // Both states share this handler, which is possible because OnTouchRegisterItem looks at the
    // selection again at the time of the tap. The weak reference turns a tap after the page is
    // gone into nothing.
    const auto touch = [self](const UserEntityData*) {
        if (GuideMaterialPage* page = self.Get()) page->OnTouchRegisterItem();
    };
    m_GuideRegisterItemButton.AddState(
        [self](const UserEntityData*) {
            const GuideMaterialPage* page = self.Get();
            return page && page->CurrentSelection().empty();
        },
        true, texts->GetBundleText(kREGISTER_STRING), touch);
    // This condition also holds for an empty selection, so it has to stay behind the state above,
    // which is the one that tests for emptiness.
    m_GuideRegisterItemButton.AddState([](const UserEntityData*) { return true; }, true, texts->GetBundleText(kUNREGISTER_STRING), touch);
}

void GuideMaterialPage::OnTouchRegisterItem() {
    if (CurrentSelection().empty()) {
        if (m_OnAddAllItemCallback) m_OnAddAllItemCallback();
    } else if (m_OnRemoveAllItemCallback) {
        m_OnRemoveAllItemCallback();
    }
}

void GuideMaterialPage::UpdateMaterialSlots(const Selection& selection) {
    engine::Ref<GuideMaterialPage> self(this);
    // Slots are matched to entries by index and every slot is visited, so slots left over from a
    // longer selection are hidden again. A null entry hides its slot, and entries beyond the
    // number of slots are not drawn although they still count in the selection.
    for (size_t i = 0; i < m_ListOfMaterialSlot.size(); ++i) {
        InventoryItemSlot* slot = m_ListOfMaterialSlot[i].Get();
        if (!slot) continue;
        const bool shown = i < selection.size() && selection[i];
        slot->GetSceneObject()->SetActive(shown);
        if (!shown) continue;
        slot->UpdateUI(selection[i], InventoryItemSlot::kSLOT_TYPE::Default);
        slot->IsMinus(true);
        // Touching the cell and touching its minus control do the same thing here: both hand the
        // entry to the screen, which owns the selection. The page itself does not change the list.
        const auto minus = [self](const std::shared_ptr<UserElementData>& data) {
            if (GuideMaterialPage* page = self.Get(); page && page->m_OnSlotMinusCallback) page->m_OnSlotMinusCallback(data);
        };
        slot->SetOnTouchCallback(minus);
        slot->SetOnMinusCallback(minus);
    }
}

// Level-up page

int GuideInformationLevelUpPage::CostItemIndex() { return ConfigInt(GuideInformation::kGRADE_C_ITEM, 2); }

// Items cost their count times the gold of the config row whose first value is their index; guides
// cost a flat amount by grade. Three items at 100 gold plus one guide priced at 500 give 3 * 100 +
// 500 = 800. An item that matches no row, or a guide of a grade not listed, adds nothing.
int GuideInformationLevelUpPage::CalculateCost(const Selection& selection) {
    int cost = 0;
    for (const auto& entry : selection) {
        if (const UserItemData* item = AsItem(entry.get())) {
            for (const char* key : {GuideInformation::kGRADE_C_ITEM, GuideInformation::kGRADE_UC_ITEM, GuideInformation::kGRADE_R_ITEM,
                                    GuideInformation::kGRADE_SR_ITEM})
                if (ConfigInt(key, 0) == item->tid) {
                    cost += item->count * ConfigGold(key);
                    // Stops at the first matching row so that an item is charged once, even if two
                    // rows name the same index.
                    break;
                }
        } else if (const UserGuideData* guide = AsGuide(entry.get())) {
            const kGRADE grade = GradeOf(*guide);
            if (grade == kGRADE::SSR) cost += ConfigGold(GuideInformation::kGRADE_SSR_GUIDE_ITEM);
            else if (grade == kGRADE::SR) cost += ConfigGold(GuideInformation::kGRADE_SR_GUIDE_ITEM);
            else if (grade == kGRADE::R) cost += ConfigGold(GuideInformation::kGRADE_R_GUIDE_ITEM);
        }
    }
    return cost;
}

// Spends the held and added experience level by level. At level 5 with 30 held and 200 added, left
// is 230; if levels 5 and 6 need 100 and 120, left falls to 130 and then 10, and the result is 2.
// Once the limit is reached the remainder is ignored.
int GuideInformationLevelUpPage::CalculateLevel(int exp) const {
    const UserGuideData* guide = Guide();
    if (!guide) return 0;
    const int limit = LevelLimitOf(*guide, guide->promotion);
    int left = exp + guide->exp;
    int gained = 0;
    while (guide->level + gained < limit) {
        const int need = NeedExp(*guide, guide->level + gained);
        // A level without a row would never end the loop.
        if (need <= 0 || left < need) break;
        left -= need;
        ++gained;
    }
    return gained;
}

void GuideInformationLevelUpPage::UpdateUI(std::shared_ptr<UserElementData> data) {
    // Data that is not a guide is passed on as null, so the base page does not keep an item as
    // this page's guide. The test is finished before the move, which makes using data in both
    // places valid.
    GuideInformationPage::UpdateUI(AsGuide(data.get()) ? std::move(data) : nullptr);
    const UserGuideData* guide = Guide();
    // The selection is fetched once and reused, so experience, slots and price describe the same
    // materials within one refresh.
    const Selection selection = CurrentSelection();
    if (!guide) return;
    const int plusExp = GuideInformation::CalculateExp(selection);
    const int plusLevel = CalculateLevel(plusExp);
    m_GuideUpgradeLevel.UpdateUI(*guide, plusLevel);
    m_GuideUpgradeExp.UpdateUI(*guide, plusExp);
    m_GuideUpgradePlusLevel.UpdateUI(*guide, plusLevel);
    SetText(m_TextOfLimitBreak, Format(kTEXT_LIMIT_BREAK, {guide->limitBreak}));
    m_GuideUpgradeStat.UpdateUI(*guide, false, plusLevel);
    m_GuideRegisterItemButton.UpdateUI(guide);
    UpdateMaterialSlots(selection);
    UpdateCost(selection);
}

// The lock follows the selection alone: empty locks the button and hides the price, anything else
// unlocks it. Holding less currency than the price turns the text red but does not lock.
// IsButtonLocked reads this lock object, so changing its visibility here changes how taps behave.
void GuideInformationLevelUpPage::UpdateCost(const Selection& selection) {
    if (engine::Image* icon = m_ImageOfCost.Get()) ResourcesLoad::UpdateItemImage(icon, Constants::GoldItemCode, false);
    if (selection.empty()) {
        SetObjectActive(m_ObjectOfCost, false);
        SetObjectActive(m_ObjectOfButtonLock, true);
        return;
    }
    SetObjectActive(m_ObjectOfCost, true);
    SetObjectActive(m_ObjectOfButtonLock, false);
    const int cost = CalculateCost(selection);
    if (engine::Text* text = m_TextOfCost.Get()) {
        text->SetText(std::to_string(cost));
        text->SetColor(Owned(CostItemIndex()) >= cost ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
    }
}

bool GuideInformationLevelUpPage::IsButtonLocked() const { return IsShown(m_ObjectOfButtonLock); }

void GuideInformationLevelUpPage::OnTouchCost() { ShowItemInfo(CostItemIndex()); }

void GuideInformationLevelUpPage::OnTouchLevelUp() {
    if (IsButtonLocked() || !Guide()) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    // A request still waiting for its answer makes further taps do nothing, without the refusal
    // sound, so the same materials are not sent twice.
    if (m_IsRequested) return;
    Selection selection = CurrentSelection();
    std::vector<std::shared_ptr<UserEntityData>> guides;
    bool ssr = false, limitBroken = false, grown = false;
    // Only guides can raise a warning; selected items pass through untouched. A guide counts as
    // grown from level 2, or at level 1 with any experience.
    for (const auto& entry : selection)
        if (auto guide = std::dynamic_pointer_cast<UserGuideData>(entry)) {
            guides.push_back(guide);
            ssr = ssr || GradeOf(*guide) == kGRADE::SSR;
            limitBroken = limitBroken || guide->limitBreak > 0;
            grown = grown || guide->level >= 2 || guide->exp > 0;
        }
    const int warnings = (ssr ? 1 : 0) + (limitBroken ? 1 : 0) + (grown ? 1 : 0);
    if (warnings == 0) {
        SendLevelUp(std::move(selection));
    } else {
        TextManager* texts = TextManager::Instance();
        const auto text = [texts](int id) { return texts->GetBundleText(id); };
        std::string top;
        if (warnings == 3)
            top = Format(kTEXT_WARNING_THREE, {text(kTEXT_SSR), text(kTEXT_LIMIT_BROKEN), text(kTEXT_GROWN)});
        else if (warnings == 2)
            top = Format(kTEXT_WARNING_TWO, {text(ssr ? kTEXT_SSR : kTEXT_LIMIT_BROKEN), text(grown ? kTEXT_GROWN : kTEXT_LIMIT_BROKEN)});
        else
            top = Format(kTEXT_WARNING_ONE, {text(ssr ? kTEXT_SSR : limitBroken ? kTEXT_LIMIT_BROKEN : kTEXT_GROWN)});
        const std::string bottom = text(kTEXT_WARNING_BOTTOM);
        engine::Ref<GuideInformationLevelUpPage> self(this);
        PrefabCreator::CreateOrGetBundleSUI<DecompositionAlertPopup>([self, guides, top, bottom, selection](DecompositionAlertPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(guides, top, bottom);
            // Confirming sends the selection captured when the popup was requested, so the
            // materials sent are those the warnings were worked out from, even if the screen's
            // selection changes meanwhile.
            popup->m_OnDisposeCallback = [self, selection] {
                if (GuideInformationLevelUpPage* page = self.Get()) page->SendLevelUp(selection);
            };
        });
    }
    UIInstanceManager::Instance()->Notify<InventoryGuideDetail>(InventoryGuideDetail::kNOTIFY::Refresh);
}

// Guide() is read again here because the confirm popup may have stayed open while the page's data
// changed. The id, the old level and the upgrade callback are copied before sending, so the answer
// can still be shown if the page has been destroyed by then.
void GuideInformationLevelUpPage::SendLevelUp(Selection selection) {
    const UserGuideData* guide = Guide();
    if (!guide) return;
    const std::string uniqueId = guide->guideId;
    const int before = guide->level;
    std::function<void()> upgraded = m_OnUpgradeCallback;
    m_IsRequested = true;
    engine::Ref<GuideInformationLevelUpPage> self(this);
    NetworkManager::Instance()->ReqGuideLevelUp(uniqueId, selection, [self, uniqueId, before, upgraded](const platform::JSONNode& answer,
                                                                                                        bool isError) {
        // Cleared before the error check, since a failed request would otherwise leave the page
        // ignoring every later tap.
        if (GuideInformationLevelUpPage* page = self.Get()) page->m_IsRequested = false;
        if (isError) return;
        std::vector<ViewRewardItem> rewards = DataManager::Instance()->ParseToViewRewardData(answer["getItemList"]);
        // The old level was kept from before the request and the new one comes from the stored
        // data, so that data must already be updated when this handler runs.
        const int after = DataManager::Instance()->GetGuideLevel(uniqueId);
        PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([uniqueId, before, after, rewards, upgraded](CharacterGrowthPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(CharacterGrowthPopup::kTYPE::GuideLevelUp, before, after, uniqueId);
            // Rewards and the upgrade callback wait until the growth popup is closed, which keeps
            // the reward popup from covering it. The toast below does not wait for that.
            popup->SetClosedCallback([rewards, upgraded] {
                ShowRewards(rewards);
                if (upgraded) upgraded();
            });
            popup->Show();
        });
        UIToastCanvas::Instance()->ShowToast(kTEXT_LEVELED_UP, false);
    });
}

// Limit-break page

int GuideInformationLimitBreakPage::Gain(const Selection& selection) {
    int gain = 0;
    for (const auto& entry : selection)
        if (const UserGuideData* copy = AsGuide(entry.get())) gain += 1 + copy->limitBreak;
    return gain;
}

void GuideInformationLimitBreakPage::UpdateUI(std::shared_ptr<UserElementData> data) {
    GuideInformationPage::UpdateUI(AsGuide(data.get()) ? std::move(data) : nullptr);
    const UserGuideData* guide = Guide();
    if (!guide) return;
    const Selection selection = CurrentSelection();
    SetText(m_TextOfLevel, Format(kLEVEL_STRING, {guide->level, LevelLimitOf(*guide, guide->promotion)}));
    m_GuideLimitBreak.UpdateUI(*guide, Gain(selection));
    m_GuideDesc.UpdateUI(guide);
    m_GuideRegisterItemButton.UpdateUI(guide);
    UpdateMaterialSlot(selection);
    UpdateLimitBreakButton(selection);
}

void GuideInformationLimitBreakPage::UpdateLimitBreakButton(const Selection& selection) {
    // Testing m_IsRequested as well keeps the button locked when the page is refreshed while a
    // request is still on its way.
    SetObjectActive(m_ObjectOfLimitBreakLock, selection.empty() || m_IsRequested);
}

bool GuideInformationLimitBreakPage::IsButtonLocked() const { return IsShown(m_ObjectOfLimitBreakLock); }

void GuideInformationLimitBreakPage::OnTouchLimitBreak() {
    const UserGuideData* guide = Guide();
    if (IsButtonLocked() || !guide) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    const std::string uniqueId = guide->guideId;
    std::shared_ptr<UserGuideData> stored = DataManager::Instance()->GetGuideData(uniqueId);
    // A copy by value, not a pointer: the stored guide may change with the answer, and the popup
    // needs the state from before it. The stored record is preferred, with the page's own guide as
    // the fallback.
    const UserGuideData before = stored ? *stored : *guide;
    std::vector<std::shared_ptr<UserGuideData>> materials;
    for (const auto& entry : CurrentSelection())
        if (auto copy = std::dynamic_pointer_cast<UserGuideData>(entry)) materials.push_back(copy);
    m_IsRequested = true;
    // Locks at once instead of waiting for the next UpdateUI, so a second tap is refused while the
    // request runs. An error unlocks it below; after a success the next refresh decides from the
    // selection.
    SetObjectActive(m_ObjectOfLimitBreakLock, true);
    engine::Ref<GuideInformationLimitBreakPage> self(this);
    NetworkManager::Instance()->ReqGuideLimitBreak(uniqueId, materials, [self, uniqueId, before](const platform::JSONNode&, bool isError) {
        GuideInformationLimitBreakPage* page = self.Get();
        if (page) page->m_IsRequested = false;
        if (isError) {
            if (page) SetObjectActive(page->m_ObjectOfLimitBreakLock, false);
            return;
        }
        PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([uniqueId, before](CharacterGrowthPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(CharacterGrowthPopup::kTYPE::GuideOverlap, before, uniqueId);
            popup->Show();
        });
        UIToastCanvas::Instance()->ShowToast(kTEXT_LIMIT_BROKE, false);
        if (page && page->m_OnUpgradeCallback) {
            // Calls a local copy because the callback may destroy the page or replace the member,
            // which would end the function object while it is still running.
            std::function<void()> upgraded = page->m_OnUpgradeCallback;
            upgraded();
        }
    });
}

// Promotion page

const UserGuideData* GuideInformationPromotionPage::Guide() const { return AsGuide(m_Data.get()); }

namespace {
// Looks up the price of the step after the current one: a guide at promotion 1 uses cost group 2
// of its limit row. Null means there is no price to show, and callers check for it.
const CostGroup* NextCost(const UserGuideData& guide) {
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(guide);
    return limit ? TableManager::Instance()->GetCostGroup(limit->GetCostGroup(guide.promotion + 1)) : nullptr;
}
} // namespace

void GuideInformationPromotionPage::UpdateUI(std::shared_ptr<UserElementData> data) {
    GuideInformationPage::UpdateUI(AsGuide(data.get()) ? std::move(data) : nullptr);
    const UserGuideData* guide = Guide();
    if (!guide) return;
    m_GuideUpgradePromotion.UpdateUI(*guide);
    m_GuideUpgradePromotionLevel.UpdateUI(*guide);
    // Previews the stats for one more promotion with no added level.
    m_GuideUpgradeStatValue.UpdateUI(*guide, true, 0);
    SetText(m_TextOfLimitBreak, Format(kTEXT_LIMIT_BREAK, {guide->limitBreak}));
    m_GuideDesc.UpdateUI(guide);
    UpdateSlots();
    UpdateCost();
    UpdateLock();
}

// All slots are hidden before any early return, so a guide without a next cost, or with fewer
// materials than the last one, leaves no old cells behind.
void GuideInformationPromotionPage::UpdateSlots() {
    for (const auto& ref : m_ListOfMaterialSlots)
        if (CharacterInformationUpgradeMaterialSlot* slot = ref.Get()) slot->SetActive(false);
    const UserGuideData* guide = Guide();
    const CostGroup* cost = guide ? NextCost(*guide) : nullptr;
    if (!cost) return;
    engine::Ref<GuideInformationPromotionPage> self(this);
    size_t next = 0;
    for (const auto& entry : cost->Item) {
        // Gold is skipped without using up a slot because UpdateCost shows it separately. For
        // gold, A x3 and B x2, A goes to slot 0 and B to slot 1.
        if (entry.Index == Constants::GoldItemCode) continue;
        if (next >= m_ListOfMaterialSlots.size()) break;
        CharacterInformationUpgradeMaterialSlot* slot = m_ListOfMaterialSlots[next++].Get();
        if (!slot) continue;
        auto record = std::make_shared<UserItemData>(entry.Index);
        // The record carries the required amount, not the owned one. The text set below shows
        // both: owning 1 of 3 passes 1 and 3 to the short variant, while owning exactly 3 uses the
        // normal one.
        record->count = entry.Qty;
        slot->UpdateUI(record);
        slot->SetActive(true);
        slot->SetActiveMinus(false);
        const int owned = Owned(entry.Index);
        slot->SetCountText(Format(owned < entry.Qty ? kCOUNT_SHORT_STRING : kCOUNT_STRING, {owned, entry.Qty}));
        slot->SetTouchEvents([self](std::shared_ptr<UserItemData> item) {
            if (GuideInformationPromotionPage* page = self.Get()) page->OnSlotTouchEvent(item);
        });
    }
}

void GuideInformationPromotionPage::UpdateCost() {
    const UserGuideData* guide = Guide();
    const CostGroup* cost = guide ? NextCost(*guide) : nullptr;
    // Points into the cost row rather than copying it. The first gold entry is used; if there is
    // none, the icon and the text are both hidden.
    const CostGroup::IndexQtyData* gold = nullptr;
    if (cost)
        for (const auto& entry : cost->Item)
            if (entry.Index == Constants::GoldItemCode) {
                gold = &entry;
                break;
            }
    if (engine::Image* icon = m_ImageOfCost.Get()) {
        icon->GetSceneObject()->SetActive(gold != nullptr);
        if (gold) ResourcesLoad::UpdateItemImage(icon, Constants::GoldItemCode, false);
    }
    engine::Text* text = m_TextOfCost.Get();
    if (!text) return;
    text->GetSceneObject()->SetActive(gold != nullptr);
    if (!gold) return;
    text->SetText(std::to_string(gold->Qty));
    text->SetColor(ColorHelper::HexToColor(Owned(Constants::GoldItemCode) < gold->Qty ? kCOST_SHORT_COLOR : kCOST_COLOR).ToColor());
}

void GuideInformationPromotionPage::UpdateLock() {
    const UserGuideData* guide = Guide();
    const CostGroup* cost = guide ? NextCost(*guide) : nullptr;
    bool isShort = false;
    if (cost)
        for (const auto& entry : cost->Item) isShort = isShort || Owned(entry.Index) < entry.Qty;
    SetObjectActive(m_ObjectOfUpgradeLock, isShort);
}

bool GuideInformationPromotionPage::IsButtonLocked() const { return IsShown(m_ObjectOfUpgradeLock); }

void GuideInformationPromotionPage::OnTouchCost() { ShowItemInfo(Constants::GoldItemCode); }

void GuideInformationPromotionPage::OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data) {
    if (data) ShowItemInfo(data->INDEX());
}

void GuideInformationPromotionPage::OnTouchUpgrade() {
    const UserGuideData* guide = Guide();
    if (IsButtonLocked() || !guide) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    // The lock is the guard against a second tap here, as this page keeps no request flag. It must
    // be set before sending; an error lifts it again, and a success destroys the promotion screen.
    SetObjectActive(m_ObjectOfUpgradeLock, true);
    const std::string uniqueId = guide->guideId;
    const int before = guide->level;
    engine::Ref<GuideInformationPromotionPage> self(this);
    // The id and old level are captured by value because the handler may outlive the page. The
    // popup is built from these and the stored level, so the success path does not touch the page.
    NetworkManager::Instance()->ReqGuidePromotion(uniqueId, [self, uniqueId, before](const platform::JSONNode&, bool isError) {
        if (isError) {
            if (GuideInformationPromotionPage* page = self.Get()) SetObjectActive(page->m_ObjectOfUpgradeLock, false);
            return;
        }
        const int after = DataManager::Instance()->GetGuideLevel(uniqueId);
        PrefabCreator::CreateBundleSUI<CharacterGrowthPopup>([uniqueId, before, after](CharacterGrowthPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(CharacterGrowthPopup::kTYPE::GuidePromotion, before, after, uniqueId);
            popup->Show();
        });
        UIInstanceManager::Instance()->Destroy<GuideInformationPromotion>();
    });
}
