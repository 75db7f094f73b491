/*
 * Presents a challenge battle's result in two stages. InitData sets up the banner and stores a
 * callback; after a finished battle the first touch runs it, and UpdateUI builds the gauge points
 * and starts a tween. Each tween update enters Step, which derives the gauge fill and the health
 * left, marks newly reached grades and totals their rewards, and Complete writes the closing
 * values. Step and Complete rely on the boss row, damaged share and next threshold that UpdateUI
 * sets. Both ways out end in LoadStageMap, which clears the battle before loading the lobby.
 */
#include "client/battle/ChallengeRewardPopup.h"

#include <algorithm>
#include <cmath>

#include "client/app/SceneLoader.h"
#include "client/data/player/ChallengeGrade.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/InGameManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/RewardItem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEngine.h"

namespace {
// Item id that FirstNotGold passes over, so it shows neither on the gauge points nor in the reward
// total.
constexpr int kGOLD = 1001001;

// Returns null for a missing tier and for one that holds nothing but gold. The result points into
// the tier's own vector, so it must not outlive the table.
const ChallengeBossData::RewardItemData* FirstNotGold(const std::vector<ChallengeBossData::RewardItemData>* tier) {
    if (!tier) return nullptr;
    for (const auto& entry : *tier)
        if (entry.ItemID != kGOLD) return &entry;
    return nullptr;
}
} // namespace

// ---- Gauge points --------------------------------------------------------------

void ChallengeGradePointRewardSlot::UpdateUI(int grade, const ChallengeBossData::RewardItemData* entry) {
    // Point() finds the slot again by this number.
    m_Grade = grade;
    if (RewardItem* icon = m_RewardItem.Get()) {
        // A grade without a reward to show keeps its point on the gauge, with the icon hidden.
        icon->GetSceneObject()->SetActive(entry != nullptr);
        if (entry) icon->UpdateRewardSlot(entry->ItemID, entry->Qty, kREWARD_TYPE::Item, kDECO_ALPHA);
    }
    Show();
}

// The on and off objects and the icon's tag change together. IsRewarded reads the on object back,
// so a slot without one reports false.
void ChallengeGradePointRewardSlot::UpdateRewarded(bool isOn) {
    if (m_ObjectOfOn) m_ObjectOfOn->SetActive(isOn);
    if (m_ObjectOfOff) m_ObjectOfOff->SetActive(!isOn);
    if (RewardItem* icon = m_RewardItem.Get()) icon->SetActiveTag(isOn ? RewardItem::kTAG::Done : RewardItem::kTAG::Normal);
}

void ChallengeGradePointRewardSlot::DisposeObject() {
    SBehaviour::DisposeObject();
    // Grades on the gauge start at 1, so 0 marks a slot that is not in use. The slot goes to the
    // pool last, when its state is already reset.
    m_Grade = 0;
    Pooling::Instance()->Push<ChallengeGradePointRewardSlot>(this);
}

// ---- The popup -----------------------------------------------------------------

void ChallengeRewardPopup::Initialization() {
    SUI::Initialization();
    // UpdateUI pops its points from this pool, so it has to be created first; DisposeObject clears
    // it again.
    Pooling::Instance()->Create<ChallengeGradePointRewardSlot>(m_ObjectOfPointRewardSlot, 1, true);
}

// The sequence is stopped first so that no tween update reaches a popup being taken apart. The
// points go back before the pool is cleared, otherwise they would be pushed into a pool already
// emptied.
void ChallengeRewardPopup::DisposeObject() {
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence.reset();
    SUI::DisposeObject();
    DisposePoints();
    Pooling::Instance()->Clear<ChallengeGradePointRewardSlot>();
}

void ChallengeRewardPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<ChallengeRewardPopup>(); }

