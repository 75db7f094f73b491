/*
 * Shows the monsters of a stage's waves and the details of one picked monster. UpdatePopup turns
 * the wave rows into sorted lists through ListOf, builds their slots and picks a first monster; a
 * slot's button leads to the same OnSelectSlot, which refills the skill rows and the information
 * texts. Lists and rows are destroyed and rebuilt on a refresh, while the weakness icons are made
 * in Initialization and later only switched on and off, so Initialization has to run before a pick
 * can show them.
 */
#include "client/stage/EnemyInformation.h"

#include <algorithm>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/render/ResourcesLoad.h"
#include "client/stage/EnemySkillInformation.h"
#include "engine/ui/Button.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/Format.h"

namespace {
// Children keep their own sizes: a wave of one monster shows one slot, not a stretched one.
template <typename G>
G* Loose(G* group) {
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    return group;
}
} // namespace

EnemyInformation::Wave EnemyInformation::ListOf(const BattleWaveData& wave) {
    Wave out;
    out.WaveCount = wave.WaveCount;
    for (const auto& position : wave.SpawnerID) {
        // Position holds a spawner id here: 0 marks an unfilled place, and an id without a table
        // row is dropped, so the result can be shorter than the wave's list, or empty. The wave's
        // one level goes to each monster.
        if (position.Position == 0) continue;
        if (const SpawnerMonData* spawner = TableManager::Instance()->GetSpawnerMonData(position.Position))
            out.Monsters.push_back({spawner, wave.SpwawnerLV});
    }
    // Only a boss against a non-boss counts as ordered, so equal kinds are ties and the stable
    // sort keeps their sequence: A, boss B, C, boss D becomes B, D, A, C.
    std::stable_sort(out.Monsters.begin(), out.Monsters.end(),
                     [](const Monster& a, const Monster& b) { return a.Spawner->IsBoss && !b.Spawner->IsBoss; });
    return out;
}

void EnemyInformation::ClearLists() {
    for (const auto& list : m_Lists)
        if (engine::SceneObject* object = list.Get()) engine::Object::Destroy(object);
    m_Lists.clear();
    m_Waves.clear();
}

void EnemyInformation::UpdatePopup(const StageSeqData* stageSeqData) {
    ClearLists();
    if (!stageSeqData) return;
    engine::Transform* root = m_ListRoot.Get();
    for (const auto& [number, wave] : TableManager::Instance()->GetBattleWaveDatas(stageSeqData->Index)) {
        m_Waves.push_back(ListOf(wave));
        // Without a list root the waves are still collected, so Waves() and the first pick below
        // keep working.
        if (!root) continue;
        const Wave& shown = m_Waves.back();
        engine::SceneObject* list = UIChild(root, "EnemyList", {860, 230});
        list->SetName(platform::Format("EnemyList_{0}", {shown.WaveCount}));
        m_Lists.emplace_back(list);
        engine::Text* header = UIPlace(UIChild(list->GetTransform(), "Wave", {}), UIAnchor::kTOP_LEFT, {400, 50}, {0, 0})->AddComponent<engine::Text>();
        UITextStyle(header, 32);
        header->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_WAVE, {shown.WaveCount}));
        // The header takes the top 50 units and the grid starts at 56; with its height of 170 it
        // ends at 226, inside the list's 230.
        engine::SceneObject* grid = UIPlace(UIChild(list->GetTransform(), "Grid", {}), UIAnchor::kTOP_LEFT, {860, 170}, {0, -56});
        Loose(grid->AddComponent<engine::HorizontalLayoutGroup>())->SetSpacing(16);
        for (size_t n = 0; n < shown.Monsters.size(); ++n) {
            const Monster& monster = shown.Monsters[n];
            engine::SceneObject* slot = UIChild(grid->GetTransform(), "EnemyListSlot", {150, 170});
            slot->SetName(platform::Format("EnemyListSlot_{0}", {static_cast<int>(n)}));
            slot->AddComponent<engine::Image>()->SetColor(monster.Spawner->IsBoss ? engine::Color{0.6f, 0.2f, 0.2f, 1} : engine::Color{0.3f, 0.32f, 0.38f, 1});
            engine::Text* level = UIPlace(UIChild(slot->GetTransform(), "Level", {}), UIAnchor::kBOTTOM, {140, 44}, {0, 4})->AddComponent<engine::Text>();
            UITextStyle(level, 28);
            level->SetText(platform::Format("Lv.{0}", {monster.Level}));
            // The listener outlives this loop, and the monster reference points into m_Waves,
            // which the next refresh clears, so the table pointer and the level are copied. The
            // screen is held by ref and looked up at the touch.
            const SpawnerMonData* spawner = monster.Spawner;
            const int monsterLevel = monster.Level;
            const engine::Ref<EnemyInformation> self(this);
            slot->AddComponent<engine::Button>()->OnClick().AddListener([self, spawner, monsterLevel] {
                if (EnemyInformation* screen = self.Get()) screen->OnSelectSlot(spawner, monsterLevel);
            });
        }
    }
    // The first wave with monsters gives the opening pick: its front entry, so a boss if that wave
    // has one. Empty waves are passed over.
    for (const Wave& wave : m_Waves)
        if (!wave.Monsters.empty()) {
            OnSelectSlot(wave.Monsters.front().Spawner, wave.Monsters.front().Level);
            break;
        }
}

