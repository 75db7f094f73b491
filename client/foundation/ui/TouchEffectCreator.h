#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"

// The earlier touch effect component, on the earlier pool registry: an effect
// wherever a touch ends, placed on the effect canvas.
class TouchEffectCreator : public SBehaviour {
public:
    engine::Ref<engine::Canvas> m_EffectCanvas;
    // A template whose root carries a UIBaseTouchEffect.
    std::shared_ptr<const engine::Template> m_TouchEffectPrefab;
    int m_TouchEffectCount = 12;
    const engine::Vector2 kSCREEN_TO_CANVASSPACE;

    TouchEffectCreator();

    // Authoring hook: takes the canvas of its own object.
    void Reset();

    virtual void OnTouchForEditor();
    virtual void OnTouchForBuild();
    virtual void CreateTouchEffect(engine::Vector2 touchPosition);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector2 ToCanvasPoint(engine::Vector2 screenPosition) const;
    void CreatePool();
};
