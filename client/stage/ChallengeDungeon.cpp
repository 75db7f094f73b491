/*
 * Fills the challenge page from two sources: the current boss row of the tables, null when no
 * season runs, and the player's challenge record, null when there is no user data. Showing the
 * page calls UpdateUI, which stores both and then rebuilds the title, the grade gauge and the
 * damage rows, with slots popped from pools and returned before each rebuild. While the page is
 * open, Update refreshes the time left about once a second. The touch handlers ask
 * IsValidChallenge first, since a season can end while the page is showing.
 */
#include "client/stage/ChallengeDungeon.h"

#include <algorithm>
#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/BattleReadyHooks.h"
#include "client/stage/ChallengeInformationPopup.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Time.h"

// ---- Slots -------------------------------------------------------------------

void ChallengeDamageSlot::UpdateUI(const ChallengeDamageData* data) {
    // A rule without a table row hides its slot; the old text stays in it, unseen, until a valid
    // row replaces it.
    if (!data) {
        Hide();
        return;
    }
    if (engine::Text* text = m_TextOfPurpose.Get()) text->SetText(TextManager::Instance()->GetBundleText(data->Challenge_Desc));
    Show();
}

void ChallengeDamageSlot::DisposeObject() { Pooling::Instance()->Push<ChallengeDamageSlot>(this); }

void ChallengeGradePointSlot::UpdateUI(int grade) {
    m_Grade = grade;
    ResourcesLoad::UpdateChallengeGradeIcon(m_ImageOfGrade.Get(), grade);
    Show();
}

void ChallengeGradePointSlot::UpdateActive(bool isOn) {
    if (m_ObjectOfOn) m_ObjectOfOn->SetActive(isOn);
    if (m_ObjectOfOff) m_ObjectOfOff->SetActive(!isOn);
}

void ChallengeGradePointSlot::DisposeObject() {
    SBehaviour::DisposeObject();
    m_Grade = 0;
    Pooling::Instance()->Push<ChallengeGradePointSlot>(this);
}

// ---- The page ----------------------------------------------------------------

// The grade colours are ColorHelper's: the battle's challenge result shows them too.
engine::Color ChallengeDungeon::GetGradeBlurColor(int grade) { return ColorHelper::ChallengeGradeBlurColor(grade); }
engine::Color ChallengeDungeon::GetPercentTextColor(int grade) { return ColorHelper::ChallengePercentTextColor(grade); }

void ChallengeDungeon::Initialize() {
    // UpdateGrade and UpdateDamage pop from these two pools, and DisposeObject clears them again.
    PrefabCreator::CreatePoolBundle<ChallengeGradePointSlot>(1);
    PrefabCreator::CreatePoolBundle<ChallengeDamageSlot>(kDAMAGE_POOL_COUNT);
}

void ChallengeDungeon::SetActive(bool isActive) {
    GetSceneObject()->SetActive(isActive);
    // Hiding ends here: the slots stay filled, and the next showing rebuilds them from fresh data.
    if (!isActive) return;
    UpdateUI();
    TutorialHooks::StartTutorialGroup(TutorialDialogueData::kTUTORIAL_GROUP::ChallengeDungeon);
}

