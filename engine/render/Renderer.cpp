/*
 * Material slots are handled here, along with a flag telling whether the first one belongs to this
 * renderer alone. Assigning shared materials clears the flag, and GetMaterial copies on first use.
 */
#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<Material>& Renderer::First() {
    // Guarantees a front element, possibly null, so callers can assign through the reference.
    if (m_Materials.empty()) m_Materials.emplace_back();
    return m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    First() = std::move(material);
    m_Instanced = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    m_Instanced = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    std::shared_ptr<Material>& first = First();
    if (!m_Instanced) {
        auto copy = first ? std::make_shared<Material>(*first) : std::make_shared<Material>();
        if (first) copy->SetName(first->Name() + " (Instance)");
        first = std::move(copy);
        m_Instanced = true;
    }
    return first;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    std::shared_ptr<Material>& first = First();
    first = std::move(material);
    // Assigning null leaves the flag off, so the next GetMaterial builds a default material.
    m_Instanced = first != nullptr;
}

} // namespace engine
