#pragma once
#include <vector>

#include "client/data/tables/DungeonTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;

// One main group's card of the daily dungeon page; its touch opens the stage
// screen on the group's first sub group. Pooled.
class DailyDungeonContentSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DailyDungeonContentSlot")
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_TextOfSubTitle;
    engine::Ref<engine::Image> m_ImageOfBG;
    engine::Ref<engine::Image> m_ImageOfContent;

    void UpdateUI(const DungeonMainGroupData* data);
    void OnTouch();
    const DungeonMainGroupData* Data() const { return m_Data; }
    void DisposeObject() override;

private:
    const DungeonMainGroupData* m_Data = nullptr;
};

// One dungeon group of the page: its title and a card per main group. Pooled.
class DailyDungeonSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DailyDungeonSlot")
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Transform> m_ObjectOfContent;

    void UpdateUI(const DungeonGroupData* data);
    void DisposeSlots();
    const DungeonGroupData* Data() const { return m_Data; }
    std::vector<DailyDungeonContentSlot*> Cards() const;
    void DisposeObject() override;

private:
    const DungeonGroupData* m_Data = nullptr;
    std::vector<engine::Ref<DailyDungeonContentSlot>> m_ListOfslots;
};

// The stage hub's daily dungeon page: every dungeon group of the tables, side by side.
class DailyDungeonList : public SBehaviour {
public:
    engine::Ref<engine::ScrollRect> m_DungeonScroll;
    engine::Ref<engine::SceneObject> m_ObjectOfAsset;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;

    void Initialize();
    void SetActive(bool isActive);
    void DisposeObject() override;
    std::vector<DailyDungeonSlot*> Slots() const;

private:
    std::vector<engine::Ref<DailyDungeonSlot>> m_Slots;
};