void ChallengeRewardPopup::DisposePoints() {
    for (const auto& slot : m_ListOfPointSlot)
        if (ChallengeGradePointRewardSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfPointSlot.clear();
}

// t is held within 0..1, so the result never leaves the range between a and b, even if an ease
// overshoots.
double ChallengeRewardPopup::Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

void ChallengeRewardPopup::InitData(bool isWin, bool isEnd, std::shared_ptr<ClearData> clearData,
                                    std::shared_ptr<UserChallengeInfo> beforeChallengeInfo) {
    m_IsWin = isWin;
    m_IsEnd = isEnd;
    m_ClearData = clearData;
    m_BeforeChallengeInfo = beforeChallengeInfo;
    engine::Ref<ChallengeRewardPopup> self(this);
    // The records are captured by shared pointer and stay alive until the touch, while the popup
    // itself is looked up again through a Ref when the callback runs.
    m_OnTouchCallback = [self, clearData, beforeChallengeInfo] {
        if (ChallengeRewardPopup* popup = self.Get()) popup->UpdateUI(clearData, beforeChallengeInfo);
    };
    if (m_WinObj) m_WinObj->SetActive(isWin);
    if (m_LoseObj) m_LoseObj->SetActive(!isWin);
    std::vector<engine::Image*> backgrounds;
    for (const auto& image : m_ImageOfBG) backgrounds.push_back(image.Get());
    ResourcesLoad::UpdateChallengeResultBg(backgrounds, isWin);
    // Starts in the "no reward" state; Step swaps it for the icon and count once a newly reached
    // threshold is passed.
    if (m_NoRewardObj) m_NoRewardObj->SetActive(true);
    if (m_ImageOfReward) m_ImageOfReward->GetSceneObject()->SetActive(false);
    if (m_TextOfRewardCount) m_TextOfRewardCount->GetSceneObject()->SetActive(false);
}

void ChallengeRewardPopup::OnTouchWinLose() {
    if (!m_IsEnd) return LoadStageMap();
    if (m_WinObj) m_WinObj->SetActive(false);
    if (m_LoseObj) m_LoseObj->SetActive(false);
    if (m_OnTouchCallback) {
        // One count-up per banner.
        auto callback = std::move(m_OnTouchCallback);
        // A moved-from std::function is valid but unspecified, so it is emptied explicitly;
        // otherwise the test above could pass again on a second touch.
        m_OnTouchCallback = nullptr;
        callback();
    }
}

void ChallengeRewardPopup::OnTouchGameEnd() { LoadStageMap(); }

void ChallengeRewardPopup::LoadStageMap() {
    if (m_IsStartedSceneLoading) return;
    // Set before the teardown, so a second touch on either exit cannot clear the battle or start
    // the load twice.
    m_IsStartedSceneLoading = true;
    // The battle's singletons and static events go before the scene does.
    GameResultClear();
    SceneLoader* loader = SceneLoader::Instance();
    loader->RegistCallbackShowChallengeDungeon(nullptr);
    loader->LoadScene(kSCENE::Lobby);
}

void ChallengeRewardPopup::GameResultClear() {
    if (InGameManager::HasInstance()) InGameManager::Instance()->InGameDataClear();
}

// Returns null when no slot carries the grade, for example when the pool ran out while the points
// were built, so callers test the result.
ChallengeGradePointRewardSlot* ChallengeRewardPopup::Point(int grade) const {
    for (const auto& slot : m_ListOfPointSlot)
        if (ChallengeGradePointRewardSlot* s = slot.Get(); s && s->Grade() == grade) return s;
    return nullptr;
}

// Grade 0 is the state before any threshold is passed. The icon, gauge image and text colours
// change together here, so they match m_ShownGrade.
void ChallengeRewardPopup::ShowGrade(int grade) {
    m_ShownGrade = grade;
    ResourcesLoad::UpdateChallengeGradeIcon(m_ImageOfGrade.Get(), grade);
    ResourcesLoad::UpdateChallengeGauge(m_ImageOfGauge.Get(), grade);
    const engine::Color colour = ColorHelper::ChallengePercentTextColor(grade);
    if (engine::Text* percent = m_TextOfPercent.Get()) percent->SetColor(colour);
    if (engine::Image* blur = m_ImageOfGradeBlur.Get()) blur->SetColor(colour);
}

void ChallengeRewardPopup::UpdateUI(std::shared_ptr<ClearData> clearData, std::shared_ptr<UserChallengeInfo> before) {
    const StageSeqData* stage = GameInfoBase::HasInstance() ? GameInfoBase::Instance()->m_StageSeqData : nullptr;
    // Without a stage or a boss row the popup shows no points and starts no count-up.
    m_Table = stage ? TableManager::Instance()->GetChallengeBossDataBySeqIndex(stage->Index) : nullptr;
    DisposePoints();
    if (!m_Table) {
        engine::Log::Warning("challenge result: no boss row for the battle's stage");
        return;
    }
    TextManager* texts = TextManager::Instance();
    engine::Image* gauge = m_ImageOfGauge.Get();
    if (gauge) gauge->SetFillAmount(0);
    if (engine::Text* percent = m_TextOfPercent.Get()) percent->SetText(texts->GetBundleTextFormating(kTEXT_PERCENT, {0}));
    // The picture beside the total is taken from grade 1. It is still hidden here and appears
    // together with the count in Step.
    if (const auto* first = FirstNotGold(m_Table->GetReward(1))) ResourcesLoad::UpdateItemImage(m_ImageOfReward.Get(), first->ItemID);

    // A record of another season says nothing about this boss.
    const bool sameSeason = before && before->tid == m_Table->Index;
    // With 0 no point below starts out as rewarded.
    const int beforeGrade = sameSeason ? before->grade : 0;
    const float width = gauge ? gauge->GetTransform()->RectWidth() : 0;
    // Grades count from 1 while HpGroup is indexed from 0, so point i belongs to HpGroup[i - 1].
    for (int i = 1; i <= static_cast<int>(m_Table->HpGroup.size()); ++i) {
        auto* point = Pooling::Instance()->Pop<ChallengeGradePointRewardSlot>(m_ObjectOfPointContent.Get());
        if (!point) break;
        engine::Transform* t = point->GetTransform();
        // Only x depends on the grade; y stays as the slot already has it.
        t->SetAnchoredPosition({ChallengeGrade::PointX(*m_Table, i, width), t->AnchoredPosition().y});
        point->GetSceneObject()->SetName("Point_" + std::to_string(i));
        point->UpdateUI(i, FirstNotGold(m_Table->GetReward(i)));
        // Grades from the earlier record are marked at once: an earlier grade of 2 lights points 1
        // and 2 before the count-up starts.
        point->UpdateRewarded(i <= beforeGrade);
        m_ListOfPointSlot.emplace_back(point);
    }
    ShowGrade(0);

    // Thresholds are percentages of health left. An empty value means there is none to pass, and
    // Step then moves only the gauge and the text.
    m_Next = m_Table->HpGroup.empty() ? std::nullopt : std::optional<double>(m_Table->HpGroup.front().Group);
    // 450 damage out of 600 gives 0.75, and anything beyond the total is capped at 1. A missing
    // record or a total of 0 gives 0, which also avoids dividing by zero.
    m_Damaged = clearData && clearData->totalHP > 0 ? std::min(clearData->totalDamage / clearData->totalHP, 1.0) : 0;
    m_BeforeRemain = ChallengeGrade::RemainPercent(ChallengeGrade::DamagedFraction(before.get(), m_Table));

    // An earlier run has to end first, or two tweens would write the same progress and gauge.
    if (m_Sequence) m_Sequence->Kill();
    engine::Ref<ChallengeRewardPopup> self(this);
    auto tween = engine::TweenEngine::To<float>(
        [self] { return self.Get() ? self->m_TweenProgress : 1.0f; },
        [self](float t) {
            if (ChallengeRewardPopup* popup = self.Get()) popup->Step(t);
        },
        1.0f, m_TweenDuration);
    tween->SetEase(m_TweenEase);
    tween->OnComplete([self] {
        if (ChallengeRewardPopup* popup = self.Get()) popup->Complete();
    });
    // The pause comes before the tween, so with the default values the gauge stands at 0 for 0.2 s
    // and then fills for 3 s.
    m_Sequence = engine::TweenEngine::CreateSequence();
    m_Sequence->AppendInterval(m_TweenInterval);
    m_Sequence->Append(tween);
}

// Called with the eased progress. The fill is that part of the damaged share: with 0.6 damaged and
// t at 0.5, the gauge stands at 0.3.
void ChallengeRewardPopup::Step(float t) {
    m_TweenProgress = t;
    const double fill = Lerp(0, m_Damaged, t);
    const double remain = ChallengeGrade::RemainPercent(fill);
    // A threshold of 80 percent left is passed once the fill reaches 0.2.
    if (m_Next && static_cast<float>(fill) >= 1.0f - static_cast<float>(*m_Next) / 100.0f) {
        // Every threshold at or above the share left is passed: with the
        // thresholds from highest to lowest that is the grade, and a share
        // below all of them is the top grade.
        const int grade = ChallengeGrade::Grade(*m_Table, remain);
        const double finalRemain = ChallengeGrade::RemainPercent(m_Damaged);
        // Rewards count only when the threshold lies below what was left before this battle. With
        // 70 left before, passing 80 changes just the grade, while passing 60 afterwards marks its
        // point.
        if (finalRemain <= *m_Next && *m_Next < m_BeforeRemain) {
            // Rebuilt from zero each time, so the text shows a running total and no grade is added
            // twice.
            int count = 0;
            for (int i = 0; i < grade && i < 4; ++i) {
                const double threshold = m_Table->HpGroup[static_cast<size_t>(i)].Group;
                // Skips thresholds not yet reached and those earned earlier. With thresholds 80,
                // 60, 40, with 70 left before and 35 left now, 80 is skipped while 60 and 40
                // count; quantities of 10 and 20 show 30.
                if (threshold < remain || threshold >= m_BeforeRemain) continue;
                // A frame that jumps past two thresholds marks both.
                if (ChallengeGradePointRewardSlot* point = Point(i + 1)) point->UpdateRewarded(true);
                if (const auto* entry = FirstNotGold(m_Table->GetReward(i + 1))) count += entry->Qty;
            }
            if (m_NoRewardObj) m_NoRewardObj->SetActive(false);
            if (engine::Image* icon = m_ImageOfReward.Get()) icon->GetSceneObject()->SetActive(true);
            if (engine::Text* text = m_TextOfRewardCount.Get()) {
                text->GetSceneObject()->SetActive(true);
                text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_REWARD_COUNT, {count}));
            }
        }
        // The grade is the number of thresholds passed, so as an index it names the first one
        // still ahead: grade 2 gives HpGroup[2], the third. After the last one the value is empty.
        m_Next = static_cast<size_t>(grade) < m_Table->HpGroup.size()
                     ? std::optional<double>(m_Table->HpGroup[static_cast<size_t>(grade)].Group)
                     : std::nullopt;
        ShowGrade(grade);
    }
    if (engine::Image* gauge = m_ImageOfGauge.Get()) gauge->SetFillAmount(static_cast<float>(fill));
    // Cuts to two decimals instead of rounding: 0.45678 shows 45.67, and 0.99999 shows 99.99
    // rather than a full 100.
    if (engine::Text* percent = m_TextOfPercent.Get())
        percent->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PERCENT_COUNTING, {std::trunc(fill * 10000.0) * 0.01}));
}

void ChallengeRewardPopup::Complete() {
    // The share is capped at exactly 1, so this holds only when the whole health total was dealt.
    // The top grade is then shown and its point marked, whatever Step has done.
    if (m_Table && m_Damaged >= 1) {
        const int top = static_cast<int>(m_Table->GradeGroup.size());
        ShowGrade(top);
        if (ChallengeGradePointRewardSlot* point = Point(top)) point->UpdateRewarded(true);
    }
    if (engine::Text* percent = m_TextOfPercent.Get())
        percent->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PERCENT, {std::trunc(m_Damaged * 10000.0) * 0.01}));
    // The tween reads its start value from here, so the next count-up begins at zero.
    m_TweenProgress = 0;
}
