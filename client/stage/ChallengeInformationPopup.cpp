/*
 * Shows either the grade rewards or the season's missions, as the tab passed to UpdateUI decides.
 * The reward tab works out one damaged fraction, from which come the grade, the gauge, the
 * percentage and the marks on the tier rows. The mission tab filters the mission table by season
 * and feeds a recycling list through a callback. Points and tier rows come from pools, a tier row
 * pops its own reward slots in turn, and each owner returns what it popped before refilling and on
 * disposal.
 */
#include "client/stage/ChallengeInformationPopup.h"

#include <cmath>

#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/ui/common/MissionListSlot.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/ChallengeDungeon.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"

// ---- Tier rows ---------------------------------------------------------------

void ChallengeRewardSlot::UpdateUI(const ChallengeBossData::RewardItemData& entry, bool isClear) {
    if (RewardItem* icon = m_RewardItem.Get()) icon->UpdateRewardSlot(entry.ItemID, entry.Qty, entry.RewardType, kDECO_ALPHA);
    if (engine::Text* qty = m_TextOfQty.Get()) qty->SetText(std::to_string(entry.Qty));
    if (m_ObjectOfCurrent) m_ObjectOfCurrent->SetActive(isClear);
    Show();
}

void ChallengeRewardSlot::DisposeObject() {
    SBehaviour::DisposeObject();
    Pooling::Instance()->Push<ChallengeRewardSlot>(this);
}

// A null reward list is allowed and gives a row with its grade icon and no rewards. The two flags
// differ: isRewarded goes to each reward of the tier, isCurrent marks the row itself.
void ChallengeGradeRewardSlot::UpdateUI(int grade, const std::vector<ChallengeBossData::RewardItemData>* reward, bool isRewarded,
                                        bool isCurrent) {
    m_Grade = grade;
    ResourcesLoad::UpdateChallengeGradeIcon(m_ImageOfGrade.Get(), grade);
    if (m_ObjectOfCurrent) m_ObjectOfCurrent->SetActive(isCurrent);
    // A pooled row can be filled again, so its earlier rewards go back first; otherwise they would
    // pile up beside the new ones.
    DisposeRewards();
    PrefabCreator::CreatePoolBundle<ChallengeRewardSlot>(1);
    if (reward)
        for (const auto& entry : *reward) {
            auto* slot = Pooling::Instance()->Pop<ChallengeRewardSlot>(m_Scroll.Get());
            if (!slot) break;
            slot->UpdateUI(entry, isRewarded);
            m_Rewards.emplace_back(slot);
        }
    Show();
}

void ChallengeGradeRewardSlot::DisposeRewards() {
    for (const auto& slot : m_Rewards)
        if (ChallengeRewardSlot* s = slot.Get()) s->DisposeObject();
    m_Rewards.clear();
}

void ChallengeGradeRewardSlot::DisposeObject() {
    SBehaviour::DisposeObject();
    // The rewards leave the row before it enters its pool, so a pooled row holds none.
    DisposeRewards();
    Pooling::Instance()->Push<ChallengeGradeRewardSlot>(this);
}

// ---- The popup ---------------------------------------------------------------

double ChallengeInformationPopup::PercentValue(double fraction) { return std::trunc(fraction * 10000.0) / 100.0; }

// A mission belongs to the season named by its first parameter: for Season 3, rows starting with 3
// are kept. A row without parameters counts as 0. With no boss the season is -1, which only a row
// starting with -1 would match.
std::vector<const MissionData*> ChallengeInformationPopup::SeasonMissions(const ChallengeBossData* boss) {
    const int season = boss ? boss->Season : -1;
    std::vector<const MissionData*> rows;
    for (const MissionData* row : TableManager::Instance()->GetMissionDatas(MissionData::kCONTENTS_TYPE::ChallengeDungeonMission)) {
        if (!row) continue;
        const int first = row->MissionParameter.empty() ? 0 : row->MissionParameter.front().Value;
        if (first == season) rows.push_back(row);
    }
    return rows;
}

