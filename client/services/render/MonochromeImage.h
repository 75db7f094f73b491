#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/ui/Image.h"

// Gives its graphic an own copy of a monochrome material whose blend amount
// ("_MonochromeLerp") and tint ("_TintColor") animations and controls drive.
class MonochromeImage : public engine::Behaviour {
public:
    static constexpr const char* kMONOCHROME_LERP = "_MonochromeLerp";
    static constexpr const char* kTINT_COLOR = "_TintColor";

    engine::Ref<engine::Image> m_Image;
    engine::Color m_Color = engine::Color::White();
    std::shared_ptr<engine::Material> m_OriginalMaterial;

    engine::Color MonochromeColor() const { return m_Color; }
    void SetMonochromeColor(engine::Color color);
    float MonochromeValue() const;
    void SetMonochromeValue(float value);

    // Waits for the end of the frame, then binds the graphic of the same object.
    virtual engine::Routine ResetComponent();
    virtual std::shared_ptr<engine::Material> GetGraphicMaterial() const;
    virtual void SetGraphicMaterial(std::shared_ptr<engine::Material> material);

protected:
    // Makes the copy (once the template has set the original) and applies the tint.
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

class MonochromeSpineGraphic : public MonochromeImage {
public:
    engine::Ref<engine::spine::SkeletonGraphic> m_Spine;

    engine::Routine ResetComponent() override;
    std::shared_ptr<engine::Material> GetGraphicMaterial() const override;
    void SetGraphicMaterial(std::shared_ptr<engine::Material> material) override;
};

class MonochromeSpineGraphicRenderTexture : public MonochromeImage {
public:
    engine::Ref<engine::spine::SkeletonRenderTexture> m_RenderTexture;

    engine::Routine ResetComponent() override;
    // The material the render texture draws its quad with.
    std::shared_ptr<engine::Material> GetGraphicMaterial() const override;
    void SetGraphicMaterial(std::shared_ptr<engine::Material> material) override;
};
