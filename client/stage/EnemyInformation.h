#pragma once
#include <map>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct BattleWaveData;
struct SpawnerMonData;
class EnemySkillInformation;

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

    static constexpr int kTEXT_LEVEL = 300004;

    engine::Ref<engine::Transform> m_ListRoot;
    engine::Ref<engine::Image> m_EnemyStanding;
    engine::Ref<engine::Text> m_EnemyName, m_EnemyLevel, m_EnemyDesc;
    engine::Ref<engine::Transform> m_EnemyWeaknessRoot;
    engine::Ref<engine::Transform> m_SkillInfoLayout;

    void Initialization() override;
    void DisposeObject() override;
    void UpdatePopup(const StageSeqData* stageSeqData);
    void OnEscapeEvent() override;
    // Shows the monster on the information tab and its skills on the skill tab.
    void OnSelectSlot(const SpawnerMonData* spawner, int level);
    void UpdateEnemyInfo(const SpawnerMonData* spawner, int level);
    // One row per skill of the monster's base group, described at its passive skill level.
    void UpdateSkillInfo(const SpawnerMonData* spawner);
    const std::vector<EnemySkillInformation*>& SkillRows() const { return m_SkillInfoList; }
    // The weakness icon of each element, None included.
    engine::Image* WeaknessIcon(kELEMENTAL element) const;
    const SpawnerMonData* Selected() const { return m_Selected; }
    const std::vector<Wave>& Waves() const { return m_Waves; }
    // A wave's monsters in the order shown: bosses first, otherwise in the wave's order.
    static Wave ListOf(const BattleWaveData& wave);

private:
    void ClearLists();
    void ClearSkillRows();

    std::vector<Wave> m_Waves;
    std::vector<engine::Ref<engine::SceneObject>> m_Lists;
    std::vector<EnemySkillInformation*> m_SkillInfoList;
    std::map<kELEMENTAL, engine::Ref<engine::Image>> m_EnemyWeakenssDict;
    const SpawnerMonData* m_Selected = nullptr;
};