void ChallengeInformationPopup::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<ChallengeGradePointSlot>(1);
    PrefabCreator::CreatePoolBundle<ChallengeGradeRewardSlot>(1);
    // Without a bound list nothing is loaded, and when the prefab does not load the list gets no
    // template from here.
    if (engine::RecyclingScrollList* list = m_ScrollOfMission.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfMissionSlot)) list->SetCellTemplate(*tmpl);
}

// The pooled slots are returned before the base class disposes of the popup.
void ChallengeInformationPopup::DisposeObject() {
    DisposePoints();
    DisposeRewardSlots();
    SUI::DisposeObject();
}

void ChallengeInformationPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<ChallengeInformationPopup>(); }

void ChallengeInformationPopup::Notify(const std::any& notice) {
    m_Notices.Record(notice);
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // such a notice is passed to the log and otherwise ignored.
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    // On the reward tab nothing is rebuilt: switching to the missions goes through UpdateUI, which
    // builds the list anew.
    if (value && *value == kNOTIFY::ReceivedReward && m_TabType == kTAB_TYPE::Mission) UpdateMissionRewardSlots();
}

// The record is taken by value, so OnTouchTab can pass m_UserData itself: the parameter holds its
// own share while the member is replaced. The boss row is looked up on each call, so a tab switch
// also picks up a change of season.
void ChallengeInformationPopup::UpdateUI(std::shared_ptr<UserChallengeInfo> userData, kTAB_TYPE tabType) {
    m_TabType = tabType;
    m_TableData = TableManager::Instance()->GetCurrentChallengeBossData();
    m_UserData = std::move(userData);
    if (m_ObjectOfReward) m_ObjectOfReward->SetActive(tabType == kTAB_TYPE::Reward);
    if (m_ObjectOfMission) m_ObjectOfMission->SetActive(tabType == kTAB_TYPE::Mission);
    if (tabType == kTAB_TYPE::Mission) {
        UpdateMissionRewardSlots();
        return;
    }
    UpdateReward();
    UpdateRewardSlots();
}

void ChallengeInformationPopup::DisposePoints() {
    for (const auto& slot : m_ListOfPointSlot)
        if (ChallengeGradePointSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfPointSlot.clear();
}

void ChallengeInformationPopup::DisposeRewardSlots() {
    for (const auto& slot : m_ListOfRewardSlot)
        if (ChallengeGradeRewardSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfRewardSlot.clear();
}

// Fills the gauge half of the reward tab. With no boss it returns before touching anything, and
// what was shown before stays.
void ChallengeInformationPopup::UpdateReward() {
    const ChallengeBossData* boss = m_TableData;
    if (!boss) return;
    const double fraction = ChallengeGrade::DamagedFraction(m_UserData.get(), boss);
    const double remain = ChallengeGrade::RemainPercent(fraction);
    const int grade = ChallengeGrade::Grade(*boss, remain);
    ResourcesLoad::UpdateChallengeGradeIcon(m_ImageOfGrade.Get(), grade);
    engine::Image* gauge = m_ImageOfGauge.Get();
    ResourcesLoad::UpdateChallengeGauge(gauge, grade);
    if (engine::Text* percent = m_TextOfPercent.Get()) {
        // PercentValue cuts and does not round: 0.12345 becomes 1234.5, then 1234, then 12.34. So
        // 0.99999 reads 99.99, and 100 appears only when the whole is reached.
        percent->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PERCENT, {PercentValue(fraction)}));
        percent->SetColor(ChallengeDungeon::GetPercentTextColor(grade));
    }
    if (gauge) gauge->SetFillAmount(static_cast<float>(fraction));
    if (engine::Image* blur = m_ImageOfGradeBlur.Get()) blur->SetColor(ChallengeDungeon::GetGradeBlurColor(grade));

    // Old points go back before new ones are popped, so they can be reused at once and none is
    // left on the gauge.
    DisposePoints();
    const float width = gauge ? gauge->GetTransform()->RectWidth() : 0;
    // Runs to size() inclusive, as there is also a point for grade 0; each is lit when the
    // remainder is at or below its threshold.
    for (int i = 0; i <= static_cast<int>(boss->HpGroup.size()); ++i) {
        auto* point = Pooling::Instance()->Pop<ChallengeGradePointSlot>(m_ObjectOfPointContent.Get());
        if (!point) break;
        engine::Transform* t = point->GetTransform();
        t->SetAnchoredPosition({ChallengeGrade::PointX(*boss, i, width), t->AnchoredPosition().y});
        point->UpdateUI(i);
        point->UpdateActive(remain <= boss->GetHpGroup(i));
        m_ListOfPointSlot.emplace_back(point);
    }

    // At grade 0 nothing has been earned, so the item's picture and text are hidden, not filled.
    const bool earned = grade > 0;
    if (engine::Image* icon = m_ImageOfRewardedItem.Get()) {
        icon->GetSceneObject()->SetActive(earned);
        if (earned) ResourcesLoad::UpdateItemImage(icon, boss->RewardItemID());
    }
    if (engine::Text* text = m_TextOfRewardedItem.Get()) {
        text->GetSceneObject()->SetActive(earned);
        if (earned) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_REWARDED, {boss->RewardItemQty(remain)}));
    }
}

