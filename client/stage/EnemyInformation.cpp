#include "client/stage/EnemyInformation.h"

#include <algorithm>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/Format.h"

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
        if (!root) continue;
        const Wave& shown = m_Waves.back();
        engine::SceneObject* list = UIChild(root, "EnemyList", {1500, 230});
        m_Lists.emplace_back(list);
        engine::Text* header = UIPlace(UIChild(list->GetTransform(), "Wave", {}), UIAnchor::kTOP_LEFT, {400, 50}, {0, 0})->AddComponent<engine::Text>();
        UITextStyle(header, 32);
        header->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_WAVE, {shown.WaveCount}));
        engine::SceneObject* grid = UIPlace(UIChild(list->GetTransform(), "Grid", {}), UIAnchor::kTOP_LEFT, {1500, 170}, {0, -56});
        grid->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(16);
        for (const Monster& monster : shown.Monsters) {
            engine::SceneObject* slot = UIChild(grid->GetTransform(), "EnemyListSlot", {150, 170});
            slot->AddComponent<engine::Image>()->SetColor(monster.Spawner->IsBoss ? engine::Color{0.6f, 0.2f, 0.2f, 1} : engine::Color{0.3f, 0.32f, 0.38f, 1});
            engine::Text* level = UIPlace(UIChild(slot->GetTransform(), "Level", {}), UIAnchor::kBOTTOM, {140, 44}, {0, 4})->AddComponent<engine::Text>();
            UITextStyle(level, 28);
            level->SetText(platform::Format("Lv.{0}", {monster.Level}));
        }
    }
}

void EnemyInformation::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<EnemyInformation>(); }
