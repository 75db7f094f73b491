/*
 * Runs the season pass page for one pass group at a time. BuildByEventUI selects the group, fills
 * the reward track and redraws the header, price and weekly total from DataManager and the tables.
 * Taps send requests, and their answers lead back to the same redraw methods, so the widgets hold
 * no state of their own that has to be kept in step. Network callbacks hold a Ref and skip the
 * page once it is gone. Countdowns and delayed redraws run as routines, which are started only
 * while the page is active. OnEnable subscribes to outside changes, and OnDisable undoes that and
 * stops the clock.
 */
#include "client/features/season_pass/SeasonPass_Base.h"

#include <algorithm>

#include "client/app/Initializer.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/ui/common/EventRemain.h"
#include "client/features/events/EventScreens.h"
#include "client/features/season_pass/SeasonPassBuyPopup.h"
#include "client/features/season_pass/SeasonPassLevelBuyPopup.h"
#include "client/features/season_pass/SeasonPassRewardSlot.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/ui/common/MissionListSlot.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "platform/DateTime.h"

namespace {

// This helper and the next one accept an unset or vanished widget and do nothing, so a layout
// without some of the widgets still works.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
// Reads the object's own switch, not whether its parents are visible, so a tab counts as shown
// even while the page around it is inactive.
bool IsShown(const engine::Ref<engine::SceneObject>& obj) {
    const engine::SceneObject* o = obj.Get();
    return o && o->ActiveSelf();
}

// The last row stands for the highest level, which relies on the table being ordered by level. The
// pointer leads into the table and is not a copy.
const PassData* LastRow(const std::vector<PassData>* rows) { return rows && !rows->empty() ? &rows->back() : nullptr; }

// The player's record of the pass; null before the server sent one.
std::shared_ptr<UserPassData::UserPassInfo> FindInfo(int groupId) {
    // Each step can be missing before the server has answered, so all are tested; callers must
    // handle null as "no record yet".
    const auto& user = DataManager::Instance()->UserData();
    if (!user || !user->pass || !user->pass->passList) return nullptr;
    auto it = user->pass->passList->find(groupId);
    return it == user->pass->passList->end() ? nullptr : it->second;
}

} // namespace

// ---- The page -----------------------------------------------------------------

void SeasonPass_Base::Show() {
    SUI::Show();
    EnsureSlotTemplate();
    // Holds pointers to table rows. Sorting puts them in group order, and the tabs are matched to
    // them by index.
    m_CachedGroups = TableManager::Instance()->GetAllPassGroups();
    std::stable_sort(m_CachedGroups.begin(), m_CachedGroups.end(),
                     [](const PassGroupData* a, const PassGroupData* b) { return a->PassGroup < b->PassGroup; });
    // Pools are made once and shared, hence the HasKey tests. The tab pool takes the larger of
    // kGROUP_TAB_POOL and the number of groups, so every group can have a tab.
    Pooling* pools = Pooling::Instance();
    if (!m_GroupTabPrefab.empty() && !pools->HasKey<EventTab>())
        if (auto prefab = engine::Resources::Load(m_GroupTabPrefab))
            pools->Create<EventTab>(prefab, std::max<int>(kGROUP_TAB_POOL, static_cast<int>(m_CachedGroups.size())));
    if (!pools->HasKey<MissionListSlot>()) PrefabCreator::CreatePoolBundle<MissionListSlot>(kMISSION_POOL);
    // Sent without a callback, so nothing on the page waits for the answer here.
    NetworkManager::Instance()->ReqAchievementListAll(nullptr);
}

// Called from Show, OnEnable and BuildRewardSlots, whichever comes first. The flag is set only
// after the template has loaded, so a failed load is tried again by the next caller.
void SeasonPass_Base::EnsureSlotTemplate() {
    engine::RecyclingScrollList* list = m_RewardLoop.Get();
    if (m_RewardPrefabInitialized || !list) return;
    if (auto tmpl = engine::Resources::Load(m_SlotTemplate)) {
        list->SetCellTemplate(*tmpl);
        m_RewardPrefabInitialized = true;
    }
}

// Entry point for showing a group; 0 means no group and leaves the page as it was.
void SeasonPass_Base::BuildByEventUI(int groupId) {
    if (groupId == 0) return;
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    // Comes first because it fills m_Rows, which the milestone update further down reads.
    BuildRewardSlots(groupId);
    m_GroupId = groupId;
    m_Group = FindGroup(groupId);
    TableManager* tables = TableManager::Instance();
    // The red dots are tied to the index of the pass's event, not to the group id, so the event
    // row has to be looked up first.
    if (const EventData* event = tables->GetEvent(EventData::kEVENT_TYPE::Pass, groupId)) {
        for (const auto& dot : {m_RewardRedDot, m_MissionRedDot})
            if (RedDotManualComponent* d = dot.Get()) d->Initialize({event->Index});
    }
    // Tested before the next call hides the missions tab. While that tab is hidden the rows are
    // not built here; opening it builds them.
    if (IsShown(MissionPage)) BuildMissionSlots(groupId);
    // Needs m_GroupId to be set already, because it starts the countdown for the selected group.
    OnTouchRewardTab();
    RefreshGroupDisplays(groupId);
    UpdateSpecialFromScroll(groupId);
    if (m_Group) {
        ResourcesLoad* images = ResourcesLoad::Instance();
        if (engine::Image* bg = m_BGImage.Get()) bg->SetSprite(images->GetLobbyEtcBackground(m_Group->BGResource));
        ResourcesLoad::UpdateSeasonPass(m_LevelImage.Get(), m_Group->Resource);
        ResourcesLoad::UpdateSeasonPass(m_ExpImage.Get(), m_Group->EXPIconResource);
    }
}

