/*
 * Fills the team screen shown before a stage, lets the player edit formations and starts the
 * battle. UpdatePopup takes the stage and comes first, because the other filling steps read
 * m_StageData and the slot rules must be known before slots are drawn. OnSelectPresetTab is the
 * central path: it sets the current formation number, draws the slots from the ready formation and
 * refreshes what depends on the team. OnTouchStage saves a changed formation before it sends the
 * start request, and OnStageStarted enters the battle or lets the player try again.
 */
#include "client/features/formation/BattleReadyPopup.h"

#include <algorithm>

#include "client/battle/BattleEntry.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/StageTables.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/features/formation/BattleReadyPresets.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/features/formation/ChallengeDamageOnOffSlot.h"
#include "client/features/formation/BattleReadySpareWidgets.h"
#include "client/battle/enemy/EnemyInformation.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/ui/common/StageAchieveGoalElement.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "platform/Format.h"

namespace {
constexpr int kPURPOSE_POOL = 3;
constexpr int kTAB_POOL = 10;
constexpr int kCHALLENGE_POOL = 4;
constexpr int kSLOT_POOL = 3;
constexpr int kPRESET_CHARACTER_POOL = 4;

// Without a loaded formation list, a new default formation under the same number takes its place,
// so OnTouchStage still has something to compare the ready formation with.
std::shared_ptr<UserFormationData::Formation> SavedFormation(int number) {
    const auto& user = DataManager::Instance()->UserData();
    if (user && user->formationInfoList) return (*user->formationInfoList)[number];
    auto formation = std::make_shared<UserFormationData::Formation>(true);
    formation->num = number;
    formation->SetFORM(UserFormationData::kFORMATION);
    return formation;
}

// Waits for the end of the frame before it copies the root's height to the layout. The references
// are held by value and looked up after the wait, since either object may be destroyed in between.
engine::Routine FitWeaknessLayout(engine::Ref<engine::Transform> layout, engine::Ref<engine::Transform> root) {
    co_await engine::EndOfFrame();
    engine::Transform* l = layout.Get();
    engine::Transform* r = root.Get();
    if (l && r) l->SetSizeDelta({l->SizeDelta().x, r->SizeDelta().y});
}
} // namespace

// ---- Team-buff widgets --------------------------------------------------------

void BattleReadyPopup::TeamBuffIcon::SetActive(bool isActive) const {
    if (engine::SceneObject* on = OnRoot.Get()) on->SetActive(isActive);
    if (engine::SceneObject* off = OffRoot.Get()) off->SetActive(!isActive);
}

// Reads the state back from the scene; an icon without an on-graphic counts as off.
bool BattleReadyPopup::TeamBuffIcon::IsOn() const { return OnRoot.Get() && OnRoot->ActiveSelf(); }

void BattleReadyPopup::TeamBuffIcon::SetIcon(kTEAM_TYPE team) const {
    ResourcesLoad::UpdateTeamIcon(OnIcon.Get(), team);
    ResourcesLoad::UpdateTeamIcon(OffIcon.Get(), team);
}

void BattleReadyPopup::TeamBuffTooltipContent::SetDesc(const std::string& text) const {
    if (engine::Text* on = OnDesc.Get()) on->SetText(text);
    if (engine::Text* off = OffDesc.Get()) off->SetText(text);
}

// ---- Lifetime -------------------------------------------------------------------

void BattleReadyPopup::Initialization() {
    SUI::Initialization();
    // UpdatePopup and OnSelectPresetTab later pop their widgets from these pools.
    PrefabCreator::CreatePoolLocal<StageAchieveGoalElement>(kPURPOSE_POOL);
    PrefabCreator::CreatePoolLocal<BattleReadyPresetTab>(kTAB_POOL);
    PrefabCreator::CreatePoolLocal<ChallengeDamageOnOffSlot>(kCHALLENGE_POOL);
    PrefabCreator::CreatePoolBundle<BattleReadySlot>(kSLOT_POOL);
    PrefabCreator::CreatePoolBundle<TeamPresetCharacterSlot>(kPRESET_CHARACTER_POOL);
    if (CommonAssetSlot* slot = m_StaminaAsset.Get()) slot->Initialize();
    // These events are static and outlive the popup. The owner passed here is the key by which
    // DisposeObject removes the handlers; without that they would call into a destroyed popup.
    BattleReadyPresetTab::OnSelectTab().Add(this, [this](int index) { OnSelectPresetTab(index); });
    BattleReadySlot::OnFormationDirty().Add(this, [this] { ReqUpdateFormation(); });
}

