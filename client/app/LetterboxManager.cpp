/*
 * Keeps the picture within a range of aspect ratios by shrinking camera viewports to a centred
 * rectangle and covering the rest with black bars. Update watches the screen size; a change
 * recomputes the rectangle in UpdateLetterbox, which passes it on to the managed cameras and the
 * bars. Cameras join through CameraResolution, or as the main camera at Start and after a scene
 * load. OverlayCanvasResolution compares the shared rectangle each update and fits its panel to
 * it, so it needs no registration.
 */
#include "client/app/LetterboxManager.h"

#include <algorithm>

#include "client/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

// An instance that has already woken wins over the prefab. The built-in template is registered
// only if the path has none yet, so one registered earlier is kept.
LetterboxManager* LetterboxManager::Instance() {
    if (LetterboxManager* live = s_Instance.Get()) return live;
    if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
    if (!m_Singleton) m_Singleton = std::make_unique<PrefabSingleton<LetterboxManager>>(kPREFAB_PATH);
    return m_Singleton->Instance();
}

void LetterboxManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        auto* manager = root.AddComponent<LetterboxManager>();
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("MaskCanvas", root.GetTransform());
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(32000);
        manager->m_MaskCanvas = canvas;
        auto bar = [canvasObject](const char* name) {
            engine::SceneObject* obj = engine::SceneObject::CreateUI(name, canvasObject->GetTransform());
            obj->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
            // The bars start hidden and UpdateUIMasks switches on the pair it needs; their canvas
            // stays off until Start.
            obj->SetActive(false);
            return obj->GetTransform();
        };
        manager->m_TopMaskRT = bar("TopMask");
        manager->m_BottomMaskRT = bar("BottomMask");
        manager->m_LeftMaskRT = bar("LeftMask");
        manager->m_RightMaskRT = bar("RightMask");
        canvasObject->SetActive(false);
    });
}

void LetterboxManager::Awake() {
    // The first instance to wake keeps the slot; a later one does not replace it.
    if (!s_Instance) s_Instance = this;
}

void LetterboxManager::Start() {
    m_MinAspect = minAspectRatio.x / minAspectRatio.y;
    m_MaxAspect = maxAspectRatio.x / maxAspectRatio.y;
    // The rectangle is computed before the main camera is registered, because registration applies
    // the current rectangle at once.
    UpdateLetterbox();
    SceneLoader::Instance()->SceneLoadEndCallbackInfinity.AddUnique(this, [this] { OnSceneLoaded(); });
    RegisterCamera(engine::Camera::Main());
    if (engine::Canvas* canvas = m_MaskCanvas.Get()) canvas->GetSceneObject()->SetActive(true);
}

void LetterboxManager::OnDestroy() {
    // The test keeps teardown from creating a loader just to remove a callback from it.
    if (SceneLoader::HasInstance()) SceneLoader::Instance()->SceneLoadEndCallbackInfinity.Remove(this);
    if (engine::Canvas* canvas = m_MaskCanvas.Get()) canvas->GetSceneObject()->SetActive(false);
    // Only the instance that holds the slot empties it, so destroying a duplicate leaves the live
    // one reachable.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void LetterboxManager::Update() {
    if (engine::Screen::Width() != m_LastScreenWidth || engine::Screen::Height() != m_LastScreenHeight) UpdateLetterbox();
}

void LetterboxManager::UpdateLetterbox() { UpdateLetterbox(engine::Screen::Width(), engine::Screen::Height()); }

void LetterboxManager::UpdateLetterbox(int width, int height) {
    m_LastScreenWidth = width;
    m_LastScreenHeight = height;
    // Avoids a division by zero. The size is already stored, so Update tries again only when it
    // changes.
    if (m_LastScreenHeight == 0) return;
    // Covers a call that arrives before Start has worked out the limits.
    if (m_MinAspect <= 0 || m_MaxAspect <= 0) {
        m_MinAspect = minAspectRatio.x / minAspectRatio.y;
        m_MaxAspect = maxAspectRatio.x / maxAspectRatio.y;
    }
    const float aspect = static_cast<float>(m_LastScreenWidth) / static_cast<float>(m_LastScreenHeight);
    const float target = std::clamp(aspect, m_MinAspect, m_MaxAspect);
    engine::Rect rect{0, 0, 1, 1};
    // The screen is narrower than the lower limit, so height shrinks. With a limit of 0.5, a 400
    // by 1000 screen has aspect 0.4, giving height 0.4 / 0.5 = 0.8 and y = 0.1.
    if (aspect < target) {
        rect.height = aspect / target;
        rect.y = (1 - rect.height) / 2;
    } else if (aspect > target) {
        // The wide case mirrors it: aspect 2.5 against a limit of 2 gives width 0.8 and x = 0.1.
        rect.width = target / aspect;
        rect.x = (1 - rect.width) / 2;
    }
    m_CurrentCameraRect = m_CurrentSafeAreaRect = rect;
    std::erase_if(m_ListOfManagedCameras, [](const auto& ref) { return !ref; });
    for (const auto& ref : m_ListOfManagedCameras) ApplyRectToCamera(ref.Get());
    if (m_IsUsePhysicalMasks) UpdateUIMasks(rect);
}