// Searches the groups cached by Show and falls back to the table, so it also works before Show has
// run. Callers still test for null.
const PassGroupData* SeasonPass_Base::FindGroup(int groupId) const {
    for (const PassGroupData* group : m_CachedGroups)
        if (group->PassGroup == groupId) return group;
    return TableManager::Instance()->GetPassGroupData(groupId);
}

// Answers with the stored group if there is one, otherwise with the group whose tab is switched
// on, otherwise with the first in the cache. The result is stored, so later calls return on the
// first line and no longer look at the tabs. Returns 0 when no group is known.
int SeasonPass_Base::GetCurrentSelectedGroupId() {
    if (m_GroupId != 0) return m_GroupId;
    if (m_CachedGroups.empty()) return 0;
    int found = m_CachedGroups.front()->PassGroup;
    // Tab i belongs to cached group i; the double bound covers lists of different lengths.
    for (size_t i = 0; i < m_GroupTabs.size() && i < m_CachedGroups.size(); ++i) {
        const EventTab* tab = m_GroupTabs[i].Get();
        const engine::Toggle* toggle = tab ? tab->m_Toggle.Get() : nullptr;
        if (toggle && toggle->IsOn()) {
            found = m_CachedGroups[i]->PassGroup;
            break;
        }
    }
    m_GroupId = found;
    return found;
}

int SeasonPass_Base::GetCurrentPassLevel(int groupId) const {
    // The server's record wins. Without one, the level is worked out from the table for zero
    // experience, and 0 is returned if the table has no rows.
    if (auto info = FindInfo(groupId)) return info->level;
    const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(groupId);
    if (!rows || rows->empty()) return 0;
    int level = 0, exp = 0, need = 0;
    float progress = 0;
    PassData::GetLevelProgress(*rows, 0, level, progress, exp, need);
    return level;
}

void SeasonPass_Base::UpdatePassEXPUI(int groupId) {
    const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(groupId);
    const bool hasRows = rows && !rows->empty();
    std::shared_ptr<UserPassData::UserPassInfo> info = FindInfo(groupId);
    // A player without a record still gets a gauge: a temporary one is made with the experience
    // needed to leave the starting level. It is local to this call and never reaches DataManager.
    if (!info) {
        if (!hasRows) return;
        info = std::make_shared<UserPassData::UserPassInfo>();
        info->groupId = groupId;
        int level = 0, exp = 0, need = 0;
        float progress = 0;
        PassData::GetLevelProgress(*rows, 0, level, progress, exp, need);
        info->needInLevel = need;
    }
    // Both conditions count: with 50 as the last level, a player at level 50 with progress 0.4
    // still sees numbers and can still buy, and "MAX" appears once the progress is full as well.
    const bool isMax = hasRows && info->level >= rows->back().Level && info->progress01 >= 1.0f;
    Write(m_LevelText, platform::Format("{0}", {info->level}));
    Write(m_LevelProgressText, isMax ? std::string("MAX") : platform::Format("{0:N0} / {1:N0}", {info->expInLevel, info->needInLevel}));
    if (engine::Image* gauge = m_LevelGauge.Get()) gauge->SetFillAmount(std::clamp(info->progress01, 0.0f, 1.0f));
    // At the maximum there is no level left to sell, so the purchase button is switched off.
    if (engine::Button* buy = m_LevelBuyButton.Get()) buy->SetInteractable(!isMax);
}

void SeasonPass_Base::RefreshCurrentGroupPassUI() { UpdatePassEXPUI(GetCurrentSelectedGroupId()); }

void SeasonPass_Base::UpdatePremium(int groupId) {
    const PassGroupData* group = FindGroup(groupId);
    const bool owned = DataManager::Instance()->HasPremium(groupId);
    if (group)
        if (const ShopData* shop = TableManager::Instance()->GetShopData(group->ProductID)) {
            // A pass sold for coins or points has no in-game price: the price reads by how it is paid.
            if (ShopElementPrice* price = m_PremiumPrice.Get()) {
                price->UpdatePrice(*shop, 1);
            } else {
                // Used when the page has no price element: quantity and item icon are written
                // straight into the labels.
                Write(m_QuantityText, platform::Format("{0:N0}", {shop->BuyCostItemQty}));
                ResourcesLoad::UpdateItemImage(m_ProductImage.Get(), shop->BuyCostItem);
            }
        }
    // Once owned the buttons stay hidden: nothing sells the pass twice.
    if (owned) {
        SetShown(m_PremiumPassButton, false);
        SetShown(m_MissionPremiumPassButton, false);
    }
    // Set in both directions on each call, so the veil also returns when the group shown has no
    // premium pass.
    SetShown(m_PremiumLock, !owned);
}

void SeasonPass_Base::UpdateWeekly(int groupId) {
    DataManager* data = DataManager::Instance();
    // Written with thousands separators, for example "1,200/5,000" for 1200 earned out of a cap of
    // 5000.
    Write(m_WeeklyText, platform::Format("{0:N0}/{1:N0}", {data->GetPassWeeklyExp(groupId), data->GetWeeklyPassCap(groupId)}));
}

// The full redraw for a group, used after a selection, a pass change and a progress answer. It
// sends no request, so the data has to be up to date before the call.
void SeasonPass_Base::RefreshGroupDisplays(int groupId) {
    UpdatePassEXPUI(groupId);
    ApplySlotsState(groupId);
    RefreshRewardAllButton(groupId);
    UpdatePremium(groupId);
    UpdateWeekly(groupId);
}

// ---- Pages and missions -----------------------------------------------------------

