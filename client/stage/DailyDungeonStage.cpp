/*
 * Shows the daily dungeon screen for one sub group: banner, the items its stages pay out, tabs for
 * main group and team, and the row of stages reached so far. UpdateUI checks the tables, stores
 * the sub group and redraws everything, and a tab change leads back into it with another sub
 * group. The stored m_SubGroup ends that loop, since the tab handlers return when the chosen group
 * is already on show. Reward and stage slots are pooled and go back before each redraw. Connector
 * lines and the scroll position follow at the end of the frame in two routines.
 */
#include "client/stage/DailyDungeonStage.h"

#include <algorithm>
#include <string>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/DailyDungeonCharacterList.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "client/stage/StageSlot.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Log.h"

namespace {
using kSUB = DungeonSubGroupData::kSUB_GROUP;
using kMAIN = DungeonMainGroupData::kMAIN_GROUP;
using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;

// Decides by sub group whether team tabs and team effects appear. The team icon and button follow
// the row's ConditionTeam instead.
bool IsOpenToEveryTeam(kSUB sub) { return sub == kSUB::Gold || sub == kSUB::EsperExp || sub == kSUB::GuideExp; }

// A stage counts as cleared as soon as a clear record is found; the record's contents are not
// looked at.
bool IsCleared(int stageId) {
    std::shared_ptr<UserStageDataNew::stageInfo> info;
    return DataManager::Instance()->TryGetStageClearData(stageId, info);
}

// Null rows never match but still count as positions, so the result can index the tab lists: in
// the rows null, A, B a match on B gives 2. No match gives -1, which callers must test before
// casting to size_t.
template <typename Row>
int PositionOf(const std::vector<const Row*>& rows, const std::function<bool(const Row&)>& match) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && match(*rows[i])) return static_cast<int>(i);
    return -1;
}
} // namespace

// ---- Tabs and banner items ---------------------------------------------------

void DailyDungeonStageToggleSlot::SetToggleOn() {
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        toggle->SetIsOn(true);
        // Already on, the toggle raises nothing; the look must still follow.
        if (m_ObjectOfOn) m_ObjectOfOn->SetActive(true);
        if (m_ObjectOfOff) m_ObjectOfOff->SetActive(false);
    } else {
        OnToggleChange(true);
    }
}

void DailyDungeonStageToggleSlot::SetText(const std::string& text) {
    if (engine::Text* on = m_TextOfOn.Get()) on->SetText(text);
    if (engine::Text* off = m_TextOfOff.Get()) off->SetText(text);
}

void DailyDungeonStageToggleSlot::SetTypeImage(int dungeonType) {
    ResourcesLoad::UpdateDailyDungeonTab(m_ImageOfOn.Get(), dungeonType);
    ResourcesLoad::UpdateDailyDungeonTab(m_ImageOfOff.Get(), dungeonType);
}

// Both directions change the look, but only switching on reports to the screen, so the tab being
// left causes no redraw.
void DailyDungeonStageToggleSlot::OnToggleChange(bool isOn) {
    if (m_ObjectOfOn) m_ObjectOfOn->SetActive(isOn);
    if (m_ObjectOfOff) m_ObjectOfOff->SetActive(!isOn);
    if (isOn && m_Callback) m_Callback(m_CurrentIndex);
}

// isOn takes the flag from BannerItems, so the mark is on while no cleared stage pays the item
// out.
void DailyDungeonBannerItemSlot::UpdateUI(int data, bool isOn) {
    m_Data = data;
    ResourcesLoad::UpdateItemImage(m_ImageOfItem.Get(), data);
    if (m_ObjectOfEnable) m_ObjectOfEnable->SetActive(isOn);
}

void DailyDungeonBannerItemSlot::DisposeObject() {
    m_Data = 0;
    Pooling::Instance()->Push<DailyDungeonBannerItemSlot>(this);
}

