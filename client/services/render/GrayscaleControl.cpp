/*
 * Gives the image a private material copy and writes the gray amount and colour into it. The copy
 * is made on first need, so a toggle before Start is kept and Start then puts that same copy on
 * the image.
 */
#include "client/services/render/GrayscaleControl.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

std::shared_ptr<engine::Material> GrayscaleControl::InstanceMaterial() {
    if (!instanceMaterial && grayscaleMaterial) instanceMaterial = std::make_shared<engine::Material>(*grayscaleMaterial);
    return instanceMaterial;
}

void GrayscaleControl::Start() {
    if (!grayscaleMaterial) return;
    materialPropertyBlock.emplace();
    if (auto* image = GetComponent<engine::Image>()) image->SetMaterial(InstanceMaterial());
    // Applies the flag as it stands, whether preset or toggled earlier.
    ToggleGrayscale(isGrayscale);
}

void GrayscaleControl::ToggleGrayscale(bool gray) {
    isGrayscale = gray;
    if (auto material = InstanceMaterial()) material->SetFloat(kGRAYSCALE_AMOUNT, gray ? 1.0f : 0.0f);
}

void GrayscaleControl::OnChangedColor() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    if (auto material = InstanceMaterial()) material->SetColor(engine::Material::kCOLOR, image->GetColor());
}
