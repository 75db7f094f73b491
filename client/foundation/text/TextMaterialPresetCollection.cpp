/*
 * Turns a JSON resource into a collection of text materials, and the collection into a lookup
 * table. The loader installed by RegisterLoader reads the text into plain file structs,
 * MakeMaterial builds a material from each entry, and GetDictionary later indexes the result by
 * preset number. One bad entry fails the whole step, so no partly filled collection or table comes
 * out.
 */
#include "client/foundation/text/TextMaterialPresetCollection.h"

#include "engine/core/Log.h"
#include "platform/RecordMapping.h"

namespace {

// The structs in this block mirror the JSON layout: their member names are its keys, which is why
// both name and Name occur.
struct MaterialFile {
    std::string Name;
    std::string Shader = "TextMeshPro/Distance Field";
    std::map<std::string, float> Floats;
    std::map<std::string, std::vector<float>> Colors;
    BRACKWEN_FIELDS(Name, Shader, Floats, Colors)
};

struct PresetFile {
    std::string name;
    int PresetName = 0;
    MaterialFile PresetMaterial;
    BRACKWEN_FIELDS(name, PresetName, PresetMaterial)
};

struct CollectionFile {
    std::vector<PresetFile> TextMaterialPresets;
    BRACKWEN_FIELDS(TextMaterialPresets)
};

std::shared_ptr<engine::Material> MakeMaterial(const MaterialFile& file, std::string& error) {
    auto material = std::make_shared<engine::Material>(file.Shader, file.Name);
    for (const auto& [property, value] : file.Floats) material->SetFloat(property, value);
    for (const auto& [property, rgba] : file.Colors) {
        // Has to come before the four components are indexed below. A colour given as three
        // numbers rejects the material, and through it the whole collection.
        if (rgba.size() != 4) {
            error = "colour " + property + " of material " + file.Name + " needs four components";
            return nullptr;
        }
        material->SetColor(property, engine::Color{rgba[0], rgba[1], rgba[2], rgba[3]});
    }
    return material;
}

} // namespace

TextMaterialPresetCollection::TextMaterialPresetCollection(std::string assetName,
                                                           std::vector<TextMaterialPresetCollectionData> presets)
    : engine::AssetObject(std::move(assetName)), TextMaterialPresets(std::move(presets)) {}

std::optional<TextMaterialPresetCollection::Dictionary> TextMaterialPresetCollection::GetDictionary() const {
    Dictionary dictionary;
    for (const auto& preset : TextMaterialPresets) {
        // emplace reports false when the preset number is already present; the part built so far
        // is then dropped.
        if (!dictionary.emplace(preset.PresetName, preset.PresetMaterial).second) {
            engine::Log::Error("text material preset " + std::to_string(static_cast<int>(preset.PresetName)) +
                               " is listed twice in " + Name());
            return std::nullopt;
        }
    }
    return dictionary;
}

void TextMaterialPresetCollection::OnValidate() {
    for (auto& preset : TextMaterialPresets) preset.name = std::to_string(static_cast<int>(preset.PresetName));
}

void TextMaterialPresetCollection::RegisterLoader() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::AssetLoaders::Register<TextMaterialPresetCollection>(
        engine::kASSET_KIND::Json,
        [](const engine::AssetBytes& bytes, std::string& error) -> std::shared_ptr<TextMaterialPresetCollection> {
            CollectionFile file;
            if (!platform::FromJSONText(bytes.Text(), file, &error)) return nullptr;
            std::vector<TextMaterialPresetCollectionData> presets;
            for (const auto& entry : file.TextMaterialPresets) {
                auto material = MakeMaterial(entry.PresetMaterial, error);
                if (!material) return nullptr;
                // The enumeration has int as its fixed underlying type, so any number from the
                // file is a valid value even without a named member.
                presets.push_back({entry.name, static_cast<kTEXT_MATERIAL_PRESET>(entry.PresetName), std::move(material)});
            }
            return std::make_shared<TextMaterialPresetCollection>(std::string(bytes.Name), std::move(presets));
        });
}
