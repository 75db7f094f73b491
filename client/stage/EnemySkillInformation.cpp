#include "client/stage/EnemySkillInformation.h"

#include <string>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"

void EnemySkillInformation::UpdateSkillInfo(int level, int order, const SkillData* skill) {
    m_Level = level;
    m_Order = order;
    m_SkillData = skill;
    if (m_TextOrder) m_TextOrder->SetText(std::to_string(order));
    if (m_TextName) m_TextName->SetText(skill ? TextManager::Instance()->GetBundleText(skill->Index_DESC) : std::string());
    if (m_TextLevel) {
        m_TextLevel->SetText(level > 0 ? "Lv." + std::to_string(level) : std::string());
        m_TextLevel->GetSceneObject()->SetActive(level > 0);
    }
}

void EnemySkillInformation::DisposeObject() {
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<EnemySkillInformation>()) Pooling::Instance()->Push(this);
    else Hide();
}