void DailyDungeonStage::TeamEffect::SetActive(bool isOn) const {
    if (ObjectOn) ObjectOn->SetActive(isOn);
    if (ObjectOff) ObjectOff->SetActive(!isOn);
}

// ---- The screen --------------------------------------------------------------

void DailyDungeonStage::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<StageSlot>(1);
    PrefabCreator::CreatePoolBundle<DailyDungeonBannerItemSlot>(1);
    PrefabCreator::CreatePoolBundle<StageLineConnect>(kLINE_POOL_COUNT);
    // The tab callbacks hold a Ref and test it on each call instead of capturing this, so a tab
    // that fires after the screen is gone does nothing.
    engine::Ref<DailyDungeonStage> self(this);
    for (const auto& tab : m_ListOfDungeonToggle)
        if (DailyDungeonStageToggleSlot* t = tab.Get())
            t->SetCallback([self](int type) {
                if (DailyDungeonStage* s = self.Get()) s->OnToggleChangeMainGroup(type);
            });
    for (const auto& tab : m_ListOfTeamToggle)
        if (DailyDungeonStageToggleSlot* t = tab.Get())
            t->SetCallback([self](int team) {
                if (DailyDungeonStage* s = self.Get()) s->OnToggleChangeSubGroup(team);
            });
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
}

void DailyDungeonStage::DisposeObject() {
    DisposeStageSlots();
    DisposeRewardSlots();
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    SUI::DisposeObject();
}

void DailyDungeonStage::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<DailyDungeonStage>(); }

void DailyDungeonStage::OnTouchBack() { OnEscapeEvent(); }

void DailyDungeonStage::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void DailyDungeonStage::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void DailyDungeonStage::OnTouchTeamCharacter() {
    const DungeonSubGroupData* row = TableManager::Instance()->GetDungeonSubGroupData(m_SubGroup);
    if (!row) return;
    // An upper group other than Esper opens the guide list.
    const auto type = TableManager::SubToUpperDungeonGroup(m_SubGroup) == DungeonGroupData::KDUNGEON_GROUP::Esper
                          ? DailyDungeonCharacterListPopup::kTYPE::Esper
                          : DailyDungeonCharacterListPopup::kTYPE::Guide;
    const kTEAM_TYPE team = row->ConditionTeam;
    PrefabCreator::CreateBundleSUI<DailyDungeonCharacterListPopup>([type, team](DailyDungeonCharacterListPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(type, team);
        popup->Show();
    });
}

// Picks the tab picture, which related main groups share: EsperExp and GuideExp both give Exp. A
// main group without a case of its own gets Gold.
DailyDungeonStage::DungeonType DailyDungeonStage::GetDungeonType(kMAIN mainGroup) {
    switch (mainGroup) {
    case kMAIN::EsperExp:
    case kMAIN::GuideExp: return DungeonType::Exp;
    case kMAIN::EsperPromotion:
    case kMAIN::GuidePromotion: return DungeonType::Promotion;
    case kMAIN::EsperSkill: return DungeonType::Skill;
    default: return DungeonType::Gold;
    }
}

void DailyDungeonStage::UpdateUI(kSUB subGroup) {
    TableManager* tables = TableManager::Instance();
    const DungeonSubGroupData* row = tables->GetDungeonSubGroupData(subGroup);
    const auto dungeon = TableManager::SubToUpperDungeonGroup(subGroup);
    const auto groups = tables->GetDungeonGroupDatas();
    const bool hasGroup = std::any_of(groups.begin(), groups.end(), [dungeon](const DungeonGroupData* g) { return g && g->DungeonGroup == dungeon; });
    // Checked before any state changes, so a refused sub group leaves m_SubGroup as it was.
    if (!row || !hasGroup) {
        // A shortcut or a return to a dungeon the tables no longer hold: back to the hub.
        engine::Log::Warning("daily dungeon: no table row for sub group " + std::to_string(static_cast<int>(subGroup)));
        UIInstanceManager::Instance()->Show<StageChapterListFullPopup>();
        OnEscapeEvent();
        return;
    }
    // Must be set before UpdateToggle: switching a tab on there can call the tab handlers at once,
    // and they compare against m_SubGroup. With the old value still stored they would start
    // another UpdateUI from inside this one.
    m_SubGroup = subGroup;
    UpdateBanner(subGroup);
    UpdateToggle(subGroup);
    UpdateStageSlot(subGroup);
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Refresh();
}

