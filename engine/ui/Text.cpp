/*
 * Turns a string with markup into positioned, coloured quads. ParseGlyphs strips the tags and
 * records their effect on each glyph, RunLayout breaks the glyphs into lines, and ForceMeshUpdate
 * places them in the rectangle and fills m_Info. Measuring uses the same first two steps, so
 * preferred sizes follow the same wrapping rules as the mesh. Setters only mark a text and put it
 * on a shared list, which UpdateDirtyTexts works through, so several changes before a pass cost
 * one layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Utf8.h"

namespace engine {

Color32 Color32::FromColor(Color c) {
    // Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5,
    // which rounds to 128.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

namespace {

// A character after tag parsing, with the state of the tags around it.
struct Glyph {
    char32_t C = 0;
    // Byte offset in the source string where the character or its tag begins, not a character
    // count.
    int Source = 0;
    float SizeScale = 1; // relative to the component's font size
    bool HasColor = false;
    Color32 Tint;
    // -1 means that no alpha tag applies.
    int Alpha = -1; // from <alpha>, replacing the colour's
    bool LineBreak = false;
    bool Sprite = false;
};

// Fills the character slot of a sprite tag. Later steps recognise sprites by the Sprite flag, not
// by this value.
constexpr char32_t kSpriteGlyph = 0xE000;

// The leading # is optional. All digits are checked before any is converted, and out is left
// untouched on failure.
bool ParseHexColor(std::string_view v, Color32& out) {
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    for (char ch : v)
        if (hex(ch) < 0) return false;
    auto byte = [&](size_t at) { return static_cast<std::uint8_t>(hex(v[at]) * 16 + hex(v[at + 1])); };
    // A single digit is doubled, as in CSS: f gives 15 * 17 = 255 and 8 gives 136, the same as 88.
    auto nib = [&](size_t at) { return static_cast<std::uint8_t>(hex(v[at]) * 17); };
    switch (v.size()) {
    case 3: out = {nib(0), nib(1), nib(2), 255}; return true;
    case 4: out = {nib(0), nib(1), nib(2), nib(3)}; return true;
    case 6: out = {byte(0), byte(2), byte(4), 255}; return true;
    case 8: out = {byte(0), byte(2), byte(4), byte(6)}; return true;
    default: return false;
    }
}

// Accepts a value in matching quotes. Hex needs its # here, and names are matched in lower case
// only, so Red is refused.
bool ParseColorValue(std::string_view v, Color32& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return ParseHexColor(v, out);
    static const std::unordered_map<std::string_view, Color32> kNames = {
        {"black", {0, 0, 0, 255}},       {"blue", {0, 0, 255, 255}},       {"green", {0, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}, {"red", {255, 0, 0, 255}},
        {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
    };
    if (auto it = kNames.find(v); it != kNames.end()) {
        out = it->second;
        return true;
    }
    return false;
}

// Tags the layout knows; any other bracketed run is text.
bool IsKnownTag(std::string_view name) {
    static const char* kTags[] = {"b", "i", "u", "s", "color", "size", "alpha", "sprite", "br", "line-indent", "indent",
                                  "mark", "sup", "sub", "font", "material", "align", "cspace", "mspace", "nobr",
                                  "noparse", "lowercase", "uppercase", "smallcaps", "allcaps", "voffset", "width",
                                  "link", "style", "gradient", "rotate", "pos", "margin", "margin-left",
                                  "margin-right", "line-height", "space", "page", "font-weight", "strikethrough",
                                  "underline", "mark"};
    for (const char* t : kTags)
        if (name == t) return true;
    return false;
}

struct TagState {
    // The first entry is the component's own size and is never popped, so back() is valid at any
    // time.
    std::vector<float> Sizes{1};
    std::vector<Color32> Colors;
    int Alpha = -1;
    int CaseMode = 0; // 1 upper, 2 lower
};

// Returns true when the tag is consumed and false when the caller must show it as plain text. A
// known tag with an unreadable value is still consumed, without effect.
bool ApplyTag(std::string_view body, TagState& st, float baseSize, std::vector<Glyph>& out, int source, bool& noparse) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    // Short form such as <#ff0000>; it goes on the colour stack, so </color> ends it.
    if (!closing && !body.empty() && body.front() == '#') {
        Color32 c;
        if (!ParseHexColor(body, c)) return false;
        st.Colors.push_back(c);
        return true;
    }
    // The name ends at the first = or space. Without either, nameEnd is npos, so the whole body is
    // the name and the value is empty.
    size_t nameEnd = body.find_first_of("= ");
    std::string_view name = body.substr(0, nameEnd);
    std::string_view value = nameEnd == std::string_view::npos ? std::string_view{} : body.substr(nameEnd + 1);
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!IsKnownTag(lower)) return false;
    if (lower == "noparse") {
        noparse = !closing;
        return true;
    }
    if (lower == "br" && !closing) {
        Glyph g;
        g.C = U'\n';
        g.Source = source;
        g.LineBreak = true;
        out.push_back(g);
        return true;
    }
    if (lower == "color") {
        if (closing) {
            if (!st.Colors.empty()) st.Colors.pop_back();
            return true;
        }
        Color32 c;
        if (!ParseColorValue(value, c)) return true;
        st.Colors.push_back(c);
        return true;
    }
    if (lower == "alpha" && !closing) {
        Color32 c;
        // The digits are appended to a black colour so that ParseHexColor can read them: #80
        // becomes #00000080 and gives 128.
        std::string v = "#000000" + std::string(value.starts_with("#") ? value.substr(1) : value);
        if (ParseHexColor(v, c)) st.Alpha = c.a;
        return true;
    }
    if (lower == "size") {
        if (closing) {
            if (st.Sizes.size() > 1) st.Sizes.pop_back();
            return true;
        }
        // strtof needs a terminated string, which a view into the middle of the text is not.
        std::string v(value);
        if (v.empty()) return true;
        float scale = st.Sizes.back();
        char* end = nullptr;
        float num = std::strtof(v.c_str(), &end);
        std::string_view unit = end ? std::string_view(end) : std::string_view{};
        // Every form ends as a factor of the component's size, not of the enclosing tag. At a base
        // size of 20, 150%, 1.5em, +10 and 30 all give 1.5. Percent and em are tested before the
        // sign, so +50% means 0.5.
        if (unit == "%")
            scale = num / 100.0f;
        else if (unit == "em")
            scale = num;
        else if (v.front() == '+' || v.front() == '-')
            scale = baseSize > 0 ? (baseSize + num) / baseSize : 1;
        else
            scale = baseSize > 0 ? num / baseSize : 1;
        // A large negative step, such as -30 at size 20, would give -0.5; it is held at 0.
        st.Sizes.push_back(std::max(0.0f, scale));
        return true;
    }
    if (lower == "uppercase" || lower == "allcaps") {
        // There is no stack for case: a closing tag goes back to unchanged letters, whatever was
        // in force before.
        st.CaseMode = closing ? 0 : 1;
        return true;
    }
    if (lower == "lowercase") {
        st.CaseMode = closing ? 0 : 2;
        return true;
    }
    if (lower == "sprite" && !closing) {
        // A sprite takes the current size but neither the tag colour nor the tag alpha, so it is
        // drawn in the text's own colour.
        Glyph g;
        g.C = kSpriteGlyph;
        g.Source = source;
        g.Sprite = true;
        g.SizeScale = st.Sizes.back();
        out.push_back(g);
        return true;
    }
    // Known tags that are not handled above, such as b or link, disappear from the text without
    // changing the layout.
    return true;
}

// Reads the text once, left to right. Tags change the running state, and each character copies
// that state into its glyph, so later steps need no knowledge of tags.
std::vector<Glyph> ParseGlyphs(std::string_view text, bool rich, float baseSize) {
    std::vector<Glyph> out;
    TagState st;
    bool noparse = false;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t reopen = text.find('<', i + 1);
            // A bracket opens a tag only if its > comes before the next <. In "a < b <i>c" the
            // first bracket is therefore text.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                // Inside noparse only this exact closing tag is tried; anything else in brackets
                // is kept as text.
                bool isNoparseClose = body == "/noparse";
                if ((!noparse || isNoparseClose) && ApplyTag(body, st, baseSize, out, static_cast<int>(i), noparse)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        int source = static_cast<int>(i);
        // Decoding moves i past the character, which is why source is saved first and why the loop
        // can simply continue.
        char32_t c = DecodeUtf8(text, i);
        // Dropping the carriage return makes a CRLF pair count as one line break.
        if (c == U'\r') continue;
        // Only ASCII letters change case; accented and other letters pass through.
        if (st.CaseMode == 1 && c >= U'a' && c <= U'z') c -= 32;
        if (st.CaseMode == 2 && c >= U'A' && c <= U'Z') c += 32;
        Glyph g;
        g.C = c;
        g.Source = source;
        g.SizeScale = st.Sizes.back();
        g.LineBreak = c == U'\n';
        if (!st.Colors.empty()) {
            g.HasColor = true;
            g.Tint = st.Colors.back();
        }
        g.Alpha = st.Alpha;
        out.push_back(g);
    }
    return out;
}

// The last two are the ideographic space and the zero-width space. A no-break space is not listed,
// so it allows no break and counts towards the width.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

struct Settings {
    const FontAsset* Font;
    float FontSize;
    float LineSpacing;
    float CharacterSpacing;
    float Width; // 0: unbounded
    bool Wrap;
};

struct LaidLine {
    int First = 0;   // glyph index
    int End = 0;     // one past the last glyph
    float Width = 0; // trailing spaces excluded
};

struct Layout {
    std::vector<float> Advances;
    std::vector<LaidLine> Lines;
    float MaxWidth = 0;
    float Height = 0;
};

// The descent is a signed offset from the baseline, so subtracting it yields the full height.
float LineHeight(const Settings& s) {
    float scale = s.FontSize / s.Font->PointSize();
    return (s.Font->AscentLine() - s.Font->DescentLine()) * scale;
}

float LineStep(const Settings& s) {
    float scale = s.FontSize / s.Font->PointSize();
    // Spacing is in hundredths of the font size: 10 at size 20 adds 2 units.
    return LineHeight(s) + s.Font->LineGap() * scale + s.LineSpacing * 0.01f * s.FontSize;
}

// Greedy line breaking: glyphs are added until one passes the limit, then the line is cut at the
// last allowed place. Every glyph lands in exactly one line, with spaces and breaks kept at the
// end of the line they close.
Layout RunLayout(const std::vector<Glyph>& glyphs, const Settings& s) {
    Layout out;
    if (glyphs.empty()) return out;
    float scale = s.FontSize / s.Font->PointSize();
    out.Advances.resize(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.LineBreak) continue;
        // PointSize times scale is the font size, so an unscaled sprite advances by one font size
        // before character spacing.
        float adv = g.Sprite ? s.Font->PointSize() : s.Font->Advance(g.C);
        out.Advances[i] = adv * scale * g.SizeScale + s.CharacterSpacing * 0.01f * s.FontSize;
    }
    // Trailing spaces stay in the line's range but not in its width; otherwise centred and
    // right-aligned lines would be shifted.
    auto widthOf = [&](int first, int end) {
        while (end > first && IsSpace(glyphs[end - 1].C)) --end;
        float w = 0;
        for (int k = first; k < end; ++k) w += out.Advances[k];
        return w;
    };
    // Zero means no wrapping. The small allowance keeps rounding errors from wrapping text laid
    // out at exactly its measured width.
    const float limit = s.Wrap && s.Width > 0 ? s.Width + 0.001f : 0;
    int first = 0;
    float x = 0;
    int breakAfter = -1; // last glyph after which the line may break
    const int n = static_cast<int>(glyphs.size());
    for (int i = 0; i < n; ++i) {
        const Glyph& g = glyphs[i];
        if (g.LineBreak) {
            out.Lines.push_back({first, i + 1, widthOf(first, i)});
            first = i + 1;
            x = 0;
            breakAfter = -1;
            continue;
        }
        bool wide = FontAsset::IsWide(g.C);
        // A wide character also allows a break before itself, so such text can wrap without
        // spaces.
        if (wide && i > first) breakAfter = std::max(breakAfter, i - 1);
        // Spaces may hang past the limit. The test i > first leaves at least one glyph on each
        // line, even when the width is smaller than a glyph.
        if (limit > 0 && !IsSpace(g.C) && i > first && x + out.Advances[i] > limit) {
            // With advances of 10 and a width of 40, "ab cd" overflows at d. The last break is
            // after the space, so the cut is at 3: the first line has width 20, and c moves down
            // with x restarting at 10. With no break available, the word itself is split at i.
            int cut = breakAfter >= first ? breakAfter + 1 : i;
            out.Lines.push_back({first, cut, widthOf(first, cut)});
            first = cut;
            x = 0;
            for (int k = first; k < i; ++k) x += out.Advances[k];
            breakAfter = -1;
        }
        x += out.Advances[i];
        if (IsSpace(g.C) || wide) breakAfter = i;
    }
    // A text that ends in a line break gets an empty last line, so "a" followed by a newline has
    // two lines.
    if (first < n || glyphs.back().LineBreak) out.Lines.push_back({first, n, widthOf(first, n)});
    for (auto& l : out.Lines) out.MaxWidth = std::max(out.MaxWidth, l.Width);
    int lines = static_cast<int>(out.Lines.size());
    // The extra step applies only between lines: three lines of height 24 with a step of 26 give
    // 72 + 4 = 76.
    out.Height = lines == 0 ? 0 : lines * LineHeight(s) + (lines - 1) * (LineStep(s) - LineHeight(s));
    return out;
}

// Texts whose string, settings or rectangle changed since their last layout; the frame's pass lays them out.
// Never destroyed: the world, made before it, destroys its texts at exit after it.
std::vector<Text*>& DirtyTexts() {
    static auto* texts = new std::vector<Text*>();
    return *texts;
}

const FontAsset& DefaultFont() {
    // Static, so pointers taken to the font stay valid after the call, and one instance serves all
    // texts without a font.
    static FontAsset font("Default");
    return font;
}
} // namespace

Text::Text() {
    Canvas::EnsureFrameUpdate();
    MarkRectChanged();
}

Text::~Text() {
    // The list holds raw pointers, so a destroyed text must leave it. m_Listed spares the search
    // when it is not there.
    if (m_Listed) std::erase(DirtyTexts(), this);
}

// m_Listed keeps a text from being listed twice. m_Dirty is not set here, so the pass lays the
// text out again only if its size differs from the last layout or it was already dirty.
void Text::MarkRectChanged() {
    if (m_Listed) return;
    m_Listed = true;
    DirtyTexts().push_back(this);
}

void Text::MarkMeshDirty() {
    m_Dirty = true;
    MarkRectChanged();
}

// The measured sizes hold until the string, the font, the size or another setting changes.
void Text::MarkDirty() {
    MarkMeshDirty();
    m_PreferredWidthValid = false;
    m_PreferredHeightValid = false;
    // Settings may change before the text is attached to a scene object; there is no layout to
    // mark then.
    if (GetSceneObject()) LayoutRebuilder::MarkLayoutForRebuild(GetTransform());
}

void Text::OnEnable() { MarkDirty(); }
void Text::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }

void Text::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    MarkDirty();
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
    m_Font = std::move(font);
    MarkDirty();
}

void Text::SetFontSize(float size) {
    // Clamped before the comparison, so a negative size on a text already at 0 changes nothing.
    size = std::max(0.0f, size);
    if (size == m_FontSize) return;
    m_FontSize = size;
    MarkDirty();
}

void Text::SetEnableAutoSizing(bool v) {
    m_AutoSize = v;
    MarkDirty();
}

void Text::SetFontSizeMin(float v) {
    m_FontSizeMin = v;
    MarkDirty();
}

void Text::SetFontSizeMax(float v) {
    m_FontSizeMax = v;
    MarkDirty();
}

void Text::SetLineSpacing(float v) {
    m_LineSpacing = v;
    MarkDirty();
}

void Text::SetCharacterSpacing(float v) {
    m_CharacterSpacing = v;
    MarkDirty();
}

void Text::SetAlignment(kTEXT_ALIGNMENT a) {
    m_Alignment = a;
    MarkDirty();
}

void Text::SetEnableWordWrapping(bool v) {
    m_WordWrap = v;
    MarkDirty();
}

void Text::SetFontStyle(int style) {
    m_FontStyle = style;
    MarkDirty();
}

void Text::SetRichText(bool v) {
    m_RichText = v;
    MarkDirty();
}

void Text::SetMargin(Vector4 m) {
    m_Margin = m;
    MarkDirty();
}

void Text::SetColor(Color c) {
    Graphic::SetColor(c);
    // Colour does not affect measurement, so the cached preferred sizes stay valid and no layout
    // rebuild is requested.
    MarkMeshDirty();
}

// Measures without touching the mesh. A width of 0 turns wrapping off, and with auto sizing the
// maximum size is used. The margins are added to the result, so the width passed in must already
// exclude them.
Vector2 Text::GetPreferredValues(std::string_view text, float width, float) const {
    const FontAsset* font = m_Font ? m_Font.get() : &DefaultFont();
    float size = m_AutoSize ? m_FontSizeMax : m_FontSize;
    auto glyphs = ParseGlyphs(text, m_RichText, size);
    Settings s{font, size, m_LineSpacing, m_CharacterSpacing, width, m_WordWrap && width > 0};
    Layout l = RunLayout(glyphs, s);
    return {l.MaxWidth + m_Margin.x + m_Margin.z, l.Height + m_Margin.y + m_Margin.w};
}

float Text::PreferredWidth() const {
    if (!m_PreferredWidthValid) {
        m_PreferredWidth = GetPreferredValues(m_Text, 0).x;
        m_PreferredWidthValid = true;
    }
    return m_PreferredWidth;
}

float Text::PreferredHeight() const {
    float w = std::max(0.0f, GetTransform()->RectWidth() - m_Margin.x - m_Margin.z);
    // The height depends on the wrap width, so the cache also remembers that width: resizing the
    // rectangle forces a new measurement even if nothing was marked dirty.
    if (!m_PreferredHeightValid || w != m_PreferredHeightForWidth) {
        m_PreferredHeight = GetPreferredValues(m_Text, w).y;
        m_PreferredHeightForWidth = w;
        m_PreferredHeightValid = true;
    }
    return m_PreferredHeight;
}

// Returns the text with the consumed tags removed and case tags applied; a br tag comes out as a
// newline and sprites are left out.
std::string Text::ParsedText() const {
    std::string out;
    for (const Glyph& g : ParseGlyphs(m_Text, m_RichText, m_FontSize)) {
        if (g.Sprite) continue;
        AppendUtf8(out, g.C);
    }
    return out;
}

void Text::ForceMeshUpdate() {
    m_Dirty = false;
    // UpdateDirtyTexts compares this size with the current one to tell a real resize from a mere
    // mark.
    m_LaidOutRectSize = GetTransform()->RectSize();
    const FontAsset* font = m_Font ? m_Font.get() : &DefaultFont();
    Rect rect = GetTransform()->GetRect();
    // The origin is the lower left corner, so the bottom margin w raises y while the top margin
    // only shortens the height. With height 100, y = 10 and w = 20, the area starts 20 higher and
    // is 70 tall.
    rect = {rect.x + m_Margin.x, rect.y + m_Margin.w, std::max(0.0f, rect.width - m_Margin.x - m_Margin.z),
            std::max(0.0f, rect.height - m_Margin.y - m_Margin.w)};

    float size = m_FontSize;
    if (m_AutoSize) {
        float lo = std::min(m_FontSizeMin, m_FontSizeMax), hi = std::max(m_FontSizeMin, m_FontSizeMax);
        auto fits = [&](float fs) {
            Settings s{font, fs, m_LineSpacing, m_CharacterSpacing, rect.width, m_WordWrap && rect.width > 0};
            // Parsed again for each trial size, because an absolute size tag is stored as a factor
            // of the base size and that factor changes with it.
            Layout l = RunLayout(ParseGlyphs(m_Text, m_RichText, fs), s);
            // The width is checked too, since unwrapped lines or a single broad glyph can be too
            // wide while the height fits.
            return l.Height <= rect.height + 0.001f && (rect.width <= 0 || l.MaxWidth <= rect.width + 0.001f);
        };
        if (fits(hi)) {
            size = hi;
        } else {
            // Bisection between the limits: lo is the largest size found to fit, or the minimum if
            // none did. Twelve halvings narrow a range of 62 to about 0.015.
            for (int it = 0; it < 12; ++it) {
                float mid = (lo + hi) * 0.5f;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid;
            }
            // Rounded down, since rounding up could pass the size that was found to fit.
            size = std::floor(lo * 100.0f) / 100.0f;
        }
    }
    m_ActiveFontSize = size;

    auto glyphs = ParseGlyphs(m_Text, m_RichText, size);
    Settings s{font, size, m_LineSpacing, m_CharacterSpacing, rect.width, m_WordWrap && rect.width > 0};
    Layout layout = RunLayout(glyphs, s);
    float scale = size / font->PointSize();
    float ascent = font->AscentLine() * scale, descent = font->DescentLine() * scale;

    // The last layout's buffers are reused, so that a label changing every frame allocates no info.
    TextInfo info;
    info.CharacterInfo = std::move(m_Info.CharacterInfo);
    info.CharacterInfo.clear();
    info.LineInfo = std::move(m_Info.LineInfo);
    info.LineInfo.clear();
    info.MeshInfo = std::move(m_Info.MeshInfo);
    info.MeshInfo.resize(1);
    info.MeshInfo[0].Vertices.clear();
    info.MeshInfo[0].Colors32.clear();
    info.CharacterCount = static_cast<int>(glyphs.size());
    info.LineCount = static_cast<int>(layout.Lines.size());
    float top = rect.yMax();
    // Columns 0, 1 and 2 are left, centre and right; 3 matches neither test below and starts at
    // the left edge. The values from BaselineLeft on come in threes, not fours, hence the second
    // formula.
    int column = static_cast<int>(m_Alignment) % 4;
    int row = static_cast<int>(m_Alignment) / 4;
    if (m_Alignment >= kTEXT_ALIGNMENT::BaselineLeft) column = (static_cast<int>(m_Alignment) - 12) % 3;
    switch (m_Alignment) {
    case kTEXT_ALIGNMENT::Left: case kTEXT_ALIGNMENT::Center: case kTEXT_ALIGNMENT::Right: case kTEXT_ALIGNMENT::Justified:
        top = rect.center().y + layout.Height / 2;
        break;
    case kTEXT_ALIGNMENT::BottomLeft: case kTEXT_ALIGNMENT::Bottom: case kTEXT_ALIGNMENT::BottomRight:
    case kTEXT_ALIGNMENT::BottomJustified:
        top = rect.yMin() + layout.Height;
        break;
    case kTEXT_ALIGNMENT::BaselineLeft: case kTEXT_ALIGNMENT::Baseline: case kTEXT_ALIGNMENT::BaselineRight:
        top = rect.center().y + ascent;
        break;
    case kTEXT_ALIGNMENT::MidlineLeft: case kTEXT_ALIGNMENT::Midline: case kTEXT_ALIGNMENT::MidlineRight:
        // Centres the first line's own extent: with ascent 16 and descent -4 it reaches from 10
        // above the centre to 10 below.
        top = rect.center().y + (ascent - descent) / 2;
        break;
    default:
        break;
    }
    (void)row;
    Color32 base = Color32::FromColor(m_Color);
    float step = LineStep(s);
    int visible = 0;
    // Kept across lines, so a word split by wrapping counts once.
    bool inWord = false;
    for (int li = 0; li < info.LineCount; ++li) {
        const LaidLine& line = layout.Lines[li];
        float baseline = top - ascent - li * step;
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.Width) / 2;
        if (column == 2) x = rect.xMax() - line.Width;
        TextLineInfo lineInfo;
        lineInfo.FirstCharacterIndex = line.First;
        // For an empty last line this is one less than the first index, with a count of 0.
        lineInfo.LastCharacterIndex = line.End - 1;
        lineInfo.CharacterCount = line.End - line.First;
        lineInfo.Width = line.Width;
        lineInfo.Ascender = baseline + ascent;
        lineInfo.Descender = baseline + descent;
        lineInfo.Baseline = baseline;
        for (int gi = line.First; gi < line.End; ++gi) {
            const Glyph& g = glyphs[gi];
            TextCharacterInfo ci;
            ci.Character = g.C;
            ci.Index = g.Source;
            ci.LineNumber = li;
            ci.PointSize = size * g.SizeScale;
            ci.XAdvance = layout.Advances[gi];
            float a = ascent * g.SizeScale, d = descent * g.SizeScale;
            ci.BottomLeft = {x, baseline + d, 0};
            ci.TopLeft = {x, baseline + a, 0};
            ci.TopRight = {x + ci.XAdvance, baseline + a, 0};
            ci.BottomRight = {x + ci.XAdvance, baseline + d, 0};
            ci.Ascender = baseline + a;
            ci.Descender = baseline + d;
            ci.Baseline = baseline;
            // A tag colour replaces the text's colour; its alpha is still faded by the text's.
            Color32 c = g.HasColor ? g.Tint : base;
            // The base colour already contains the text's alpha, so it is multiplied in only when
            // a tag supplied the alpha: 128 at a text alpha of 0.5 gives 64.
            if (g.HasColor || g.Alpha >= 0)
                c.a = static_cast<std::uint8_t>(std::lround((g.Alpha >= 0 ? g.Alpha : g.Tint.a) * m_Color.a));
            ci.VertexColor = c;
            bool space = IsSpace(g.C) || g.LineBreak;
            if (space) {
                ++info.SpaceCount;
                inWord = false;
            } else if (!inWord) {
                ++info.WordCount;
                inWord = true;
            }
            // The limit counts every glyph, spaces and breaks included. Hidden glyphs keep their
            // place and their info, so revealing text step by step does not move it.
            ci.IsVisible = !space && gi < m_MaxVisibleCharacters;
            if (ci.IsVisible) {
                // Each visible glyph owns four consecutive vertices. The positions and colours
                // must be appended together to keep the two arrays in step.
                ci.VertexIndex = visible * 4;
                auto& mesh = info.MeshInfo[0];
                mesh.Vertices.insert(mesh.Vertices.end(), {ci.BottomLeft, ci.TopLeft, ci.TopRight, ci.BottomRight});
                mesh.Colors32.insert(mesh.Colors32.end(), 4, c);
                ++lineInfo.VisibleCharacterCount;
                ++visible;
            }
            x += ci.XAdvance;
            info.CharacterInfo.push_back(ci);
        }
        info.LineInfo.push_back(lineInfo);
    }
    m_Info = std::move(info);
}

void Text::UpdateDirtyTexts() {
    // An inactive text leaves the list; enabling it marks it again.
    auto& dirty = DirtyTexts();
    // Indexed instead of iterated, because marking a text during a layout appends to this vector
    // and may reallocate it.
    for (size_t i = 0; i < dirty.size(); ++i) {
        Text* t = dirty[i];
        // Cleared before the layout, so that a mark made during it is not lost.
        t->m_Listed = false;
        if (!t->GetSceneObject() || !t->Enabled() || t->IsDestroyPending() || !t->GetSceneObject()->ActiveInHierarchy())
            continue;
        if (t->m_Dirty || !(t->GetTransform()->RectSize() == t->m_LaidOutRectSize)) t->ForceMeshUpdate();
    }
    // Texts marked while laying out stay for the next pass.
    std::erase_if(dirty, [](const Text* t) { return !t->m_Listed; });
}

} // namespace engine
