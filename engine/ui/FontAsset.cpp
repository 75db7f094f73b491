/*
 * Answers how far the text layout moves on for a character. Advance tries a measuring function
 * shared by all fonts, then the font's own per-character table, then the wide, space or regular
 * class advance.
 */
#include "engine/ui/FontAsset.h"

namespace engine {
namespace {
FontAsset::AdvanceSource& SharedAdvanceSource() {
    static FontAsset::AdvanceSource source;
    return source;
}
} // namespace

void FontAsset::SetAdvanceSource(AdvanceSource source) { SharedAdvanceSource() = std::move(source); }
bool FontAsset::HasAdvanceSource() { return static_cast<bool>(SharedAdvanceSource()); }

// A size of zero or less becomes 36. The default advances derive from the corrected size: at 36,
// regular is 18, wide 36 and space 9.
FontAsset::FontAsset(std::string name, float pointSize, float ascentLine, float descentLine)
    : AssetObject(std::move(name)), m_PointSize(pointSize > 0 ? pointSize : 36), m_AscentLine(ascentLine),
      m_DescentLine(descentLine), m_RegularAdvance(m_PointSize * 0.5f), m_WideAdvance(m_PointSize),
      m_SpaceAdvance(m_PointSize * 0.25f) {}

void FontAsset::SetAdvances(float regular, float wide, float space) {
    m_RegularAdvance = regular;
    m_WideAdvance = wide;
    m_SpaceAdvance = space;
}

// Half-width forms from 0xFF61 on are left out and take the regular advance.
bool FontAsset::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

float FontAsset::Advance(char32_t c) const {
    // Tested first so that a measured source cannot give the zero-width space a width.
    if (c == 0x200B) return 0;
    if (const AdvanceSource& source = SharedAdvanceSource())
        if (const std::optional<float> measured = source(c)) return *measured * m_PointSize;
    if (auto it = m_Advances.find(c); it != m_Advances.end()) return it->second;
    if (c == U' ' || c == U'\t' || c == 0x3000) return c == 0x3000 ? m_WideAdvance : m_SpaceAdvance;
    if (c == 0x200B) return 0;
    return IsWide(c) ? m_WideAdvance : m_RegularAdvance;
}

} // namespace engine