// Gives each item ID once, in order of first appearance, with true while no cleared stage pays it
// out.
std::vector<std::pair<int, bool>> DailyDungeonStage::BannerItems(kSUB subGroup) {
    TableManager* tables = TableManager::Instance();
    std::vector<std::pair<int, bool>> items;
    for (const DungeonStageGroupData* stage : tables->GetDungeonStageGroupDatas(subGroup)) {
        const StageSeqData* seq = stage ? tables->GetStageSeqData(stage->StageID) : nullptr;
        if (!seq) continue;
        const bool cleared = IsCleared(stage->StageID);
        for (int group : {seq->RewardGroup.FirstClear, seq->RewardGroup.NormalClear, seq->RewardGroup.PurposeAllclear})
            for (const RewardData* reward : tables->GetRewardDatas(group)) {
                if (!reward) continue;
                auto it = std::find_if(items.begin(), items.end(), [reward](const auto& item) { return item.first == reward->Item.ItemID; });
                // The flag can only fall from true to false. If item 7 is paid by uncleared stage
                // A and cleared stage B, A adds it as true and B turns it false; in the reverse
                // order B adds it as false and A leaves it alone.
                if (it == items.end()) items.emplace_back(reward->Item.ItemID, !cleared);
                else if (cleared) it->second = false;
            }
    }
    return items;
}

// The first stage is listed even when nothing is cleared, and the first uncleared stage ends the
// list. With stages 1 to 5 and 1 and 2 cleared, 3 is added because 2 is cleared, then 4 stops the
// loop because 3 is not. A cleared stage behind that gap is left out as well.
std::vector<const DungeonStageGroupData*> DailyDungeonStage::ReachedStages(kSUB subGroup) {
    std::vector<const DungeonStageGroupData*> reached;
    for (const DungeonStageGroupData* stage : TableManager::Instance()->GetDungeonStageGroupDatas(subGroup)) {
        if (!stage) continue;
        if (!reached.empty() && !IsCleared(reached.back()->StageID)) break;
        reached.push_back(stage);
    }
    return reached;
}

void DailyDungeonStage::UpdateBanner(kSUB subGroup) {
    TableManager* tables = TableManager::Instance();
    const kMAIN mainGroup = TableManager::SubToUpperMainGroup(subGroup);
    const auto dungeon = TableManager::MainToUpperDungeonGroup(mainGroup);
    for (const DungeonGroupData* group : tables->GetDungeonGroupDatas())
        if (group && group->DungeonGroup == dungeon) {
            if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(group->Index_DESC));
            break;
        }
    const DungeonSubGroupData* row = tables->GetDungeonSubGroupData(subGroup);
    const kTEAM_TYPE team = row ? row->ConditionTeam : kTEAM_TYPE::None;
    ResourcesLoad::UpdateDailyDungeonBanner(m_ImageOfBanner.Get(), mainGroup);
    if (engine::Image* icon = m_ImageOfTeam.Get()) {
        icon->GetSceneObject()->SetActive(team != kTEAM_TYPE::None);
        if (team != kTEAM_TYPE::None) ResourcesLoad::UpdateDailyDungeonTeamIcon(icon, team);
    }

    // The old slots go back first, so the pops below can reuse them and no item of the previous
    // sub group stays in the strip.
    DisposeRewardSlots();
    engine::ScrollRect* strip = m_ScrollOfReward.Get();
    for (const auto& [item, unearned] : BannerItems(subGroup)) {
        auto* slot = Pooling::Instance()->Pop<DailyDungeonBannerItemSlot>(strip ? strip->Content() : nullptr);
        if (!slot) break;
        slot->UpdateUI(item, unearned);
        slot->Show();
        m_ListOfRewardSlot.emplace_back(slot);
    }

    if (m_ObjectOfTeamButton) m_ObjectOfTeamButton->SetActive(team != kTEAM_TYPE::None);
    if (m_ObjectOfTeamEffect) m_ObjectOfTeamEffect->SetActive(!IsOpenToEveryTeam(subGroup));
    const auto subs = tables->GetDungeonSubGroupDatas(mainGroup);
    // An effect lights for the team this sub group requires, while its root is visible for each
    // team that some sub group of the main group requires. With sub groups for teams A and B,
    // showing A lights A, leaves B visible but unlit and hides C.
    for (const TeamEffect& effect : m_ListOfTeamEffect) {
        effect.SetActive(effect.Type == team);
        const bool listed = std::any_of(subs.begin(), subs.end(), [&effect](const DungeonSubGroupData* s) { return s && s->ConditionTeam == effect.Type; });
        if (effect.Root) effect.Root->SetActive(listed);
    }

    // Reached on each redraw for these main groups, a change of team included, not just when the
    // screen opens.
    if (mainGroup == kMAIN::EsperPromotion || mainGroup == kMAIN::EsperSkill || mainGroup == kMAIN::GuidePromotion)
        TutorialHooks::StartTutorialGroup(kGROUP::DailyDungeonStage);
}

