#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Image.h"

// The item a sticker object stands for; no behaviour.
class LobbyStickerSource : public engine::Behaviour {
public:
    int ItemId = 0;

protected:
    bool WantsUpdate() const override { return false; }
};

// One sticker placed over the lobby: moved, turned, resized, mirrored and
// deleted by hand, and always kept inside its panel.
class LobbySticker : public SBehaviour, public engine::IPointerDownHandler, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    static constexpr float kRAD_TO_DEG = 57.29578f;
    static constexpr const char* kSIZE_CONFIG = "StickerResoureSize";

    engine::Ref<engine::Image> m_StickerImage;
    engine::Ref<engine::SceneObject> m_Sticker;
    engine::Ref<engine::SceneObject> m_Buttons;
    engine::Ref<engine::Transform> m_PanelArea;
    int ItemId = 0;

    static engine::Event<>& AnyEdited() {
        static engine::Event<> event;
        return event;
    }
    static const std::vector<LobbySticker*>& All() { return s_All; }

    engine::Transform* Root() const;
    engine::Transform* Panel() const;
    bool IsEditable() const { return m_Editable; }
    float Scale() const { return m_Scale; }
    engine::Vector2 BaseSize() const { return m_BaseSize; }

    void UpdateUI();
    void SetEditable(bool editable);
    void SetPanel(engine::Transform* area) { m_PanelArea = area; }
    void ShowButtons(bool visible);
    static void ShowButtons(LobbySticker* target);
    // The top-most sticker under the screen point: the first UI hit with a sticker among its parents.
    static LobbySticker* TopSticker(engine::Vector2 screenPosition);
    StickerState Capture() const;
    void Apply(const StickerState& state);
    void MarkEdited() { NotifyAnyEdited(); }
    static void NotifyAnyEdited() { AnyEdited().Invoke(); }

    void OnTouchSticker();
    void OnTouchChangeButton();
    void OnTouchDeleteButton();
    void OnRotationDown(const engine::PointerEventData& data);
    void OnRotationDrag(const engine::PointerEventData& data);
    void OnSizeDown(const engine::PointerEventData& data);
    void OnSizeDrag(const engine::PointerEventData& data);
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    // The turn of `target` about the rotate handle's press, wrapped into (-180, 180].
    static float WrapAngle(float degrees);
    void ClampInsidePanel();
    bool IsInsidePanel() const;
    float MaxFittingAngle(float fromZ, float toZ);
    void FitInsidePanel();
    void FitParentToImage(bool keepHeight);
    float CurrentAspect() const;
    // Turns to `target` as a rotate drag does: as far as the sticker still fits.
    void RotateTo(float target);
    // Resizes to `scale` of the base size as a resize drag does, within the configured limits and the panel.
    void ResizeTo(float scale);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A press of the primary pointer selects the sticker under it, or none.
    void Update() override;

private:
    // The rotated root's bounding box and the panel, both in the root's parent space.
    engine::Rect Box() const;
    engine::Rect PanelRect() const;
    bool IsFromButtons(const engine::PointerEventData& data) const;
    bool ToParent(engine::Vector2 screen, engine::Vector2& local) const;
    engine::Vector2 CentreOnScreen() const;

    static inline std::vector<LobbySticker*> s_All;
    bool m_Editable = false;
    float m_BaseZ = 0, m_LastZ = 0, m_StartDeg = 0;
    engine::Vector2 m_CenterScreen, m_RootSize0, m_Center, m_DragOffset;
    float m_Dist0 = 0;
    float m_Aspect = 1;
    float m_MinScale = 0, m_MaxScale = 0;
    engine::Vector2 m_BaseSize;
    float m_Scale = 1, m_StartScale = 1;
    bool m_BaselineReady = false, m_DragReady = false;
    int m_SiblingBeforePick = -1;
};
