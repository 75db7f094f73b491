#include "client/stage/StageInformationPopup.h"

#include "client/data/tables/TableManager.h"
#include "client/foundation/render/StageAchieveGoalBadge.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/stage/StageFullPopup.h"

void StageInformationPopup::UpdatePopup(const StageGroupData* data, bool isHard) {
    m_Data = data;
    m_CurrentMode = isHard ? StageSeqData::kTYPE::MainHard : StageSeqData::kTYPE::MainNormal;
    UpdateTab();
}

void StageInformationPopup::UpdateTab() {
    if (!m_Data) return;
    const std::vector<int> stages = m_Data->STAGE();
    const bool hard = m_CurrentMode == StageSeqData::kTYPE::MainHard && stages.size() > 1 && stages[1] != 0;
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(stages.empty() ? 0 : stages[hard ? 1 : 0]);
    if (engine::Text* title = m_StageTitleText.Get())
        title->SetText(stage ? TextManager::Instance()->GetBundleText(stage->Index_DESC) : "");
    if (engine::Text* number = m_StageNumberText.Get()) number->SetText(m_Data->GetStageNumberText());
    if (StageAchieveGoalBadge* badge = m_Badge.Get()) badge->UpdateBadge(*m_Data);
}

void StageInformationPopup::Notify(const std::any& notice) {
    const auto* value = std::any_cast<kNOTIFY>(&notice);
    if (value && *value == kNOTIFY::UpdateTab) UpdateTab();
}

void StageInformationPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<StageInformationPopup>(); }

void StageInformationPopup::DisposeObject() {
    SUI::DisposeObject();
    UIInstanceManager::Instance()->SendObject<StageFullPopup>(StageFullPopup::kSEND::DeselectNode, this);
}