void DailyDungeonStage::UpdateToggle(kSUB subGroup) {
    TableManager* tables = TableManager::Instance();
    const kMAIN mainGroup = TableManager::SubToUpperMainGroup(subGroup);
    const auto mains = tables->GetDungeonMainGroupDatas(TableManager::MainToUpperDungeonGroup(mainGroup));
    const auto subs = tables->GetDungeonSubGroupDatas(mainGroup);

    const int mainAt = PositionOf<DungeonMainGroupData>(mains, [mainGroup](const DungeonMainGroupData& m) { return m.MainGroup == mainGroup; });
    // A tab's place in the list must match its row's place in mains, here and in the loop at the
    // end. With more main groups than tabs, a row past the last tab switches nothing on.
    if (mainAt >= 0 && static_cast<size_t>(mainAt) < m_ListOfDungeonToggle.size())
        if (DailyDungeonStageToggleSlot* tab = m_ListOfDungeonToggle[static_cast<size_t>(mainAt)].Get()) tab->SetToggleOn();

    if (m_ObjectOfTeamToggle) m_ObjectOfTeamToggle->SetActive(!IsOpenToEveryTeam(subGroup));
    // Tabs are shown by team, comparing CurrentIndex with ConditionTeam, but the one to switch on
    // is picked by row position. The two agree only while rows and tabs keep the same team order.
    for (const auto& tab : m_ListOfTeamToggle)
        if (DailyDungeonStageToggleSlot* t = tab.Get()) {
            const bool listed = std::any_of(subs.begin(), subs.end(), [t](const DungeonSubGroupData* s) {
                return s && static_cast<int>(s->ConditionTeam) == t->CurrentIndex();
            });
            t->GetSceneObject()->SetActive(listed);
        }
    const int subAt = PositionOf<DungeonSubGroupData>(subs, [subGroup](const DungeonSubGroupData& s) { return s.SubGroup == subGroup; });
    if (!IsOpenToEveryTeam(subGroup) && subAt >= 0 && static_cast<size_t>(subAt) < m_ListOfTeamToggle.size())
        if (DailyDungeonStageToggleSlot* tab = m_ListOfTeamToggle[static_cast<size_t>(subAt)].Get()) tab->SetToggleOn();

    // Tabs beyond this dungeon's main groups are hidden: with three main groups and four tabs, the
    // fourth goes off and keeps its old text.
    for (size_t i = 0; i < m_ListOfDungeonToggle.size(); ++i) {
        DailyDungeonStageToggleSlot* tab = m_ListOfDungeonToggle[i].Get();
        if (!tab) continue;
        const bool shown = i < mains.size() && mains[i];
        tab->GetSceneObject()->SetActive(shown);
        if (!shown) continue;
        tab->SetText(TextManager::Instance()->GetBundleText(mains[i]->Index_DESC));
        tab->SetTypeImage(GetDungeonType(mains[i]->MainGroup));
    }
}

