#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "client/data/tables/TableTypes.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Graphic;
}

// The fixed colours that follow a game value: elements, grades, and the parser
// of the colour texts the interface writes its literal colours in.
class ColorHelper {
public:
    using ColorPair = std::pair<engine::Color32, engine::Color32>;

    // "#"s are dropped, then characters 1-2, 3-4 and 5-6 are red, green and
    // blue in hexadecimal (either case); the rest is ignored. Text that does not
    // read so gives opaque black, logged once per text.
    static engine::Color32 HexToColor(std::string_view hex, std::uint8_t alpha = 255);
    // A bad colour text is reported once per process; this forgets the ones reported.
    static void ForgetReportedTexts();

    // A grade outside the tables gives the None row.
    static ColorPair GradeToColor(kGRADE grade);
    static ColorPair GradeToSlotColor(kGRADE grade);
    static ColorPair GradeToInventorySlotColor(kGRADE grade);
    static engine::Color InventorySlotLineColor(kGRADE grade);
    // A challenge grade's (0 to 4; any other reads as 0) glow behind its icon and its percentage text.
    static engine::Color ChallengeGradeBlurColor(int grade);
    static engine::Color ChallengePercentTextColor(int grade);

    // Elements outside 1 to 7 give black (both colours of a pair).
    static engine::Color32 ElementalIconColorHelper(kELEMENTAL elemental);
    static engine::Color32 ElementalIconColorOffHelper(kELEMENTAL elemental);
    static engine::Color32 ElementalIconColorOnHelper(kELEMENTAL elemental);
    static ColorPair ElementalIconGradientHelper(kELEMENTAL elemental);
    static ColorPair ElementalGradientHelperVariant2(kELEMENTAL elemental);

    // Elements outside 1 to 7 leave the widgets as they are.
    static void ChargeColor(engine::Graphic* m_EffectLine, kELEMENTAL elemental);
    static void FullChargeColor(engine::Graphic* m_EffectLine, engine::Graphic* m_SpriteLine, kELEMENTAL elemental);

    static const std::map<kGRADE, ColorPair>& kRANK_BY_COLOR();
    static const std::map<kGRADE, ColorPair>& kRANK_BY_SLOT_COLORS();
    static const std::map<kGRADE, ColorPair>& kRANK_BY_INVENTORY_SLOT_COLORS();
};