// The missions page or the rewards page, with the tab buttons' on and off looks;
// the page shown is switched on first.
void SeasonPass_Base::ShowPage(bool mission) {
    m_IsMissionTab = mission;
    // The page and its tab's On look share a state, and the Off look gets the opposite one.
    const auto show = [](const auto& page, const auto& on, const auto& off, bool shown) {
        SetShown(page, shown);
        SetShown(on, shown);
        SetShown(off, !shown);
    };
    if (mission) {
        show(MissionPage, MissionOn, MissionOff, true);
        show(RewardPage, RewardOn, RewardOff, false);
    } else {
        show(RewardPage, RewardOn, RewardOff, true);
        show(MissionPage, MissionOn, MissionOff, false);
    }
}

void SeasonPass_Base::OnTouchRewardTab() {
    ShowPage(false);
    // Counts down the pass only. Passing false also stops the daily countdown that the missions
    // tab may have started.
    StartTimeTick(true, false, GetCurrentSelectedGroupId());
}

void SeasonPass_Base::OnTouchMissionTab() {
    ShowPage(true);
    // Routines are started only on an active object; when the page is inactive the rows are built
    // at once. The flag is cleared on both paths, so the delay happens at most once.
    if (m_MissionFirstOpen && GetSceneObject()->ActiveInHierarchy()) {
        // The first opening lays the list out once the page has had a frame to size itself.
        m_MissionFirstOpen = false;
        StartRoutine(BuildMissionsNextFrame());
    } else {
        m_MissionFirstOpen = false;
        BuildMissionSlots(GetCurrentSelectedGroupId());
        RebuildMissionLayout();
    }
    if (engine::Text* label = m_DailyMissionTimeText.Get()) {
        // The label is laid out before its parent, so the parent works with the label's new width.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(label->GetTransform());
        if (engine::Transform* parent = label->GetTransform()->Parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    }
    StartTimeTick(true, true, GetCurrentSelectedGroupId());
}

engine::Routine SeasonPass_Base::BuildMissionsNextFrame() {
    co_await engine::NextFrame();
    // The group is read after the wait, so a change of group during that frame still yields the
    // right missions.
    BuildMissionSlots(GetCurrentSelectedGroupId());
    RebuildMissionLayout();
}

void SeasonPass_Base::RebuildMissionLayout() {
    engine::Transform* container = m_MissionSlotContainer.Get();
    if (!container) return;
    // The canvases are updated before the rebuild so that it works with current sizes, and again
    // afterwards so that the new positions take effect at once.
    engine::Canvas::ForceUpdateCanvases();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    engine::Canvas::ForceUpdateCanvases();
}

// Empties the mission list. Slots go back to the shared pool after being disposed; anything else
// under the container is destroyed.
void SeasonPass_Base::ReturnMissionSlots() {
    engine::Transform* container = m_MissionSlotContainer.Get();
    if (container) {
        // The children are copied first, because returning or destroying one can change the
        // container's child list while it is being walked by index.
        std::vector<engine::SceneObject*> children;
        for (int i = 0; i < container->ChildCount(); ++i) children.push_back(container->GetChild(i)->GetSceneObject());
        for (engine::SceneObject* child : children) {
            if (MissionListSlot* slot = child->GetComponent<MissionListSlot>()) {
                slot->DisposeObject();
                Pooling::Instance()->Push<MissionListSlot>(slot);
            } else {
                engine::Object::DestroyImmediate(child);
            }
        }
    }
    m_MissionSlots.clear();
}

void SeasonPass_Base::BuildMissionSlots(int groupId) {
    // Done before the checks, so a group without data leaves an empty list instead of the previous
    // group's missions.
    ReturnMissionSlots();
    const PassGroupData* group = FindGroup(groupId);
    engine::Transform* container = m_MissionSlotContainer.Get();
    if (!group || !container) return;
    const std::vector<const MissionData*> missions =
        MissionData::BasicSorting(TableManager::Instance()->GetMissionDatas(group->MissionContentsType));
    Pooling* pools = Pooling::Instance();
    // If no pool exists yet, it is sized to this list, one slot for each mission.
    if (!pools->HasKey<MissionListSlot>()) PrefabCreator::CreatePoolBundle<MissionListSlot>(static_cast<int>(missions.size()));
    for (const MissionData* mission : missions) {
        // An empty pool falls back to creating a slot; if that fails too, the mission is left out
        // and the others still appear.
        MissionListSlot* slot = pools->Pop<MissionListSlot>(container);
        if (!slot) slot = PrefabCreator::CreateBundle<MissionListSlot>(container);
        if (!slot) continue;
        slot->CacheTransform()->SetParent(container, false);
        // A pooled slot can come back at any position, so moving it to the end keeps the rows in
        // sorted order.
        slot->CacheTransform()->SetAsLastSibling();
        slot->GetSceneObject()->SetActive(true);
        // Numbered by the slots made so far, so a mission that was left out leaves no gap in the
        // names.
        slot->GetSceneObject()->SetName("Mission_" + std::to_string(m_MissionSlots.size()));
        // Set before UpdateUI, so the slot knows its pass while it draws the mission.
        slot->SetPassGroup(groupId);
        slot->UpdateUI(*mission);
        m_MissionSlots.emplace_back(slot);
    }
}

void SeasonPass_Base::OnTouchMissionAll() {
    const int groupId = GetCurrentSelectedGroupId();
    const PassGroupData* group = FindGroup(groupId);
    if (!group) return;
    // At the weekly cap the claim is refused with a toast and no request is sent.
    if (DataManager::Instance()->IsPassWeeklyCapped(groupId)) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_WEEKLY_CAPPED, false);
        return;
    }
    engine::Ref<SeasonPass_Base> self(this);
    NetworkManager::Instance()->ReqAchievementRewardAll(
        static_cast<MissionData::kCONTENTS_TYPE>(group->MissionContentsType), [self, groupId](const platform::JSONNode&, bool isError) {
            if (isError) return;
            // Called before the page is looked up, so the badge is handled even when the page was
            // closed in the meantime.
            RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement);
            SeasonPass_Base* page = self.Get();
            if (!page) return;
            page->RefreshPassProgress(groupId);
            page->BuildMissionSlots(groupId);
            page->RebuildMissionLayout();
        });
}