void BattleReadyPopup::DisposeObject() {
    if (CommonAssetSlot* slot = m_StaminaAsset.Get()) slot->DisposeObject();
    for (StageAchieveGoalElement* purpose : m_StagePurposes) purpose->DisposeObject();
    m_StagePurposes.clear();
    DisposeTabs();
    for (BattleReadySlot* slot : m_BattleReadySlots) slot->DisposeObject();
    m_BattleReadySlots.clear();
    for (ChallengeDamageOnOffSlot* toggle : m_ChallengeDamages) toggle->DisposeObject();
    m_ChallengeDamages.clear();
    BattleReadyPresetTab::OnSelectTab().Remove(this);
    BattleReadySlot::OnFormationDirty().Remove(this);
    // Asks first, because the pool's instance may already be gone when the popup is torn down.
    if (Pooling::HasInstance()) {
        Pooling::Instance()->Clear<StageAchieveGoalElement>();
        Pooling::Instance()->Clear<BattleReadyPresetTab>();
        Pooling::Instance()->Clear<ChallengeDamageOnOffSlot>();
        Pooling::Instance()->Clear<BattleReadyWeakness>();
    }
    m_StageData = nullptr;
    OnTouchStageCallback = nullptr;
    if (TeamPresetListPopup* list = m_TeamPresetListPopup.Get()) list->DisposeObject();
    // The ready formation is static state and would otherwise outlive the popup together with its
    // edits.
    UserFormationData::SetReadyFormation(nullptr);
    SUI::DisposeObject();
}

void BattleReadyPopup::Show() {
    SUI::Show();
    // A popup hidden by OnTouchEnemyInfo comes back without a new UpdatePopup, so the pair effects
    // are refreshed on showing.
    for (BattleReadySlot* slot : m_BattleReadySlots) slot->RefreshPairEffect();
}

void BattleReadyPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<BattleReadyPopup>(); }

void BattleReadyPopup::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for another type, so notices meant for others are
    // ignored without an exception.
    const auto* value = std::any_cast<kNOTIFY>(&notice);
    if (!value) return;
    switch (*value) {
    case kNOTIFY::RefreshFormations: {
        BattleReadyPresetTab* tab = CurrentTab();
        // A toggle that is already on would not report a change, so that case redraws directly. A
        // tab that is off is switched on instead, which also moves the mark on the tabs.
        if (!tab || tab->IsOn()) OnSelectPresetTab(DataManager::Instance()->GetCurrentFormationIndex());
        else tab->SetToggle(true);
        break;
    }
    case kNOTIFY::ShoFormationNamePopup: OnTouchFormationName(); break;
    }
}

// ---- Filling --------------------------------------------------------------------

void BattleReadyPopup::UpdatePopup(const ::StageSeqData* stageData) {
    m_StageData = stageData;
    if (!stageData) {
        engine::Log::Error("battle ready: no stage to show");
        return;
    }
    UpdatePurpose();
    UpdateEnemyInfo();
    UpdateTeamBuff(*stageData);
    UpdateChallenge(*stageData);
    // Has to run before the tabs are set below: selecting a tab draws the slots by these block and
    // guest rules.
    UpdateStageFormationRule();

    DisposeTabs();
    // Read before the tabs are built, since a selection reported by one of them changes the
    // current number.
    const int current = DataManager::Instance()->GetCurrentFormationIndex();
    engine::ToggleGroup* group = m_TabRoot.Get() ? m_TabRoot->GetSceneObject()->GetComponent<engine::ToggleGroup>() : nullptr;
    for (int t = 0; t < kFORMATION_COUNT; ++t) {
        BattleReadyPresetTab* tab = Pooling::Instance()->Pop<BattleReadyPresetTab>(m_TabRoot.Get());
        if (!tab) break;
        m_PresetTabs.push_back(tab);
        tab->UpdateTab(t);
        // The names count from one with two digits: tab 0 becomes "01".
        tab->CacheGameObject()->SetName(platform::Format("{0:D2}", {t + 1}));
        if (engine::Toggle* toggle = tab->TabToggle()) toggle->SetGroup(group);
        tab->Show();
    }
    // Runs after all tabs are in the list and in their group, so that a tab switched on finds the
    // others there to be switched off.
    for (BattleReadyPresetTab* tab : m_PresetTabs) tab->SetToggle(tab->TabIndex() == current);
    // A current number outside the tabs still shows its formation.
    if (m_BattleReadySlots.empty()) OnSelectPresetTab(current);

    UpdateStamina();
    UpdateStageButton();
}

