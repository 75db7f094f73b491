/*
 * Checks the colour lookups against literal byte values and the charge colour setters against real
 * widgets. The table tests build their expected values with C and need no scene; where a helper
 * returns a float colour, the expected bytes go through ToColor first. The widget test runs on the
 * engine fixture because it creates scene objects. ColorHelper remembers which bad texts it has
 * reported, so the bad text test has to clear that memory before it counts log lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/services/render/ColorHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {

engine::Color32 C(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) { return {r, g, b, a}; }

TEST(ColorHelperTest, HexToColorReadsSixDigitsAfterTheHashes) {
    struct Case {
        const char* Text;
        std::uint8_t Alpha;
        engine::Color32 Expected;
    };
    // Hashes are dropped first and then three byte pairs are read: "#1A#2B3C" becomes 1A2B3C, that
    // is 26, 43 and 60. Alpha comes from the argument and not from the text, so "#1A2B3C99" still
    // gives 255.
    const Case cases[] = {
        {"##AE9C4B", 255, C(0xAE, 0x9C, 0x4B)},
        {"4D60B2", 255, C(0x4D, 0x60, 0xB2)},
        {"#FF3D3D", 128, C(0xFF, 0x3D, 0x3D, 128)},
        {"#ff3d3d", 255, C(0xFF, 0x3D, 0x3D)},
        {"#1A2B3C99", 255, C(0x1A, 0x2B, 0x3C)},  // characters after the sixth are ignored
        {"#1A#2B3C", 255, C(0x1A, 0x2B, 0x3C)},   // every '#' goes, wherever it is
    };
    for (const Case& c : cases) EXPECT_EQ(ColorHelper::HexToColor(c.Text, c.Alpha), c.Expected) << c.Text;
}

TEST(ColorHelperTest, BadColourTextGivesOpaqueBlackAndOneLogLine) {
    // Without this, a text already reported earlier in the same process would stay silent and the
    // count below would come out under 4.
    ColorHelper::ForgetReportedTexts();
    engine::LogCapture log;
    for (const char* text : {"#12345", "#GG0000", "#12 456", ""}) {
        // The black result keeps the alpha that was passed in, 200 here, so a caller's
        // transparency survives a bad text.
        EXPECT_EQ(ColorHelper::HexToColor(text, 200), C(0, 0, 0, 200)) << '"' << text << '"';
        EXPECT_EQ(ColorHelper::HexToColor(text, 200), C(0, 0, 0, 200)) << "again: " << text;
    }
    // Four texts are each read twice, so eight calls must leave four error lines.
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 4) << "once per text";
}

TEST(ColorHelperTest, GradeTablesKeepTheirPairOrders) {
    // SR and SSR are lighter-first in the rank colours and darker-first in the slot colours.
    EXPECT_EQ(ColorHelper::GradeToColor(kGRADE::SR), std::make_pair(C(0x8B, 0x6C, 0xE9), C(0x5E, 0x4A, 0x8B)));
    EXPECT_EQ(ColorHelper::GradeToSlotColor(kGRADE::SR), std::make_pair(C(0x5E, 0x4A, 0x8B), C(0x8B, 0x6C, 0xE9)));
    // SSR is compared across the two tables, so the check holds for whatever colour both rows use
    // as long as the pair order stays reversed.
    EXPECT_EQ(ColorHelper::GradeToColor(kGRADE::SSR).first, ColorHelper::GradeToSlotColor(kGRADE::SSR).second);
    EXPECT_EQ(ColorHelper::GradeToInventorySlotColor(kGRADE::R), std::make_pair(C(0, 0, 0), C(0x22, 0x25, 0x38)));
    // Every grade has a row; an unknown one reads the None row.
    for (const auto* table : {&ColorHelper::kRANK_BY_COLOR(), &ColorHelper::kRANK_BY_SLOT_COLORS(),
                              &ColorHelper::kRANK_BY_INVENTORY_SLOT_COLORS()})
        EXPECT_EQ(table->size(), 6u);
    // The casts give numbers without a row, 9 here and -1 below, to show that a lookup falls back
    // instead of failing on either side of the range.
    EXPECT_EQ(ColorHelper::GradeToColor(static_cast<kGRADE>(9)), ColorHelper::GradeToColor(kGRADE::None));
    EXPECT_EQ(ColorHelper::GradeToInventorySlotColor(static_cast<kGRADE>(-1)), std::make_pair(C(0, 0, 0), C(0x2D, 0x2C, 0x2C)));
}

TEST(ColorHelperTest, InventorySlotLineColours) {
    EXPECT_EQ(ColorHelper::InventorySlotLineColor(kGRADE::C), ColorHelper::InventorySlotLineColor(kGRADE::None));
    // An unknown grade still gets a visible grey line, 173 in each channel.
    EXPECT_EQ(ColorHelper::InventorySlotLineColor(static_cast<kGRADE>(7)), C(0xAD, 0xAD, 0xAD).ToColor());
    EXPECT_EQ(ColorHelper::InventorySlotLineColor(kGRADE::SSR), C(0xCB, 0x8E, 0x2D).ToColor());
    EXPECT_EQ(ColorHelper::InventorySlotLineColor(kGRADE::UC).a, 1.0f);
}

TEST(ColorHelperTest, ElementColoursAndTheValuesOutsideTheTable) {
    EXPECT_EQ(ColorHelper::ElementalIconColorHelper(kELEMENTAL::Enforce), C(0xFF, 0x3D, 0x3D));
    EXPECT_EQ(ColorHelper::ElementalIconColorOffHelper(kELEMENTAL::Control), C(0xAE, 0x9C, 0x4B));
    EXPECT_EQ(ColorHelper::ElementalIconColorOffHelper(kELEMENTAL::Handling), C(0x4D, 0x60, 0xB2));
    EXPECT_EQ(ColorHelper::ElementalIconColorOnHelper(kELEMENTAL::Distortion), C(0x64, 0xFF, 0xAE));
    EXPECT_EQ(ColorHelper::ElementalIconGradientHelper(kELEMENTAL::Nature), std::make_pair(C(0xA5, 0xB6, 0xC5), C(0xFF, 0xFF, 0xFF)));
    EXPECT_EQ(ColorHelper::ElementalGradientHelperVariant2(kELEMENTAL::Damaged), std::make_pair(C(0x71, 0x31, 0x96), C(0xC1, 0x72, 0xEF)));
    // None counts as outside the table just as 8 does. Both give black with alpha 255, the default
    // of C, and not a transparent colour.
    for (kELEMENTAL outside : {kELEMENTAL::None, static_cast<kELEMENTAL>(8)}) {
        EXPECT_EQ(ColorHelper::ElementalIconColorHelper(outside), C(0, 0, 0));
        EXPECT_EQ(ColorHelper::ElementalIconColorOnHelper(outside), C(0, 0, 0));
        EXPECT_EQ(ColorHelper::ElementalIconGradientHelper(outside), std::make_pair(C(0, 0, 0), C(0, 0, 0)));
        EXPECT_EQ(ColorHelper::ElementalGradientHelperVariant2(outside), std::make_pair(C(0, 0, 0), C(0, 0, 0)));
    }
}

// Gives the test below the engine set up that scene objects and components need.
class ColorHelperWidgetTest : public EngineTest {};

TEST_F(ColorHelperWidgetTest, ChargeColoursSetTheLinesOnlyForTableElements) {
    auto* effect = engine::SceneObject::CreateUI("Effect")->AddComponent<engine::Image>();
    auto* line = engine::SceneObject::CreateUI("Line")->AddComponent<engine::Image>();
    // The four channels differ, alpha included, so a write to a single channel would also break
    // the comparisons below.
    const engine::Color before{0.1f, 0.2f, 0.3f, 0.4f};
    effect->SetColor(before);
    line->SetColor(before);
    ColorHelper::ChargeColor(effect, kELEMENTAL::None);
    ColorHelper::FullChargeColor(effect, line, static_cast<kELEMENTAL>(8));
    EXPECT_EQ(effect->GetColor(), before);
    EXPECT_EQ(line->GetColor(), before);

    ColorHelper::ChargeColor(effect, kELEMENTAL::Mutation);
    EXPECT_EQ(effect->GetColor(), C(0xAB, 0x46, 0x24).ToColor());
    // One call sets two different colours, the effect to 1C46FF and the line to 526EE2, so swapped
    // arguments would fail here.
    ColorHelper::FullChargeColor(effect, line, kELEMENTAL::Handling);
    EXPECT_EQ(effect->GetColor(), C(0x1C, 0x46, 0xFF).ToColor());
    EXPECT_EQ(line->GetColor(), C(0x52, 0x6E, 0xE2).ToColor());
}

} // namespace
