#pragma once
#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// Switches the image on its object between its colours and gray through its
// own copy of a grayscale material ("_GrayscaleAmount", "_Color").
class GrayscaleControl : public engine::Behaviour {
public:
    static constexpr const char* kGRAYSCALE_AMOUNT = "_GrayscaleAmount";

    std::shared_ptr<engine::Material> grayscaleMaterial;
    std::shared_ptr<engine::Material> instanceMaterial;
    std::optional<engine::MaterialPropertyBlock> materialPropertyBlock;
    bool isGrayscale = false;

    // This image's copy, made from the grayscale material when missing.
    std::shared_ptr<engine::Material> InstanceMaterial();
    void ToggleGrayscale(bool gray);
    // The material does not follow the image's colour by itself.
    void OnChangedColor();
    void OnToggleButtonClick() { ToggleGrayscale(!isGrayscale); }

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