void BattleReadyPopup::UpdateStamina() {
    CommonAssetSlot* slot = m_StaminaAsset.Get();
    if (!slot || !m_StageData) return;
    const StageReqData& cost = m_StageData->Reqtype;
    // A stage that costs nothing hides the slot, though its asset type is still set below.
    slot->CacheGameObject()->SetActive(cost.Value != 0);
    switch (cost.NeedType()) {
    case StageReqData::kTYPE::Stamina: slot->SetAssetType(CommonAssetSlot::kASSETS::Stamina); break;
    case StageReqData::kTYPE::DailyTicket: slot->SetAssetType(CommonAssetSlot::kASSETS::DailyDungeonTicket); break;
    case StageReqData::kTYPE::ChallengeTicket: slot->SetAssetType(CommonAssetSlot::kASSETS::ChallengeDungeonTicket); break;
    }
    slot->Refresh();
}

void BattleReadyPopup::UpdatePurpose() {
    for (StageAchieveGoalElement* purpose : m_StagePurposes) purpose->DisposeObject();
    m_StagePurposes.clear();
    const auto& purposes = m_StageData->BattlePurposeID;
    for (size_t i = 0; i < purposes.size(); ++i) {
        // An entry of 0 is skipped, but the index handed on stays the one in the stage row:
        // purposes 5, 0, 7 show goals with index 0 and 2.
        if (purposes[i].Purpose == 0) continue;
        StageAchieveGoalElement* element = Pooling::Instance()->Pop<StageAchieveGoalElement>(m_PurposeRoot.Get());
        if (!element) break;
        element->UpdateGoal(m_StageData->Index, static_cast<int>(i), purposes[i].Purpose,
                            m_StageData->BattleType == ::StageSeqData::kTYPE::MainHard);
        element->Show();
        m_StagePurposes.push_back(element);
    }
}

// Puts the most frequent element first and breaks ties by the lower enum value, then cuts the list
// at kWEAKNESS_COUNT. Counts of 2, 5 and 2 for the elements 1, 2 and 3 give the order 2, 1, 3.
std::vector<kELEMENTAL> BattleReadyPopup::OrderWeaknesses(const std::map<kELEMENTAL, int>& counts) {
    std::vector<std::pair<kELEMENTAL, int>> order(counts.begin(), counts.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return static_cast<int>(a.first) < static_cast<int>(b.first);
    });
    std::vector<kELEMENTAL> out;
    for (const auto& [element, count] : order) {
        if (out.size() >= static_cast<size_t>(kWEAKNESS_COUNT)) break;
        out.push_back(element);
    }
    return out;
}

void BattleReadyPopup::UpdateEnemyInfo() {
    const TableManager* tables = TableManager::Instance();
    std::map<kELEMENTAL, int> counts;
    int level = 0;
    for (const auto& [index, wave] : tables->GetBattleWaveDatas(m_StageData->Index)) {
        for (const auto& spawner : wave.SpawnerID) {
            if (spawner.Position == 0) continue;
            const SpawnerMonData* monster = tables->GetSpawnerMonData(spawner.Position);
            if (!monster) continue;
            // Counts per spawn and not per kind of monster: the same monster placed three times
            // adds three to each of its weaknesses.
            for (const auto& weak : monster->Weak) ++counts[weak.Elemental];
            // The recommended level is the highest among the waves that place a known monster, and
            // stays 0 if none does.
            level = std::max(level, wave.SpwawnerLV);
        }
    }
    m_WeaknessElements = OrderWeaknesses(counts);
    m_RecommendLevel = level;
    // The icons are created by this function and not taken from a pool, so the ones of the
    // previous stage are destroyed before new ones are made.
    for (const auto& icon : m_Weaknesses)
        if (engine::Image* image = icon.Get()) engine::Object::Destroy(image->GetSceneObject());
    m_Weaknesses.clear();
    if (engine::Transform* root = m_WeaknessRoot.Get()) {
        for (kELEMENTAL element : m_WeaknessElements) {
            engine::SceneObject* icon = engine::SceneObject::CreateUI("Weakness", root);
            icon->GetTransform()->SetSizeDelta({56, 56});
            auto* image = icon->AddComponent<engine::Image>();
            image->SetRaycastTarget(false);
            ResourcesLoad::UpdateElementalIcon(image, element, true);
            m_Weaknesses.emplace_back(image);
        }
        StartRoutine(FitWeaknessLayout(m_WeaknessLayout, m_WeaknessRoot));
    }
    if (engine::Text* text = m_RecommendLevelText.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_RECOMMENDED_LEVEL, {level}));
}

