#pragma once
#include <vector>

#include "client/data/player/UserEntityData.h"
#include "client/services/render/UIGradient.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The small display blocks every chipset screen is built from. Each holds the
// widgets its template gives it and fills them from one chipset; a null chipset
// is an empty slot and shows placeholders.

class ChipsetNameModule {
public:
    static constexpr int kSLOT_NUM_STRING = 315002;
    static constexpr int kSLOT_NUM_EQUIP_STRING = 315003;
    static constexpr int kEQUIPPED_STRING = 315015;
    static constexpr int kNONE_EQUIPPED_STRING = 315016;
    static constexpr int kHYPHEN_STRING = 319009;

    engine::Ref<engine::Text> m_TextOfChipsetName;
    engine::Ref<engine::Text> m_TextOfSlotPosition;

    // `slotIndex` 1 to 6 is the slot of the esper on screen; 0 shows the chipset
    // outside any slot, naming the slot it is equipped in, if any.
    void UpdateUI(const UserChipsetData* data, int slotIndex);
};

class ChipsetLevelModule {
public:
    static constexpr int kEMPTY_VALUE = 0;

    engine::Ref<engine::Text> m_TextOfCurrentLevel;
    engine::Ref<engine::Text> m_TextOfMaxLevel;
    engine::Ref<engine::SceneObject> m_ObjectOfExp;
    engine::Ref<engine::Text> m_TextOfCurrentExp;
    engine::Ref<engine::Text> m_TextOfMaxExp;
    engine::Ref<engine::Image> m_ImageOfExpBar;

    void UpdateUI(const UserChipsetData* data);
};

class ChipsetSlotIconModule {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfChipset;
    engine::Ref<engine::Image> m_ImageOfChipset;
    engine::Ref<engine::SceneObject> m_ObjectOfEquipEsper;
    engine::Ref<engine::Image> m_ImageOfEquipEsper;
    engine::Ref<UIGradient> m_GradientOfSlot;

    void UpdateUI(const UserChipsetData* data);
};

class ChipsetDescModule {
public:
    // Some templates have no "none" block.
    engine::Ref<engine::SceneObject> m_ObjectOfNoneChipset;
    engine::Ref<engine::SceneObject> m_ObjectOfAbleChipset;
    engine::Ref<engine::Text> m_TextOfChipsetDesc;

    void UpdateUI(const UserChipsetData* data);
};

class ChipsetMainOptionModule {
public:
    static constexpr int kDASH_STRING = 319009;

    engine::Ref<engine::Image> m_ImageOfMainValue;
    engine::Ref<engine::Text> m_TextOfMainStat;
    engine::Ref<engine::Text> m_TextOfMainValue;

    // In an esper's slot the stat is the slot's (1-2 ATK, 3-4 DEF, 5-6 HP);
    // outside one (0) it is the chipset's own.
    void UpdateUI(const UserChipsetData* data, int slotIndex);
    static kSTAT MainStat(const UserChipsetData* data, int slotIndex);
};

class ChipsetSubOptionModule {
public:
    class ChipsetOptionSlot {
    public:
        static constexpr int kOPTION_VALUE_STRING = 315006;
        static constexpr int kNEED_LEVEL_STRING = 315008;

        engine::Ref<engine::SceneObject> m_ObjectOfEnable;
        engine::Ref<engine::Image> m_ImageOfStatType;
        engine::Ref<engine::Text> m_TextOfValue;
        engine::Ref<engine::SceneObject> m_ObjectOfMaxValue;
        engine::Ref<engine::SceneObject> m_ObjectOfDisable;
        engine::Ref<engine::Text> m_TextOfDisable;
        engine::Ref<engine::SceneObject> m_ObjectOfGauge;
        engine::Ref<engine::Slider> m_SliderOfGauge;

        // Sub option n (1 to 3); locked while the chipset's level has not opened it.
        void UpdateUI(const UserChipsetData* data, int n);
        void SetActive(bool isOn);
    };

    ChipsetSubOptionModule() { m_OptionSlots.reserve(3); }

    // The template supplies the three slots, for sub options 1, 2 and 3.
    std::vector<ChipsetOptionSlot> m_OptionSlots;

    void UpdateUI(const UserChipsetData* data);
};