void EnemyInformation::Initialization() {
    SUI::Initialization();
    engine::Transform* root = m_EnemyWeaknessRoot.Get();
    if (!root) return;
    // Both bounds are included and the loop counts through the enum's integer values, so an
    // element outside None to Handling gets no icon.
    for (int e = static_cast<int>(kELEMENTAL::None); e <= static_cast<int>(kELEMENTAL::Handling); ++e) {
        const auto element = static_cast<kELEMENTAL>(e);
        engine::SceneObject* icon = UIChild(root, "Weakness", {56, 56});
        auto* image = icon->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        ResourcesLoad::UpdateElementalIcon(image, element, true);
        icon->SetActive(false);
        m_EnemyWeakenssDict[element] = image;
    }
}

void EnemyInformation::DisposeObject() {
    ClearSkillRows();
    ClearLists();
    m_Selected = nullptr;
    SUI::DisposeObject();
}

engine::Image* EnemyInformation::WeaknessIcon(kELEMENTAL element) const {
    auto found = m_EnemyWeakenssDict.find(element);
    return found == m_EnemyWeakenssDict.end() ? nullptr : found->second.Get();
}

// Both update methods read the spawner without a test, so the null check here guards them; a null
// pick keeps the current selection.
void EnemyInformation::OnSelectSlot(const SpawnerMonData* spawner, int level) {
    if (!spawner) return;
    m_Selected = spawner;
    UpdateSkillInfo(spawner);
    UpdateEnemyInfo(spawner, level);
}

void EnemyInformation::UpdateEnemyInfo(const SpawnerMonData* spawner, int level) {
    const TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    const ActorData* actor = tables->GetActorData(spawner->ActorID);
    if (engine::Text* name = m_EnemyName.Get()) name->SetText(actor ? texts->GetBundleText(actor->NAME_INDEX()) : std::string());
    if (engine::Text* text = m_EnemyLevel.Get()) text->SetText(texts->GetBundleTextFormating(kTEXT_LEVEL, {level}));
    if (engine::Text* desc = m_EnemyDesc.Get()) {
        const CharacterData* character = tables->GetCharacterData(spawner->ActorID);
        desc->SetText(character ? texts->GetBundleText(character->Desc_DESC) : std::string());
    }
    // The icons are shared by all picks, so the previous monster's are switched off before this
    // one's go on. An element listed twice just activates its icon twice.
    for (const auto& [element, icon] : m_EnemyWeakenssDict)
        if (engine::Image* image = icon.Get()) image->GetSceneObject()->SetActive(false);
    for (const auto& weak : spawner->Weak)
        if (engine::Image* image = WeaknessIcon(weak.Elemental)) image->GetSceneObject()->SetActive(true);
}

void EnemyInformation::ClearSkillRows() {
    // The rows are the screen's own, never pooled: their icons go with them.
    for (EnemySkillInformation* row : m_SkillInfoList) engine::Object::Destroy(row->GetSceneObject());
    m_SkillInfoList.clear();
}

void EnemyInformation::UpdateSkillInfo(const SpawnerMonData* spawner) {
    // The old rows go first, so a monster without an actor row ends with no skills shown rather
    // than the previous ones.
    ClearSkillRows();
    const TableManager* tables = TableManager::Instance();
    const ActorData* actor = tables->GetActorData(spawner->ActorID);
    engine::Transform* layout = m_SkillInfoLayout.Get();
    if (!actor || !layout) return;
    int order = 0;
    for (int skillId : actor->BaseSkillGroup.AllSkill()) {
        // Empty places do not use up an order number: ids 11, 0, 12 give rows 1 and 2, which keeps
        // the backgrounds alternating.
        if (skillId == 0) continue;
        engine::SceneObject* row = UIChild(layout, "SkillInfo", {860, 150});
        auto* background = row->AddComponent<engine::Image>();
        auto* info = row->AddComponent<EnemySkillInformation>();
        info->m_OddBackground = {0.24f, 0.26f, 0.32f, 1};
        info->m_EvenBackground = {0.17f, 0.18f, 0.22f, 1};
        // The row's UpdateSkillInfo fills just the refs that are set, so they are wired before
        // that call at the end. The order, name and level texts stay unset here and are skipped.
        info->m_Background = background;
        info->m_TitleText = UIPlace(UIChild(row->GetTransform(), "Title", {}), UIAnchor::kTOP_LEFT, {520, 44}, {16, -8})->AddComponent<engine::Text>();
        UITextStyle(info->m_TitleText.Get(), 30);
        info->m_TypeText = UIPlace(UIChild(row->GetTransform(), "Type", {}), UIAnchor::kTOP_RIGHT, {200, 40}, {-16, -10})->AddComponent<engine::Text>();
        UITextStyle(info->m_TypeText.Get(), 26);
        info->m_DescText = UIPlace(UIChild(row->GetTransform(), "Desc", {}), UIAnchor::kTOP_LEFT, {600, 90}, {16, -54})->AddComponent<engine::Text>();
        UITextStyle(info->m_DescText.Get(), 24);
        engine::SceneObject* buffs = UIPlace(UIChild(row->GetTransform(), "Buffs", {}), UIAnchor::kTOP_RIGHT, {220, 60}, {-16, -60});
        Loose(buffs->AddComponent<engine::HorizontalLayoutGroup>())->SetSpacing(8);
        info->m_BuffSlotLayout = buffs->GetTransform();
        info->UpdateSkillInfo(spawner->PassiveSkillLevel, ++order, tables->GetSkillData(skillId));
        m_SkillInfoList.push_back(info);
    }
}

void EnemyInformation::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<EnemyInformation>(); }
