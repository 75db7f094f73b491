/*
 * Turns game values into colours by way of fixed tables of colour texts, with HexToColor as the
 * one parser behind them all. Element lookups go through RowOf and parse their text on each call,
 * while the grade tables are parsed once, on first use, and kept as maps that Lookup reads. Values
 * outside a table fall back to a default colour or leave the widget alone. The only state that
 * changes after that is the set of bad texts already logged, which a mutex guards.
 */
#include "client/services/render/ColorHelper.h"

#include <array>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace {
// A function-local static is built on first use, so colours can be parsed even while other globals
// are still being initialised.
std::mutex& ReportedMutex() {
    static std::mutex mutex;
    return mutex;
}
// Read or change this set only while holding ReportedMutex. It grows by one entry per distinct bad
// text until ForgetReportedTexts empties it.
std::set<std::string>& ReportedTexts() {
    static std::set<std::string> reported;
    return reported;
}
} // namespace

void ColorHelper::ForgetReportedTexts() {
    std::lock_guard lock(ReportedMutex());
    ReportedTexts().clear();
}

namespace {
// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit; the caller must test for
// -1 before using the sum.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One row of the element table, as colour texts.
struct ElementColors {
    const char* Icon;
    const char* Off;
    const char* On;
    const char* GradientA;
    const char* GradientB;
    const char* Variant2A;
    const char* Variant2B;
    const char* Charge;
    const char* FullChargeEffect;
    const char* FullChargeLine;
};

// Indexed by the element's number, 1 to 7.
constexpr std::array<ElementColors, 7> kELEMENT_COLORS = {{
    {"#FF3D3D", "#B22B2B", "#FF3737", "#FF3D3D", "FF7A49", "#9F2D2D", "#D43333", "#9F393C", "#FF0000", "#C53939"},
    {"#F26737", "#A94826", "#FF591F", "#F26737", "F28F37", "#A44929", "#F26737", "#AB4624", "#FF4900", "#E97048"},
    {"#FFFFFF", "#B2B2B2", "#DEDBDB", "#A5B6C5", "FFFFFF", "#6B7079", "#B7B7B7", "#868A90", "#FFFFFF", "#B3CAD9"},
    {"#C172EF", "#8750A7", "#A02BE5", "#C172EF", "F3A0FF", "#713196", "#C172EF", "#67308C", "#A300FF", "#8448A6"},
    {"#F9E06B", "##AE9C4B", "#FFE675", "#FFDF49", "FFF4BF", "#BC8828", "#F3D04D", "#807634", "#FFD200", "#CAB96A"},
    {"#7AFFB9", "#55B281", "#64FFAE", "#7AFFB9", "B4F5D9", "#1CA45C", "#42E58F", "#23764C", "#00FF7B", "#5CBA89"},
    {"#6E89FF", "4D60B2", "#5676FF", "#6E89FF", "87C2FF", "#2C409D", "#6E89FF", "#374A93", "#1C46FF", "#526EE2"},
}};

// Numbers start at 1 and the array at 0: element 1 reads index 0, element 7 reads index 6, and 0
// or 8 gives null. Callers must test for null; a row that is returned stays valid for the whole
// run.
const ElementColors* RowOf(kELEMENTAL elemental) {
    const int n = static_cast<int>(elemental);
    return n >= 1 && n <= 7 ? &kELEMENT_COLORS[static_cast<size_t>(n - 1)] : nullptr;
}

engine::Color32 Black() { return ColorHelper::HexToColor("#000000"); }

ColorHelper::ColorPair Pair(const char* first, const char* second) {
    return {ColorHelper::HexToColor(first), ColorHelper::HexToColor(second)};
}

using GradeTable = std::map<kGRADE, ColorHelper::ColorPair>;

// Filled in the game's order: C, UC, R, SR, SSR, None.
GradeTable MakeTable(const std::array<std::pair<const char*, const char*>, 6>& rows) {
    static constexpr std::array<kGRADE, 6> kORDER = {kGRADE::C, kGRADE::UC, kGRADE::R, kGRADE::SR, kGRADE::SSR, kGRADE::None};
    GradeTable table;
    for (size_t i = 0; i < kORDER.size(); ++i) table.emplace(kORDER[i], Pair(rows[i].first, rows[i].second));
    return table;
}

// The fallback relies on every table having a None row, as MakeTable ensures; at() would throw
// without it.
ColorHelper::ColorPair Lookup(const GradeTable& table, kGRADE grade) {
    auto it = table.find(grade);
    return it != table.end() ? it->second : table.at(kGRADE::None);
}
} // namespace

// Worked example: "#F26737" gives F2 = 15*16+2 = 242, 67 = 6*16+7 = 103 and 37 = 3*16+7 = 55. The
// fallback black keeps the alpha that was asked for.
engine::Color32 ColorHelper::HexToColor(std::string_view hex, std::uint8_t alpha) {
    std::string digits;
    for (char c : hex)
        if (c != '#') digits += c;
    std::array<int, 3> channels{};
    bool ok = digits.size() >= 6;
    // Stops at the first bad pair. The length test comes first, so digits[5], the last one read,
    // exists whenever the loop runs.
    for (size_t i = 0; ok && i < 3; ++i) {
        const int high = HexDigit(digits[i * 2]);
        const int low = HexDigit(digits[i * 2 + 1]);
        ok = high >= 0 && low >= 0;
        channels[i] = high * 16 + low;
    }
    if (!ok) {
        std::lock_guard lock(ReportedMutex());
        // insert().second is true only for a text not yet in the set, which limits the log to one
        // line per text. The key is the text as given, so "12" and "#12" are reported separately.
        if (ReportedTexts().insert(std::string(hex)).second)
            engine::Log::Error("colour text \"" + std::string(hex) + "\" is not six hexadecimal digits; black is used");
        return {0, 0, 0, alpha};
    }
    return {static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
            static_cast<std::uint8_t>(channels[2]), alpha};
}