void DailyDungeonStage::OnToggleChangeMainGroup(int type) {
    TableManager* tables = TableManager::Instance();
    const auto mains = tables->GetDungeonMainGroupDatas(TableManager::SubToUpperDungeonGroup(m_SubGroup));
    // type is 1-based, so 2 reads mains[1]; 0, a number past the end and a null row are ignored.
    if (type < 1 || static_cast<size_t>(type) > mains.size() || !mains[static_cast<size_t>(type - 1)]) return;
    const kMAIN mainGroup = mains[static_cast<size_t>(type - 1)]->MainGroup;
    // The tab of the group on show: nothing changes.
    if (mainGroup == TableManager::SubToUpperMainGroup(m_SubGroup)) return;
    const auto subs = tables->GetDungeonSubGroupDatas(mainGroup);
    if (subs.empty() || !subs.front()) return;
    UpdateUI(subs.front()->SubGroup);
    // UpdateUI has normally replaced m_SubGroup by now, so the team test concerns the new sub
    // group. A first tab with index 1 reports that same sub group, and its handler returns.
    if (!m_ListOfTeamToggle.empty())
        if (DailyDungeonStageToggleSlot* first = m_ListOfTeamToggle.front().Get(); first && !IsOpenToEveryTeam(m_SubGroup)) first->SetToggleOn();
}

void DailyDungeonStage::OnToggleChangeSubGroup(int teamType) {
    const auto subs = TableManager::Instance()->GetDungeonSubGroupDatas(TableManager::SubToUpperMainGroup(m_SubGroup));
    if (teamType < 1 || static_cast<size_t>(teamType) > subs.size() || !subs[static_cast<size_t>(teamType - 1)]) return;
    const kSUB sub = subs[static_cast<size_t>(teamType - 1)]->SubGroup;
    if (sub == m_SubGroup) return;
    UpdateUI(sub);
}

