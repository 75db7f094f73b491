#pragma once
#include <map>
#include <memory>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {
class Canvas;
}

// Keeps the content in a fixed range of aspect ratios: the cameras it manages
// draw into the allowed rectangle of the screen, orthographic ones scaled to it,
// and four bars on a mask canvas cover the rest.
class LetterboxManager : public SBehaviour {
public:
    static constexpr const char* kPREFAB_PATH = "Prefabs/Singleton/LetterboxManager";

    static LetterboxManager* Instance();
    static bool HasInstance() { return static_cast<bool>(s_Instance); }
    static void RegisterTemplate();
    static engine::Rect CurrentCameraRect() { return Instance()->m_CurrentCameraRect; }
    static engine::Rect CurrentSafeAreaRect() { return Instance()->m_CurrentSafeAreaRect; }

    engine::Vector2 minAspectRatio{19.5f, 9};
    engine::Vector2 maxAspectRatio{19.5f, 9};
    bool m_IsUsePhysicalMasks = true;
    engine::Ref<engine::Canvas> m_MaskCanvas;
    engine::Ref<engine::Transform> m_TopMaskRT;
    engine::Ref<engine::Transform> m_BottomMaskRT;
    engine::Ref<engine::Transform> m_LeftMaskRT;
    engine::Ref<engine::Transform> m_RightMaskRT;

    void RegisterCamera(engine::Camera* camera);
    void UnregisterCamera(engine::Camera* camera);
    void UpdateLetterbox();
    // The computation for a given screen size; a height of 0 keeps the last rectangle.
    void UpdateLetterbox(int width, int height);
    void ApplyRectToCamera(engine::Camera* camera);
    void UpdateUIMasks(engine::Rect rect);
    void OnSceneLoaded();

    bool IsManaged(const engine::Camera* camera) const;
    // The size an orthographic camera had when it first joined; 0 when none is recorded.
    float OriginalOrthographicSize(const engine::Camera* camera) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Rect m_CurrentCameraRect{0, 0, 1, 1};
    engine::Rect m_CurrentSafeAreaRect{0, 0, 1, 1};
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;
    float m_MinAspect = 0;
    float m_MaxAspect = 0;
    std::vector<engine::Ref<engine::Camera>> m_ListOfManagedCameras;
    std::map<const engine::Camera*, float> m_DictOfOrthoOriginalSizes;

    static inline engine::Ref<LetterboxManager> s_Instance;
    static inline std::unique_ptr<PrefabSingleton<LetterboxManager>> m_Singleton;
};

// Makes the camera on its object follow the letterbox while it exists.
class CameraResolution : public SBehaviour {
public:
    engine::Ref<engine::Camera> m_Camera;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};

// Makes a full-screen panel of an overlay canvas cover the letterbox's rectangle.
class OverlayCanvasResolution : public SBehaviour {
public:
    engine::Ref<engine::Transform> m_Panel;
    void UpdateSafeArea();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Rect m_LastSafeArea{0, 0, 0, 0};
};
