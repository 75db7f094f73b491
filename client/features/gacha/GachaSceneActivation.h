#pragma once
#include "client/features/gacha/GachaDirectionScene.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Event.h"

// Sits on the root of the gacha's camera scene; the rest of the client reaches
// the scene through it. The scene is loaded once, on top of the lobby, and
// only switched on and off afterwards.
class GachaSceneActivation : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaSceneActivation")
    // Null when the scene is not loaded.
    static GachaSceneActivation* Instance();
    static bool IsValid() { return Instance() != nullptr; }
    // Loaded and showing: the director's root when one is registered, else this object.
    static bool IsActiveScene();

    // One-shot: each list runs once and is emptied.
    engine::Event<> OnSceneActived;
    engine::Event<> OnSceneDeactived;

    void SetDirectionScene(GachaDirectionScene* scene) { m_GachaDirectionScene = engine::Ref<GachaDirectionScene>(scene); }
    GachaDirectionScene* DirectionScene() const { return m_GachaDirectionScene.Get(); }
    // Forwards to the director when there is one; the handlers run either way.
    void SetActiveScene(bool isActive);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Ref<GachaDirectionScene> m_GachaDirectionScene;
};
