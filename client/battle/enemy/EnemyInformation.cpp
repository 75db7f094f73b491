/*
 * Drives the screen that lists a stage's monsters by wave and describes the selected one.
 * UpdatePopup builds one EnemyList per wave and switches on the first monster; its slot raises the
 * static EnemyListSlot::OnSelected event, which Initialization has tied to OnSelectSlot. From
 * there the information tab is filled directly, while the skill rows are rebuilt transparent and
 * faded in by a routine once their tab is open. Initialization therefore has to run before
 * UpdatePopup, or the first selection does not arrive and there are no weakness icons to show.
 */
#include "client/battle/enemy/EnemyInformation.h"

#include <algorithm>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/battle/enemy/EnemyList.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

// Entries with position 0 or with no spawner in the tables are dropped, and every monster kept
// gets the wave's one level. The sort is stable, so that monsters of the same kind keep their
// order: normal A, boss B, normal C come out as B, A, C.
EnemyInformation::Wave EnemyInformation::ListOf(const BattleWaveData& wave) {
    Wave out;
    out.WaveCount = wave.WaveCount;
    for (const auto& position : wave.SpawnerID) {
        if (position.Position == 0) continue;
        if (const SpawnerMonData* spawner = TableManager::Instance()->GetSpawnerMonData(position.Position))
            out.Monsters.push_back({spawner, wave.SpwawnerLV});
    }
    std::stable_sort(out.Monsters.begin(), out.Monsters.end(),
                     [](const Monster& a, const Monster& b) { return a.Spawner->IsBoss && !b.Spawner->IsBoss; });
    return out;
}

void EnemyInformation::Initialization() {
    SUI::Initialization();
    // A static event: hold the screen weakly, and replace what a screen ended at this
    // address without its disposal may have left.
    EnemyListSlot::OnSelected().Remove(this);
    EnemyListSlot::OnSelected().Add(this, [self = engine::Ref<EnemyInformation>(this)](const SpawnerMonData* spawner, int level) {
        if (EnemyInformation* screen = self.Get()) screen->OnSelectSlot(spawner, level);
    });
    engine::Transform* root = m_EnemyWeaknessRoot.Get();
    if (!root || !m_EnemyWeaknessOrigin) return;
    // Builds a hidden icon for each value from None through Handling, both ends included, so that
    // UpdateEnemyInfo only has to switch them on and off. The loop counts through the enum's
    // numbers, so an element placed outside that span gets no icon and WeaknessIcon returns null
    // for it.
    for (int e = static_cast<int>(kELEMENTAL::None); e <= static_cast<int>(kELEMENTAL::Handling); ++e) {
        const auto element = static_cast<kELEMENTAL>(e);
        engine::SceneObject* icon = engine::Instantiate(*m_EnemyWeaknessOrigin, root);
        engine::Image* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        ResourcesLoad::UpdateElementalIcon(image, element, true);
        icon->SetActive(false);
        m_EnemyWeakenssDict[element] = image;
    }
}

void EnemyInformation::ClearLists() {
    for (EnemyList* list : m_EnemyLists) list->DisposeObject();
    m_EnemyLists.clear();
    m_Waves.clear();
}

void EnemyInformation::ClearSkillRows() {
    // The rows are the screen's own, never pooled: their icons go with them.
    for (EnemySkillInformation* row : m_SkillInfoList) engine::Object::Destroy(row->GetSceneObject());
    m_SkillInfoList.clear();
}

void EnemyInformation::OnDestroy() { EnemyListSlot::OnSelected().Remove(this); }

// Leaves the event first, so that no selection reaches the screen during the teardown, then
// destroys lists and rows and stops the fade and the pending routine, which both work on the skill
// group. The base disposal comes last, when nothing held here is still running.
void EnemyInformation::DisposeObject() {
    EnemyListSlot::OnSelected().Remove(this);
    ClearLists();
    ClearSkillRows();
    if (m_SkillInfoTweener) m_SkillInfoTweener->Kill();
    m_SkillInfoTweener = nullptr;
    if (m_LayoutRebuildRoutine) StopRoutine(m_LayoutRebuildRoutine);
    m_LayoutRebuildRoutine = nullptr;
    m_Selected = nullptr;
    SUI::DisposeObject();
}

