#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Graphic;
class Sprite;

enum class kTRANSITION { None, ColorTint, SpriteSwap, Animation };
enum class kSELECTION_STATE { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color NormalColor = Color::White();
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;
};

struct SpriteState {
    std::shared_ptr<Sprite> HighlightedSprite;
    std::shared_ptr<Sprite> PressedSprite;
    std::shared_ptr<Sprite> SelectedSprite;
    std::shared_ptr<Sprite> DisabledSprite;
};

struct AnimationTriggers {
    std::string NormalTrigger = "Normal";
    std::string HighlightedTrigger = "Highlighted";
    std::string PressedTrigger = "Pressed";
    std::string SelectedTrigger = "Selected";
    std::string DisabledTrigger = "Disabled";
};

// Base of the interactive widgets: an interactable flag (also taken away by
// any enclosing canvas group), a visual transition on a target graphic, and
// the pressed / highlighted state the pointer gives it.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    kTRANSITION Transition() const { return m_Transition; }
    void SetTransition(kTRANSITION t);
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Ref<Graphic> g);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c);
    const SpriteState& GetSpriteState() const { return m_SpriteState; }
    void SetSpriteState(SpriteState s);
    const AnimationTriggers& GetAnimationTriggers() const { return m_Triggers; }
    void SetAnimationTriggers(AnimationTriggers t) { m_Triggers = std::move(t); }
    // The trigger the last animation transition asked for (empty before any).
    const std::string& LastTrigger() const { return m_LastTrigger; }

    kSELECTION_STATE CurrentSelectionState() const;
    bool IsPressed() const { return m_PointerDown && m_PointerInside; }
    bool IsPointerInside() const { return m_PointerInside; }
    bool IsSelected() const { return m_Selected; }
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

    // Every enabled selectable on an active object, oldest first.
    static std::vector<Selectable*> AllSelectables();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Applies the transition for the current state to the target graphic.
    void EvaluateAndTransition();

    bool m_Interactable = true;
    kTRANSITION m_Transition = kTRANSITION::ColorTint;
    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers m_Triggers;
    std::string m_LastTrigger;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    bool m_Selected = false;
};

} // namespace engine
