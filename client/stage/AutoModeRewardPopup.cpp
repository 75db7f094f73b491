#include "client/stage/AutoModeRewardPopup.h"

#include <cmath>

#include "client/app/AdjustManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/ShopTables.h"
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
    const auto& user = DataManager::Instance()->UserData();
    m_AfterLevel = user && user->userInfo ? user->userInfo->level : before.level;
    ShowExpProgress(0);

    engine::Ref<AutoModeRewardPopup> self(this);
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    sequence->AppendInterval(m_TweenInterval);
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

void AutoModeRewardPopup::ShowExpProgress(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    TableManager* tables = TableManager::Instance();
    // Every level crossed is walked, however many the sweep gave.
    int level = m_Before.level;
    int64_t exp = m_Before.exp + static_cast<int64_t>(std::llround(static_cast<double>(t) * m_GetExp));
    int need = tables->GetAccountNeedExp(level);
    while (need > 0 && exp >= need && level < m_AfterLevel) {
        exp -= need;
        ++level;
        need = tables->GetAccountNeedExp(level);
    }
    m_ShownLevel = level;
    if (engine::Text* text = m_Level.Get()) text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_LEVEL, {level}));
    if (engine::Image* gauge = m_ExpGauge.Get()) gauge->SetFillAmount(need > 0 ? static_cast<float>(exp) / need : 1.0f);
    if (engine::Text* rest = m_NeedLevelupExp.Get()) rest->SetText(std::to_string(std::max<int64_t>(need - exp, 0)));
    if (engine::Text* reward = m_RewardExp.Get())
        reward->SetText(platform::Format(kREWARD_EXP_FORMAT, {static_cast<int>(std::ceil(t * m_GetExp))}));
}

void AutoModeRewardPopup::OnExpTweenEnd() {
    m_TweenProgress = 0;
    if (m_AfterLevel <= m_Before.level) return;
    const int before = m_Before.level, after = m_AfterLevel;
    AdjustManager::Instance()->UserLevelEvent(before, after);
    PrefabCreator::CreateBundleSUI<UserLevelUPPopup>([before, after](UserLevelUPPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(before, after);
        popup->Show();
    });
}
