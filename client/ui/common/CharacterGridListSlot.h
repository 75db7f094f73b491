#pragma once
#include <functional>
#include <memory>
#include <string>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/services/render/UIGradient.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// One esper of the esper picker: portrait, grade, element and level, with the
// marks for formation, exploration team, exploring and buffed team. Pooled.
class CharacterGridListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CharacterGridListSlot")
    static constexpr int kTEXT_LEVEL = 321009;
    static constexpr int kSOUND_PICK = 25;

    // Raised with the cell whenever its toggle reports on.
    static inline engine::Event<CharacterGridListSlot*> OnSelected;

    engine::Ref<engine::SceneObject> m_FormationCover;
    engine::Ref<engine::SceneObject> m_ExploreFormationCover;
    engine::Ref<engine::SceneObject> m_ExploringCover;
    engine::Ref<engine::Image> m_ElementalIcon;
    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::Image> m_GradeImage;
    engine::Ref<engine::SceneObject> m_GroupBuffObject;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Text> m_LevelText;
    std::string m_LevelFormat = "Lv.{0}";
    engine::Ref<UIGradient> m_BackgroundGradient;
    std::function<void(const ::ActorData*)> m_OnTouchCallback;

    static void RegisterTemplate();

    void UpdateSlot(const std::shared_ptr<UserEsperData>& userEsperData, engine::ToggleGroup* toggleGroup);
    void OnSlotToggle(bool isOn);

    int EsperIndex() const { return m_Data ? m_Data->Index : 0; }
    bool IsOn() const { return m_Toggle && m_Toggle->IsOn(); }
    virtual int ActorIndex() const { return EsperIndex(); }
    virtual const ::ActorData* ActorData() const { return m_Data; }

    void SetToggle(bool isOn);
    void SetGroupBuff(bool isOn);
    void SetFormingSlot(bool isOn);
    void SetExploreFormingSlot(bool isOn);
    void SetExploringSlot(bool isOn);
    void SetOnTouchCallback(std::function<void(const ::ActorData*)> callback) { m_OnTouchCallback = std::move(callback); }

    // Covers off, toggle out of its group and off, back to the pool.
    void DisposeObject() override;

private:
    const ::ActorData* m_Data = nullptr;
};
