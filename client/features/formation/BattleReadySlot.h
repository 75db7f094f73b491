#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

class ActorData;
class GuideData;
class HeartDivideLine;
class UserEsperData;
class UserGuideData;
struct SpawnerNPCData;
namespace engine {
class Button;
class Graphic;
class Image;
class Text;
class UIParticle;
} // namespace engine

// One of the four slots of the battle-ready formation: an owned esper with its
// paired guide, an empty place, a stage's experience character or a blocked
// place; and the way into editing the formation. Pooled.
class BattleReadySlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("BattleReadySlot")

    static constexpr int kSLOT_COUNT = 4;
    static constexpr float kESPER_PRESS_TIME = 0.4f;
    static constexpr int kTEXT_EXPERIENCE_LOCKED = 357043;
    static constexpr int kTEXT_BLOCKED = 357042;
    static constexpr int kTEXT_ESPER_LEVEL = 357060;
    static constexpr int kTEXT_GUIDE_LEVEL = 357061;

    enum class kSTATE { Equip = 0, Empty = 1 };
    struct StatePairGraphic {
        kSTATE State = kSTATE::Equip;
        engine::Ref<engine::Graphic> TargetGraphic;
    };
    struct ColorPalette {
        engine::Color BGGradientTop;
        engine::Color BGGradientBottom;
        engine::Color TextureLightColor;
        std::string SpriteLeftDeco;
        engine::Color SpriteLine;
    };

    static const std::map<kGRADE, ColorPalette>& kESPER_PALETTE();
    static const std::map<kGRADE, ColorPalette>& kGUIDE_PALETTE();
    // Raised when the character screen opened from a slot starts closing with a changed formation.
    static engine::Event<>& OnFormationDirty();

    // The esper row standing for an empty slot 0 to 3: its Index is the
    // bitwise complement of the slot (-1 to -4), so each empty slot has its own
    // id. The rows live for the process; null for another slot.
    static const ActorData* EmptyActor(int slotIndex);
    // Whether the row is one of those stand-ins.
    static bool IsEmptyActor(const ActorData* actor);

    // Set by the template.
    engine::Ref<engine::Image> m_EsperGradientTop;
    engine::Ref<engine::Image> m_EsperGradientBottom;
    engine::Ref<engine::Image> m_TextureLight;
    engine::Ref<engine::Image> m_SpriteLine;
    engine::Ref<engine::Image> m_LeftDeco;
    engine::Ref<engine::Image> m_ElementIcon;
    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::SceneObject> m_TeamBuffMarker;
    engine::Ref<HeartDivideLine> m_HeartDivideLine;
    engine::Ref<engine::Image> m_GuideBackground;
    engine::Ref<engine::Image> m_GuideLight;
    engine::Ref<engine::Image> m_GuideLine;
    engine::Ref<engine::Image> m_GuideImage;
    engine::Ref<engine::Text> m_GuideLevelText;
    engine::Ref<engine::Button> m_GuideButton;
    std::vector<StatePairGraphic> m_GuideStateGraphic;
    engine::Ref<engine::SceneObject> m_RootEsperType;
    engine::Ref<engine::SceneObject> m_RootEsperHeart;
    engine::Ref<engine::SceneObject> m_RootEmptyEsperSlot;
    engine::Ref<engine::SceneObject> m_RootEquipEsperSlot;
    engine::Ref<engine::SceneObject> m_RootGuideSlot;
    engine::Ref<engine::SceneObject> m_RootEmptyGuideSlot;
    engine::Ref<engine::SceneObject> m_RootEquipGuideSlot;
    engine::Ref<engine::SceneObject> m_RootBlocked;
    engine::Ref<engine::SceneObject> m_RootExperience;
    std::vector<engine::Ref<engine::UIParticle>> m_PairEffectOnce;
    std::vector<engine::Ref<engine::UIParticle>> m_PairEffectLoop;

    void DisposeObject() override;

    void UpdateSlot(bool isBlocked);
    void UpdateSlot(int formationIndex, int slotIndex);
    void UpdateSlot(int formationIndex, int slotIndex, int esperIndex);
    void UpdateSlot(const SpawnerNPCData* experienceData);
    void UpdateEsperSlot(const UserEsperData* esper);
    void UpdateGuideSlot(const UserGuideData* guide, int esperIndex);
    void UpdatePairState(bool isPairing);
    void RefreshPairEffect();

    void OnTouchBeginEsperSlot();
    void OnTouchEsperSlot();
    void OnTouchBeginGuideSlot();
    void OnTouchGuideSlot();
    void OnTouchExit();
    void OnTouchBlocked();
    void CreateCharacterInformation(bool isActiveBackgroundEvent);
    void CreateGuideInventory();

    int FormationIndex() const { return m_FormationIndex; }
    int FormationSlotIndex() const { return m_FormationSlotIndex; }
    // The slot's esper row (an empty stand-in when none); for an experience
    // slot, its character's row.
    const ActorData* GetActorData() const;
    const GuideData* GetGuideData() const { return m_GuideData; }
    const SpawnerNPCData* ExperienceData() const { return m_ExperienceData; }
    bool IsExperienceSlot() const;
    bool IsPlayedPairEffect() const { return m_IsPlayedPairEffect; }
    bool IsPressing() const { return m_PressRoutine && m_PressRoutine->IsRunning(); }
    float PressTime() const { return m_PressTime; }
    kSTATE EsperSlotState = kSTATE::Empty;
    kSTATE GuideSlotState = kSTATE::Empty;

private:
    engine::Routine PressRoutine(std::function<void()> endAction);
    void StartPress(std::function<void()> endAction);
    void OpenEsperDetails();
    void OpenGuidePage();
    void ApplyEsperPalette(const ColorPalette& palette);
    void ApplyGuidePalette(const ColorPalette& palette);

    int m_FormationIndex = 0;
    int m_FormationSlotIndex = 0;
    const ActorData* m_ActorData = nullptr;
    const GuideData* m_GuideData = nullptr;
    float m_PressTime = 0;
    engine::RoutineHandle m_PressRoutine;
    bool m_IsPlayedPairEffect = false;
    const SpawnerNPCData* m_ExperienceData = nullptr;
    // The temporary records an experience slot shows, kept while it shows them.
    std::shared_ptr<UserEsperData> m_ExperienceEsper;
    std::shared_ptr<UserGuideData> m_ExperienceGuide;
};