void DailyDungeonStage::DisposeStageSlots() {
    for (const auto& slot : m_ListOfStageSlot)
        if (StageSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfStageSlot.clear();
}

void DailyDungeonStage::DisposeRewardSlots() {
    for (const auto& slot : m_ListOfRewardSlot)
        if (DailyDungeonBannerItemSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfRewardSlot.clear();
}

void DailyDungeonStage::UpdateStageSlot(kSUB subGroup) {
    DisposeStageSlots();
    engine::ScrollRect* strip = m_ScrollOfStage.Get();
    engine::Ref<DailyDungeonStage> self(this);
    // Slots are stored in stage order; linking, scrolling and deselecting all rely on list
    // neighbours being neighbouring stages.
    for (const DungeonStageGroupData* stage : ReachedStages(subGroup)) {
        StageSlot* slot = Pooling::Instance()->Pop<StageSlot>(strip ? strip->Content() : nullptr);
        if (!slot) break;
        slot->UpdateSlot(*stage);
        slot->GetSceneObject()->SetName("Stage_" + std::to_string(stage->StageID));
        slot->SetOnTouchSlot([self](StageSlot* touched) {
            if (DailyDungeonStage* s = self.Get()) s->OnTouchSlotEvent(touched);
        });
        slot->Show();
        m_ListOfStageSlot.emplace_back(slot);
    }
    // A sub group shown twice in a frame links and scrolls only the last one's nodes.
    if (m_LinkRoutine) StopRoutine(m_LinkRoutine);
    if (m_ScrollRoutine) StopRoutine(m_ScrollRoutine);
    m_LinkRoutine = StartRoutine(LinkStageSlots());
    m_ScrollRoutine = StartRoutine(ScrollToLastCleared());
}

engine::Routine DailyDungeonStage::LinkStageSlots() {
    co_await engine::EndOfFrame();
    // Read after the wait, so the list is taken as it stands then. Three slots give two links, 0
    // to 1 and 1 to 2; the bound i + 1 < size() also holds for an empty list, where size() - 1
    // would wrap around.
    const std::vector<StageSlot*> slots = StageSlots();
    for (size_t i = 0; i + 1 < slots.size(); ++i) slots[i]->UpdateLineConnect(*slots[i + 1]);
}

engine::Routine DailyDungeonStage::ScrollToLastCleared() {
    co_await engine::EndOfFrame();
    const std::vector<StageSlot*> slots = StageSlots();
    engine::ScrollRect* strip = m_ScrollOfStage.Get();
    if (!strip) co_return;
    if (slots.empty()) {
        strip->SetHorizontalNormalizedPosition(0);
        co_return;
    }
    // The last slot is the fallback when none is cleared. The loop runs to the end so that the
    // furthest cleared slot wins: with 0 and 1 cleared and 2 open, last is 1.
    size_t last = slots.size() - 1;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->SeqData && IsCleared(slots[i]->SeqData->Index)) last = i;
    const float content = strip->Content() ? strip->Content()->RectWidth() : 0;
    const float width = slots[last]->GetTransform()->RectWidth();
    // Treats the slots before this one as equally wide and takes their share of the content: width
    // 200, last 3 and content 1200 give 600 / 1200 = 0.5. A content width of zero gives 0 instead
    // of a division by zero.
    strip->SetHorizontalNormalizedPosition(content > 0 ? std::clamp(width * static_cast<float>(last) / content, 0.0f, 1.0f) : 0);
}

void DailyDungeonStage::OnTouchSlotEvent(StageSlot* slot) {
    const auto* row = slot ? dynamic_cast<const DungeonStageGroupData*>(slot->GroupData) : nullptr;
    if (!row) return;
    // The line into a stage belongs to the slot one step before it, so touching step 3 lights the
    // connector to this StageID on each slot of step 2. If no slot has that step, the stage is
    // just selected.
    for (StageSlot* other : StageSlots()) {
        const auto* before = dynamic_cast<const DungeonStageGroupData*>(other->GroupData);
        if (before && before->StageStep == row->StageStep - 1) other->SetConnectorState(row->StageID, true);
    }
    slot->SetSelect(true);
}

// Undoes OnTouchSlotEvent for the popup's stage. The pointer form of any_cast gives null for
// another message type instead of throwing, so unrelated messages are dropped.
void DailyDungeonStage::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* send = std::any_cast<kSEND>(&message);
    if (!send || *send != kSEND::DeselectNode) return;
    const auto* popup = dynamic_cast<StageInformationPopup*>(obj);
    if (!popup) return;
    const int index = popup->SeqIndex();
    const std::vector<StageSlot*> slots = StageSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]->SeqData || slots[i]->SeqData->Index != index) continue;
        // The previous slot is found by list position here, not by StageStep; the first slot has
        // none.
        if (i > 0) slots[i - 1]->SetConnectorState(index, false);
        slots[i]->SetSelect(false);
    }
}

// Refs whose slot is gone are left out, so positions in the result can differ from those in
// m_ListOfStageSlot.
std::vector<StageSlot*> DailyDungeonStage::StageSlots() const {
    std::vector<StageSlot*> out;
    for (const auto& slot : m_ListOfStageSlot)
        if (StageSlot* s = slot.Get()) out.push_back(s);
    return out;
}

std::vector<DailyDungeonBannerItemSlot*> DailyDungeonStage::RewardSlots() const {
    std::vector<DailyDungeonBannerItemSlot*> out;
    for (const auto& slot : m_ListOfRewardSlot)
        if (DailyDungeonBannerItemSlot* s = slot.Get()) out.push_back(s);
    return out;
}