// Sets what depends on the stage alone, the icons and descriptions. Which of them are lit depends
// on the team and is left to the overload without parameters, which runs after each drawing of the
// slots.
void BattleReadyPopup::UpdateTeamBuff(const ::StageSeqData& stage) {
    if (engine::SceneObject* root = m_TeamBuffRoot.Get()) root->SetActive(stage.IsTeamBuff);
    if (!stage.IsTeamBuff) return;
    if (engine::SceneObject* tooltip = m_TeamBuffTooltipRoot.Get()) tooltip->SetActive(false);
    // A template or a row shorter than the icons leaves the rest as they are.
    const size_t count = std::min({m_TeamBuffIcons.size(), m_TeamBuffTooltipContents.size(), stage.TeamBuffSkillGroup.size()});
    for (size_t i = 0; i < count; ++i) {
        m_TeamBuffIcons[i].SetIcon(stage.DungeonConditionTeam);
        m_TeamBuffTooltipContents[i].SetIcon(stage.DungeonConditionTeam);
        const SkillData* skill = TableManager::Instance()->GetSkillData(stage.TeamBuffSkillGroup[i].Value);
        // A missing skill row clears the text, so the description of an earlier stage does not
        // stay.
        m_TeamBuffTooltipContents[i].SetDesc(skill ? skill->GetSkillDesc(0) : std::string());
    }
}

void BattleReadyPopup::UpdateTeamBuff() {
    if (!m_StageData || !m_StageData->IsTeamBuff) return;
    const kTEAM_TYPE team = m_StageData->DungeonConditionTeam;
    // A slot that does not exist yet, an empty one and one of another team all answer false, so
    // this can run before the slots are filled.
    auto inTeam = [&](size_t slot) {
        if (slot >= m_BattleReadySlots.size()) return false;
        const ActorData* actor = m_BattleReadySlots[slot]->GetActorData();
        return actor && !BattleReadySlot::IsEmptyActor(actor) && actor->TeamType == team;
    };
    // The icons run opposite to the slots: with four slots, icon 0 shows slot 3 and icon 3 shows
    // slot 0.
    for (size_t i = 0; i < m_TeamBuffIcons.size() && i < static_cast<size_t>(BattleReadySlot::kSLOT_COUNT); ++i)
        m_TeamBuffIcons[i].SetActive(inTeam(static_cast<size_t>(BattleReadySlot::kSLOT_COUNT) - 1 - i));
    int members = 0;
    for (size_t slot = 0; slot < static_cast<size_t>(BattleReadySlot::kSLOT_COUNT); ++slot)
        if (inTeam(slot)) ++members;
    for (const auto& content : m_TeamBuffTooltipContents) content.SetActive(false);
    // The contents are ordered by member count, so two members light the content at index 1. With
    // no members, or more than there are contents, all stay off.
    if (members >= 1 && static_cast<size_t>(members) <= m_TeamBuffTooltipContents.size())
        m_TeamBuffTooltipContents[static_cast<size_t>(members - 1)].SetActive(true);
}

void BattleReadyPopup::UpdateChallenge(const ::StageSeqData& stage) {
    const bool challenge = stage.BattleType == ::StageSeqData::kTYPE::Challenge;
    if (engine::SceneObject* root = m_ChallengeRoot.Get()) root->SetActive(challenge);
    // The purposes and the challenge list exclude each other: a challenge stage hides the one and
    // shows the other.
    if (engine::Transform* purposes = m_PurposeRoot.Get()) purposes->GetSceneObject()->SetActive(!challenge);
    // Cleared before the early returns, so that changing to a stage without a challenge leaves no
    // old toggles behind.
    for (ChallengeDamageOnOffSlot* toggle : m_ChallengeDamages) toggle->DisposeObject();
    m_ChallengeDamages.clear();
    if (!challenge) return;
    const ChallengeBossData* boss = TableManager::Instance()->GetChallengeBossDataBySeqIndex(stage.Index);
    if (!boss) return;
    for (const auto& entry : boss->ChallengeDamageID) {
        ChallengeDamageOnOffSlot* toggle = Pooling::Instance()->Pop<ChallengeDamageOnOffSlot>(m_ChallengeContentRoot.Get());
        if (!toggle) break;
        toggle->UpdateUI(TableManager::Instance()->GetChallengeDamageData(entry.Group));
        toggle->Show();
        m_ChallengeDamages.push_back(toggle);
    }
}

