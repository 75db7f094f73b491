#pragma once
#include <memory>

#include "client/foundation/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

// Leaves a short effect wherever a touch ends, drawn by its own camera on top
// of the main camera's stack. Built once from its template and kept.
class TouchEffectManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/TouchEffectManager";

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    // Half the screen, as it was when the manager was made.
    const engine::Vector2 kSCREEN_TO_CANVASSPACE;

    TouchEffectManager();

    static TouchEffectManager* Instance();
    // Registers the built-in template the singleton is made from.
    static void RegisterTemplate();

    // Makes the effect pool from the built-in effect template; again after a restart.
    void Initialization();
    // Puts the effect camera on the main camera's overlay stack, once.
    void AddURPCameraStack();

    virtual void OnTouchForEditor();
    virtual void OnTouchForBuild();
    virtual void CreateTouchEffect(engine::Vector2 touchPosition);

protected:
    void Update() override;

private:
    // The screen point as a point of the effect canvas, clamped to the reference screen.
    engine::Vector2 ToCanvasPoint(engine::Vector2 screenPosition) const;

    static inline std::unique_ptr<PrefabSingleton<TouchEffectManager>> m_Singleton;
};