// Runs after a mission slot reports a change and when the page comes back to the top. It fetches
// the missions and then the pass progress, since a mission can change both.
void SeasonPass_Base::OnMissionChanged() {
    const int groupId = GetCurrentSelectedGroupId();
    if (groupId != 0 && DataManager::Instance()->IsPassWeeklyCapped(groupId))
        UIToastCanvas::Instance()->ShowToast(kTEXT_WEEKLY_CAPPED, false);
    engine::Ref<SeasonPass_Base> self(this);
    NetworkManager::Instance()->ReqAchievementListAll([self](const platform::JSONNode&, bool isError) {
        SeasonPass_Base* page = self.Get();
        if (isError || !page) return;
        // Read again when the answer arrives, because another group may have been selected since
        // the request.
        const int group = page->GetCurrentSelectedGroupId();
        page->RefreshPassProgress(group);
        if (IsShown(page->MissionPage)) {
            page->BuildMissionSlots(group);
            page->RebuildMissionLayout();
        }
    });
}

void SeasonPass_Base::OnTopChanged(SUI*) {
    // Reacts after a delay instead of at once, so that a quick series of screen changes has
    // settled before the top is examined.
    if (GetSceneObject()->ActiveInHierarchy()) StartRoutine(AfterTopChange());
}

engine::Routine SeasonPass_Base::AfterTopChange() {
    co_await engine::WaitSeconds(kTOP_CHANGE_DELAY);
    UIOrderManager* order = UIOrderManager::Instance();
    const SUI* top = order->GetTopSUI(true);
    const SUI* screen = UIInstanceManager::Instance()->GetObject<EventUI>();
    // Refreshes only when this page or the event screen around it is on top, as after a popup
    // closes. Testing top first matters: without it, no top and no event screen would compare as
    // equal nulls.
    if (top && (top == this || top == screen)) OnMissionChanged();
}

// Asks the server for the group's pass data and redraws on the answer; an error leaves the display
// as it was.
void SeasonPass_Base::RefreshPassProgress(int groupId) {
    if (groupId == 0) return;
    engine::Ref<SeasonPass_Base> self(this);
    NetworkManager::Instance()->ReqPassListAll(groupId, [self, groupId](const platform::JSONNode&, bool isError) {
        SeasonPass_Base* page = self.Get();
        if (isError || !page) return;
        page->RefreshGroupDisplays(groupId);
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Pass);
    });
}

// ---- Purchases and currencies -----------------------------------------------------

void SeasonPass_Base::OnTouchPremiumPass() {
    const int groupId = GetCurrentSelectedGroupId();
    if (groupId == 0) return;
    const PassGroupData* group = FindGroup(groupId);
    if (!group) return;
    // Ownership is checked before the popup opens, so an owner gets a toast instead of a second
    // offer.
    if (DataManager::Instance()->HasPremium(groupId)) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_PREMIUM_OWNED, false);
        return;
    }
    const ShopData* shop = TableManager::Instance()->GetShopData(group->ProductID);
    if (!shop) return;
    // The callback keeps pointers to table rows, which must stay valid until the popup has been
    // created.
    PrefabCreator::CreateOrGetBundleSUI<SeasonPassBuyPopup>([shop, group](SeasonPassBuyPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
        popup->UpdateUI(*shop, *group);
    });
}

void SeasonPass_Base::OnTouchBuyLevel() {
    const int groupId = GetCurrentSelectedGroupId();
    const PassData* last = groupId ? LastRow(TableManager::Instance()->GetPassDatas(groupId)) : nullptr;
    if (!last) return;
    const int current = GetCurrentPassLevel(groupId);
    // The target stops at the last row: with 50 levels, 49 leads to 50, and 50 stays at 50.
    const int next = std::min(current + 1, last->Level);
    if (engine::Button* buy = m_LevelBuyButton.Get(); buy && current < last->Level) buy->SetInteractable(true);
    PrefabCreator::CreateOrGetBundleSUI<SeasonPassLevelBuyPopup>([groupId, current, next](SeasonPassLevelBuyPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
        popup->UpdateUI(groupId, current, next);
    });
}

void SeasonPass_Base::OnTouch1Currency() {
    TableManager* tables = TableManager::Instance();
    // Columns 1 and 2 of one config entry give the shortcut and its argument; a pair that is not a
    // valid shortcut makes the tap do nothing.
    const int shortcut = tables->GetConfigDataValue<int>("Shop_navigate_01", 1);
    const int argument = tables->GetConfigDataValue<int>("Shop_navigate_01", 2);
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    if (shortcuts->IsValidShortcut(shortcut, {argument})) shortcuts->MoveToAcquireLocation(shortcut, {argument});
}

void SeasonPass_Base::OnTouch2Currency() {
    PrefabCreator::CreateOrGetBundleSUI<GachaPropertyBuyPopup>([](GachaPropertyBuyPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        // The popup is switched to its exchange form before it is shown.
        popup->UpdateExchangeUI("CurrencyExchange", 0);
        popup->Show();
    });
}

// ---- Level changes ---------------------------------------------------------------