void BattleReadyPopup::UpdateChallenge() {
    using kFRIEND = ChallengeDamageData::kCHALLENGE_FRIEND_TYPE;
    for (ChallengeDamageOnOffSlot* toggle : m_ChallengeDamages) {
        const ChallengeDamageData* row = toggle->Data();
        if (!row) continue;
        const int type = static_cast<int>(row->ChallengeFriendType);
        const int value = row->ChallengeFriendValue;
        std::function<bool(const ActorData&)> matches;
        // The number range of the type selects what is compared. 101 to 199 takes the actor's
        // index; 201 to 299 takes the element if the last digit is 1 and the team if it is 2. So
        // 211 compares elements, 212 compares teams, and 213 leaves matches empty.
        if (type >= 101 && type <= 199) matches = [value](const ActorData& a) { return a.Index == value; };
        else if (type >= 201 && type <= 299 && type % 10 == 1)
            matches = [value](const ActorData& a) { return static_cast<int>(a.Elemental) == value; };
        else if (type >= 201 && type <= 299 && type % 10 == 2)
            matches = [value](const ActorData& a) { return static_cast<int>(a.TeamType) == value; };
        // A row without a rule that can be tested on the team leaves its toggle as it was.
        if (!matches || row->ChallengeFriendType == kFRIEND::None) continue;
        // One matching actor in any slot is enough to switch the toggle on.
        bool any = false;
        for (BattleReadySlot* slot : m_BattleReadySlots)
            if (const ActorData* actor = slot->GetActorData(); actor && matches(*actor)) any = true;
        toggle->UpdateActive(any);
    }
}

void BattleReadyPopup::UpdateStageFormationRule() {
    // The popup can be filled again for another stage, so the rules of the previous one are
    // dropped first. Both containers use the slot's index in the formation, the same index that
    // OnSelectPresetTab looks up.
    m_BlockedFormationIndexes.clear();
    m_ExperienceFormation.clear();
    const auto& slots = m_StageData->Slot;
    for (size_t k = 0; k < slots.size(); ++k) {
        switch (slots[k].GetSlotRule()) {
        case ::StageSeqData::FormSlot::kTYPE::Block: m_BlockedFormationIndexes.insert(static_cast<int>(k)); break;
        case ::StageSeqData::FormSlot::kTYPE::Experience: m_ExperienceFormation[static_cast<int>(k)] = slots[k].Value; break;
        case ::StageSeqData::FormSlot::kTYPE::User: break;
        }
    }
    // The switch is offered only when there is a choice: before the first clear
    // IsExperienceOrFirstEntry is true whatever the toggle says, and without guests there is
    // nothing to switch.
    if (engine::Toggle* toggle = m_ToggleExperience.Get())
        toggle->GetSceneObject()->SetActive(!m_ExperienceFormation.empty() && m_StageData->IsCleared());
}

void BattleReadyPopup::UpdateStageButton() {
    const ::StageSeqData::kTYPE kind = m_StageData->NormalOrHard();
    for (const StagePairGraphic& pair : m_StageButtonGraphics) {
        const bool shown = pair.StageType == kind;
        if (engine::SceneObject* root = pair.RootObject.Get()) root->SetActive(shown);
        // Points the button at the graphic that is now visible, not at one in a hidden root.
        if (shown)
            if (engine::Button* button = m_StageButton.Get()) button->SetTargetGraphic(pair.TargetGraphic);
    }
    const StageReqData& cost = m_StageData->Reqtype;
    if (engine::SceneObject* root = m_StageCostRoot.Get()) root->SetActive(cost.Value != 0);
    if (cost.Value != 0) {
        ResourcesLoad::UpdateItemImage(m_StageCostImage.Get(), cost.ItemID, false);
        // The cost is shown as a deduction: a value of 10 reads "-10".
        if (engine::Text* text = m_StageCostText.Get()) text->SetText(platform::Format("-{0}", {cost.Value}));
    }
    if (engine::SceneObject* automatic = m_AutoFormationButton.Get()) automatic->SetActive(m_StageData->IsBattle);
}

