/*
 * Fills one wave's list with monster slots and turns a touch on a slot into a selection.
 * UpdateList takes the monsters from EnemyInformation::ListOf, so bosses stand first, makes a slot
 * for each and fits the list's height once the grid is laid out. A slot's toggle calls
 * OnToggleSlot, which marks the slot and raises the shared OnSelected event with the monster and
 * level last given to UpdateSlot. The list owns its slots and destroys them on refill and
 * disposal.
 */
#include "client/battle/enemy/EnemyList.h"

#include <algorithm>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/SoundData.h"
#include "client/services/render/GrayscaleControl.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/battle/enemy/EnemyInformation.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

void EnemyList::UpdateList(const BattleWaveData& battleWaveData, engine::ToggleGroup* toggleGroup) {
    ClearSlots();
    if (engine::Text* header = m_WaveText.Get())
        header->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_WAVE, {battleWaveData.WaveCount}));
    engine::Transform* grid = m_GridRectTransform.Get();
    const std::string& path = PrefabPaths::GetPath<EnemyListSlot>();
    // ListOf returns a temporary, but binding its Monsters member in the loop head keeps the whole
    // Wave alive until the loop ends.
    for (const EnemyInformation::Monster& monster : EnemyInformation::ListOf(battleWaveData).Monsters) {
        if (!grid) break;
        EnemyListSlot* slot = nullptr;
        if (engine::SceneObject* made = engine::Instantiate(path, grid)) slot = made->GetComponent<EnemyListSlot>();
        if (!slot) {
            engine::Log::Error("[EnemyList] no monster slot at " + path);
            // The next slot would come from the same path, so the rest are given up at once; the
            // slots already made stay.
            break;
        }
        slot->GetSceneObject()->SetName(platform::Format("EnemyListSlot_{0}", {static_cast<int>(m_ListSlots.size())}));
        slot->UpdateSlot(monster.Spawner, monster.Level, toggleGroup);
        slot->Show();
        m_ListSlots.push_back(slot);
    }
    if (IsActiveAndEnabled()) StartRoutine(FitHeight());
}

engine::Routine EnemyList::FitHeight() {
    // The grid lays its slots out during the frame; its height is known at the end.
    co_await engine::EndOfFrame();
    // Read after the wait, as the references may have emptied meanwhile. With the grid at 176 and
    // an offset of 60 the list becomes 236 high, and its width is kept.
    engine::Transform* grid = m_GridRectTransform.Get();
    engine::Transform* layout = m_LayoutRectTransform ? m_LayoutRectTransform.Get() : GetTransform();
    if (!grid || !layout) co_return;
    layout->SetSizeDelta({layout->SizeDelta().x, grid->RectHeight() + m_LayoutOffset});
}

void EnemyList::ClearSlots() {
    for (EnemyListSlot* slot : m_ListSlots) slot->DisposeObject();
    m_ListSlots.clear();
}

void EnemyList::DisposeObject() {
    ClearSlots();
    engine::Object::Destroy(GetSceneObject());
}

// ---- Monster slot ---------------------------------------------------------------

engine::Event<const SpawnerMonData*, int>& EnemyListSlot::OnSelected() {
    // One event for all slots, made on the first call; a listener hears the slots of every list
    // and has to remove itself when it ends.
    static engine::Event<const SpawnerMonData*, int> event;
    return event;
}

void EnemyListSlot::Awake() {
    SBehaviour::Awake();
    // Needs m_Toggle bound by now; without it no listener is added and a touch selects nothing.
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->OnValueChanged().AddListener([this](bool on) { OnToggleSlot(on); });
}

void EnemyListSlot::UpdateSlot(const SpawnerMonData* spawnerData, int level, engine::ToggleGroup* toggleGroup) {
    m_SpawnerData = spawnerData;
    m_SpawnerLevel = level;
    if (!spawnerData) return;
    if (engine::Image* face = m_IconImage.Get()) ResourcesLoad::UpdateEnemyInfoFace(face, *spawnerData);
    if (engine::Text* text = m_LevelText.Get()) text->SetText(std::to_string(level));
    if (engine::SceneObject* boss = m_RootBossIcon.Get()) boss->SetActive(spawnerData->IsBoss);
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(toggleGroup);
    if (engine::Transform* weakRoot = m_WeakRoot.Get()) {
        weakRoot->GetSceneObject()->SetActive(!spawnerData->Weak.empty());
        if (!spawnerData->Weak.empty()) {
            // The pool is made with the first monster that has a weakness and not again, even if
            // some icons could not be made.
            if (!m_WeakPoolMade && m_WeakOrigin) {
                for (int n = 0; n < kWEAK_POOL_COUNT; ++n)
                    if (engine::SceneObject* icon = engine::Instantiate(*m_WeakOrigin, weakRoot)) {
                        icon->SetActive(false);
                        m_WeakPool.emplace_back(icon->GetComponent<engine::Image>());
                    }
                m_WeakPoolMade = true;
            }
            for (const auto& icon : m_WeakList)
                if (icon) icon->GetSceneObject()->SetActive(false);
            m_WeakList.clear();
            // More weaknesses than parked icons take new ones, kept for the next monster.
            size_t next = 0;
            for (const auto& weak : spawnerData->Weak) {
                // With two icons in the pool and three weaknesses, the third icon is made here and
                // joins the pool; if it cannot be made, the remaining weaknesses are left out.
                if (next == m_WeakPool.size() && m_WeakOrigin)
                    if (engine::SceneObject* icon = engine::Instantiate(*m_WeakOrigin, weakRoot))
                        m_WeakPool.emplace_back(icon->GetComponent<engine::Image>());
                if (next == m_WeakPool.size()) break;
                engine::Image* image = m_WeakPool[next++].Get();
                if (!image) continue;
                image->GetSceneObject()->SetActive(true);
                ResourcesLoad::UpdateElementalIcon(image, weak.Elemental, true);
                m_WeakList.emplace_back(image);
                if (auto* gray = image->GetSceneObject()->GetComponent<GrayscaleControl>()) gray->OnChangedColor();
            }
        }
    }
    if (UIGradient* stroke = m_StrokeGradient.Get()) {
        const StrokeColors& colours = spawnerData->IsBoss ? m_BossStroke : m_NormalStroke;
        stroke->ColorA = colours.first;
        stroke->ColorB = colours.second;
        stroke->SetVerticesDirty();
    }
}

void EnemyListSlot::OnToggleSlot(bool isOn) {
    if (engine::SceneObject* selected = m_RootBackGradient.Get()) selected->SetActive(isOn);
    // Switching off just clears the mark, so a change from one monster to another raises one
    // event, for the new one.
    if (isOn && m_SpawnerData) OnSelected().Invoke(m_SpawnerData, m_SpawnerLevel);
}

void EnemyListSlot::MakeGrayScale(bool isActive) {
    auto gray = [isActive](engine::Image* image) {
        if (!image) return;
        if (auto* control = image->GetSceneObject()->GetComponent<GrayscaleControl>()) control->ToggleGrayscale(isActive);
    };
    gray(m_IconImage.Get());
    for (const auto& icon : m_WeakList) gray(icon.Get());
}

void EnemyListSlot::DisposeObject() {
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Leaves the group before switching off, as the group keeps one toggle on, and switches
        // off without notice, so that OnToggleSlot does not run on a slot about to be destroyed.
        toggle->SetGroup(nullptr);
        toggle->SetIsOnWithoutNotify(false);
    }
    m_SpawnerData = nullptr;
    engine::Object::Destroy(GetSceneObject());
}