// Built once and returned by reference, so callers may keep it. The None row repeats the colours
// of C.
const std::map<kGRADE, ColorHelper::ColorPair>& ColorHelper::kRANK_BY_COLOR() {
    static const GradeTable table = MakeTable({{{"#535353", "#757575"}, {"#516B3B", "#85A044"}, {"#4A528B", "#6298EE"},
                                                {"#8B6CE9", "#5E4A8B"}, {"#DAB762", "#97702C"}, {"#535353", "#757575"}}});
    return table;
}

// Same colours as kRANK_BY_COLOR, but the SR and SSR pairs are in reverse order, so the two tables
// cannot stand in for each other.
const std::map<kGRADE, ColorHelper::ColorPair>& ColorHelper::kRANK_BY_SLOT_COLORS() {
    static const GradeTable table = MakeTable({{{"#535353", "#757575"}, {"#516B3B", "#85A044"}, {"#4A528B", "#6298EE"},
                                                {"#5E4A8B", "#8B6CE9"}, {"#97702C", "#DAB762"}, {"#535353", "#757575"}}});
    return table;
}

// The first colour is black for every grade; only the second one tells them apart.
const std::map<kGRADE, ColorHelper::ColorPair>& ColorHelper::kRANK_BY_INVENTORY_SLOT_COLORS() {
    static const GradeTable table = MakeTable({{{"#000000", "#2D2C2C"}, {"#000000", "#2E3925"}, {"#000000", "#222538"},
                                                {"#000000", "#292338"}, {"#000000", "#463722"}, {"#000000", "#2D2C2C"}}});
    return table;
}

ColorHelper::ColorPair ColorHelper::GradeToColor(kGRADE grade) { return Lookup(kRANK_BY_COLOR(), grade); }
ColorHelper::ColorPair ColorHelper::GradeToSlotColor(kGRADE grade) { return Lookup(kRANK_BY_SLOT_COLORS(), grade); }
ColorHelper::ColorPair ColorHelper::GradeToInventorySlotColor(kGRADE grade) {
    return Lookup(kRANK_BY_INVENTORY_SLOT_COLORS(), grade);
}

engine::Color ColorHelper::InventorySlotLineColor(kGRADE grade) {
    // C, None and unknown grades keep this grey, as the switch has no case for them.
    const char* text = "#ADADAD";
    switch (grade) {
    case kGRADE::UC: text = "#7EBC3C"; break;
    case kGRADE::R: text = "#5066EE"; break;
    case kGRADE::SR: text = "#7E52E2"; break;
    case kGRADE::SSR: text = "#CB8E2D"; break;
    default: break;
    }
    return HexToColor(text).ToColor();
}

engine::Color ColorHelper::ChallengeGradeBlurColor(int grade) {
    static constexpr const char* kCOLORS[] = {"#898989", "#369F24", "#418BFE", "#A347E4", "#F1B105"};
    // The range test keeps the index inside the five entries: grade 4 reads the last one, while 5
    // or -1 reads entry 0.
    return HexToColor(kCOLORS[grade >= 1 && grade <= 4 ? grade : 0]).ToColor();
}

engine::Color ColorHelper::ChallengePercentTextColor(int grade) {
    static constexpr const char* kCOLORS[] = {"#BBBEBB", "#57CE43", "#56B1FF", "#A467FF", "#FFCB67"};
    return HexToColor(kCOLORS[grade >= 1 && grade <= 4 ? grade : 0]).ToColor();
}

engine::Color32 ColorHelper::ElementalIconColorHelper(kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    return row ? HexToColor(row->Icon) : Black();
}

engine::Color32 ColorHelper::ElementalIconColorOffHelper(kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    return row ? HexToColor(row->Off) : Black();
}

engine::Color32 ColorHelper::ElementalIconColorOnHelper(kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    return row ? HexToColor(row->On) : Black();
}

// Both colours come from the same row, so a pair never mixes two elements.
ColorHelper::ColorPair ColorHelper::ElementalIconGradientHelper(kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    return row ? Pair(row->GradientA, row->GradientB) : ColorPair{Black(), Black()};
}

ColorHelper::ColorPair ColorHelper::ElementalGradientHelperVariant2(kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    return row ? Pair(row->Variant2A, row->Variant2B) : ColorPair{Black(), Black()};
}

// Parameters may be null: without a widget or a matching row nothing is set.
void ColorHelper::ChargeColor(engine::Graphic* m_EffectLine, kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    if (row && m_EffectLine) m_EffectLine->SetColor(HexToColor(row->Charge).ToColor());
}

// The two widgets are independent; a null one is skipped and the other still gets its colour.
void ColorHelper::FullChargeColor(engine::Graphic* m_EffectLine, engine::Graphic* m_SpriteLine, kELEMENTAL elemental) {
    const ElementColors* row = RowOf(elemental);
    if (!row) return;
    if (m_EffectLine) m_EffectLine->SetColor(HexToColor(row->FullChargeEffect).ToColor());
    if (m_SpriteLine) m_SpriteLine->SetColor(HexToColor(row->FullChargeLine).ToColor());
}