void SeasonPass_Base::HandlePassChanged(int groupId, std::shared_ptr<UserPassData::UserPassInfo> info) {
    // Handles each report of a pass change. A rise is only noted here; the popup waits until
    // Notify receives the LevelUp notice.
    if (!info) return;
    // What the page finds on its first report is where the player stands, not a
    // rise; the report still redraws the page (a premium pass bought may be the first).
    auto known = m_LastLevel.find(groupId);
    // A later rise overwrites an earlier one still waiting: going from 4 to 6 and then to 7 leaves
    // a single popup for level 7. An equal or lower level notes nothing.
    if (known != m_LastLevel.end() && known->second < info->level) {
        m_PendingLevelUpGroupId = groupId;
        m_PendingLevelUpLevel = info->level;
    }
    // Updated after the comparison, since the old value is what reveals a rise, and kept for every
    // group, including those not on display.
    m_LastLevel[groupId] = info->level;
    if (groupId == GetCurrentSelectedGroupId()) RefreshGroupDisplays(groupId);
}

void SeasonPass_Base::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type, so foreign notices are
    // ignored without an exception.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (kind && *kind == kNOTIFY::LevelUp) TryShowPendingLevelUp();
}

void SeasonPass_Base::TryShowPendingLevelUp() {
    if (!m_PendingLevelUpLevel) return;
    const int level = *m_PendingLevelUpLevel;
    // Both values are cleared before the popup is made, so a second notice cannot show the same
    // rise twice.
    m_PendingLevelUpGroupId.reset();
    m_PendingLevelUpLevel.reset();
    ++m_ShownLevelUpCount;
    PrefabCreator::CreateBundleSUI<SeasonPassLevelUp>([level](SeasonPassLevelUp* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(level);
    });
}

// ---- Countdowns --------------------------------------------------------------------

std::string SeasonPass_Base::FormatRemain(int64_t milliseconds) {
    // Anything under one millisecond, negative values included, reads as ended.
    if (milliseconds < 1) return TextManager::Instance()->GetLocalText(kLOCAL_TEXT_ENDED);
    return FormatEventRemain(milliseconds, {kTEXT_REMAIN_DAYS, kTEXT_REMAIN_DAYS_HOURS, kTEXT_REMAIN_HOURS_MINUTES, kTEXT_REMAIN_MINUTES_SECONDS});
}

int64_t SeasonPass_Base::DailyRemain(int64_t now, int resetTime) {
    // The reset time is written as hours and minutes in one number: 930 gives 9 hours and 30
    // minutes, or 34,200,000 ms.
    const int64_t reset = static_cast<int64_t>(resetTime / 100) * kMsPerHour + static_cast<int64_t>(resetTime % 100) * 60000;
    // The second modulo brings a negative clock value into the range of one day, as % alone would
    // keep the minus sign.
    const int64_t t = ((now % kMsPerDay) + kMsPerDay) % kMsPerDay;
    // Once today's reset has passed, tomorrow's counts: with a reset at 9:30, 10:00 leaves 23
    // hours 30 minutes. At exactly 9:30 a full day is left, not zero.
    const int64_t remain = reset > t ? reset - t : reset + kMsPerDay - t;
    return std::max<int64_t>(0, remain);
}

// Sets which countdowns run and for which group. A routine already running picks up the new
// settings at its next tick, so switching tabs does not start a second one.
void SeasonPass_Base::StartTimeTick(bool showPass, bool showDaily, int groupId) {
    m_TickPassRemain = showPass;
    m_TickDailyMission = showDaily;
    m_TickPassGroupId = groupId;
    // Writes the texts at once instead of leaving old ones for the first tick. This can also
    // switch off the pass countdown, which is why the flags are tested after it.
    UpdateTimes(ServerClock::GetKST());
    if (!m_TimeCoroutine && (m_TickPassRemain || m_TickDailyMission) && GetSceneObject()->ActiveInHierarchy())
        m_TimeCoroutine = StartRoutine(TimeTick());
}

engine::Routine SeasonPass_Base::TimeTick() {
    while (GetSceneObject()->ActiveInHierarchy() && Enabled() && (m_TickPassRemain || m_TickDailyMission)) {
        co_await engine::WaitSeconds(kTICK_SECONDS);
        // Tested again after the wait, because the page may have been hidden or the countdowns
        // switched off meanwhile.
        if (!GetSceneObject()->ActiveInHierarchy() || !(m_TickPassRemain || m_TickDailyMission)) break;
        UpdateTimes(ServerClock::GetKST());
    }
    // Clearing the handle on the way out lets StartTimeTick start a new routine later.
    m_TimeCoroutine = nullptr;
}

// The passed time serves the daily countdown; the pass's remaining time comes from DataManager.
void SeasonPass_Base::UpdateTimes(int64_t now) {
    if (m_TickPassRemain) {
        const int64_t remain = DataManager::Instance()->GetPassRestTime(m_TickPassGroupId);
        const std::string text = FormatRemain(remain);
        // The label is touched only when its text changes, which saves needless layout work on
        // ticks within the same displayed unit.
        if (text != m_CachedPassRemainText) {
            m_CachedPassRemainText = text;
            Write(m_TimeText, text);
        }
        if (remain < 1) {
            // The pass is over: its state on the server no longer matches the page.
            m_TickPassRemain = false;
            Initializer::Instance()->ReStart();
        }
    }
    // The daily time is worked out only while the missions tab is shown, since its label is there.
    if (m_TickDailyMission && IsShown(MissionPage)) {
        const int64_t remain = DailyRemain(now, TableManager::Instance()->GetConfigDataValue<int>("ResetTime", 1));
        const std::string text = FormatRemain(remain);
        if (text != m_CachedDailyRemainText) {
            m_CachedDailyRemainText = text;
            Write(m_DailyMissionTimeText, text);
        }
        if (remain < 1) m_TickDailyMission = false;
    }
}

