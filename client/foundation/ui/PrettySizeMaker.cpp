/*
 * Compares the aspect of a reference, an image's sprite or a fixed size, with that of the frame
 * and sets the fitter so that the picture covers the frame. Awake fills in the references if the
 * rectangle is missing, and Start then applies the fit when IsAuto is set.
 */
#include "client/foundation/ui/PrettySizeMaker.h"

#include <cmath>
#include <limits>

#include "engine/assets/AssetTypes.h"

void PrettySizeMaker::Reset() {
    engine::Transform* t = GetTransform();
    m_RectTransform = t && t->IsRect() ? t : nullptr;
    m_RatioFitter = GetComponent<engine::AspectRatioFitter>();
    if (auto* image = GetComponent<engine::Image>()) {
        m_ReferenceRect = kREF_RECT::ImageComponent;
        m_ReferenceImage = image;
    } else {
        // Without an image the rectangle's present size becomes the reference aspect.
        m_ReferenceRect = kREF_RECT::Vector2Value;
        m_ReferenceSize = m_RectTransform ? m_RectTransform->RectSize() : engine::Vector2{};
    }
}

void PrettySizeMaker::Awake() {
    if (!m_RectTransform) Reset();
}

void PrettySizeMaker::Start() {
    if (IsAuto) MakePrettySize();
}

float PrettySizeMaker::GetSpriteRatio() const {
    float width = 0, height = 0;
    if (m_ReferenceRect == kREF_RECT::ImageComponent) {
        const auto& sprite = m_ReferenceImage ? m_ReferenceImage->GetSprite() : nullptr;
        if (sprite) {
            width = static_cast<float>(sprite->Width());
            height = static_cast<float>(sprite->Height());
        }
    } else {
        width = m_ReferenceSize.x;
        height = m_ReferenceSize.y;
    }
    return height > 0 && width > 0 ? width / height : 0.0f;
}

PrettySizeMaker::kSTRETH_DRIECTION PrettySizeMaker::GetStrethDirection() const {
    engine::Vector2 size = m_RectTransform ? m_RectTransform->RectSize() : engine::Vector2{};
    float r = GetSpriteRatio();
    // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
    if (!(size.y > 0) || !(r > 0)) return kSTRETH_DRIECTION::None;
    float a = size.x / size.y;
    // No positive float is below denorm_min, so only an exact match counts as equal.
    if (std::fabs(a - r) < std::numeric_limits<float>::denorm_min()) return kSTRETH_DRIECTION::None;
    return a < r ? kSTRETH_DRIECTION::Width : kSTRETH_DRIECTION::Height;
}

void PrettySizeMaker::MakePrettySize() {
    engine::AspectRatioFitter* fitter = m_RatioFitter.Get();
    engine::Transform* rect = m_RectTransform.Get();
    float r = GetSpriteRatio();
    if (!fitter || !rect || !(r > 0)) return;
    // The fitter is off while the frame is measured, so that it does not drive the size; the zero
    // size delta makes stretched anchors give the parent's own size.
    fitter->SetEnabled(false);
    rect->SetSizeDelta({0, 0});
    kSTRETH_DRIECTION direction = GetStrethDirection();
    // A 200x100 picture has ratio 2. In a 300x300 frame (ratio 1) the height stays 300 and the
    // width becomes 600; None is handled like Height.
    fitter->SetAspectMode(direction == kSTRETH_DRIECTION::Width ? engine::kASPECT_MODE::HeightControlsWidth
                                                                : engine::kASPECT_MODE::WidthControlsHeight);
    fitter->SetAspectRatio(r);
    fitter->SetEnabled(true);
}
