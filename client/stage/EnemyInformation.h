#pragma once
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

struct BattleWaveData;
struct SpawnerMonData;

// The monsters of a stage before its battle: one list per wave, bosses first,
// each monster with its level.
class EnemyInformation : public SUI {
public:
    BRACKWEN_CLASS_NAME("EnemyInformation")
    static constexpr int kTEXT_WAVE = 357025;

    struct Monster {
        const SpawnerMonData* Spawner = nullptr;
        int Level = 0;
    };
    struct Wave {
        int WaveCount = 0;
        std::vector<Monster> Monsters;
    };

    engine::Ref<engine::Transform> m_ListRoot;

    void UpdatePopup(const StageSeqData* stageSeqData);
    void OnEscapeEvent() override;
    const std::vector<Wave>& Waves() const { return m_Waves; }
    // A wave's monsters in the order shown: bosses first, otherwise in the wave's order.
    static Wave ListOf(const BattleWaveData& wave);

private:
    void ClearLists();

    std::vector<Wave> m_Waves;
    std::vector<engine::Ref<engine::SceneObject>> m_Lists;
};