void ChallengeInformationPopup::UpdateRewardSlots() {
    DisposeRewardSlots();
    const ChallengeBossData* boss = m_TableData;
    if (!boss) return;
    const double remain = ChallengeGrade::RemainPercent(ChallengeGrade::DamagedFraction(m_UserData.get(), boss));
    // Turned from a grade into a row index: grade 3 gives 2, the row named Grade_3. Grade 0 gives
    // -1, which matches no row, so none is marked as current.
    const int current = ChallengeGrade::Grade(*boss, remain) - 1;
    for (int i = 0; i < static_cast<int>(boss->GradeGroup.size()); ++i) {
        auto* row = Pooling::Instance()->Pop<ChallengeGradeRewardSlot>(m_ObjectOfRewardContent.Get());
        if (!row) break;
        row->GetSceneObject()->SetName("Grade_" + std::to_string(i + 1));
        // Rows count from 0 and grades from 1. A tier is marked as reached when the remainder is
        // at or below its threshold, so with thresholds 80, 50, 20 and a remainder of 45 the first
        // two are marked.
        row->UpdateUI(i + 1, boss->GetReward(i + 1), remain <= boss->GetHpGroup(i + 1), current == i);
        m_ListOfRewardSlot.emplace_back(row);
    }
}

void ChallengeInformationPopup::UpdateMissionRewardSlots() {
    // Replaced before the list is touched, because the fill callback reads its rows from this
    // member by index.
    m_Missions = SeasonMissions(m_TableData);
    engine::RecyclingScrollList* list = m_ScrollOfMission.Get();
    if (!list) return;
    list->ClearCells();
    engine::Ref<ChallengeInformationPopup> self(this);
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        ChallengeInformationPopup* popup = self.Get();
        MissionListSlot* slot = cell ? cell->GetComponent<MissionListSlot>() : nullptr;
        // The callback stays with the list and can be asked for a cell later, so the popup, the
        // cell and the index are checked on each call.
        if (!popup || !slot || index < 0 || index >= static_cast<int>(popup->m_Missions.size())) return;
        cell->SetName("Mission_" + std::to_string(index));
        // SeasonMissions leaves out null rows, so the pointer can be dereferenced.
        slot->UpdateUI(*popup->m_Missions[static_cast<size_t>(index)]);
        cell->SetActive(true);
    });
    // The count is set after the callback and before the refill, which then asks for cells from
    // the top.
    list->SetTotalCount(static_cast<int>(m_Missions.size()));
    list->RefillCells(0);
}

void ChallengeInformationPopup::OnTouchRewardAll() {
    // The badges follow whatever came of it: paid, refused, or nothing to claim.
    NetworkManager::Instance()->ReqAchievementRewardAll(MissionData::kCONTENTS_TYPE::ChallengeDungeonMission, [](const platform::JSONNode&, bool) {
        // Only the badges are refreshed here; rebuilding the mission list is left to Notify.
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Achievement);
    });
}
