#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/story/vn/UIBaseVNLayer.h"
#include "client/story/vn/VNParticle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace Brackwen::VN {

// The step's background picture with one of its effects, and the particle
// object bound to some pictures.
class UIBaseBackground : public UIBaseVNLayer {
public:
    using kEFFECT = VNBackgroundData::kEFFECT;
    static constexpr float kLIMITED = -1;
    static constexpr float kLIMITED_TIME = -1000000000;

    // Values of the layer's template.
    std::string m_CameraTag = "MainCamera";
    std::string m_BundleName = "BG";
    std::string m_BundlePath = "Textures/BG/{0}";
    float m_Duration = 1;
    float m_ZoomDelay = 1;
    float m_ExtremeZoomIn = 5;
    float m_FlickerDelay = 0.05f;
    float m_LimitedRotateTime = 1;
    float m_LookCenterMoveSpeed = 0.45f;
    float m_LockWaitTime = 0.3f;
    float m_LookLeftRightMoveSpeed = 0.7f;
    float m_ImageMinWidth = 720;
    float m_ImageMinHeight = 1560;
    float m_InferenceImageHeight = 1560;
    engine::Ref<engine::Image> m_Image;
    std::vector<VNBackgroundParticleData> m_Particles;
    std::vector<std::string> m_ListOfStretchTexture;
    std::vector<std::string> m_ListOfInferenceTexture;

    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void Hide() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(const VNBackgroundData& data, std::function<void()> endCallback);
    virtual std::shared_ptr<engine::Sprite> GetResource(const std::string& path);

    bool IsDefineEffect(const VNBackgroundData& data) const;
    const VNBackgroundData& Data() const { return m_Data; }
    engine::Camera* MainCamera() const { return m_Camera.Get(); }
    // The particle object shown over the picture, or null.
    engine::SceneObject* EnableParticle() const { return m_EnableParticle.Get(); }
    engine::Image* DummyImage() const { return m_DummyImage.Get(); }

private:
    // Loads the picture when it changed, sizes it, resets its look and binds its particle.
    void UpdateSprite();
    void UpdateParticle();
    void DisposeParticle();
    void DestroyDummy();
    float Duration() const;
    engine::Transform* ImageTransform() const;
    void SetAlpha(float alpha);
    void SetScale(float x, float y, float z);
    void SetRotation(engine::Vector3 euler);
    void SetPosition(engine::Vector3 position);
    void SetCamera(float size, engine::Vector3 position);
    void ResetImage();
    void EndEffect();
    // The final state of the effect of the record shown.
    void ApplyFinalState();

    engine::Routine Play(kEFFECT effect);
    engine::Routine Flicker(float d);
    engine::Routine Tilt(float d);
    engine::Routine Rotate(engine::Vector3 axis, float d);

    engine::Ref<engine::SceneObject> m_EnableParticle;
    VNBackgroundData m_Data;
    engine::Ref<engine::Image> m_DummyImage;
    engine::Ref<engine::Camera> m_Camera;
};

} // namespace Brackwen::VN
