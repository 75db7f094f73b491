#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class FontAsset;

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 FromColor(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class kTEXT_ALIGNMENT {
    TopLeft, Top, TopRight, TopJustified,
    Left, Center, Right, Justified,
    BottomLeft, Bottom, BottomRight, BottomJustified,
    BaselineLeft, Baseline, BaselineRight,
    MidlineLeft, Midline, MidlineRight,
};
enum class kTEXT_OVERFLOW { Overflow, Ellipsis, Masking, Truncate, ScrollRect, Page, Linked };
enum class kFONT_STYLE : int { Normal = 0, Bold = 1, Italic = 2, Underline = 4, LowerCase = 8, UpperCase = 16, SmallCaps = 32, Strikethrough = 64 };

// One character of the laid-out text. Corners are in the text's local space.
struct TextCharacterInfo {
    char32_t Character = 0;
    int Index = 0;          // position in the source text (bytes of UTF-8)
    int LineNumber = 0;
    bool IsVisible = false; // whitespace takes space but has no quad
    int MaterialReferenceIndex = 0;
    int VertexIndex = 0;    // first of its four vertices in the mesh (visible characters only)
    float PointSize = 0;
    float XAdvance = 0;
    Vector3 BottomLeft, TopLeft, TopRight, BottomRight;
    float Ascender = 0, Descender = 0, Baseline = 0;
    Color32 VertexColor;
};

struct TextLineInfo {
    int FirstCharacterIndex = 0;
    int LastCharacterIndex = -1;
    int CharacterCount = 0;
    int VisibleCharacterCount = 0;
    float Width = 0;
    float Ascender = 0, Descender = 0, Baseline = 0;
};

// The vertices of one material: four per visible character, in the order
// bottom-left, top-left, top-right, bottom-right.
struct TextMeshInfo {
    std::vector<Vector3> Vertices;
    std::vector<Color32> Colors32;
    int VertexCount() const { return static_cast<int>(Vertices.size()); }
};

struct TextInfo {
    int CharacterCount = 0;
    int SpaceCount = 0;
    int WordCount = 0;
    int LineCount = 0;
    std::vector<TextCharacterInfo> CharacterInfo;
    std::vector<TextLineInfo> LineInfo;
    std::vector<TextMeshInfo> MeshInfo;
};

// The text component. The string is kept exactly as given, rich-text tags
// included; the layout reads <color>, <alpha>, <size> and <br> and gives every
// other tag no width. Layout is deterministic from the font's fixed metrics:
// scale = font size / point size, a line is (ascent - descent + gap) * scale
// high plus line spacing in hundredths of the font size. The text info is
// what the last layout produced: ForceMeshUpdate lays out now, and the frame's
// canvas pass lays out texts whose string or settings changed.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);

    const std::shared_ptr<FontAsset>& Font() const { return m_Font; }
    void SetFont(std::shared_ptr<FontAsset> font);
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size);
    bool EnableAutoSizing() const { return m_AutoSize; }
    void SetEnableAutoSizing(bool v);
    float FontSizeMin() const { return m_FontSizeMin; }
    void SetFontSizeMin(float v);
    float FontSizeMax() const { return m_FontSizeMax; }
    void SetFontSizeMax(float v);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v);
    float CharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(float v);
    kTEXT_ALIGNMENT Alignment() const { return m_Alignment; }
    void SetAlignment(kTEXT_ALIGNMENT a);
    bool EnableWordWrapping() const { return m_WordWrap; }
    void SetEnableWordWrapping(bool v);
    kTEXT_OVERFLOW OverflowMode() const { return m_Overflow; }
    void SetOverflowMode(kTEXT_OVERFLOW m) { m_Overflow = m; }
    int FontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style);
    bool RichText() const { return m_RichText; }
    void SetRichText(bool v);
    // left, top, right, bottom
    Vector4 Margin() const { return m_Margin; }
    void SetMargin(Vector4 m);
    int MaxVisibleCharacters() const { return m_MaxVisibleCharacters; }
    void SetMaxVisibleCharacters(int n) { m_MaxVisibleCharacters = n; }
    void SetColor(Color c) override;

    // The size the last layout used (the auto size when auto sizing).
    float ActiveFontSize() const { return m_ActiveFontSize; }

    // The width of the longest line laid out without wrapping.
    float PreferredWidth() const override;
    // The height laid out in the current width.
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    float FlexibleWidth() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    // Size of a string laid out with this text's settings; width 0 means unbounded.
    Vector2 GetPreferredValues(std::string_view text, float width = 0, float height = 0) const;

    // Lays out now and rebuilds the mesh (vertex colours reset to the text's).
    void ForceMeshUpdate();
    // The text info of the last layout.
    const TextInfo& GetTextInfo() const { return m_Info; }
    // Writable: change vertex colours or positions, then UpdateVertexData.
    TextInfo& GetTextInfoMutable() { return m_Info; }
    // Pushes edited vertex data to the (notional) mesh.
    void UpdateVertexData() { ++m_VertexUploads; }
    int VertexUploads() const { return m_VertexUploads; }
    bool IsLayoutDirty() const { return m_Dirty; }

    // The text with every rich-text tag removed.
    std::string ParsedText() const;

    // Lays out every active text whose string, settings or rectangle changed since its last layout.
    static void UpdateDirtyTexts();
    // The rectangle may have changed size: the frame's pass checks this text.
    void MarkRectChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkDirty();
    void MarkMeshDirty();

    std::string m_Text;
    std::shared_ptr<FontAsset> m_Font;
    float m_FontSize = 36;
    float m_ActiveFontSize = 36;
    bool m_AutoSize = false;
    float m_FontSizeMin = 18;
    float m_FontSizeMax = 72;
    float m_LineSpacing = 0;
    float m_CharacterSpacing = 0;
    kTEXT_ALIGNMENT m_Alignment = kTEXT_ALIGNMENT::TopLeft;
    bool m_WordWrap = true;
    kTEXT_OVERFLOW m_Overflow = kTEXT_OVERFLOW::Overflow;
    int m_FontStyle = 0;
    bool m_RichText = true;
    Vector4 m_Margin;
    int m_MaxVisibleCharacters = 99999;
    bool m_Dirty = true;
    bool m_Listed = false; // in the frame's list of texts to check
    int m_VertexUploads = 0;
    Vector2 m_LaidOutRectSize{-1, -1};
    // Preferred sizes are read many times per layout pass; they change only with the settings.
    mutable bool m_PreferredWidthValid = false;
    mutable float m_PreferredWidth = 0;
    mutable bool m_PreferredHeightValid = false;
    mutable float m_PreferredHeightForWidth = -1;
    mutable float m_PreferredHeight = 0;
    TextInfo m_Info;
};

} // namespace engine
