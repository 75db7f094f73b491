/*
 * Builds a singleton from a template with its own camera, canvas and content object, and shows a
 * pooled effect where a touch ends. While there is input, Update first makes sure the effect
 * camera is on the main camera's stack, then converts the ended touches to canvas points. The pool
 * is filled on demand by the first pop that finds nothing.
 */
#include "client/foundation/ui/TouchEffectManager.h"

#include "client/foundation/core/UtilManager.h"
#include "client/foundation/ui/CanvasScalerHelper.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/TouchEffect.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"

TouchEffectManager::TouchEffectManager() : kSCREEN_TO_CANVASSPACE(engine::Screen::Size() * 0.5f) {}

TouchEffectManager* TouchEffectManager::Instance() {
    if (!m_Singleton) {
        // The template has to be registered before the holder below is made from its path; a
        // template already registered there is kept.
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterFoundationTemplates();
        m_Singleton = std::make_unique<PrefabSingleton<TouchEffectManager>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void TouchEffectManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        auto* manager = root.AddComponent<TouchEffectManager>();

        engine::SceneObject* cameraObject = engine::SceneObject::Create("TouchEffectCamera", root.GetTransform());
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetRenderType(engine::kCAMERA_RENDER_TYPE::Overlay);
        camera->SetClearFlags(engine::kCAMERA_CLEAR_FLAGS::Depth);
        camera->SetOrthographic(true);
        camera->SetDepth(100);

        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("TouchEffectCanvas", root.GetTransform());
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::kRENDER_MODE::ScreenSpaceCamera);
        // The canvas renders through this camera, so ToCanvasPoint has to pass the same one when
        // it converts screen points.
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(1000);
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1560, 720});
        canvasObject->AddComponent<CanvasScalerHelper>();

        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", canvasObject->GetTransform());
        // Anchors on opposite corners with no size delta make the content exactly as large as the
        // canvas, whatever size the scaler gives it.
        content->GetTransform()->SetAnchorMin({0, 0});
        content->GetTransform()->SetAnchorMax({1, 1});
        content->GetTransform()->SetSizeDelta({0, 0});

        // These references are what the other methods work through: the camera for stacking, the
        // canvas for conversion, the content as parent of the effects.
        manager->m_Camera = camera;
        manager->m_Canvas = canvas;
        manager->m_ObjectOfContent = content;
    });
}

void TouchEffectManager::Initialization() { PrefabCreator::CreatePoolLocal<TouchEffect>(1); }

void TouchEffectManager::Update() {
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::TouchCount() > 0) {
        // Repeated on each frame with input because the main camera can be a different one by
        // then; it comes before the effects so that they have a camera to draw them.
        AddURPCameraStack();
        OnTouchForBuild();
    }
}

void TouchEffectManager::AddURPCameraStack() {
    engine::Camera* main = engine::Camera::Main();
    engine::Camera* effectCamera = m_Camera.Get();
    // Only a base camera carries an overlay stack.
    if (!main || !effectCamera || main->RenderType() != engine::kCAMERA_RENDER_TYPE::Base) return;
    // The check keeps the repeated calls from stacking the effect camera twice.
    if (!main->StackContains(effectCamera)) main->AppendToStack(effectCamera);
}

engine::Vector2 TouchEffectManager::ToCanvasPoint(engine::Vector2 screenPosition) const {
    engine::Vector2 local;
    // Without a canvas the point keeps its initial value, and the clamp below is applied in either
    // case.
    if (engine::Canvas* canvas = m_Canvas.Get())
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->GetTransform(), screenPosition,
                                                                         m_Camera.Get(), local);
    return engine::Vector2(UtilManager::ClampPositionWithScreenSize(engine::Vector3(local)));
}

void TouchEffectManager::OnTouchForEditor() {
    if (engine::Input::GetMouseButtonDown(0)) CreateTouchEffect(ToCanvasPoint(engine::Input::MousePosition()));
}

void TouchEffectManager::OnTouchForBuild() {
    // A finger held down leaves nothing until it lifts; two fingers lifted in the same frame get
    // an effect each.
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.Phase == engine::kTOUCH_PHASE::Ended) CreateTouchEffect(ToCanvasPoint(touch.Position));
}

void TouchEffectManager::CreateTouchEffect(engine::Vector2 touchPosition) {
    engine::SceneObject* content = m_ObjectOfContent.Get();
    engine::Transform* parent = content ? content->GetTransform() : nullptr;
    TouchEffect* effect = Pooling::Instance()->Pop<TouchEffect>(parent);
    if (!effect) {
        // The pool went with a restart.
        Initialization();
        effect = Pooling::Instance()->Pop<TouchEffect>(parent);
    }
    if (!effect) return;
    effect->GetTransform()->SetLocalPosition(engine::Vector3(touchPosition));
    // Play comes last, as it starts the countdown after which the effect goes back to the pool.
    effect->Show();
    effect->Play();
}
