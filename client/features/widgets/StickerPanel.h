#pragma once
#include <any>
#include <functional>
#include <memory>

#include "client/foundation/ui/SUI.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
class Camera;
}
class Sticker;

// A rectangle on which the player places decorative stickers: the add button
// puts a new one on top, and one sticker at a time shows its edit buttons.
// Nothing is stored.
class StickerPanel : public SUI {
public:
    BRACKWEN_CLASS_NAME("StickerPanel")
    std::shared_ptr<const engine::Template> m_StickerPrefab;
    engine::Ref<engine::Canvas> m_Canvas;

    void DisposeObject() override { SUI::DisposeObject(); }
    void OnEscapeEvent() override { SUI::OnEscapeEvent(); }
    void Notify(const std::any& notice) override { SUI::Notify(notice); }
    bool IsValidCheck(const std::any& request) override { return SUI::IsValidCheck(request); }
    void ReceiveObject(const std::any& message, SBehaviour* obj) override { SUI::ReceiveObject(message, obj); }
    void Initialization() override { SUI::Initialization(); }

    // The add button.
    void OnTouchStickerButton();
    // Hides the buttons of the sticker shown before, when it is another one, and shows st's.
    void SetActiveSticker(Sticker* st);
    Sticker* ActiveSticker() const { return _active.Get(); }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Ref<Sticker> _active;
};

// One sticker: its root rectangle (the Root) lies on the panel (the Root's
// parent) and is kept wholly inside it while it is moved, turned and resized.
class Sticker : public SUI, public engine::IPointerDownHandler, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    BRACKWEN_CLASS_NAME("Sticker")
    static constexpr float kRAD_TO_DEG = 57.29578f;
    static constexpr float kMIN_SCALE = 0.2f;
    static constexpr float kMAX_SCALE = 5;
    static constexpr int kBISECTION_ROUNDS = 7;

    engine::Ref<engine::Image> m_StickerImage;
    engine::Ref<engine::SceneObject> m_Sticker;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::SceneObject> m_Buttons;

    void DisposeObject() override { SUI::DisposeObject(); }
    void OnEscapeEvent() override { SUI::OnEscapeEvent(); }
    void Notify(const std::any& notice) override { SUI::Notify(notice); }
    bool IsValidCheck(const std::any& request) override { return SUI::IsValidCheck(request); }
    void ReceiveObject(const std::any& message, SBehaviour* obj) override { SUI::ReceiveObject(message, obj); }
    void Initialization() override { SUI::Initialization(); }

    void OnTouchSticker();
    // Mirror: flips the picture's horizontal scale.
    void OnTouchChangeButton();
    void OnTouchDeleteButton();
    void SetButtonsVisible(bool visible);
    bool ButtonsVisible() const;

    // Moving the whole sticker.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // The rotate handle.
    void OnRotateDown(const engine::PointerEventData& eventData);
    void OnRotateDrag(const engine::PointerEventData& eventData);
    // The size handle.
    void OnResizeDown(const engine::PointerEventData& eventData);
    void OnResizeDrag(const engine::PointerEventData& eventData);

    engine::Transform* Root() const;
    engine::Transform* Panel() const;
    // The Root's corners in the panel's space, rotation included.
    void RootBoundsInPanel(engine::Vector2& min, engine::Vector2& max) const;
    bool IsInsidePanel() const;
    void ClampIntoPanel();
    void FitIntoPanel();

    // The push that brings [boundsMin, boundsMax] inside [panelMin, panelMax], per axis.
    static engine::Vector2 ClampPush(engine::Vector2 panelMin, engine::Vector2 panelMax, engine::Vector2 boundsMin, engine::Vector2 boundsMax);
    // Into (-180, 180].
    static float WrapSignedAngle(float degrees);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Canvas* EventCanvas();
    engine::Camera* EventCamera();
    engine::Vector2 RootScreenCentre();
    bool PointerInPanel(engine::Vector2 screen, engine::Vector2& local);
    bool IsOnStickerOrButtons(const engine::SceneObject* obj) const;
    bool IsUnderButtons(const engine::SceneObject* obj) const;
    float RootAngle() const;
    void SetRootAngle(float degrees);
    engine::Vector2 RootPosition() const;
    void SetRootPosition(engine::Vector2 p);
    float PointerAngle(engine::Vector2 screen) const;

    float m_BaseZ = 0;
    float m_LastZ = 0;
    float m_StartDeg = 0;
    engine::Vector2 m_CenterScreen;
    engine::Vector2 m_RootSize0;
    float m_Dist0 = 0;
    engine::Vector2 m_Center;
    engine::Vector2 m_DragOffset;
    bool m_DragIgnored = false;
};

// A rotate or size handle of a sticker: passes its press and drag to the sticker above it.
class StickerHandle : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    enum class kKIND { Rotate, Resize };
    kKIND m_Kind = kKIND::Rotate;
    engine::Ref<Sticker> m_Target;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    Sticker* Target();
};