// ---- Lifecycle -----------------------------------------------------------------------

void SeasonPass_Base::OnEnable() {
    SUI::OnEnable();
    // The flag keeps the page from being subscribed twice if it is enabled again without a disable
    // in between.
    if (!m_Subscribed) {
        m_Subscribed = true;
        // These three handlers capture the bare page pointer, so they have to be removed in
        // OnDisable; the page itself is the key for that.
        DataManager::Instance()->OnPassChanged.Add(this, [this](int group, DataManager::PassInfoPtr info) { HandlePassChanged(group, info); });
        MissionListSlot::OnPassUpdate().Add(this, [this] { OnMissionChanged(); });
        UIOrderManager::Instance()->OnChangedTopShow.Add(this, [this](SUI* top) { OnTopChanged(top); });
    }
    EnsureSlotTemplate();
}

void SeasonPass_Base::OnDisable() {
    if (m_Subscribed) {
        m_Subscribed = false;
        // Tests for an existing manager first, so that hiding the page during shutdown does not
        // call on one that is already gone.
        if (DataManager::HasInstance()) DataManager::Instance()->OnPassChanged.Remove(this);
        MissionListSlot::OnPassUpdate().Remove(this);
        if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->OnChangedTopShow.Remove(this);
    }
    m_TickPassRemain = false;
    m_TickDailyMission = false;
    if (m_TimeCoroutine) StopRoutine(m_TimeCoroutine);
    // A stopped routine never reaches its own last line, so the handle is cleared here; left set,
    // it would keep the next opening from starting a countdown.
    m_TimeCoroutine = nullptr;
    // Back on the rewards page for the next opening, without restarting the countdown.
    ShowPage(false);
    OnEscapeEvent();
    SUI::OnDisable();
}

void SeasonPass_Base::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    // Takes the page out of the screen order. OnDisable calls this too, so hiding the page by any
    // route removes it.
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->UnRegisterSUI(this);
}

void SeasonPass_Base::DisposeObject() {
    // Counterpart of the Initialize calls in BuildByEventUI.
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    SUI::DisposeObject();
}

// ---- The reward track ---------------------------------------------------------------

void SeasonPass_Base::BuildRewardSlots(int groupId) {
    // Set before the list is refilled, because BindCell takes the group from this field.
    m_GroupId = groupId;
    EnsureSlotTemplate();
    // Row i of this list is cell i of the track. The entries point into the table, so they are
    // collected anew for each group.
    m_Rows.clear();
    if (const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(groupId))
        for (const PassData& row : *rows) m_Rows.push_back(&row);
    if (engine::RecyclingScrollList* list = m_RewardLoop.Get()) {
        // Set before the count and the refill, which make the list ask for cells.
        list->SetFillCallback([this](int index, engine::SceneObject* cell) { BindCell(index, cell); });
        list->SetTotalCount(static_cast<int>(m_Rows.size()));
        // Refilling from index 0 brings the track back to its first level.
        list->RefillCells(0);
    }
    RefreshRewardAllButton(groupId);
}

// Runs whenever the list gives a cell a row. Cells are recycled, so the name, the rewards, the
// callbacks and the group are all overwritten; anything skipped would carry over from the cell's
// previous level.
void SeasonPass_Base::BindCell(int index, engine::SceneObject* cell) {
    SeasonPassRewardSlot* slot = cell ? cell->GetComponent<SeasonPassRewardSlot>() : nullptr;
    if (!slot || index < 0 || index >= static_cast<int>(m_Rows.size())) return;
    // Copied into the callbacks, so a claim counts for the group the cell was bound to even if the
    // page has moved on to another.
    const int groupId = m_GroupId;
    const PassData& row = *m_Rows[static_cast<size_t>(index)];
    // Named by its level, so that a scenario line finds the row wherever the list recycled it.
    cell->SetName("Level_" + std::to_string(row.Level));
    slot->UpdateUI(row);
    engine::Ref<SeasonPass_Base> self(this);
    // The first three callbacks read DataManager when they are called, so the slot sees the
    // present claim state without being bound again.
    slot->BindClaimContext(
        [groupId](int level) { return DataManager::Instance()->IsFreeClaimed(groupId, level); },
        [groupId](int level, int paid) { return DataManager::Instance()->IsPaidClaimed(groupId, level, paid); },
        [groupId] { return DataManager::Instance()->HasPremium(groupId); },
        [self, groupId](int level) {
            // The claim is recorded whether or not the page still exists; only the redraw depends
            // on the page.
            DataManager::Instance()->MarkFreeClaimed(groupId, level);
            if (SeasonPass_Base* page = self.Get()) {
                page->ApplySlotsState(groupId);
                page->RefreshCurrentGroupPassUI();
            }
        },
        [self, groupId](int level) {
            DataManager::Instance()->MarkPaidClaimed(groupId, level);
            if (SeasonPass_Base* page = self.Get()) {
                page->ApplySlotsState(groupId);
                page->RefreshCurrentGroupPassUI();
            }
        });
    slot->GroupId = groupId;
    // Comes last, once the row and the claim callbacks are in place.
    slot->RefreshByLevel(GetCurrentPassLevel(groupId));
}

// Redraws the cells that exist at the moment. Rows scrolled out of sight need nothing, as BindCell
// gives them the current state when they return.
void SeasonPass_Base::ApplySlotsState(int groupId) {
    const int current = GetCurrentPassLevel(groupId);
    if (engine::RecyclingScrollList* list = m_RewardLoop.Get())
        for (engine::SceneObject* cell : list->LiveCells())
            if (SeasonPassRewardSlot* slot = cell->GetComponent<SeasonPassRewardSlot>()) slot->RefreshByLevel(current);
    UpdateSpecialFromScroll(groupId);
}