void EnemyInformation::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<EnemyInformation>(); }

void EnemyInformation::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // notices are ignored.
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&notice);
    if (value && *value == kNOTIFY::HideBuffTooltip)
        if (EnemySkillInfoBuffTooltip* tooltip = m_BuffTooltip.Get()) tooltip->Hide();
}

void EnemyInformation::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const kNOTIFY* value = std::any_cast<kNOTIFY>(&message);
    if (!value || *value != kNOTIFY::ShowBuffTooltip) return;
    auto* slot = dynamic_cast<EnemySkillInfoBuffSlot*>(obj);
    if (EnemySkillInfoBuffTooltip* tooltip = m_BuffTooltip.Get(); tooltip && slot) tooltip->Show(slot);
}

void EnemyInformation::UpdatePopup(const StageSeqData* stageSeqData) {
    ClearLists();
    if (!stageSeqData) return;
    engine::Transform* root = m_ListRoot.Get();
    const std::string& path = PrefabPaths::GetPath<EnemyList>();
    for (const auto& [number, wave] : TableManager::Instance()->GetBattleWaveDatas(stageSeqData->Index)) {
        // Recorded before the list is made, so Waves() stays complete while Lists() may be shorter
        // if the root or the template is missing.
        m_Waves.push_back(ListOf(wave));
        if (!root) continue;
        engine::SceneObject* made = engine::Instantiate(path, root);
        EnemyList* list = made ? made->GetComponent<EnemyList>() : nullptr;
        if (!list) {
            engine::Log::Error("[EnemyInformation] no wave list at " + path);
            if (made) engine::Object::Destroy(made);
            continue;
        }
        made->SetName(platform::Format("EnemyList_{0}", {wave.WaveCount}));
        // Shown before it is filled, because UpdateList starts its height fit only on an active
        // and enabled list.
        list->Show();
        list->UpdateList(wave, m_ListToggleGroup.Get());
        m_EnemyLists.push_back(list);
    }
    // The first monster opens described, as the group keeps one toggle on.
    for (EnemyList* list : m_EnemyLists)
        if (!list->Slots().empty()) {
            EnemyListSlot* first = list->Slots().front();
            if (engine::Toggle* toggle = first->m_Toggle.Get()) {
                // A toggle already on would raise no change, so the slot is called directly;
                // otherwise switching it on runs the listener that calls OnToggleSlot. Either way
                // the selection arrives at OnSelectSlot through the event.
                if (toggle->IsOn()) first->OnToggleSlot(true);
                else toggle->SetIsOn(true);
            } else {
                OnSelectSlot(first->SpawnerData(), first->SpawnerLevel());
            }
            return;
        }
    // A stage without monsters still opens on a whole skill tab.
    if (engine::CanvasGroup* group = m_SkillInfoCanvasGroup.Get()) group->SetAlpha(1);
}

engine::Image* EnemyInformation::WeaknessIcon(kELEMENTAL element) const {
    auto found = m_EnemyWeakenssDict.find(element);
    return found == m_EnemyWeakenssDict.end() ? nullptr : found->second.Get();
}

void EnemyInformation::OnSelectSlot(const SpawnerMonData* spawner, int level) {
    if (!spawner) return;
    m_Selected = spawner;
    // The rows are rebuilt before the tabs are applied: UpdateSkillInfo leaves the skill group
    // transparent with its fitter off, and OnToggleSkillTab starts the routine that undoes both if
    // the skill tab is open. With that tab closed they stay so until it is opened.
    UpdateSkillInfo(spawner);
    UpdateEnemyInfo(spawner, level);
    if (engine::SceneObject* info = m_EnemyInfoRoot.Get()) info->SetActive(!m_EnemyInfoToggle || m_EnemyInfoToggle->IsOn());
    OnToggleSkillTab(m_SkillInfoToggle && m_SkillInfoToggle->IsOn());
}

