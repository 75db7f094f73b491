#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetLoaders.h"

namespace engine {

class Material;

// A font as the text layout sees it: fixed metrics at a point size and one
// advance per character class. Advances are in font units (at PointSize);
// wide (CJK, Hangul, kana) characters take the wide advance, spaces the space
// advance, everything else the regular one, unless a character has its own.
class FontAsset : public AssetObject {
public:
    explicit FontAsset(std::string name, float pointSize = 36, float ascentLine = 28, float descentLine = -8);

    float PointSize() const { return m_PointSize; }
    // Above the baseline (positive).
    float AscentLine() const { return m_AscentLine; }
    // Below the baseline (negative).
    float DescentLine() const { return m_DescentLine; }
    // Extra space between lines, in font units.
    float LineGap() const { return m_LineGap; }
    void SetLineGap(float gap) { m_LineGap = gap; }
    float LineHeight() const { return m_AscentLine - m_DescentLine + m_LineGap; }

    float RegularAdvance() const { return m_RegularAdvance; }
    float WideAdvance() const { return m_WideAdvance; }
    float SpaceAdvance() const { return m_SpaceAdvance; }
    void SetAdvances(float regular, float wide, float space);
    void SetCharacterAdvance(char32_t c, float advance) { m_Advances[c] = advance; }
    float Advance(char32_t c) const;
    static bool IsWide(char32_t c);

    // Advances measured on the fonts that draw the text, as fractions of the
    // point size (nothing for a character they lack); they take the place of
    // every font's own. Without one, the fixed metrics above hold.
    using AdvanceSource = std::function<std::optional<float>(char32_t)>;
    static void SetAdvanceSource(AdvanceSource source);
    static bool HasAdvanceSource();

    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> m) { m_Material = std::move(m); }
    // The glyph atlas texture, kept for the game to read.
    const std::string& AtlasTextureName() const { return m_AtlasTextureName; }
    void SetAtlasTextureName(std::string n) { m_AtlasTextureName = std::move(n); }

private:
    float m_PointSize;
    float m_AscentLine;
    float m_DescentLine;
    float m_LineGap = 0;
    float m_RegularAdvance;
    float m_WideAdvance;
    float m_SpaceAdvance;
    std::unordered_map<char32_t, float> m_Advances;
    std::shared_ptr<Material> m_Material;
    std::string m_AtlasTextureName;
};

} // namespace engine
