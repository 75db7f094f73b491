/*
 * Declares the two widgets that present a wave: a list that takes a wave record and a toggle
 * group, and the slots it keeps for the monsters. A slot takes one spawner record, a level and a
 * toggle group. Selection is announced through a static event on the slot type, so a listener
 * needs no reference to a particular slot or list. Both types answer false to WantsUpdate, so
 * their content is driven by calls such as UpdateList and UpdateSlot rather than by a frame tick.
 */
#pragma once
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

struct BattleWaveData;
struct SpawnerMonData;
class EnemyListSlot;
class UIGradient;

// One wave of the enemy information screen: its header and its monsters, bosses first.
class EnemyList : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("EnemyList")
    static constexpr int kTEXT_WAVE = 357025;

    engine::Ref<engine::Text> m_WaveText;
    float m_LayoutOffset = 0;
    engine::Ref<engine::Transform> m_LayoutRectTransform, m_GridRectTransform;

    void UpdateList(const BattleWaveData& battleWaveData, engine::ToggleGroup* toggleGroup);
    // The reference is to the list's own vector, not a copy, so what a caller sees follows later
    // changes to it.
    const std::vector<EnemyListSlot*>& Slots() const { return m_ListSlots; }
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine FitHeight();
    void ClearSlots();
    // Raw pointers: emptying this vector destroys no slot by itself.
    std::vector<EnemyListSlot*> m_ListSlots;
};

// A monster of a wave: face, level, boss mark and weaknesses; turning its
// toggle on tells the screen which monster to describe.
class EnemyListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("EnemyListSlot")
    // The frame's two colours, top and bottom.
    using StrokeColors = std::pair<engine::Color, engine::Color>;

    // Static, so one event serves all slots; a listener learns which monster was meant from the
    // arguments, not from the object it subscribed to.
    static engine::Event<const SpawnerMonData*, int>& OnSelected();

    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::SceneObject> m_RootBossIcon, m_RootBackGradient;
    engine::Ref<engine::Toggle> m_Toggle;
    std::shared_ptr<const engine::Template> m_WeakOrigin;
    engine::Ref<engine::Transform> m_WeakRoot;
    engine::Ref<UIGradient> m_StrokeGradient;
    // Colours are RGBA from 0 to 1. The normal frame is blue-grey, the middle one golden and the
    // boss one red, with the second colour of a pair darker than the first.
    StrokeColors m_NormalStroke{{0.55f, 0.6f, 0.7f, 1}, {0.3f, 0.32f, 0.38f, 1}};
    StrokeColors m_MiddleStroke{{0.7f, 0.6f, 0.3f, 1}, {0.4f, 0.34f, 0.2f, 1}};
    StrokeColors m_BossStroke{{0.9f, 0.35f, 0.3f, 1}, {0.5f, 0.15f, 0.15f, 1}};

    void UpdateSlot(const SpawnerMonData* spawnerData, int level, engine::ToggleGroup* toggleGroup);
    void OnToggleSlot(bool isOn);
    void MakeGrayScale(bool isActive);
    const SpawnerMonData* SpawnerData() const { return m_SpawnerData; }
    int SpawnerLevel() const { return m_SpawnerLevel; }
    const std::list<engine::Ref<engine::Image>>& WeakList() const { return m_WeakList; }
    void DisposeObject() override;

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    static constexpr int kWEAK_POOL_COUNT = 3;
    std::list<engine::Ref<engine::Image>> m_WeakList;
    std::vector<engine::Ref<engine::Image>> m_WeakPool;
    bool m_WeakPoolMade = false;
    // Borrowed and null until a record is stored; the slot does not own the record, which has to
    // stay alive while the slot refers to it.
    const SpawnerMonData* m_SpawnerData = nullptr;
    int m_SpawnerLevel = 0;
};
