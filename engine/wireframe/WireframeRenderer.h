#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {

class Transform;

// An object of the world a picture shows: what is written on it and the box it fills, in
// picture pixels from the top-left corner.
struct PictureObject {
    std::string Path;
    std::string Label;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// An RGBA picture, rows from the top of the screen down (as a PNG stores them).
struct Picture {
    int Width = 0;
    int Height = 0;
    // Four bytes per pixel: red, green, blue, alpha; not premultiplied.
    std::vector<std::uint8_t> Rgba;
    // Characters drawn with a font, and those drawn as boxes for want of one.
    int GlyphsDrawn = 0;
    int GlyphsBoxed = 0;
    // The world objects drawn (sprites, skeletons, particle systems outside the canvases), in drawing order.
    std::vector<PictureObject> WorldObjects;

    // The pixel at (x, y) counted from the top-left corner; transparent outside.
    Color32 At(int x, int y) const;
    // The pixel at a screen point (origin bottom-left, as the engine counts).
    Color32 AtScreen(int x, int y) const { return At(x, Height - 1 - y); }
};

struct WireframeOptions {
    // Writes each drawn object's path from its root canvas beside it.
    bool ShowPaths = false;
};

// A screen drawn and not read out yet: its pixels become a picture later, on any thread,
// so that the frame loop pays only for the drawing.
class DrawnScreen {
public:
    DrawnScreen() = default;
    DrawnScreen(DrawnScreen&& other) noexcept;
    DrawnScreen& operator=(DrawnScreen&& other) noexcept;
    DrawnScreen(const DrawnScreen&) = delete;
    DrawnScreen& operator=(const DrawnScreen&) = delete;
    ~DrawnScreen();

    // The picture, pixels and all; the pixels are handed out once (no pixels afterwards).
    Picture TakePicture();
    // The same into `into`, whose pixel buffer is reused when it has the room; the surface is
    // given back for the next picture.
    void TakePicture(Picture& into);

private:
    friend class WireframeRenderer;
    void Release();

    // The drawn surface, opaque here so that users need not see the drawing library.
    void* m_Surface = nullptr;
    Picture m_Picture;
};

// A small picture and the lines written under it on a contact sheet.
struct SheetEntry {
    Picture Thumbnail;
    std::vector<std::string> Caption;
};

// Draws the screen as a player would roughly see it. Each base camera by depth, then the
// overlay cameras of its stack, draws the world outside the canvases and its camera-mode
// canvases, by sorting order (the farther first among equals); overlay canvases follow in
// their sorting order. Sprites show as outlined rectangles in their colour with the sprite's
// name (a video's clip name on the sprite it plays into), skeletons as their bounds with the
// skeleton's and the current animation's names, in their colour times their render texture's
// while it draws them, particle systems that are alive as their emitter's dotted box. In the
// canvases, children in sibling order: images, raw images and sprite renderers as outlined
// rectangles (the sprite's name inside, or the object's when it has none), UI skeletons as
// their bounds, texts as laid out with their size and colour, buttons, toggles and input
// fields each framed in their own way, masks clipping, inactive objects and fully
// transparent groups left out.
class WireframeRenderer {
public:
    static constexpr Color32 kBACKGROUND{48, 48, 48, 255};
    // A button's frame; a toggle's, with its check box at the left (filled when on); an input field's, dashed.
    static constexpr Color32 kINTERACTIVE_FRAME{255, 200, 0, 255};
    static constexpr Color32 kTOGGLE_FRAME{0, 200, 255, 255};
    static constexpr Color32 kINPUT_FRAME{120, 230, 120, 255};

    // At the engine's screen size.
    static Picture Render(const WireframeOptions& options = {});
    // The same picture, its pixels read out when taken.
    static DrawnScreen Draw(const WireframeOptions& options = {});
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
