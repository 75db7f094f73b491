#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    m_Instanced = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (!m_Instanced) {
        auto copy = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        if (m_Material) copy->SetName(m_Material->Name() + " (Instance)");
        m_Material = std::move(copy);
        m_Instanced = true;
    }
    return m_Material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    m_Instanced = m_Material != nullptr;
}

} // namespace engine
