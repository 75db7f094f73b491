#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/story/vn/UIBaseVNLayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/video/VideoPlayer.h"

namespace Brackwen::VN {

// One illustration, cut-in or video of a step, with one of its effects.
class UIBaseIllustSlot : public SBehaviour {
public:
    using kEFFECT = VNIllustData::kEFFECT;

    // Values of the slot's template.
    std::string m_CameraTag = "MainCamera";
    std::string m_BundleName = "Illust";
    std::string m_BundlePath = "Textures/Illust/{0}";
    float m_Duration = 1;
    float m_ZoomDelay = 1;
    float m_ExtremeZoomIn = 5;
    engine::Ref<engine::RectMask2D> m_RectMask;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::SceneObject> m_RootOfVideo;
    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    bool m_IsUseVideo = false;

    void DisposeObject() override;
    virtual void UpdateUI(const VNIllustData& data);
    virtual void FinishDirection();
    virtual std::shared_ptr<engine::Sprite> GetResource(const std::string& path);
    virtual std::shared_ptr<engine::VideoClip> GetVideoResource(const std::string& path);

    bool IsProgress() const { return m_IsProgress; }
    bool IsSame(const std::string& imageName) const { return m_HasData && m_Data.IMAGE_NAME == imageName; }
    bool IsVideo() const { return m_HasData && m_Data.TYPE == VNIllustData::kTYPE::Video; }
    void EnableClipping();
    void DisableClipping();
    bool IsDefinefEffect(const VNIllustData& data) const;
    engine::Camera* MainCamera();
    const VNIllustData& Data() const { return m_Data; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

    VNIllustData m_Data;
    bool m_HasData = false;
    bool m_IsProgress = false;
    engine::RoutineHandle m_Coroutine;
    engine::Ref<engine::Camera> m_Camera;

private:
    // Loads the picture when it changed; missing: the empty sprite and the image off.
    void UpdateSprite();
    engine::Transform* ImageTransform() const;
    void SetAlpha(float alpha);
    void SetColor(engine::Color color);
    void SetScale(float x, float y, float z);
    void SetMask(engine::Vector2 size);
    void SetCamera(float size, engine::Vector3 position);
    void StopEffect();
    engine::Routine Play(kEFFECT effect);
};

// The illustrations of the steps; a slot stays across steps until a step
// without illustrations or a finished video clears the layer.
class UIBaseIllust : public UIBaseVNLayer {
public:
    // The slot template, set in the layer's template.
    std::string m_PathOfIllustPrefab;

    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(const std::vector<VNIllustData>& list, std::function<void()> endCallback);

    const std::vector<engine::Ref<UIBaseIllustSlot>>& Slots() const { return m_List; }

protected:
    void DisposeSlots();
    // A slot showing a video clears the layer.
    void CheckVideo();
    engine::Routine WaitSlots();

    std::vector<engine::Ref<UIBaseIllustSlot>> m_List;
};

} // namespace Brackwen::VN