bool SeasonPass_Base::HasAnyClaimable(int groupId) const {
    const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(groupId);
    if (!rows || rows->empty()) return false;
    DataManager* data = DataManager::Instance();
    const int current = GetCurrentPassLevel(groupId);
    const bool premium = data->HasPremium(groupId);
    for (const PassData& row : *rows) {
        // Skips instead of stopping, so this check does not depend on the order of the rows.
        if (row.Level > current) continue;
        if (!row.FreeReward.empty() && !data->IsFreeClaimed(groupId, row.Level)) return true;
        // Index 0 answers for the whole paid side of a level, since paid claims are marked by
        // level and not by single reward.
        if (premium && !row.PaidReward.empty() && !data->IsPaidClaimed(groupId, row.Level, 0)) return true;
    }
    return false;
}

void SeasonPass_Base::RefreshRewardAllButton(int groupId) {
    if (engine::Button* button = m_RewardAllButton.Get()) button->SetInteractable(HasAnyClaimable(groupId));
}

// Works out what a claim of everything would give. Levels are added from the lowest up, and the
// walk stops at the first that would pass an item's limit. If levels 1 and 2 fit and 3 does not,
// the result holds the rewards of 1 and 2, MaxClaimableLevel 2 and HasBlocked true.
SeasonPass_Base::ClaimAllPreview SeasonPass_Base::BuildClaimAllPreview(int groupId) const {
    ClaimAllPreview preview;
    const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(groupId);
    if (!rows) return preview;
    DataManager* data = DataManager::Instance();
    TableManager* tables = TableManager::Instance();
    const int current = GetCurrentPassLevel(groupId);
    const bool premium = data->HasPremium(groupId);
    ItemQuantities sums;
    for (const PassData& row : *rows) {
        // Ending the loop here relies on rows in ascending level order.
        if (row.Level > current) break;
        // A tally for this level alone, merged into the sums once all of it fits, so a blocked
        // level leaves nothing half counted.
        ItemQuantities level;
        bool failed = false, added = false;
        auto add = [&](const std::vector<PassData::RewardItemData>& rewards) {
            for (const PassData::RewardItemData& reward : rewards) {
                // Counts what this claim has already gathered of the item: with 5 from earlier
                // levels, 2 from this one and a reward of 3, the limit is tested for 10.
                const int already = (sums.count(reward.ItemID) ? sums[reward.ItemID] : 0) + (level.count(reward.ItemID) ? level[reward.ItemID] : 0);
                if (tables->IsWillExceeding(reward.ItemID, reward.Qty + already)) {
                    failed = true;
                    // Leaves the lambda only; the flag carries the failure to the loop over the
                    // levels.
                    return;
                }
                level[reward.ItemID] += reward.Qty;
                added = true;
            }
        };
        if (!row.FreeReward.empty() && !data->IsFreeClaimed(groupId, row.Level)) add(row.FreeReward);
        if (!failed && premium && !row.PaidReward.empty() && !data->IsPaidClaimed(groupId, row.Level, 0)) add(row.PaidReward);
        if (failed) {
            preview.HasBlocked = true;
            break;
        }
        // A level with nothing left to claim does not move MaxClaimableLevel.
        if (!added) continue;
        preview.MaxClaimableLevel = row.Level;
        for (const auto& [id, qty] : level) sums[id] += qty;
    }
    for (const auto& [id, qty] : sums) {
        ViewRewardItem item;
        item.rewardType = kREWARD_TYPE::Item;
        item.tid = id;
        item.count = qty;
        preview.Rewards.push_back(item);
    }
    return preview;
}

void SeasonPass_Base::OnTouchRewardAll() {
    const int groupId = GetCurrentSelectedGroupId();
    if (groupId == 0) return;
    const ClaimAllPreview preview = BuildClaimAllPreview(groupId);
    // Nothing to give: if a limit is the cause, the player gets a toast and a sound; if everything
    // is already claimed, the tap passes silently.
    if (preview.Rewards.empty()) {
        if (preview.HasBlocked) {
            UIToastCanvas::Instance()->ShowToast(kTEXT_EXCEEDING, false);
            SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        }
        return;
    }
    if (preview.HasBlocked) UIToastCanvas::Instance()->ShowToast(kTEXT_EXCEEDING, false);
    // Switched off until the answer arrives, so a second tap cannot send the same claim again.
    if (engine::Button* button = m_RewardAllButton.Get()) button->SetInteractable(false);
    engine::Ref<SeasonPass_Base> self(this);
    // The preview is copied into the callback because the local one is gone by the time the server
    // answers.
    NetworkManager::Instance()->ReqPassRewardAll(groupId, [self, groupId, preview](const platform::JSONNode&, bool isError) {
        if (SeasonPass_Base* page = self.Get()) page->ClaimAllAnswered(groupId, preview, isError);
    });
}