void BattleReadyPopup::UpdateFormationName() {
    engine::Text* text = m_FormationNameText.Get();
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    // Without a ready formation the old name stays on screen.
    if (text && ready) text->SetText(ready->GetFormationNameOrDefault());
}

// ---- Experience -----------------------------------------------------------------

bool BattleReadyPopup::IsExperienceOrFirstEntry() const {
    if (!m_StageData) return false;
    const engine::Toggle* toggle = m_ToggleExperience.Get();
    if (!m_ExperienceFormation.empty() && toggle && toggle->IsOn()) return true;
    // A stage not yet cleared counts as a first entry even if it has no guest slots.
    return !m_StageData->IsCleared();
}

std::vector<const SpawnerNPCData*> BattleReadyPopup::GetExperienceDatas() const {
    std::vector<const SpawnerNPCData*> out;
    if (!IsExperienceOrFirstEntry()) return out;
    // Guests whose row is missing are skipped, so the result can be shorter than
    // m_ExperienceFormation and its positions are not slot numbers.
    for (const auto& [slot, index] : m_ExperienceFormation)
        if (const SpawnerNPCData* row = TableManager::Instance()->GetSpawnerNPCData(index)) out.push_back(row);
    return out;
}

// ---- Formations -----------------------------------------------------------------

BattleReadyPresetTab* BattleReadyPopup::CurrentTab() const {
    // The current number can lie outside the tabs; the result is then null, which callers must
    // handle.
    const int current = DataManager::Instance()->GetCurrentFormationIndex();
    for (BattleReadyPresetTab* tab : m_PresetTabs)
        if (tab->TabIndex() == current) return tab;
    return nullptr;
}

void BattleReadyPopup::DisposeTabs() {
    for (BattleReadyPresetTab* tab : m_PresetTabs) tab->DisposeObject();
    m_PresetTabs.clear();
}

void BattleReadyPopup::OnSelectPresetTab(int formationIndex) {
    // The slots are popped once and reused for later selections. If one cannot be made, the
    // function returns before the current formation number is touched, and the next call tries to
    // fill up the rest.
    while (m_BattleReadySlots.size() < static_cast<size_t>(BattleReadySlot::kSLOT_COUNT)) {
        BattleReadySlot* slot = Pooling::Instance()->Pop<BattleReadySlot>(m_BattleReadySlotRoot.Get());
        if (!slot) {
            engine::Log::Error("battle ready: no formation slot template");
            return;
        }
        slot->CacheTransform()->SetAsLastSibling();
        slot->Show();
        m_BattleReadySlots.push_back(slot);
    }
    DataManager::Instance()->SetCurrentFormationIndex(formationIndex);
    const bool experience = IsExperienceOrFirstEntry();
    const std::vector<const SpawnerNPCData*> guests = GetExperienceDatas();
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    for (int i = BattleReadySlot::kSLOT_COUNT - 1; i >= 0; --i) {
        BattleReadySlot* slot = m_BattleReadySlots[static_cast<size_t>(i)];
        const int value = ready ? ready->FORM()[static_cast<size_t>(i)] : 0;
        auto mapped = m_ExperienceFormation.find(i);
        // An empty slot holds 0 and must not match a guest row, hence the test of the value.
        const bool isGuest = std::any_of(guests.begin(), guests.end(), [value](const SpawnerNPCData* g) { return value != 0 && g->ActorID == value; });
        // The order of the cases matters: a block wins over a guest, and a guest's own slot wins
        // over the search for the same esper elsewhere.
        if (m_BlockedFormationIndexes.count(i)) {
            slot->UpdateSlot(true);
        } else if (experience && mapped != m_ExperienceFormation.end()) {
            // The overload with a bool sets or lifts the block. It is lifted before the slot is
            // filled, because the slot may have been blocked by the previous stage.
            slot->UpdateSlot(false);
            slot->UpdateSlot(TableManager::Instance()->GetSpawnerNPCData(mapped->second));
        } else if (experience && isGuest) {
            // An esper cannot stand beside its own experience copy.
            ready->SetFormationValue(i, 0);
            // The ready formation cannot be null here, since isGuest needs a value other than 0
            // and only a ready formation supplies one.
            ready->IsLocalOnly = true;
            slot->UpdateSlot(false);
            slot->UpdateSlot(formationIndex, i, 0);
        } else {
            slot->UpdateSlot(false);
            slot->UpdateSlot(formationIndex, i);
        }
    }
    // These read the ready formation or the actors in the slots, so they follow the loop that
    // fills them.
    UpdateFormationName();
    UpdateTeamBuff();
    UpdateChallenge();
}