void ChallengeDungeon::DisposeObject() {
    SBehaviour::DisposeObject();
    // The slots in use go back to their pools first, so that the two Clear calls below cover them
    // too. A Ref that gives null is skipped.
    for (const auto& slot : m_ListOfPointSlot)
        if (ChallengeGradePointSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfPointSlot.clear();
    for (const auto& slot : m_ListOfDamageSlot)
        if (ChallengeDamageSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfDamageSlot.clear();
    Pooling::Instance()->Clear<ChallengeGradePointSlot>();
    Pooling::Instance()->Clear<ChallengeDamageSlot>();
}

void ChallengeDungeon::UpdateUI() {
    // The boss row and the record have to be in place before the three calls below, which read
    // them as members.
    m_TableData = TableManager::Instance()->GetCurrentChallengeBossData();
    const auto& user = DataManager::Instance()->UserData();
    m_UserData = user ? user->challengeInfo : nullptr;
    UpdateTitle();
    UpdateGrade();
    UpdateDamage();
}

void ChallengeDungeon::UpdateTitle() {
    const ChallengeBossData* boss = m_TableData;
    if (!boss) return;
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(boss->BossDesc));
    TableManager* tables = TableManager::Instance();
    const auto& waves = tables->GetBattleWaveDatas(boss->StageSeqID);
    if (!waves.empty()) {
        const BattleWaveData& wave = waves.begin()->second;
        // Only the first wave counts, and in it the first entry with a non-zero Position: from 0,
        // 0, 12 the spawner row 12 gives the portrait. When all are zero, or that row is missing,
        // the picture stays as it was.
        auto position = std::find_if(wave.SpawnerID.begin(), wave.SpawnerID.end(), [](const auto& p) { return p.Position != 0; });
        if (position != wave.SpawnerID.end())
            if (const SpawnerMonData* spawner = tables->GetSpawnerMonData(position->Position))
                ResourcesLoad::UpdateEnemyInfoStanding(m_ImageOfBoss.Get(), *spawner);
    }
    UpdateRemainTime();
}

void ChallengeDungeon::UpdateRemainTime() {
    if (!m_TableData) return;
    engine::Text* text = m_TextOfRemainTime.Get();
    // A boss row without an end instant leaves the text untouched. Otherwise the time left is that
    // instant minus ServerClock's time, worked out anew on each call, so a late or skipped refresh
    // adds no drift.
    const std::optional<int64_t> end = ChallengeGrade::EndInstant(*m_TableData);
    if (!text || !end) return;
    text->SetText(ChallengeGrade::RemainText(*end - ServerClock::GetUniversalTime()));
}

void ChallengeDungeon::Update() {
    // The time left counts down while the page stays open.
    m_RemainRefresh += engine::Time::UnscaledDeltaTime();
    // The part above one second is dropped: frames of 0.4 s add up to 0.4, 0.8, 1.2, so every
    // third frame refreshes and the count starts again at 0.
    if (m_RemainRefresh < 1.0f) return;
    m_RemainRefresh = 0;
    UpdateRemainTime();
}

// Returns the old points before looking at the boss, so that none of a past season's remain when
// there is no current one. The points, the icon and the fill all come from the same damaged
// fraction and agree with each other.
void ChallengeDungeon::UpdateGrade() {
    for (const auto& slot : m_ListOfPointSlot)
        if (ChallengeGradePointSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfPointSlot.clear();
    const ChallengeBossData* boss = m_TableData;
    if (!boss) return;
    const double fraction = ChallengeGrade::DamagedFraction(m_UserData.get(), boss);
    const double remain = ChallengeGrade::RemainPercent(fraction);
    engine::Image* gauge = m_ImageOfGauge.Get();
    const float width = gauge ? gauge->GetTransform()->RectWidth() : 0;
    // There is one point more than HpGroup has entries: three entries give points 0 to 3. If the
    // pool gives nothing, the loop stops, but the icon and the fill below are still set.
    for (int i = 0; i <= static_cast<int>(boss->HpGroup.size()); ++i) {
        auto* point = Pooling::Instance()->Pop<ChallengeGradePointSlot>(m_ObjectOfPointContent.Get());
        if (!point) break;
        engine::Transform* t = point->GetTransform();
        // Only x depends on the threshold and the gauge's width; y is kept.
        t->SetAnchoredPosition({ChallengeGrade::PointX(*boss, i, width), t->AnchoredPosition().y});
        point->UpdateUI(i);
        // Reaching the threshold is enough: against 60, a remainder of 60 or 55 lights the point
        // and 60.5 does not.
        point->UpdateActive(remain <= boss->GetHpGroup(i));
        m_ListOfPointSlot.emplace_back(point);
    }
    const int grade = ChallengeGrade::Grade(*boss, remain);
    ResourcesLoad::UpdateChallengeGradeIcon(m_ImageOfGrade.Get(), grade);
    ResourcesLoad::UpdateChallengeGauge(gauge, grade);
    // A fraction outside 0 to 1 is cut to the range here: 1.2 fills the gauge as 1.0. The grade
    // above was worked out from the uncut value.
    if (gauge) gauge->SetFillAmount(std::clamp(static_cast<float>(fraction), 0.0f, 1.0f));
}

void ChallengeDungeon::UpdateDamage() {
    for (const auto& slot : m_ListOfDamageSlot)
        if (ChallengeDamageSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfDamageSlot.clear();
    if (!m_TableData) return;
    // Each entry takes a slot, even one whose rule has no table row: that slot hides itself but
    // stays in the list, so DisposeObject and the next refill still return it.
    for (const auto& entry : m_TableData->ChallengeDamageID) {
        auto* row = Pooling::Instance()->Pop<ChallengeDamageSlot>(m_ObjectOfEsperInfoScrollContent.Get());
        if (!row) break;
        row->UpdateUI(TableManager::Instance()->GetChallengeDamageData(entry.Group));
        m_ListOfDamageSlot.emplace_back(row);
    }
}

// Looks the boss up afresh instead of trusting m_TableData, which dates from the last UpdateUI.
// With no current boss it also tells the player, so callers only have to return on false.
bool ChallengeDungeon::IsValidChallenge() {
    if (TableManager::Instance()->GetCurrentChallengeBossData()) return true;
    const std::string message = TextManager::Instance()->GetBundleText(kTEXT_SEASON_OVER);
    // The message is captured by value, so the callback does not depend on this function's locals.
    // Escape is turned off, which leaves the button and its EscapeTopAll as the answer to the box.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([message](CommonPopup* box) {
        box->SetEscapeEvent(false);
        box->ShowOneButtonPopup(message, std::nullopt, [] { UIInstanceManager::Instance()->EscapeTopAll(true); });
    });
    return false;
}

void ChallengeDungeon::OnTouchGrade() {
    if (!IsValidChallenge()) return;
    // A shared copy keeps the record alive for the popup, even if UpdateUI replaces the page's
    // own.
    std::shared_ptr<UserChallengeInfo> record = m_UserData;
    PrefabCreator::CreateBundleSUI<ChallengeInformationPopup>([record](ChallengeInformationPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(record, ChallengeInformationPopup::kTAB_TYPE::Reward);
        popup->Show();
    });
}

void ChallengeDungeon::OnTouchMission() {
    if (!IsValidChallenge()) return;
    // The reply's callback holds the record and not the page, so it may run after the page has
    // gone.
    std::shared_ptr<UserChallengeInfo> record = m_UserData;
    // The list opens on the last known progress when the request fails.
    NetworkManager::Instance()->ReqAchievementListAll([record](const platform::JSONNode&, bool) {
        PrefabCreator::CreateBundleSUI<ChallengeInformationPopup>([record](ChallengeInformationPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(record, ChallengeInformationPopup::kTAB_TYPE::Mission);
            popup->Show();
        });
    });
}

void ChallengeDungeon::OnTouchChallenge() {
    if (!IsValidChallenge()) return;
    // IsValidChallenge has just found the current boss, so the result is dereferenced without
    // another check. Without that call first, a season's end would make this a null dereference.
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(TableManager::Instance()->GetCurrentChallengeBossData()->StageSeqID);
    if (!stage) return;
    BattleReadyHooks::OpenBattleReady(stage);
}
