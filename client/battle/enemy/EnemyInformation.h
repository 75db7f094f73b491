#pragma once
#include <map>
#include <memory>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

struct BattleWaveData;
struct SpawnerMonData;
class EnemyList;
class EnemySkillInformation;
class EnemySkillInfoBuffTooltip;

// The monsters of a stage before its battle: one list per wave, bosses first,
// each monster with its level; the one selected is described on two tabs, its
// picture, name, level, text and weaknesses, and its skills with their buffs.
class EnemyInformation : public SUI {
public:
    BRACKWEN_CLASS_NAME("EnemyInformation")
    enum class kNOTIFY { ShowBuffTooltip = 0, HideBuffTooltip = 1 };
    static constexpr int kTEXT_WAVE = 357025;
    static constexpr int kTEXT_LEVEL = 300004;
    static constexpr float kSKILL_FADE_SECONDS = 0.5f;

    struct Monster {
        const SpawnerMonData* Spawner = nullptr;
        int Level = 0;
    };
    struct Wave {
        int WaveCount = 0;
        std::vector<Monster> Monsters;
    };

    engine::Ref<engine::Image> m_EnemyStanding;
    engine::Ref<engine::Transform> m_ListRoot;
    engine::Ref<engine::ToggleGroup> m_ListToggleGroup;
    engine::Ref<engine::Toggle> m_SkillInfoToggle;
    engine::Ref<engine::SceneObject> m_SkillInfoRoot;
    engine::Ref<engine::CanvasGroup> m_SkillInfoCanvasGroup;
    engine::Ref<engine::ContentSizeFitter> m_SkillInfoSizeFitter;
    engine::Ref<engine::Transform> m_SkillInfoLayout;
    std::shared_ptr<const engine::Template> m_SkillInfoOrigin;
    engine::Ref<EnemySkillInfoBuffTooltip> m_BuffTooltip;
    engine::Ref<engine::Toggle> m_EnemyInfoToggle;
    engine::Ref<engine::SceneObject> m_EnemyInfoRoot;
    engine::Ref<engine::Text> m_EnemyName, m_EnemyLevel, m_EnemyDesc;
    engine::Ref<engine::Transform> m_EnemyWeaknessRoot;
    std::shared_ptr<const engine::Template> m_EnemyWeaknessOrigin;

    void Initialization() override;
    void DisposeObject() override;
    void OnDestroy() override;
    void OnEscapeEvent() override;
    // Hides the buff tooltip at once.
    void Notify(const std::any& notice) override;
    // Shows the buff tooltip beside the buff icon sent.
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    void UpdatePopup(const StageSeqData* stageSeqData);
    // Shows the monster on the information tab and its skills on the skill tab.
    void OnSelectSlot(const SpawnerMonData* spawner, int level);
    void UpdateEnemyInfo(const SpawnerMonData* spawner, int level);
    // One row per skill of the monster's base group, described at its passive skill level.
    void UpdateSkillInfo(const SpawnerMonData* spawner);
    void OnToggleInfoTab(bool isOn);
    // Shown, the skill list fades in once its layout is rebuilt at the end of the frame.
    void OnToggleSkillTab(bool isOn);

    const std::vector<EnemySkillInformation*>& SkillRows() const { return m_SkillInfoList; }
    const std::vector<EnemyList*>& Lists() const { return m_EnemyLists; }
    // The weakness icon of each element, None included.
    engine::Image* WeaknessIcon(kELEMENTAL element) const;
    const SpawnerMonData* Selected() const { return m_Selected; }
    const std::vector<Wave>& Waves() const { return m_Waves; }
    // A wave's monsters in the order shown: bosses first, otherwise in the wave's order.
    static Wave ListOf(const BattleWaveData& wave);

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine LayoutRebuildRoutine();
    void ClearLists();
    void ClearSkillRows();

    std::vector<EnemySkillInformation*> m_SkillInfoList;
    engine::TweenerPtr m_SkillInfoTweener;
    std::map<kELEMENTAL, engine::Ref<engine::Image>> m_EnemyWeakenssDict;
    std::vector<EnemyList*> m_EnemyLists;
    engine::RoutineHandle m_LayoutRebuildRoutine;
    std::vector<Wave> m_Waves;
    const SpawnerMonData* m_Selected = nullptr;
};