void BattleReadyPopup::ReqUpdateFormation() {
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    if (!ready) return;
    // Saves under the formation's own number and not the current one. No callback is given, so a
    // refusal is not handled here.
    NetworkManager::Instance()->ReqUpdateFormation(ready->num, ready->FORM(), ready->name, nullptr);
}

void BattleReadyPopup::OnToggleExperience(bool) {
    // The ready formation may have lost espers to their experience copies, so it is dropped before
    // the slots are drawn under the new setting.
    UserFormationData::SetReadyFormation(nullptr);
    OnSelectPresetTab(DataManager::Instance()->GetCurrentFormationIndex());
}

// ---- Touches --------------------------------------------------------------------

void BattleReadyPopup::OnTouchBack() { UIInstanceManager::Instance()->EscapeTopSUI(true); }

void BattleReadyPopup::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tips) {
        UIOrderManager::Instance()->SetTopSUI(tips);
        tips->Show(TipListIndex, TipPageIndex);
    });
}

void BattleReadyPopup::OnTouchArrow(int direction) {
    if (m_PresetTabs.empty()) return;
    // Steps past either end wrap around: with five tabs, one step on from 4 gives 0 and one step
    // back from 0 gives 4.
    int next = DataManager::Instance()->GetCurrentFormationIndex() + direction;
    const int count = static_cast<int>(m_PresetTabs.size());
    if (next < 0) next = count - 1;
    else if (next >= count) next = 0;
    // Goes through the toggle and not straight to OnSelectPresetTab, so that the mark on the tabs
    // moves along.
    m_PresetTabs[static_cast<size_t>(next)]->SetToggle(true);
    SoundManager::Instance()->PlayUI(kSOUND_TAB, true, false);
}

void BattleReadyPopup::OnTouchFormationName() {
    FormationNamePopup* popup = m_FormationNamePopup.Get();
    if (!popup) return;
    popup->UpdatePopup(DataManager::Instance()->GetCurrentFormationIndex());
    popup->Show();
    // The confirmation comes later, when this popup may already be destroyed; the reference then
    // gives null, where a captured this would dangle.
    const engine::Ref<BattleReadyPopup> self(this);
    popup->OnConfirmCallback = [self] {
        BattleReadyPopup* ready = self.Get();
        if (!ready) return;
        ready->UpdateFormationName();
        ready->ReqUpdateFormation();
        if (TeamPresetListPopup* list = ready->m_TeamPresetListPopup.Get()) list->OnEditiedFormationName();
    };
}

void BattleReadyPopup::OnTouchEnemyInfo() {
    const ::StageSeqData* stage = m_StageData;
    if (!stage) return;
    PrefabCreator::CreateBundleSUI<EnemyInformation>(
        [stage](EnemyInformation* enemies) {
            UIOrderManager::Instance()->SetTopSUI(enemies);
            enemies->Show();
            enemies->UpdatePopup(stage);
            // Hides this popup only once the enemy screen exists. The second callback shows it
            // again, so the team being edited is kept.
            UIInstanceManager::Instance()->Hide<BattleReadyPopup>();
        },
        [] { UIInstanceManager::Instance()->Show<BattleReadyPopup>(); });
}

void BattleReadyPopup::OnTouchTeamBuffTooltip() {
    if (engine::SceneObject* tooltip = m_TeamBuffTooltipRoot.Get()) tooltip->SetActive(true);
}

void BattleReadyPopup::OnDeselectTeamBuffTooltip(const engine::PointerEventData& eventData) {
    // Touching the tooltip itself also takes the focus away. If the touch hit an object with the
    // tooltip component, it stays open; a touch elsewhere closes it.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(eventData.Position)) {
        engine::SceneObject* object = hit.GameObject.Get();
        if (object && object->GetComponent<EnemySkillInfoBuffTooltip>()) return;
    }
    if (engine::SceneObject* tooltip = m_TeamBuffTooltipRoot.Get()) tooltip->SetActive(false);
}

void BattleReadyPopup::OnTouchPresetList() {
    TeamPresetListPopup* list = m_TeamPresetListPopup.Get();
    if (!list) return;
    list->UpdatePopup();
    list->Show();
}

// ---- The start ------------------------------------------------------------------

