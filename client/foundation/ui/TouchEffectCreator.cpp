/*
 * Checks input on each update, turns the touches that have just ended into canvas points and shows
 * a pooled effect at each. Awake fills the pool from the prefab, and CreateTouchEffect fills it
 * again when a pop gives nothing.
 */
#include "client/foundation/ui/TouchEffectCreator.h"

#include "client/foundation/core/UtilManager.h"
#include "client/foundation/ui/BaseTouchEffect.h"
#include "client/foundation/ui/PoolManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

TouchEffectCreator::TouchEffectCreator() : kSCREEN_TO_CANVASSPACE(engine::Screen::Size() * 0.5f) {}

void TouchEffectCreator::Reset() { m_EffectCanvas = GetComponent<engine::Canvas>(); }

void TouchEffectCreator::Awake() { CreatePool(); }

void TouchEffectCreator::CreatePool() {
    if (m_TouchEffectPrefab) PoolManager::Instance()->Create<UIBaseTouchEffect>(m_TouchEffectPrefab, m_TouchEffectCount);
}

void TouchEffectCreator::Update() {
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::TouchCount() > 0) OnTouchForBuild();
}

engine::Vector2 TouchEffectCreator::ToCanvasPoint(engine::Vector2 screenPosition) const {
    engine::Canvas* canvas = m_EffectCanvas.Get();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Written as a negation so that NaN is replaced along with zero and negative scales before the
    // division below.
    if (!(scale > 0)) scale = 1.0f;
    // Measures from the screen's middle, then undoes the canvas scale: with a half size of (960,
    // 540) and a scale of 2, (1160, 740) becomes (100, 100).
    engine::Vector2 point = (screenPosition - kSCREEN_TO_CANVASSPACE) / scale;
    return engine::Vector2(UtilManager::ClampPositionWithScreenSize(engine::Vector3(point)));
}

void TouchEffectCreator::OnTouchForEditor() {
    if (engine::Input::GetMouseButtonDown(0)) CreateTouchEffect(ToCanvasPoint(engine::Input::MousePosition()));
}

void TouchEffectCreator::OnTouchForBuild() {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.Phase == engine::kTOUCH_PHASE::Ended) CreateTouchEffect(ToCanvasPoint(touch.Position));
}

void TouchEffectCreator::CreateTouchEffect(engine::Vector2 touchPosition) {
    engine::Canvas* canvas = m_EffectCanvas.Get();
    engine::Transform* parent = canvas ? canvas->GetTransform() : nullptr;
    auto* effect = PoolManager::Instance()->Pop<UIBaseTouchEffect>(parent);
    if (!effect) {
        // One refill and one retry; if that fails too, the touch gets no effect.
        CreatePool();
        effect = PoolManager::Instance()->Pop<UIBaseTouchEffect>(parent);
    }
    if (!effect) return;
    effect->GetTransform()->SetLocalPosition(engine::Vector3(touchPosition));
    effect->Show();
}
