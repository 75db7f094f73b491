/*
 * Builds small scenes in code, renders them to a picture and checks pixels, ink positions and the
 * picture's list of drawn world objects. The first fixture sets a 200 x 100 screen and has helpers
 * that place UI rectangles, images and texts; the second derives from it and adds cameras,
 * skeletons and lookups in that list. Pixels are read in two ways: AtScreen counts y from the
 * bottom, as the layout does, while At counts rows from the top, as the recorded boxes do. A
 * picture shows the scene as it stood at the call to Render, so a test that changes the scene
 * renders again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../spine/SpineTestData.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/BuildPaths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/wireframe/WireframeRenderer.h"
#include "support/EngineTest.h"
#include "support/PictureCompare.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Picture;
using engine::WireframeRenderer;

// Every channel is 0 or 1, so each colour turns into plain 0 and 255 values that are easy to tell
// apart in the pixel checks.
constexpr Color kRED{1, 0, 0, 1};
constexpr Color kBLUE{0, 0, 1, 1};
constexpr Color kYELLOW{1, 1, 0, 1};
constexpr Color kMAGENTA{1, 0, 1, 1};
constexpr Color kWHITE{1, 1, 1, 1};

// Compares channel by channel, alpha included, and the tolerance holds for each channel alone.
// With the default of 3 an expected 152 accepts 149 to 155, which leaves room for rounding when
// colours are blended.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Writes the channels as numbers, so that a failed pixel check reports the colour it found.
std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

// A 200 x 100 screen. Its centre is (100, 50); rectangles are placed by their
// centre's offset from it and span the size given.
class WireframeRendererTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The numbers in the tests rest on this size. Tests that need another one set it before
        // they make their canvases.
        engine::Screen::SetResolution(200, 100);
    }
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI(name);
        auto* canvas = obj->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // The rectangle's centre is its parent's centre plus the offset, with y upwards. On a canvas,
    // size {100, 50} at {-40, -15} has its centre at (60, 35) and so covers x 10..110 and y
    // 10..60.
    static engine::SceneObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 offset) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI(name, parent);
        obj->GetTransform()->SetSizeDelta(size);
        obj->GetTransform()->SetAnchoredPosition(offset);
        return obj;
    }
    // Sets no sprite, so the rectangle shows as an area of plain colour whose pixels can be
    // predicted.
    static engine::Image* Fill(engine::SceneObject* obj, Color color) {
        auto* image = obj->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
    // The font object carries fixed metrics, so the layout is the same on every machine unless a
    // test switches to measuring with the drawing fonts. The size of 20 matters to the test that
    // compares widths with half the font size.
    static engine::Text* Label(engine::Transform* parent, const std::string& text, engine::Vector2 size, engine::Vector2 offset) {
        auto* t = Rect("Label", parent, size, offset)->AddComponent<engine::Text>();
        t->SetFont(std::make_shared<engine::FontAsset>("TestFont", 10.0f, 8.0f, -2.0f));
        t->SetFontSize(20);
        t->SetColor(kWHITE);
        t->SetText(text);
        return t;
    }

    // The small tree: a red image on the top canvas over a blue one on a lower
    // canvas made later, a yellow child clipped by a hidden mask, an inactive
    // magenta image, a white image in a half-transparent group and a text.
    void BuildSmallTree() {
        // Creation order and sorting order disagree on purpose: this canvas is made first but has
        // the higher order. Where red and blue overlap, the pixel therefore tells which of the two
        // decides.
        engine::Canvas* top = MakeCanvas("Top", 5);
        engine::Canvas* low = MakeCanvas("Low", 0);
        Fill(Rect("Red", top->GetTransform(), {100, 50}, {-40, -15}), kRED);  // x 10..110, y 10..60
        Fill(Rect("Blue", low->GetTransform(), {100, 50}, {10, 5}), kBLUE);    // x 60..160, y 30..80
        engine::SceneObject* mask = Rect("Mask", low->GetTransform(), {40, 20}, {70, -30}); // x 150..190, y 10..30
        // The mask's own image is white and not shown, yet its rectangle still clips the child.
        // White at (170, 20) would mean that the hidden graphic was drawn.
        Fill(mask, kWHITE);
        mask->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
        // Reaches past the mask on all four sides, so there are yellow areas to be cut away beside
        // it and above it.
        Fill(Rect("Spill", mask->GetTransform(), {80, 40}, {0, 0}), kYELLOW); // x 130..210, y 0..40, clipped
        engine::SceneObject* hidden = Rect("Hidden", low->GetTransform(), {20, 20}, {-80, 30}); // x 10..30, y 70..90
        Fill(hidden, kMAGENTA);
        hidden->SetActive(false);
        engine::SceneObject* group = Rect("Group", low->GetTransform(), {20, 20}, {-50, 30}); // x 40..60, y 70..90
        // The alpha sits on the parent and not on the white image, so the image looks grey only if
        // the group's alpha is passed down to its children.
        group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
        Fill(Rect("White", group->GetTransform(), {20, 20}, {0, 0}), kWHITE);
        m_Text = Label(top->GetTransform(), "Hi", {60, 20}, {60, 35}); // x 130..190, y 75..95
    }

    // Null until BuildSmallTree has run; the scene object owns the text, not the fixture.
    engine::Text* m_Text = nullptr;
};

TEST_F(WireframeRendererTest, PixelsShowTheSortingTheMaskTheGroupAndLeaveOutWhatIsHidden) {
    BuildSmallTree();
    const Picture picture = WireframeRenderer::Render();
    ASSERT_EQ(picture.Width, 200);
    ASSERT_EQ(picture.Height, 100);
    const Color32 background = WireframeRenderer::kBACKGROUND;
    struct Point {
        int X, Y;
        Color32 Expected;
        const char* What;
    };
    // Each point lies where one rule alone decides the colour. (80, 45) is in both red and blue,
    // (170, 35) is in the yellow child but above the mask's top edge at 30, and (55, 72) is in the
    // group but left of the blue image. The 152 is half of 255 plus half of the background's
    // channel, so it has to follow when kBACKGROUND changes.
    for (const Point& p : {Point{80, 45, {255, 0, 0, 255}, "the top canvas's red over the blue"},
                           Point{130, 70, {0, 0, 255, 255}, "blue where nothing covers it"},
                           Point{30, 20, {255, 0, 0, 255}, "red alone"},
                           Point{170, 20, {255, 255, 0, 255}, "the masked child inside the mask"},
                           Point{140, 20, background, "the masked child outside the mask"},
                           Point{170, 35, background, "above the mask"},
                           Point{20, 80, background, "the inactive image"},
                           Point{55, 72, {152, 152, 152, 255}, "white at half alpha over the background"},
                           Point{5, 95, background, "an empty corner"}}) {
        const Color32 got = picture.AtScreen(p.X, p.Y);
        EXPECT_TRUE(Near(got, p.Expected)) << p.What << " at " << p.X << "," << p.Y << ": " << Show(got);
    }

    // The text's ink lies inside the box the layout gave its characters.
    m_Text->ForceMeshUpdate();
    // The edges start inverted, so the first visible character replaces all four. If no character
    // is visible, left stays above right and the assertion after the loop stops the test.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, topEdge = -1e9f;
    for (const auto& ch : m_Text->GetTextInfo().CharacterInfo) {
        if (!ch.IsVisible) continue;
        // The character boxes are in the text's local space and have to be brought into screen
        // space before they can be compared with pixels.
        const engine::Vector3 bl = m_Text->GetTransform()->TransformPoint(ch.BottomLeft);
        const engine::Vector3 tr = m_Text->GetTransform()->TransformPoint(ch.TopRight);
        left = std::min(left, bl.x), bottom = std::min(bottom, bl.y), right = std::max(right, tr.x), topEdge = std::max(topEdge, tr.y);
    }
    ASSERT_LT(left, right);
    int inkLeft = 1000, inkRight = -1, inkBottom = 1000, inkTop = -1;
    // Looks only at the upper right part of the screen, which holds the whole text box, x 130..190
    // and y 75..95. The limit matters: the half-transparent white image has channels of about 152
    // and would count as ink as well.
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (x >= 110 && y >= 65) {
                const Color32 c = picture.AtScreen(x, y);
                // All three channels must be bright. The blue image reaches into the searched area
                // up to x 160 and y 80, but its red and green are 0.
                if (c.r > 150 && c.g > 150 && c.b > 150)
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x), inkBottom = std::min(inkBottom, y),
                    inkTop = std::max(inkTop, y);
            }
    ASSERT_GE(inkRight, 0) << "the text left no ink";
    // "Hi" has two characters. Each is either drawn from a font or shown as a box, so the sum
    // holds whichever fonts are installed.
    EXPECT_EQ(picture.GlyphsDrawn + picture.GlyphsBoxed, 2);
    // A few pixels of slack on each side, because the glyphs come from a real font while the boxes
    // come from the fixed metrics.
    EXPECT_GE(inkLeft, left - 2);
    EXPECT_LE(inkRight, right + 2);
    EXPECT_GE(inkBottom, bottom - 3);
    EXPECT_LE(inkTop, topEdge + 2);
}

TEST_F(WireframeRendererTest, APictureWrittenToPngReadsBackTheSame) {
    BuildSmallTree();
    const Picture picture = WireframeRenderer::Render();
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's picture.
    const auto file = std::filesystem::temp_directory_path() / ("brackwen-picture-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(WireframeRenderer::WritePng(picture, file.string(), &error)) << error;
    const auto back = WireframeRenderer::ReadPng(file.string(), &error);
    // Removed before the next assertion, which may leave the test early, so no file stays behind.
    // The later read of a missing file depends on this too.
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Width, 200);
    EXPECT_EQ(back->Height, 100);
    // Compared without a tolerance: PNG is lossless, so every byte must come back.
    EXPECT_EQ(back->Rgba, picture.Rgba);
    EXPECT_FALSE(WireframeRenderer::ReadPng(file.string(), &error)) << "a missing file";
    EXPECT_FALSE(WireframeRenderer::WritePng(Picture{}, file.string(), &error)) << "an empty picture";
}

TEST_F(WireframeRendererTest, KoreanTextUsesACjkFontWhenOneIsInstalledAndBoxesOtherwise) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    Label(canvas->GetTransform(), "한국어", {150, 30}, {0, 0});
    const Picture picture = WireframeRenderer::Render();
    // Which glyphs are there depends on the machine, so the test asks the renderer first and then
    // expects all or nothing: three syllables drawn and none boxed, or the reverse.
    if (WireframeRenderer::HasGlyph(U'한')) {
        EXPECT_EQ(picture.GlyphsDrawn, 3);
        EXPECT_EQ(picture.GlyphsBoxed, 0);
    } else {
        EXPECT_EQ(picture.GlyphsDrawn, 0);
        EXPECT_EQ(picture.GlyphsBoxed, 3);
    }
    int ink = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) ink += picture.At(x, y).r > 150;
    EXPECT_GT(ink, 10) << "either way something shows";
    EXPECT_TRUE(WireframeRenderer::HasGlyph(U'A'));
}

TEST_F(WireframeRendererTest, ButtonsAreFramedAndPathsCanBeWritten) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    engine::SceneObject* button = Rect("Ok", canvas->GetTransform(), {60, 30}, {0, 0}); // x 70..130, y 35..65
    Fill(button, {0, 0, 0, 1});
    button->AddComponent<engine::Button>();
    const Picture plain = WireframeRenderer::Render();
    // x 71 is one pixel inside the left edge at 70, where the frame runs. The wide tolerance of 40
    // allows for a frame pixel that is blended with the black fill.
    EXPECT_TRUE(Near(plain.AtScreen(71, 50), WireframeRenderer::kINTERACTIVE_FRAME, 40)) << Show(plain.AtScreen(71, 50));
    EXPECT_TRUE(Near(plain.AtScreen(100, 50), {0, 0, 0, 255})) << "inside the frame";

    engine::WireframeOptions options;
    options.ShowPaths = true;
    // The scene has not changed between the two renders, so a difference in the bytes can only
    // come from the option.
    const Picture withPaths = WireframeRenderer::Render(options);
    EXPECT_NE(withPaths.Rgba, plain.Rgba) << "the path is written beside the object";
}

// Texts laid out with the advances of the fonts that draw them, for one test.
struct MeasuredText {
    // The switch is a static setting of the renderer that outlives a test. Tying it to an object's
    // lifetime puts it back even when a failed assertion leaves the test early.
    MeasuredText() { WireframeRenderer::MeasureTextWithDrawingFonts(true); }
    // Turns measuring off and does not restore an earlier state, so two of these must not be
    // nested.
    ~MeasuredText() { WireframeRenderer::MeasureTextWithDrawingFonts(false); }
};

// The columns (screen x) where pixels near the colour lie, in the rows y0..y1.
std::pair<int, int> InkColumns(const Picture& picture, Color32 ink, int y0, int y1, int x0 = 0, int x1 = 100000) {
    int left = 100000, right = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = std::max(0, x0); x < std::min(picture.Width, x1); ++x)
            if (Near(picture.AtScreen(x, y), ink, 60)) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

TEST_F(WireframeRendererTest, TextsMeasuredWithTheirDrawingFontSitSideBySideAndInsideTheirButtons) {
    // Must come before the first PreferredWidth, since the widths decide where the texts are
    // placed.
    MeasuredText measured;
    engine::Screen::SetResolution(400, 100);
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    // Wide letters, which the fixed metrics would crowd into each other: each text's box is what its font needs.
    engine::Text* left = Label(canvas->GetTransform(), "MWMW", {10, 30}, {0, 20});
    engine::Text* right = Label(canvas->GetTransform(), "WMWM", {10, 30}, {0, 20});
    right->SetColor(kRED);
    const float leftWidth = left->PreferredWidth(), rightWidth = right->PreferredWidth();
    // Half the font size of 20 is 10 for each letter, or 40 for four. A larger width shows that
    // the drawing font was measured.
    ASSERT_GT(leftWidth, 4 * 10.0f) << "a wide Latin letter is wider than half the font size";
    left->GetTransform()->SetSizeDelta({leftWidth, 30});
    right->GetTransform()->SetSizeDelta({rightWidth, 30});
    // The screen's centre is now x 200, so the text begins at 200 - 150 = 50. With a width of 80
    // the offset is -110, the centre is at x 90 and the text covers 50..130; the right one then
    // begins at 130.
    left->GetTransform()->SetAnchoredPosition({-150 + leftWidth / 2, 20});   // from x 50
    right->GetTransform()->SetAnchoredPosition({-150 + leftWidth + rightWidth / 2, 20});
    // The column where the two boxes meet. Ink may miss it by one pixel because widths are
    // fractions and pixels are not.
    const int seam = static_cast<int>(std::lround(50 + leftWidth));

    // A button with its caption, the frame drawn round the text.
    engine::SceneObject* button = Rect("Start", canvas->GetTransform(), {120, 36}, {0, -25}); // x 140..260, y 7..43
    Fill(button, {0.1f, 0.1f, 0.1f, 1});
    button->AddComponent<engine::Button>();
    engine::Text* caption = Label(button->GetTransform(), "Start", {100, 30}, {0, 0});
    caption->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    caption->SetColor(kYELLOW);
    // The caption must fit its box of 100, or the check that its ink stays inside the frame would
    // say nothing about the renderer.
    ASSERT_LE(caption->PreferredWidth(), 100);

    const Picture picture = WireframeRenderer::Render();
    // Both text boxes are 30 high around y 70, so they cover 55..85. Rows 56 to 84 take them in
    // and stay clear of the button, which ends at y 43.
    const auto [whiteLeft, whiteRight] = InkColumns(picture, {255, 255, 255, 255}, 56, 84);
    const auto [redLeft, redRight] = InkColumns(picture, {255, 0, 0, 255}, 56, 84);
    ASSERT_LE(whiteLeft, whiteRight) << "the left text left no ink";
    ASSERT_LE(redLeft, redRight) << "the right text left no ink";
    EXPECT_GE(whiteLeft, 49);
    EXPECT_LE(whiteRight, seam + 1) << "the left text runs into the right one";
    EXPECT_GE(redLeft, seam - 1) << "the right text starts inside the left one";
    EXPECT_LT(whiteRight, redLeft);

    // The caption's ink lies strictly between the frame's sides, and the frame is there.
    const auto [captionLeft, captionRight] = InkColumns(picture, {255, 255, 0, 255}, 12, 38, 143, 257);
    ASSERT_LE(captionLeft, captionRight) << "the caption left no ink";
    EXPECT_GT(captionLeft, 145);
    EXPECT_LT(captionRight, 255);
    // The middle of the ink may be off by up to 5 pixels, since letters do not fill their advances
    // evenly on both sides.
    EXPECT_LT(std::abs((captionLeft + captionRight) / 2 - 200), 6) << "centred in its button";
    EXPECT_TRUE(Near(picture.AtScreen(141, 25), WireframeRenderer::kINTERACTIVE_FRAME, 40)) << Show(picture.AtScreen(141, 25));
    EXPECT_TRUE(Near(picture.AtScreen(258, 25), WireframeRenderer::kINTERACTIVE_FRAME, 40)) << Show(picture.AtScreen(258, 25));
}

TEST_F(WireframeRendererTest, ButtonsTogglesAndInputFieldsHaveFramesOfTheirOwnAndBareImagesTheirNames) {
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    struct Widget {
        const char* Name;
        engine::Vector2 Offset;
        Color32 Frame;
    };
    const Widget widgets[] = {{"Ok", {-60, 20}, WireframeRenderer::kINTERACTIVE_FRAME},
                              {"Sound", {0, 20}, WireframeRenderer::kTOGGLE_FRAME},
                              {"Nickname", {60, 20}, WireframeRenderer::kINPUT_FRAME}};
    for (const Widget& w : widgets) {
        engine::SceneObject* obj = Rect(w.Name, canvas->GetTransform(), {50, 30}, w.Offset);
        // Black without a sprite, so the frame and the name are the bright pixels to be found
        // inside the rectangle.
        Fill(obj, {0, 0, 0, 1})->SetSprite(nullptr);
        // The expected frame colour also picks the component, so the three constants have to
        // differ. Were two of them equal, the later widget would get the component of the earlier
        // branch.
        if (w.Frame == WireframeRenderer::kINTERACTIVE_FRAME) obj->AddComponent<engine::Button>();
        else if (w.Frame == WireframeRenderer::kTOGGLE_FRAME) obj->AddComponent<engine::Toggle>()->SetIsOn(true);
        else obj->AddComponent<engine::InputField>();
    }
    // A bare image of its own, with nothing interactive: no frame, only its name.
    Fill(Rect("Panel", canvas->GetTransform(), {80, 30}, {0, -25}), {0, 0, 0, 1});
    const Picture picture = WireframeRenderer::Render();
    for (const Widget& w : widgets) {
        SCOPED_TRACE(w.Name);
        // The widgets are 50 wide around 100 + Offset.x. For "Ok" at {-60, 20} that gives left =
        // 15 and y = 70, and the frame is read at (16, 58), low on its left side and away from the
        // name at the top.
        const int left = static_cast<int>(100 + w.Offset.x - 25), y = static_cast<int>(50 + w.Offset.y);
        EXPECT_TRUE(Near(picture.AtScreen(left + 1, y - 12), w.Frame, 40)) << Show(picture.AtScreen(left + 1, y - 12));
        // The name's ink is white on black, at the top left.
        const auto [inkLeft, inkRight] = InkColumns(picture, {178, 178, 178, 255}, y + 2, y + 13, left + 2, left + 48);
        EXPECT_LE(inkLeft, inkRight) << "the object's name inside";
    }
    // The toggle covers x 75..125, so (86, 70) is 11 pixels in from its left edge at half height.
    // The toggle was switched on above, which is what fills the box here.
    EXPECT_TRUE(Near(picture.AtScreen(82 + 4, 50 + 20), WireframeRenderer::kTOGGLE_FRAME, 60)) << "the toggle's check box, filled when on";
    EXPECT_TRUE(Near(picture.AtScreen(61, 25), {0, 0, 0, 255})) << "the bare image has no frame";
    // The panel covers x 60..140 and y 10..40, so these rows are its upper part, just inside the
    // edges.
    const auto [panelLeft, panelRight] = InkColumns(picture, {178, 178, 178, 255}, 27, 39, 62, 138);
    EXPECT_LE(panelLeft, panelRight) << "the bare image shows its name";
}

TEST_F(WireframeRendererTest, AContactSheetLaysThePicturesOutInReadingOrderEachOverItsCaption) {
    // Five screens of one colour each, shrunk to a quarter.
    const Color32 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}};
    std::vector<engine::SheetEntry> entries;
    for (const Color32& c : colours) {
        Picture screen;
        screen.Width = 200, screen.Height = 100;
        for (int i = 0; i < 200 * 100; ++i) screen.Rgba.insert(screen.Rgba.end(), {c.r, c.g, c.b, c.a});
        // Only the width is given and the height follows from the ratio: 200 x 100 at a width of
        // 50 becomes 50 x 25.
        const Picture thumbnail = WireframeRenderer::Scaled(screen, 50);
        ASSERT_EQ(thumbnail.Width, 50);
        ASSERT_EQ(thumbnail.Height, 25);
        entries.push_back({thumbnail, {"shot.png", "line 3: shot shot"}});
    }
    const Picture sheet = WireframeRenderer::ContactSheet(entries, 2);
    ASSERT_GT(sheet.Width, 0);
    // Three rows of two: the fifth picture starts the third row, under the first.
    int firstX = -1, firstY = -1, secondX = -1, fifthY = -1;
    for (int y = 0; y < sheet.Height && (firstX < 0 || fifthY < 0); ++y)
        for (int x = 0; x < sheet.Width; ++x) {
            const Color32 c = sheet.At(x, y);
            if (firstX < 0 && Near(c, colours[0])) firstX = x, firstY = y;
            if (fifthY < 0 && Near(c, colours[4])) fifthY = y;
        }
    // Searched 5 rows below the first picture's top, in the same row of the sheet, so a second
    // picture that was placed underneath would not be found.
    for (int x = 0; x < sheet.Width && secondX < 0; ++x)
        if (Near(sheet.At(x, firstY + 5), colours[1])) secondX = x;
    ASSERT_GE(firstX, 0);
    ASSERT_GT(secondX, firstX + 50) << "the second picture beside the first";
    ASSERT_GT(fifthY, firstY + 25) << "the fifth picture on a later row";
    EXPECT_TRUE(Near(sheet.At(firstX + 2, fifthY + 2), colours[4])) << "in the first column";
    // The entries are all of one size, so the rows have equal heights and the second one starts
    // halfway between the first and the third.
    EXPECT_TRUE(Near(sheet.At(secondX + 2, firstY + (fifthY - firstY) / 2 + 2), colours[3])) << "the fourth in the second row's second column";
    // The caption's ink lies under its picture, within the cell.
    int ink = 0;
    // The thumbnail fills the 25 rows firstY to firstY + 24, so this search begins below it.
    // Asking for both red and green leaves out any red pixel of the picture itself.
    for (int y = firstY + 26; y < firstY + 26 + 36; ++y)
        for (int x = firstX; x < firstX + 120; ++x) ink += sheet.At(x, y).r > 150 && sheet.At(x, y).g > 150;
    EXPECT_GT(ink, 20) << "the caption is written";
    EXPECT_EQ(WireframeRenderer::ContactSheet({}, 4).Width, 0) << "no pictures, no sheet";
}

TEST_F(WireframeRendererTest, TheSmallTreeMatchesItsExpectedPicture) {
    engine::Screen::SetResolution(100, 50);
    engine::Canvas* canvas = MakeCanvas("Canvas", 0);
    Fill(Rect("Panel", canvas->GetTransform(), {60, 30}, {-10, 0}), {0.2f, 0.6f, 0.3f, 1});
    Fill(Rect("Badge", canvas->GetTransform(), {20, 20}, {30, 10}), kRED);
    // The stored picture fixes the placing and the colours together, so a wanted change in how the
    // renderer draws these two images needs a new stored picture too. The source directory comes
    // from the build, which makes the test independent of the working directory.
    EXPECT_TRUE(pictures::MatchesExpected(WireframeRenderer::Render(),
                                          std::string(BRACKWEN_SOURCE_DIR) + "/tests/engine/wireframe/data/panel_and_badge.png"));
}

// A world seen through cameras: the picture's record of what it drew and where.
class WireframeWorldTest : public WireframeRendererTest {
protected:
    // The cameras here stand at z -10 and look towards larger z, so an object at z 0 is 10 units
    // in front of them.
    static engine::Camera* MakeCamera(const std::string& name, engine::Vector3 position, bool orthographic) {
        engine::SceneObject* obj = engine::SceneObject::Create(name);
        obj->GetTransform()->SetLocalPosition(position);
        auto* camera = obj->AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }
    static engine::spine::SkeletonAnimation* MakeSkeleton(const std::string& name, engine::Vector3 position, float scale,
                                                          const std::string& animation) {
        engine::SceneObject* obj = engine::SceneObject::Create(name);
        obj->GetTransform()->SetLocalPosition(position);
        obj->GetTransform()->SetLocalScale({scale, scale, scale});
        auto* skeleton = obj->AddComponent<engine::spine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(spinetest::LoadSample());
        skeleton->SetStartingAnimation(animation);
        skeleton->SetLoop(true);
        // Comes last, when the asset, the animation and the loop setting are in place, so that the
        // skeleton is built from them at once without waiting for a frame.
        skeleton->Initialize(true);
        return skeleton;
    }
    // The box the camera puts the object's local rectangle in, top-left origin.
    static engine::PictureObject Expected(const engine::Camera& camera, const engine::Transform& t, engine::Rect r) {
        // Left and top start very large, right and bottom very small, so the first corner sets all
        // four.
        engine::PictureObject box{"", "", 1e30, 1e30, -1e30, -1e30};
        // Two opposite corners are enough because the tests rotate neither cameras nor objects, so
        // the rectangle stays upright on the screen.
        for (engine::Vector2 corner : {engine::Vector2{r.xMin(), r.yMin()}, engine::Vector2{r.xMax(), r.yMax()}}) {
            const engine::Vector3 p = camera.WorldToScreenPoint(t.TransformPoint({corner.x, corner.y, 0}));
            box.Left = std::min<double>(box.Left, p.x);
            box.Right = std::max<double>(box.Right, p.x);
            // The camera counts y from the bottom and the recorded boxes from the top, so a y of
            // 30 becomes 70. The 100 is the fixture's screen height; with another resolution this
            // helper would be wrong.
            box.Top = std::min<double>(box.Top, 100 - p.y);
            box.Bottom = std::max<double>(box.Bottom, 100 - p.y);
        }
        return box;
    }
    // Gives the first object with this path, or null if none was drawn. The pointer leads into the
    // picture's own list, so it must not be used after that picture is gone or has been assigned
    // anew. For an object without a parent the path is its bare name.
    static const engine::PictureObject* Drawn(const Picture& picture, const std::string& path) {
        for (const engine::PictureObject& o : picture.WorldObjects)
            if (o.Path == path) return &o;
        return nullptr;
    }
    // Puts everything that was drawn into the failure message, so a missing or extra object can be
    // seen without a debugger.
    static std::string Listed(const Picture& picture) {
        std::string out;
        for (const engine::PictureObject& o : picture.WorldObjects) out += o.Path + " [" + o.Label + "] ";
        return out;
    }
    // Uses At and not AtScreen, because the box counts from the top.
    static Color32 Centre(const Picture& picture, const engine::PictureObject& o) {
        return picture.At(static_cast<int>((o.Left + o.Right) / 2), static_cast<int>((o.Top + o.Bottom) / 2));
    }
};

// A battle frame: four units on their slots under a perspective camera, the HUD's bar over their feet.
TEST_F(WireframeWorldTest, ABattlesUnitsShowAsNamedSkeletonBoxesAtTheirSlotsUnderTheHud) {
    engine::Camera* camera = MakeCamera("Main Camera", {0, 0, -10}, false);
    struct Unit {
        const char* Name;
        engine::Vector3 Slot;
        const char* Animation;
    };
    const Unit units[] = {{"Team_0", {-7, -3, 0}, "Idle"}, {"Team_1", {-3, -3, 0}, "Attack"},
                          {"Enemy_0", {3, -3, 0}, "Idle"}, {"Enemy_1", {7, -3, 0}, "Raise"}};
    for (const Unit& u : units) MakeSkeleton(u.Name, u.Slot, 0.02f, u.Animation);
    engine::Canvas* hud = MakeCanvas("Hud", 0);
    engine::SceneObject* bar = Rect("Bar", hud->GetTransform(), {200, 30}, {0, -35}); // y 0..30 from the bottom
    Fill(bar, kBLUE);
    // Behind the camera: not drawn.
    MakeSkeleton("Behind", {0, 0, -20}, 0.02f, "Idle");

    const Picture picture = WireframeRenderer::Render();
    ASSERT_EQ(picture.WorldObjects.size(), 4u) << Listed(picture);
    for (const Unit& u : units) {
        SCOPED_TRACE(u.Name);
        const engine::PictureObject* drawn = Drawn(picture, u.Name);
        ASSERT_NE(drawn, nullptr) << Listed(picture);
        EXPECT_EQ(drawn->Label, std::string("Hero ") + u.Animation);
        auto* skeleton = engine::SceneObject::Find(u.Name)->GetComponent<engine::spine::SkeletonAnimation>();
        // The expected box comes from the skeleton's own mesh bounds and the camera's projection,
        // so the test does not depend on the sample's measures.
        const engine::PictureObject expected = Expected(*camera, *skeleton->GetTransform(), skeleton->MeshBounds());
        EXPECT_NEAR(drawn->Left, expected.Left, 0.01);
        EXPECT_NEAR(drawn->Right, expected.Right, 0.01);
        EXPECT_NEAR(drawn->Top, expected.Top, 0.01);
        EXPECT_NEAR(drawn->Bottom, expected.Bottom, 0.01);
        // The bar covers the lowest 30 rows, so its upper edge is row 70 from the top. A unit has
        // to cross that row, or it could not show that the bar hides the feet and leaves the body
        // visible.
        ASSERT_GT(drawn->Bottom, 70) << "the feet reach into the bar";
        ASSERT_LT(drawn->Top, 70) << "the head stands above it";
        const int x = static_cast<int>((drawn->Left + drawn->Right) / 2);
        EXPECT_TRUE(Near(picture.At(x, static_cast<int>(drawn->Bottom) - 2), Color32{0, 0, 255, 255})) << "the bar covers the feet";
        const Color32 body = picture.At(x, static_cast<int>(drawn->Top) + 12);
        EXPECT_FALSE(Near(body, WireframeRenderer::kBACKGROUND, 8)) << "the body shows above the bar: " << Show(body);
        // One pixel inside the left edge, where the outline runs. The skeletons have no tint, so
        // it is white.
        EXPECT_TRUE(Near(picture.At(static_cast<int>(drawn->Left) + 1, static_cast<int>(drawn->Top) + 12), {255, 255, 255, 255}, 20))
            << "outlined in the skeleton's colour";
    }
    // With slots at x -7 and -3 the boxes must not touch, which rules out that both units were
    // drawn at one place.
    EXPECT_LT(Drawn(picture, "Team_0")->Right, Drawn(picture, "Team_1")->Left) << "each on its own slot";
}

// Sorting order first, then the farther first; what is hidden or faded shows as a player sees it.
TEST_F(WireframeWorldTest, WorldObjectsDrawInSortingOrderWithTheirTintAndTheirCamerasStack) {
    engine::Camera* base = MakeCamera("Camera", {0, 0, -10}, true);
    struct Case {
        const char* Name;
        float X;
        int Order;
        float Z;
    };
    // Three overlapping sprites, 40 pixels square, 3 apart: the highest order on top, then the nearer of two equals.
    const Case cases[] = {{"Near", 0, 0, -1}, {"Far", 0.3f, 0, 1}, {"Top", 0.6f, 2, 2}};
    for (const Case& c : cases) {
        engine::SceneObject* obj = engine::SceneObject::Create(c.Name);
        obj->GetTransform()->SetLocalPosition({c.X, 0, c.Z});
        auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(std::make_shared<engine::Sprite>(std::string("Sprite") + c.Name, 400, 400));
        sprite->SetSortingOrder(c.Order);
        // Gives red to "Top", blue to "Near" and yellow to "Far", so a pixel's colour names the
        // sprite that won.
        sprite->SetColor(c.Order == 2 ? kRED : c.Z < 0 ? kBLUE : kYELLOW);
    }
    // A sprite the base camera's culling mask leaves out, drawn by an overlay camera of its stack.
    engine::SceneObject* overlayOnly = engine::SceneObject::Create("Overlay");
    overlayOnly->SetLayer(5);
    overlayOnly->GetTransform()->SetLocalPosition({-6, 3, 0});
    overlayOnly->AddComponent<engine::SpriteRenderer>()->SetSprite(std::make_shared<engine::Sprite>("Marker", 100, 100));
    // The two masks share no bit: this one leaves out layer 5 and the overlay camera's has nothing
    // else. The marker can therefore appear only through the overlay camera.
    base->SetCullingMask(~(1 << 5));
    engine::Camera* overlay = MakeCamera("OverlayCamera", {0, 0, -10}, true);
    overlay->SetRenderType(engine::kCAMERA_RENDER_TYPE::Overlay);
    overlay->SetCullingMask(1 << 5);
    // Hidden ones: an inactive object, a disabled renderer, a stopped particle system; a camera into a texture draws nothing here.
    engine::SceneObject* inactive = engine::SceneObject::Create("Inactive");
    inactive->AddComponent<engine::SpriteRenderer>()->SetSprite(std::make_shared<engine::Sprite>("Gone", 100, 100));
    inactive->SetActive(false);
    engine::SceneObject* disabled = engine::SceneObject::Create("Disabled");
    auto* off = disabled->AddComponent<engine::SpriteRenderer>();
    off->SetSprite(std::make_shared<engine::Sprite>("Off", 100, 100));
    off->SetEnabled(false);
    engine::SceneObject* stopped = engine::SceneObject::Create("Stopped");
    // Clearing as well as stopping matters, since particles that are still alive could be drawn
    // after a plain stop.
    stopped->AddComponent<engine::ParticleSystem>()->Stop(true, engine::kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);
    // A fading skeleton, a playing particle system and a video on its frame.
    engine::spine::SkeletonAnimation* fading = MakeSkeleton("Fading", {5, -4, 0}, 0.02f, "Idle");
    auto* texture = fading->GetSceneObject()->AddComponent<engine::spine::SkeletonRenderTexture>();
    texture->SetAlpha(0.3f);
    // Has the same animation and scale as the fading one, so the two differ only in their alpha
    // and can be compared pixel for pixel at their centres.
    MakeSkeleton("Opaque", {-5, -4, 0}, 0.02f, "Idle");
    engine::SceneObject* rain = engine::SceneObject::Create("Rain");
    rain->GetTransform()->SetLocalPosition({6, 3, 0});
    auto* particles = rain->AddComponent<engine::ParticleSystem>();
    particles->SetStartColor(kYELLOW);
    engine::SceneObject* video = engine::SceneObject::Create("Video");
    video->GetTransform()->SetLocalPosition({-4, 0, 0});
    video->AddComponent<engine::SpriteRenderer>()->SetSprite(std::make_shared<engine::Sprite>("VideoFrame", 100, 100));
    auto* player = video->AddComponent<engine::VideoPlayer>();
    // The video is never played. Its label must therefore come from the clip that is set and not
    // from playback.
    player->SetPlayOnAwake(false);
    player->SetClip(std::make_shared<engine::VideoClip>("Flashback", 4.0, 640, 360));
    Frame();

    Picture picture = WireframeRenderer::Render();
    // The overlay camera exists and sees the marker, but it draws only as part of a base camera's
    // stack.
    EXPECT_EQ(Drawn(picture, "Overlay"), nullptr) << "not in any stack yet: " << Listed(picture);
    ASSERT_TRUE(base->AppendToStack(overlay));
    picture = WireframeRenderer::Render();
    std::vector<std::string> order;
    for (const engine::PictureObject& o : picture.WorldObjects) order.push_back(o.Path);
    // First order 0 from far to near: z 1, then the four objects at z 0 in the order they were
    // made, then z -1. "Top" follows with order 2 although it is the farthest, and the overlay
    // camera's object comes last.
    const std::vector<std::string> expected = {"Far", "Fading", "Opaque", "Rain", "Video", "Near", "Top", "Overlay"};
    EXPECT_EQ(order, expected) << Listed(picture);
    EXPECT_EQ(Drawn(picture, "Video")->Label, "Flashback") << "the clip's name on its frame";
    EXPECT_EQ(Drawn(picture, "Rain")->Label, "Rain");
    EXPECT_TRUE(Near(Centre(picture, *Drawn(picture, "Top")), {255, 0, 0, 255}));
    const engine::PictureObject* nearOne = Drawn(picture, "Near");
    // "Near" starts at x 80, "Far" at 83 and "Top" at 86. Column 85 is therefore covered by the
    // first two only, and blue shows that "Near" lies over "Far".
    EXPECT_TRUE(Near(picture.At(static_cast<int>(nearOne->Left) + 5, static_cast<int>((nearOne->Top + nearOne->Bottom) / 2)), {0, 0, 255, 255}))
        << "the nearer sprite over the farther";
    auto lightness = [](Color32 c) { return c.r + c.g + c.b; };
    const int fadingLight = lightness(Centre(picture, *Drawn(picture, "Fading")));
    const int opaqueLight = lightness(Centre(picture, *Drawn(picture, "Opaque")));
    EXPECT_LT(fadingLight, opaqueLight) << "a fading skeleton shows less of its white over the dark background";
    // Three times the red channel stands for the background's lightness, so the skeleton must be
    // brighter than bare background.
    EXPECT_GT(fadingLight, 3 * WireframeRenderer::kBACKGROUND.r) << "but still shows";
    texture->SetEnabled(false);
    // The box is taken from the earlier picture, which still fits because only the colour changes
    // and no frame has run since. The values must be equal, as both skeletons are now drawn alike.
    EXPECT_EQ(lightness(Centre(WireframeRenderer::Render(), *Drawn(picture, "Fading"))), opaqueLight)
        << "a render texture that is off leaves the colour alone";

    // Paths are written beside world objects as well.
    engine::WireframeOptions options;
    options.ShowPaths = true;
    EXPECT_NE(WireframeRenderer::Render(options).Rgba, WireframeRenderer::Render().Rgba);
}

// A camera-mode canvas draws with its camera, among the camera's objects by sorting order;
// overlay canvases over every camera.
TEST_F(WireframeWorldTest, CameraCanvasesSortAmongTheWorldAndOverlayCanvasesStayOnTop) {
    engine::Camera* camera = MakeCamera("Camera", {0, 0, -10}, true);
    engine::SceneObject* picture = engine::SceneObject::Create("Picture");
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    // At 100 sprite pixels to a unit and 10 screen pixels to a unit this covers 200 x 100, the
    // whole screen, so both test points lie on it.
    sprite->SetSprite(std::make_shared<engine::Sprite>("Backdrop", 2000, 1000));
    sprite->SetSortingOrder(5);
    sprite->SetColor(kYELLOW);
    engine::Canvas* behind = MakeCanvas("Behind", 0);
    behind->SetRenderMode(engine::kRENDER_MODE::ScreenSpaceCamera);
    behind->SetWorldCamera(camera);
    Fill(Rect("Left", behind->GetTransform(), {40, 40}, {-50, 0}), kBLUE);
    // The order of -100 is lower than any other in the scene. If overlay canvases were sorted
    // together with the camera's objects, the magenta image would vanish behind the sprite.
    engine::Canvas* over = MakeCanvas("Over", -100);
    Fill(Rect("Right", over->GetTransform(), {40, 40}, {50, 0}), kMAGENTA);
    const Picture shot = WireframeRenderer::Render();
    EXPECT_TRUE(Near(shot.AtScreen(50, 50), {255, 255, 0, 255})) << "the canvas of order 0 under the sprite of order 5";
    EXPECT_TRUE(Near(shot.AtScreen(150, 50), {255, 0, 255, 255})) << "an overlay canvas over the camera whatever its order";
    // Raising the order from 0 to 10 lifts the canvas over the sprite's 5, and the same pixel
    // turns from yellow to blue.
    behind->SetSortingOrder(10);
    EXPECT_TRUE(Near(WireframeRenderer::Render().AtScreen(50, 50), {0, 0, 255, 255}));
}

// A camera's mask has 32 bits: an object on a layer beyond them is in no mask, even one of every bit.
TEST_F(WireframeWorldTest, ALayerOutsideTheMasksBitsIsDrawnByNoCamera) {
    // -1 has all 32 bits set, so every layer from 0 to 31 is seen and only a layer without a bit
    // can be left out.
    MakeCamera("Camera", {0, 0, -10}, true)->SetCullingMask(-1);
    const struct {
        const char* Name;
        int Layer;
        bool Drawn;
    } cases[] = {{"First", 0, true}, {"Last", 31, true}, {"Negative", -1, false}, {"Past", 32, false}, {"Far", 33, false}};
    for (const auto& c : cases) {
        engine::SceneObject* obj = engine::SceneObject::Create(c.Name);
        obj->SetLayer(c.Layer);
        obj->AddComponent<engine::SpriteRenderer>()->SetSprite(std::make_shared<engine::Sprite>(c.Name, 100, 100));
    }
    const Picture picture = WireframeRenderer::Render();
    // All five sprites lie on the same spot and hide each other, so the test asks the list of
    // drawn objects and not the pixels.
    for (const auto& c : cases) EXPECT_EQ(Drawn(picture, c.Name) != nullptr, c.Drawn) << c.Name << ": " << Listed(picture);
}

} // namespace