void EnemyInformation::UpdateEnemyInfo(const SpawnerMonData* spawner, int level) {
    const TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    if (engine::Image* standing = m_EnemyStanding.Get()) ResourcesLoad::UpdateEnemyInfoStanding(standing, *spawner);
    const ActorData* actor = tables->GetActorData(spawner->ActorID);
    // A missing table row writes an empty string, so the previous monster's text does not remain.
    if (engine::Text* name = m_EnemyName.Get()) name->SetText(actor ? texts->GetBundleText(actor->NAME_INDEX()) : std::string());
    if (engine::Text* text = m_EnemyLevel.Get()) text->SetText(texts->GetBundleTextFormating(kTEXT_LEVEL, {level}));
    if (engine::Text* desc = m_EnemyDesc.Get()) {
        const CharacterData* character = tables->GetCharacterData(spawner->ActorID);
        desc->SetText(character ? texts->GetBundleText(character->Desc_DESC) : std::string());
    }
    // All icons go off first, so that the last monster's weaknesses do not mix with the new ones.
    for (const auto& [element, icon] : m_EnemyWeakenssDict)
        if (engine::Image* image = icon.Get()) image->GetSceneObject()->SetActive(false);
    for (const auto& weak : spawner->Weak)
        if (engine::Image* image = WeaknessIcon(weak.Elemental)) image->GetSceneObject()->SetActive(true);
}

void EnemyInformation::UpdateSkillInfo(const SpawnerMonData* spawner) {
    if (engine::ContentSizeFitter* fitter = m_SkillInfoSizeFitter.Get()) fitter->SetEnabled(false);
    if (engine::CanvasGroup* group = m_SkillInfoCanvasGroup.Get()) group->SetAlpha(0);
    ClearSkillRows();
    const TableManager* tables = TableManager::Instance();
    const ActorData* actor = tables->GetActorData(spawner->ActorID);
    engine::Transform* layout = m_SkillInfoLayout.Get();
    if (!actor || !layout || !m_SkillInfoOrigin) return;
    int order = 0;
    for (int skillId : actor->BaseSkillGroup.AllSkill()) {
        if (skillId == 0) continue;
        EnemySkillInformation* row = engine::Instantiate<EnemySkillInformation>(*m_SkillInfoOrigin, layout);
        if (!row) {
            engine::Log::Error("[EnemyInformation] the skill row template has no skill row");
            return;
        }
        // The name takes the number before the increment and the row the one after: skills 11, 0,
        // 12 give SkillInfo_0 numbered 1 and SkillInfo_1 numbered 2, as zero ids do not count.
        row->GetSceneObject()->SetName(platform::Format("SkillInfo_{0}", {order}));
        row->UpdateSkillInfo(spawner->PassiveSkillLevel, ++order, tables->GetSkillData(skillId));
        row->Show();
        m_SkillInfoList.push_back(row);
    }
}

void EnemyInformation::OnToggleInfoTab(bool isOn) {
    if (engine::SceneObject* info = m_EnemyInfoRoot.Get()) info->SetActive(isOn);
}

void EnemyInformation::OnToggleSkillTab(bool isOn) {
    if (engine::SceneObject* skills = m_SkillInfoRoot.Get()) skills->SetActive(isOn);
    if (!isOn) return;
    // Opening starts over from transparent; a fade or routine left from the last opening would
    // otherwise run alongside the new one.
    if (m_SkillInfoTweener) m_SkillInfoTweener->Kill();
    m_SkillInfoTweener = nullptr;
    if (engine::CanvasGroup* group = m_SkillInfoCanvasGroup.Get()) group->SetAlpha(0);
    if (m_LayoutRebuildRoutine) StopRoutine(m_LayoutRebuildRoutine);
    m_LayoutRebuildRoutine = IsActiveAndEnabled() ? StartRoutine(LayoutRebuildRoutine()) : nullptr;
}

engine::Routine EnemyInformation::LayoutRebuildRoutine() {
    co_await engine::EndOfFrame();
    // The wait is over, so OnToggleSkillTab has no pending routine left to stop.
    m_LayoutRebuildRoutine = nullptr;
    if (engine::CanvasGroup* group = m_SkillInfoCanvasGroup.Get()) {
        m_SkillInfoTweener = engine::DOFade(group, 1, kSKILL_FADE_SECONDS);
        if (m_SkillInfoTweener) m_SkillInfoTweener->SetEase(engine::kEASE::OutCirc);
    }
    // UpdateSkillInfo switched this off while the rows were replaced; back on, it sizes the column
    // to the new rows.
    if (engine::ContentSizeFitter* fitter = m_SkillInfoSizeFitter.Get()) fitter->SetEnabled(true);
}