void LetterboxManager::ApplyRectToCamera(engine::Camera* camera) {
    if (!camera) return;
    camera->SetViewportRect(m_CurrentCameraRect);
    // Dividing the recorded size, not the current one, keeps repeated calls from compounding. At
    // height 0.8 a size of 5 becomes 6.25, and at height 1 it is 5 again.
    if (camera->Orthographic())
        if (auto it = m_DictOfOrthoOriginalSizes.find(camera); it != m_DictOfOrthoOriginalSizes.end())
            camera->SetOrthographicSize(it->second / m_CurrentCameraRect.height);
    engine::Canvas::ForceUpdateCanvases();
}

void LetterboxManager::UpdateUIMasks(engine::Rect rect) {
    if (!m_MaskCanvas) return;
    auto place = [](const engine::Ref<engine::Transform>& bar, bool active, engine::Vector2 min, engine::Vector2 max) {
        engine::Transform* t = bar.Get();
        if (!t) return;
        t->GetSceneObject()->SetActive(active);
        t->SetAnchorMin(min);
        t->SetAnchorMax(max);
        // With zero offsets the bar fills exactly the area between its anchors.
        t->SetOffsetMin({0, 0});
        t->SetOffsetMax({0, 0});
    };
    // UpdateLetterbox shrinks at most one dimension, so one pair of bars shows at a time, or
    // neither. For y = 0.1 and height 0.8 the top bar spans 0.9 to 1 and the bottom bar 0 to 0.1.
    const bool bars = rect.height < 1;
    const bool sides = rect.width < 1;
    place(m_TopMaskRT, bars, {0, rect.y + rect.height}, {1, 1});
    place(m_BottomMaskRT, bars, {0, 0}, {1, rect.y});
    place(m_LeftMaskRT, sides, {0, 0}, {rect.x, 1});
    place(m_RightMaskRT, sides, {rect.x + rect.width, 0}, {1, 1});
}

void LetterboxManager::RegisterCamera(engine::Camera* camera) {
    if (!camera || IsManaged(camera)) return;
    m_ListOfManagedCameras.emplace_back(camera);
    // The size must be recorded before ApplyRectToCamera changes it, or the enlarged value would
    // pass for the original.
    if (camera->Orthographic() && !m_DictOfOrthoOriginalSizes.contains(camera))
        m_DictOfOrthoOriginalSizes[camera] = camera->OrthographicSize();
    ApplyRectToCamera(camera);
}

void LetterboxManager::UnregisterCamera(engine::Camera* camera) {
    if (!camera) return;
    // Dead references go in the same pass. The camera itself keeps the viewport and size last
    // applied to it.
    std::erase_if(m_ListOfManagedCameras, [camera](const auto& ref) { return !ref || ref.Get() == camera; });
    m_DictOfOrthoOriginalSizes.erase(camera);
}

// A main camera that is already managed is turned away by RegisterCamera, so repeated loads add no
// duplicates.
void LetterboxManager::OnSceneLoaded() { RegisterCamera(engine::Camera::Main()); }

bool LetterboxManager::IsManaged(const engine::Camera* camera) const {
    return std::ranges::any_of(m_ListOfManagedCameras, [camera](const auto& ref) { return ref.Get() == camera; });
}

float LetterboxManager::OriginalOrthographicSize(const engine::Camera* camera) const {
    auto it = m_DictOfOrthoOriginalSizes.find(camera);
    // Zero means no size was recorded, as for a camera that was not orthographic when registered.
    return it == m_DictOfOrthoOriginalSizes.end() ? 0.0f : it->second;
}

void CameraResolution::Awake() {
    m_Camera = GetSceneObject()->GetComponent<engine::Camera>();
    LetterboxManager::Instance()->RegisterCamera(m_Camera.Get());
}

void CameraResolution::OnDestroy() {
    // Asking HasInstance first avoids building a new letterbox during teardown.
    if (LetterboxManager::HasInstance()) LetterboxManager::Instance()->UnregisterCamera(m_Camera.Get());
}

void OverlayCanvasResolution::Awake() {
    m_Panel = GetSceneObject()->GetTransform();
    UpdateSafeArea();
}

void OverlayCanvasResolution::Update() {
    if (!(LetterboxManager::CurrentSafeAreaRect() == m_LastSafeArea)) UpdateSafeArea();
}

void OverlayCanvasResolution::UpdateSafeArea() {
    const engine::Rect area = LetterboxManager::CurrentSafeAreaRect();
    m_LastSafeArea = area;
    engine::Transform* panel = m_Panel.Get();
    if (!panel) return;
    // The rectangle's fractions serve directly as anchors: x = 0.1 and width 0.8 stretch the panel
    // from 0.1 to 0.9 of its parent.
    panel->SetAnchorMin({area.x, area.y});
    panel->SetAnchorMax({area.x + area.width, area.y + area.height});
    panel->SetOffsetMin({0, 0});
    panel->SetOffsetMax({0, 0});
}
