#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

class Transform;

// An RGBA picture, rows from the top of the screen down (as a PNG stores them).
struct Picture {
    int Width = 0;
    int Height = 0;
    // Four bytes per pixel: red, green, blue, alpha; not premultiplied.
    std::vector<std::uint8_t> Rgba;
    // Characters drawn with a font, and those drawn as boxes for want of one.
    int GlyphsDrawn = 0;
    int GlyphsBoxed = 0;

    // The pixel at (x, y) counted from the top-left corner; transparent outside.
    Color32 At(int x, int y) const;
    // The pixel at a screen point (origin bottom-left, as the engine counts).
    Color32 AtScreen(int x, int y) const { return At(x, Height - 1 - y); }
};

struct WireframeOptions {
    // Writes each drawn object's path from its root canvas beside it.
    bool ShowPaths = false;
};

// A small picture and the lines written under it on a contact sheet.
struct SheetEntry {
    Picture Thumbnail;
    std::vector<std::string> Caption;
};

// Draws the active UI tree as a player would roughly see it: root canvases in
// their sorting order, children in sibling order; images, raw images and
// sprite renderers as outlined rectangles in their colour (the sprite's name
// inside, or the object's when it has none), texts as laid out with their size
// and colour, buttons, toggles and input fields each framed in their own way,
// masks clipping, inactive objects and fully transparent groups left out.
class WireframeRenderer {
public:
    static constexpr Color32 kBACKGROUND{48, 48, 48, 255};
    // A button's frame; a toggle's, with its check box at the left (filled when on); an input field's, dashed.
    static constexpr Color32 kINTERACTIVE_FRAME{255, 200, 0, 255};
    static constexpr Color32 kTOGGLE_FRAME{0, 200, 255, 255};
    static constexpr Color32 kINPUT_FRAME{120, 230, 120, 255};

    // At the engine's screen size.
    static Picture Render(const WireframeOptions& options = {});
    static bool WritePng(const Picture& picture, const std::string& path, std::string* error = nullptr);
    static std::optional<Picture> ReadPng(const std::string& path, std::string* error = nullptr);
    // Whether one of the renderer's fonts has a glyph for the character.
    static bool HasGlyph(char32_t character);
    // Lays texts out with the advances of the fonts that draw them (on), or
    // the fonts' fixed metrics again (off); texts laid out already keep their
    // layout until they change.
    static void MeasureTextWithDrawingFonts(bool on);

    // The picture scaled to the width, its proportions kept (at least one pixel high).
    static Picture Scaled(const Picture& picture, int width);
    // The entries in reading order, `columns` to a row, each over its caption;
    // an empty picture for no entries.
    static Picture ContactSheet(const std::vector<SheetEntry>& entries, int columns);
};

} // namespace engine