void SeasonPass_Base::ClaimAllAnswered(int groupId, const ClaimAllPreview& preview, bool isError) {
    // Enabled before the error check, so the player can try again after a failure. On success
    // RefreshRewardAllButton then sets the state that fits what is left.
    if (engine::Button* button = m_RewardAllButton.Get()) button->SetInteractable(true);
    if (isError) return;
    RedDotManager::Instance()->LocalRedDot(RedDotManager::Pass);
    DataManager* data = DataManager::Instance();
    data->TriggerPassChanged(groupId);
    if (preview.MaxClaimableLevel > 0)
        if (const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(groupId)) {
            const bool premium = data->HasPremium(groupId);
            // Marks the levels up to the one the preview reached, so a level held back by a limit
            // stays claimable on the page. Paid rewards are marked only with a premium pass.
            for (const PassData& row : *rows) {
                if (row.Level > preview.MaxClaimableLevel) break;
                if (!row.FreeReward.empty()) data->MarkFreeClaimed(groupId, row.Level);
                if (!row.PaidReward.empty() && premium) data->MarkPaidClaimed(groupId, row.Level);
            }
        }
    ApplySlotsState(groupId);
    UpdatePassEXPUI(groupId);
    RefreshRewardAllButton(groupId);
    const std::vector<ViewRewardItem> rewards = preview.Rewards;
    // The popup lists the sums from the preview, not figures read from the server's answer.
    PrefabCreator::CreateBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* popup) {
        popup->UpdatePopupSorting(rewards);
        popup->Show();
    });
}

void SeasonPass_Base::OnRewardScrollChanged(engine::Vector2) {
    UpdateSpecialFromScroll(GetCurrentSelectedGroupId());
    // The list places the rows that scrolled in in its late update: the milestone is
    // looked at again at the end of the frame, once they stand where they are shown.
    if (!m_SpecialRefreshQueued && GetSceneObject()->ActiveInHierarchy()) {
        // A scroll can report several times in a frame; the flag keeps that to one routine.
        m_SpecialRefreshQueued = true;
        StartRoutine(SpecialAfterScroll());
    }
}

engine::Routine SeasonPass_Base::SpecialAfterScroll() {
    co_await engine::EndOfFrame();
    // Cleared once the wait is over, so the next scroll can queue a new look.
    m_SpecialRefreshQueued = false;
    UpdateSpecialFromScroll(GetCurrentSelectedGroupId());
}

// Chooses the milestone to show beside the list: the next one at or after the rightmost row that
// is fully in view.
void SeasonPass_Base::UpdateSpecialFromScroll(int groupId) {
    engine::RecyclingScrollList* list = m_RewardLoop.Get();
    if (!m_SpecialSlot.Get() || !list || m_Rows.empty()) return;
    const std::vector<engine::SceneObject*> cells = list->LiveCells();
    if (cells.empty()) return;
    engine::Transform* viewport = list->Viewport() ? list->Viewport() : list->GetTransform();
    engine::Vector3 corners[4];
    viewport->GetWorldCorners(corners);
    // Corner 2 is the top right one, so its x is the right edge of the view; the same corner is
    // read for each cell.
    const float viewRight = corners[2].x;
    const SeasonPassRewardSlot* picked = nullptr;
    float pickedRight = 0;
    constexpr float kEPSILON = 0.01f;
    for (engine::SceneObject* cell : cells) {
        const SeasonPassRewardSlot* slot = cell->GetComponent<SeasonPassRewardSlot>();
        if (!slot || !cell->ActiveSelf()) continue;
        cell->GetTransform()->GetWorldCorners(corners);
        const float right = corners[2].x;
        // A row cut by the right edge does not count. The small tolerance keeps a row that ends
        // exactly at the edge from being dropped by rounding.
        if (right > viewRight + kEPSILON) continue;
        if (!picked || right > pickedRight) {
            picked = slot;
            pickedRight = right;
        }
    }
    if (!picked) return;
    int level = 0;
    // With milestones at 10 and 20, a rightmost row of level 12 picks 20.
    for (const PassData* row : m_Rows)
        if (row->IsPoint == 1 && row->Level >= picked->Level()) {
            level = row->Level;
            break;
        }
    // Beyond the last milestone the loop runs to the end and keeps the final one: at level 25 the
    // slot still shows 20.
    if (level == 0)
        for (const PassData* row : m_Rows)
            if (row->IsPoint == 1) level = row->Level;
    // A pass without milestones leaves the slot as it was.
    if (level == 0) return;
    ApplySpecialFromLevel(groupId, level);
}

void SeasonPass_Base::ApplySpecialFromLevel(int groupId, int level) {
    SeasonPassRewardSlot* special = m_SpecialSlot.Get();
    if (!special) return;
    const PassData* found = nullptr;
    for (const PassData* row : m_Rows)
        if (row->Level == level && row->IsPoint == 1) found = row;
    // Without a matching milestone row nothing is changed, so the slot never mixes two levels.
    if (!found) return;
    special->UpdateUI(*found);
    engine::Ref<SeasonPass_Base> self(this);
    // The same binding as for a list cell. ApplySlotsState redraws the list and then comes back
    // through the milestone update, so a claim made here also shows on the row in the track.
    special->BindClaimContext(
        [groupId](int l) { return DataManager::Instance()->IsFreeClaimed(groupId, l); },
        [groupId](int l, int paid) { return DataManager::Instance()->IsPaidClaimed(groupId, l, paid); },
        [groupId] { return DataManager::Instance()->HasPremium(groupId); },
        [self, groupId](int l) {
            DataManager::Instance()->MarkFreeClaimed(groupId, l);
            if (SeasonPass_Base* page = self.Get()) page->ApplySlotsState(groupId);
        },
        [self, groupId](int l) {
            DataManager::Instance()->MarkPaidClaimed(groupId, l);
            if (SeasonPass_Base* page = self.Get()) page->ApplySlotsState(groupId);
        });
    special->GroupId = groupId;
    special->RefreshByLevel(GetCurrentPassLevel(groupId));
    DataManager* data = DataManager::Instance();
    // Applied after RefreshByLevel, so the claimed looks have the last word; the paid side is
    // again judged by index 0.
    if (data->IsFreeClaimed(groupId, level)) special->UpdateFreeDone();
    if (data->IsPaidClaimed(groupId, level, 0)) special->UpdatePaidDone();
}