void BattleReadyPopup::SendStageStart() {
    if (!m_StageData) return;
    const engine::Ref<BattleReadyPopup> self(this);
    // The request block is already set by OnTouchStage when this runs; OnStageStarted lifts it if
    // the start is refused.
    NetworkManager::Instance()->ReqStageStart(m_StageData->Index, DataManager::Instance()->GetCurrentFormationIndex(),
                                              IsExperienceOrFirstEntry(), [self](const platform::JSONNode& answer, bool isError) {
                                                  if (BattleReadyPopup* ready = self.Get()) ready->OnStageStarted(answer, isError);
                                              });
}

void BattleReadyPopup::OnTouchStage() {
    // Ignores further touches while a request is on its way, so a double touch starts the stage
    // once. After a successful start the block stays set.
    if (m_IsBlockedRequest || !m_StageData) return;
    const int formationIndex = DataManager::Instance()->GetCurrentFormationIndex();
    const engine::Ref<BattleReadyPopup> self(this);
    if (m_StageData->BattleType == ::StageSeqData::kTYPE::Challenge) {
        // The boss comes from the one that is on now and not from the stage row, so there may be
        // none; that is checked before requests are blocked.
        const ChallengeBossData* boss = TableManager::Instance()->GetCurrentChallengeBossData();
        if (!boss) {
            engine::Log::Error("battle ready: no challenge boss is on now");
            return;
        }
        m_IsBlockedRequest = true;
        NetworkManager::Instance()->ReqChallengeEnter(boss->Index, formationIndex, IsExperienceOrFirstEntry(),
                                                      [self](const platform::JSONNode& answer, bool isError) {
                                                          if (BattleReadyPopup* ready = self.Get()) ready->OnStageStarted(answer, isError);
                                                      });
    } else {
        // An esper in a blocked slot does not count, so a team made only of such espers is refused
        // like an empty one.
        bool anyEsper = false;
        for (size_t i = 0; i < m_BattleReadySlots.size(); ++i)
            if (!m_BlockedFormationIndexes.count(static_cast<int>(i)) && m_BattleReadySlots[i]->EsperSlotState == BattleReadySlot::kSTATE::Equip)
                anyEsper = true;
        if (!anyEsper) {
            UIToastCanvas::Instance()->ShowToast(kTEXT_EMPTY_TEAM, false);
            return;
        }
        std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
        std::shared_ptr<UserFormationData::Formation> saved = SavedFormation(formationIndex);
        m_IsBlockedRequest = true;
        // A team equal to the saved one must still be sent if the saved one is marked local-only.
        if (ready && (ready->FORM() != saved->FORM() || saved->IsLocalOnly)) {
            // The ready formation is saved under its own name; a failed save
            // would start with the server's old team, so it stops here.
            NetworkManager::Instance()->ReqUpdateFormation(formationIndex, ready->FORM(), ready->name,
                                                           [self](const platform::JSONNode&, bool isError) {
                                                               BattleReadyPopup* popup = self.Get();
                                                               if (!popup) return;
                                                               if (isError) {
                                                                   // Lifts the block, or the start button would stay
                                                                   // dead after a failed save.
                                                                   popup->m_IsBlockedRequest = false;
                                                                   return;
                                                               }
                                                               popup->SendStageStart();
                                                           });
        } else {
            SendStageStart();
        }
        // Runs as soon as the request is sent, without waiting for the server's answer. Stages
        // without a subgroup, or whose upper group is 0, report nothing.
        if (m_StageData->BattleType == ::StageSeqData::kTYPE::Daily) {
            const DungeonStageGroupData* group = TableManager::Instance()->GetDungeonStageGroupData(m_StageData->Index);
            if (group && group->SubGroup != DungeonSubGroupData::kSUB_GROUP::None) {
                const auto upper = TableManager::SubToUpperDungeonGroup(group->SubGroup);
                if (static_cast<int>(upper) != 0) AppEventManager::DailyDungeonAppEvent(static_cast<int>(upper));
            }
        }
    }
    // Also called before the answer arrives, so it does not mean that the stage has started. The
    // early returns above skip it.
    if (OnTouchStageCallback) OnTouchStageCallback();
}

void BattleReadyPopup::OnStageStarted(const platform::JSONNode& answer, bool isError) {
    if (isError) {
        m_IsBlockedRequest = false;
        return;
    }
    if (m_StageData) BattleEntry::Enter(*m_StageData, answer);
}

void BattleReadyPopup::EnterInGame() { BattleEntry::EnterInGame(); }
