#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of the components that would draw something: a material, values of its own over the
// material (a property block), and a sorting place.
class Renderer : public Behaviour {
public:
    // The (first) material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_Materials.empty() ? kNoMaterial : m_Materials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Every material, one per part drawn (a skeleton's atlas pages); the first is SharedMaterial().
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own material: the first call replaces a shared material by a copy of it
    // (named "<name> (Instance)"; a new default material when there was none) that later calls
    // return.
    const std::shared_ptr<Material>& GetMaterial();
    // Assigns a material that this renderer treats as its own.
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasInstancedMaterial() const { return m_Instanced; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_Block = block; }
    // Copies the renderer's values into the block (an empty block when none were set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_Block; }
    bool HasPropertyBlock() const { return !m_Block.IsEmpty(); }

    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string layer) { m_SortingLayer = std::move(layer); }

private:
    std::shared_ptr<Material>& First();

    static inline const std::shared_ptr<Material> kNoMaterial;
    std::vector<std::shared_ptr<Material>> m_Materials;
    bool m_Instanced = false;
    MaterialPropertyBlock m_Block;
    int m_SortingOrder = 0;
    std::string m_SortingLayer = "Default";
};

} // namespace engine
