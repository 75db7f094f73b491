/*
 * Fills the sweep's reward popup and animates the account experience from a snapshot taken before
 * the sweep to the current user data. UpdatePopup stores both states, ShowExpStart derives the
 * first pair of end points, and a tween feeds ShowExpProgress until OnExpTweenEnd announces a
 * level gained. The user data has to include the sweep's result before UpdatePopup runs, because
 * the final level and experience are read from there.
 */
#include "client/stage/AutoModeRewardPopup.h"

#include <cmath>

#include "client/app/AdjustManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "engine/tween/TweenEngine.h"
#include "platform/Format.h"

void AutoModeRewardPopup::UpdatePopup(const StageSeqData* stage, const AutoModePopup::SweepResponse& response,
                                      const UserInfoData& before) {
    UIRewardPopup::UpdatePopup(response.viewRewardList);
    TextManager* texts = TextManager::Instance();
    // Without a stage the cost fields keep their previous content; the rewards, repeat count and
    // experience are still shown.
    if (stage) {
        const int cost = stage->Reqtype.ItemID;
        const Item* item = TableManager::Instance()->GetItem(cost);
        const std::string name = item ? texts->GetBundleText(item->Index_Name) : "";
        if (engine::Image* icon = m_SweepConsumeItem.Get()) ResourcesLoad::UpdateItemImage(icon, cost);
        if (engine::Text* title = m_SweepConsumeItemTitle.Get()) title->SetText(texts->GetBundleTextFormating(kTEXT_CONSUME_TITLE, {name}));
        if (engine::Text* amount = m_SweepConsumeAmount.Get())
            amount->SetText(texts->GetBundleTextFormating(kTEXT_CONSUME_AMOUNT, {stage->Reqtype.Value * response.clearCount}));
    }
    if (engine::Text* count = m_SweepRepeatCount.Get())
        count->SetText(texts->GetBundleTextFormating(kTEXT_REPEAT_COUNT, {response.clearCount}));

    m_Before = before;
    m_GetExp = std::max(response.getExp, 0);
    // If no user data is present, the snapshot also serves as the end state, so no level-up is
    // announced.
    const auto& user = DataManager::Instance()->UserData();
    m_AfterLevel = user && user->userInfo ? user->userInfo->level : before.level;
    m_AfterExp = user && user->userInfo ? user->userInfo->exp : before.exp;
    ShowExpStart();

    engine::Ref<AutoModeRewardPopup> self(this);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->AppendInterval(m_TweenInterval);
    // Starts from m_TweenProgress, which OnExpTweenEnd sets back to 0 so that a later UpdatePopup
    // can animate again.
    sequence->Append(engine::TweenEngine::To<float>(
                         [self] { return self ? self->m_TweenProgress : 1.0f; },
                         [self](float value) {
                             if (!self) return;
                             self->m_TweenProgress = value;
                             self->ShowExpProgress(value);
                         },
                         1.0f, m_TweenDuration)
                         ->SetEase(m_TweenEase));
    sequence->OnComplete([self] {
        if (self) self->OnExpTweenEnd();
    });
    sequence->SetLink(GetSceneObject());
}

void AutoModeRewardPopup::ShowExpStart() {
    TableManager* tables = TableManager::Instance();
    const int need = tables->GetAccountNeedExp(m_Before.level);
    m_IsWrapped = false;
    m_ShownLevel = m_Before.level;
    m_NeedFrom = static_cast<double>(need) - static_cast<double>(m_Before.exp);
    m_NeedTo = m_NeedFrom - m_GetExp;
    m_FillFrom = need != 0 ? static_cast<double>(m_Before.exp) / need : 1.0;
    m_FillTo = need != 0 ? static_cast<double>(m_Before.exp + m_GetExp) / need : 1.0;
    if (engine::Text* text = m_Level.Get()) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_LEVEL, {m_ShownLevel}));
    if (engine::Text* reward = m_RewardExp.Get()) reward->SetText(platform::Format(kREWARD_EXP_FORMAT, {0}));
    if (engine::Text* rest = m_NeedLevelupExp.Get()) rest->SetText(std::to_string(static_cast<int64_t>(m_NeedFrom)));
    if (engine::Image* gauge = m_ExpGauge.Get()) gauge->SetFillAmount(static_cast<float>(m_FillFrom));
}

void AutoModeRewardPopup::ShowExpProgress(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double fill = m_FillFrom + t * (m_FillTo - m_FillFrom);
    // In that example the wrap comes at t = 0.4, as 0.8 + 0.4 * 0.5 = 1. The flag lets a second
    // leg that ends at 1 stay full instead of wrapping again.
    if (fill >= 1 && !m_IsWrapped) {
        // However many levels were crossed, the gauge goes straight to the final one.
        m_IsWrapped = true;
        m_ShownLevel = m_AfterLevel;
        if (engine::Text* text = m_Level.Get()) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_LEVEL, {m_ShownLevel}));
        const int need = TableManager::Instance()->GetAccountNeedExp(m_AfterLevel);
        // The second leg uses the final level's own figures while t runs on. With 120 needed and
        // 30 held, it ends at a fill of 0.25 and a need of 90.
        m_NeedFrom = need;
        m_NeedTo = static_cast<double>(need) - static_cast<double>(m_AfterExp);
        m_FillFrom = 0;
        m_FillTo = need != 0 ? static_cast<double>(m_AfterExp) / need : 1.0;
        fill = 0;
    }
    if (engine::Image* gauge = m_ExpGauge.Get()) gauge->SetFillAmount(static_cast<float>(fill));
    if (engine::Text* rest = m_NeedLevelupExp.Get())
        rest->SetText(std::to_string(static_cast<int64_t>(m_NeedFrom + t * (m_NeedTo - m_NeedFrom))));
    // Rounding up shows a gain as soon as t leaves 0: 50 * 0.01 = 0.5 appears as +1.
    if (engine::Text* reward = m_RewardExp.Get())
        reward->SetText(platform::Format(kREWARD_EXP_FORMAT, {static_cast<int>(std::ceil(t * m_GetExp))}));
}

void AutoModeRewardPopup::OnExpTweenEnd() {
    m_TweenProgress = 0;
    if (m_AfterLevel <= m_Before.level) return;
    // Local copies let the popup's callback work without this object.
    const int before = m_Before.level, after = m_AfterLevel;
    AdjustManager::Instance()->UserLevelEvent(before, after);
    PrefabCreator::CreateBundleSUI<UserLevelUPPopup>([before, after](UserLevelUPPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(before, after);
        popup->Show();
    });
}
