#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Math.h"

namespace engine {

// A texture as materials hold it: a Texture2D from a pack or a RenderTexture.
using TextureRef = std::shared_ptr<AssetObject>;

// Named shader values. A value that was never set reads as 0, (0, 0, 0, 0) or null; Has* tells
// whether it was set. Integers are kept as floats, as shaders see them.
class ShaderProperties {
public:
    void SetFloat(std::string_view name, float value) { Put(m_Floats, name, value); }
    float GetFloat(std::string_view name) const { return Find(m_Floats, name, 0.0f); }
    bool HasFloat(std::string_view name) const { return m_Floats.contains(name); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, Color value) { Put(m_Colors, name, value); }
    Color GetColor(std::string_view name) const { return Find(m_Colors, name, Color{0, 0, 0, 0}); }
    bool HasColor(std::string_view name) const { return m_Colors.contains(name); }
    void SetVector(std::string_view name, Vector4 value) { Put(m_Vectors, name, value); }
    Vector4 GetVector(std::string_view name) const { return Find(m_Vectors, name, Vector4{}); }
    bool HasVector(std::string_view name) const { return m_Vectors.contains(name); }
    void SetTexture(std::string_view name, TextureRef texture) { Put(m_Textures, name, std::move(texture)); }
    TextureRef GetTexture(std::string_view name) const { return Find(m_Textures, name, TextureRef{}); }
    bool HasTexture(std::string_view name) const { return m_Textures.contains(name); }
    // A value of any kind under the name.
    bool HasProperty(std::string_view name) const {
        return HasFloat(name) || HasColor(name) || HasVector(name) || HasTexture(name);
    }
    bool IsEmpty() const { return m_Floats.empty() && m_Colors.empty() && m_Vectors.empty() && m_Textures.empty(); }
    void Clear() { *this = ShaderProperties{}; }

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;
    template <class T>
    static void Put(Table<T>& table, std::string_view name, T value) {
        auto it = table.find(name);
        if (it != table.end())
            it->second = std::move(value);
        else
            table.emplace(std::string(name), std::move(value));
    }
    template <class T>
    static T Find(const Table<T>& table, std::string_view name, T fallback) {
        auto it = table.find(name);
        return it != table.end() ? it->second : fallback;
    }

    Table<float> m_Floats;
    Table<Color> m_Colors;
    Table<Vector4> m_Vectors;
    Table<TextureRef> m_Textures;
};

// A shader's settings: its values, keywords and render queue. Copying a material (the copy
// constructor, or std::make_shared<Material>(*other)) gives an independent one.
class Material : public ShaderProperties {
public:
    static constexpr int kGEOMETRY_QUEUE = 2000;
    static constexpr const char* kCOLOR = "_Color";
    static constexpr const char* kMAIN_TEX = "_MainTex";

    explicit Material(std::string shaderName = "Standard", std::string name = {});

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& ShaderName() const { return m_ShaderName; }
    void SetShaderName(std::string name) { m_ShaderName = std::move(name); }

    using ShaderProperties::GetColor;
    using ShaderProperties::SetColor;
    // "_Color" and "_MainTex".
    Color GetColor() const { return GetColor(kCOLOR); }
    void SetColor(Color color) { SetColor(kCOLOR, color); }
    TextureRef MainTexture() const { return GetTexture(kMAIN_TEX); }
    void SetMainTexture(TextureRef texture) { SetTexture(kMAIN_TEX, std::move(texture)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted.
    std::vector<std::string> ShaderKeywords() const;

    // -1 means the shader's own queue (kGEOMETRY_QUEUE here), which RenderQueue() then reports.
    int RenderQueue() const { return m_RenderQueue < 0 ? kGEOMETRY_QUEUE : m_RenderQueue; }
    int RawRenderQueue() const { return m_RenderQueue; }
    // Clamped to [-1, 5000].
    void SetRenderQueue(int queue);

    // Takes every value and keyword of the other material; name, shader and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    std::string m_Name;
    std::string m_ShaderName;
    std::set<std::string, std::less<>> m_Keywords;
    int m_RenderQueue = -1;
};

// Values set on one renderer over its material, which stays shared.
class MaterialPropertyBlock : public ShaderProperties {};

} // namespace engine
