#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetLoaders.h"

namespace engine {

// A text or binary file from a pack (kinds text, json and bytes).
class TextAsset : public AssetObject {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes) : AssetObject(std::move(name)), m_Bytes(std::move(bytes)) {}

    std::string_view Text() const { return {reinterpret_cast<const char*>(m_Bytes.data()), m_Bytes.size()}; }
    std::span<const std::uint8_t> Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// A JSON file from a pack: its text and the parsed document, members in file order.
class JsonAsset : public AssetObject {
public:
    JsonAsset(std::string name, std::string text, nlohmann::ordered_json document);

    const std::string& Text() const { return m_Text; }
    // Read with <nlohmann/json.hpp>.
    const nlohmann::ordered_json& Document() const { return *m_Document; }

private:
    std::string m_Text;
    // Held apart so that this header needs only the JSON library's declarations.
    std::shared_ptr<const nlohmann::ordered_json> m_Document;
};

// A sprite is a name with a size and a pivot (fractions of the size); there are no pixels.
class Sprite : public AssetObject {
public:
    Sprite(std::string name, int width, int height, float pivotX = 0.5f, float pivotY = 0.5f, std::string textureName = {})
        : AssetObject(std::move(name)), m_Width(width), m_Height(height), m_PivotX(pivotX), m_PivotY(pivotY),
          m_TextureName(std::move(textureName)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    float PivotX() const { return m_PivotX; }
    float PivotY() const { return m_PivotY; }
    // The texture the sprite is cut from; empty for a sprite of its own.
    const std::string& TextureName() const { return m_TextureName; }

private:
    int m_Width;
    int m_Height;
    float m_PivotX;
    float m_PivotY;
    std::string m_TextureName;
};

class Texture2D : public AssetObject {
public:
    Texture2D(std::string name, int width, int height) : AssetObject(std::move(name)), m_Width(width), m_Height(height) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    int m_Width;
    int m_Height;
};

// Sprites found by their exact name (case matters), kept in the atlas's order.
class SpriteAtlas : public AssetObject {
public:
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
        : AssetObject(std::move(name)), m_Sprites(std::move(sprites)) {}

    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return m_Sprites; }
    int SpriteCount() const { return static_cast<int>(m_Sprites.size()); }

private:
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
};

} // namespace engine
