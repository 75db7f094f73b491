/*
 * Puts a private material copy on a graphic and reads and writes its tint and blend amount. The
 * base class does this through the virtual GetGraphicMaterial and SetGraphicMaterial, which the
 * two spine classes redirect to their own graphic. The graphic has to be bound before Awake,
 * because ResetComponent only binds the reference and does not make the copy.
 */
#include "client/services/render/MonochromeImage.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

void MonochromeImage::Awake() {
    if (!m_OriginalMaterial) {
        Log::Warning("MonochromeImage on " + Name() + " has no monochrome material");
        return;
    }
    // The copy goes on before the tint, since SetMonochromeColor writes to whichever material the
    // graphic holds at that moment.
    SetGraphicMaterial(std::make_shared<Material>(*m_OriginalMaterial));
    SetMonochromeColor(m_Color);
}

void MonochromeImage::SetMonochromeColor(Color color) {
    // Stored even when there is no material yet, so that Awake can apply it.
    m_Color = color;
    if (auto material = GetGraphicMaterial()) material->SetColor(kTINT_COLOR, color);
}

float MonochromeImage::MonochromeValue() const {
    auto material = GetGraphicMaterial();
    return material ? material->GetFloat(kMONOCHROME_LERP) : 0.0f;
}

void MonochromeImage::SetMonochromeValue(float value) {
    if (auto material = GetGraphicMaterial()) material->SetFloat(kMONOCHROME_LERP, value);
}

Routine MonochromeImage::ResetComponent() {
    // Taken before the wait because the component may be destroyed during it; the test afterwards
    // then skips the binding.
    Ref<MonochromeImage> self = this;
    co_await EndOfFrame();
    if (self) self->m_Image = self->GetComponent<Image>();
}

std::shared_ptr<Material> MonochromeImage::GetGraphicMaterial() const { return m_Image ? m_Image->GetMaterial() : nullptr; }

void MonochromeImage::SetGraphicMaterial(std::shared_ptr<Material> material) {
    if (m_Image) m_Image->SetMaterial(std::move(material));
}

Routine MonochromeSpineGraphic::ResetComponent() {
    Ref<MonochromeSpineGraphic> self = this;
    co_await EndOfFrame();
    if (self) self->m_Spine = self->GetComponent<spine::SkeletonGraphic>();
}

std::shared_ptr<Material> MonochromeSpineGraphic::GetGraphicMaterial() const {
    return m_Spine ? m_Spine->GetMaterial() : nullptr;
}

void MonochromeSpineGraphic::SetGraphicMaterial(std::shared_ptr<Material> material) {
    if (m_Spine) m_Spine->SetMaterial(std::move(material));
}

Routine MonochromeSpineGraphicRenderTexture::ResetComponent() {
    Ref<MonochromeSpineGraphicRenderTexture> self = this;
    co_await EndOfFrame();
    if (self) self->m_RenderTexture = self->GetComponent<spine::SkeletonRenderTexture>();
}

std::shared_ptr<Material> MonochromeSpineGraphicRenderTexture::GetGraphicMaterial() const {
    return m_RenderTexture ? m_RenderTexture->QuadMaterial() : nullptr;
}

void MonochromeSpineGraphicRenderTexture::SetGraphicMaterial(std::shared_ptr<Material> material) {
    if (m_RenderTexture) m_RenderTexture->SetQuadMaterial(std::move(material));
}
