#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/render/Material.h"

// Named text materials. The enumeration has no named members yet; presets are
// numbers until the art names them.
enum class kTEXT_MATERIAL_PRESET : int {};

struct TextMaterialPresetCollectionData {
    std::string name;
    kTEXT_MATERIAL_PRESET PresetName{};
    std::shared_ptr<engine::Material> PresetMaterial;
};

// A list of text material presets. As a built-in resource it is a JSON object
// {"TextMaterialPresets": [{"name", "PresetName", "PresetMaterial": {"Name",
// "Shader", "Floats": {property: value}, "Colors": {property: [r, g, b, a]}}}]}.
class TextMaterialPresetCollection : public engine::AssetObject {
public:
    using Dictionary = std::map<kTEXT_MATERIAL_PRESET, std::shared_ptr<engine::Material>>;

    TextMaterialPresetCollection(std::string assetName, std::vector<TextMaterialPresetCollectionData> presets);

    // A new table in list order; nullopt (and an error) when two entries name
    // the same preset.
    std::optional<Dictionary> GetDictionary() const;
    // Editor step: names each entry after its preset.
    void OnValidate();

    std::vector<TextMaterialPresetCollectionData> TextMaterialPresets;

    // Lets ResourceManager::LoadResource read the collection; idempotent.
    static void RegisterLoader();
};
