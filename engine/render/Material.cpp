/*
 * Edits a material's keyword set and render queue, and copies values between materials.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string shaderName, std::string name) : m_Name(std::move(name)), m_ShaderName(std::move(shaderName)) {}

void Material::EnableKeyword(std::string_view keyword) {
    if (!keyword.empty() && !m_Keywords.contains(keyword)) m_Keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = m_Keywords.find(keyword);
    // Erased through the iterator, since the lookup takes a string_view without building a string.
    if (it != m_Keywords.end()) m_Keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return m_Keywords.contains(keyword); }

std::vector<std::string> Material::ShaderKeywords() const { return {m_Keywords.begin(), m_Keywords.end()}; }

// Every negative queue becomes -1, the shader's own.
void Material::SetRenderQueue(int queue) { m_RenderQueue = std::clamp(queue, -1, 5000); }

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Assigning only the base part copies the value tables and leaves name, shader and queue
    // alone. The textures themselves are shared, not duplicated.
    static_cast<ShaderProperties&>(*this) = static_cast<const ShaderProperties&>(other);
    m_Keywords = other.m_Keywords;
}

} // namespace engine
