#include "client/features/character/CharacterInformationPages.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/stage/BattleReadySlot.h"

namespace {
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}

std::string Describe(const std::shared_ptr<const UserEntityData>& data) {
    if (!data) return "-";
    return TextManager::Instance()->GetBundleText(1000 + data->INDEX() % 100) + " Lv." + std::to_string(data->LEVEL());
}

void SetCaption(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
} // namespace

// Pages

void CharacterInformationPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    m_Data = std::move(data);
    Caption(Describe(m_Data));
}

void CharacterInformationPage::Caption(const std::string& text) { SetCaption(m_TextOfCaption, text); }

void CharacterInformationDetailPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    CharacterInformationPage::UpdateUI(std::move(data));
    if (m_Data) SetLevelText(m_Data->LEVEL(), m_LevelCap, false);
}

void CharacterInformationDetailPage::InitUpgradeButton(std::function<void()> onLevelUpEvent, std::function<void()> onPromotionEvent) {
    m_OnLevelUpEvent = std::move(onLevelUpEvent);
    m_OnPromotionEvent = std::move(onPromotionEvent);
}

void CharacterInformationDetailPage::InitFormationEquipButton(std::function<bool(const UserEntityData*, kSTATE)> onUpdateEvent,
                                                              std::function<void(const UserEntityData*, kSTATE)> onTouchCallback) {
    m_OnUpdateEquipEvent = std::move(onUpdateEvent);
    m_OnTouchEquipEvent = std::move(onTouchCallback);
}

void CharacterInformationDetailPage::OnTouchUpgrade() {
    if (m_OnUpdateEquipEvent && m_OnTouchEquipEvent) {
        for (kSTATE state : {kSTATE::Release, kSTATE::Replace, kSTATE::Equip})
            if (m_OnUpdateEquipEvent(m_Data.get(), state)) {
                m_OnTouchEquipEvent(m_Data.get(), state);
                return;
            }
        return;
    }
    if (m_OnLevelUpEvent) m_OnLevelUpEvent();
}

void CharacterInformationDetailPage::SetActiveFavorite(bool isActive) { SetActive(m_ObjectOfFavorite, isActive); }

void CharacterInformationDetailPage::SetLevelText(int level, int levelCap, bool isMaxLevel) {
    m_Level = level;
    m_LevelCap = levelCap;
    m_IsMaxLevel = isMaxLevel;
}

void CharacterInformationDetailPage::SetActiveUpgradeButton(bool isActive) { SetActive(m_ObjectOfUpgradeButton, isActive); }
void CharacterInformationDetailPage::SetActivePreviewButton(bool isActive) { SetActive(m_ObjectOfPreviewButton, isActive); }

void CharacterInformationGuidePage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    CharacterInformationPage::UpdateUI(std::move(data));
}

void CharacterInformationGuidePage::SetLevelText(int level, int levelCap, bool) {
    m_Level = level;
    m_LevelCap = levelCap;
}

void CharacterInformationGuidePage::SetActiveUpgradeButton(bool isActive) { SetActive(m_ObjectOfUpgradeButton, isActive); }
void CharacterInformationGuidePage::SetActivePreviewButton(bool isActive) { SetActive(m_ObjectOfPreviewButton, isActive); }
void CharacterInformationGuidePage::SetActiveLockButton(bool isActive) { SetActive(m_ObjectOfLockButton, isActive); }

void CharacterInformationChipsetPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    CharacterInformationPage::UpdateUI(std::move(data));
    Caption(Describe(m_Data) + " #" + std::to_string(m_CurrentSelectChipsetSlotIndex));
}

void CharacterInformationMemoryImprintPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    CharacterInformationPage::UpdateUI(std::move(data));
    if (m_Data) Caption(Describe(m_Data) + " +" + std::to_string(m_Data->LIMIT_BREAK()));
}

// Centre

void CharacterInformationCenterTab::UpdateUI(const ActorData* actor, kTAB_TYPE tab) {
    ++m_Draws;
    m_Actor = actor;
    m_Tab = tab;
    m_IsEmptyPage = !actor || BattleReadySlot::IsEmptyActor(actor);
    m_PreviewGuide.reset();
    SetCaption(m_TextOfCaption, m_IsEmptyPage ? std::string() : TextManager::Instance()->GetBundleText(1000 + actor->Index % 100));
}

void CharacterInformationCenterTab::UpdateChipsetPage(const ActorData* actor) {
    ++m_Draws;
    m_Actor = actor;
}

void CharacterInformationCenterTab::ShowMemoryImprintPage() { m_Tab = kTAB_TYPE::MemoryImprint; }

void CharacterInformationCenterTab::UpdateGuideUI(std::shared_ptr<const UserGuideData> guide) {
    ++m_Draws;
    m_Actor = nullptr;
    m_IsEmptyPage = false;
    m_PreviewGuide = std::move(guide);
}

void CharacterInformationCenterTab::SetActiveGuideCard(bool isActive) {
    if (GuideCardSlot* card = m_GuideCardOfEsperTab.Get()) card->GetSceneObject()->SetActive(isActive);
}

void CharacterInformationCenterTab::OnTouchMemoryImprintStep(int step) {
    if (!m_IsValidMemoryImprintTouch || !m_IsValidMemoryImprintTouch()) return;
    if (m_OnChangeMemoryImprintSlotSelect) m_OnChangeMemoryImprintSlotSelect(step);
}

void CharacterInformationCenterTab::DisposeObject() {
    m_IsDisposed = true;
    SBehaviour::DisposeObject();
}

// Growth pages

void CharacterInformationUpgradePage::UpdateLevelUp(std::shared_ptr<const UserEsperData> esper) {
    m_Data = std::move(esper);
    m_IsSkill = false;
    m_SkillType = kSkillType::None;
    SetCaption(m_TextOfCaption, m_Data ? "Lv." + std::to_string(m_Data->level) : std::string());
}

void CharacterInformationUpgradePage::UpdateSkill(std::shared_ptr<const UserEsperData> esper, kSkillType skillType) {
    m_Data = std::move(esper);
    m_IsSkill = true;
    m_SkillType = skillType;
    SetCaption(m_TextOfCaption, m_Data ? "Skill Lv." + std::to_string(m_Data->GetSkillLevel(skillType)) : std::string());
}

void CharacterInformationMemoryImprintUpgradePage::UpdateUI(std::shared_ptr<const UserEsperData> esper) {
    m_Data = std::move(esper);
    UpdateUI();
}

void CharacterInformationMemoryImprintUpgradePage::UpdateUI() {
    ++m_Draws;
    SetCaption(m_TextOfCaption, m_Data ? "+" + std::to_string(m_Data->limitBreak) + " / " + std::to_string(m_SelectLimitBreak)
                                       : std::string());
}

void RegisterCharacterInformationRowTemplates() {
    RegisterScreenTemplate<MemoryImprintDescSlot>();
    RegisterScreenTemplate<CharacterInformationSkillStatUpgradeSlot>();
}
