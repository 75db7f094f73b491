/*
 * Turns the tip table into what the popups show: ordered rows, a list of topics and the text of a
 * page. The lists hold pointers to rows, not copies, so a row is recognised by its address.
 * PageText takes its paragraphs from the text manager, except for the few ids that FormatSpecial
 * fills with configuration values.
 */
#include "client/ui/tips/TipRules.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <optional>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/LoadingTables.h"
#include "client/foundation/text/TextManager.h"

namespace TipRules {

namespace {
std::optional<int> FirstConfigValue(const char* key) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    if (!row || row->ConfigValue.empty()) return std::nullopt;
    return RoundHalfEven(row->ConfigValue.front().Number());
}
} // namespace

std::vector<const TipListData*> SortedRows(std::vector<const TipListData*> rows, int tipGroupId) {
    // Null rows have to go before the sort, whose comparison dereferences both sides. `rows` is a
    // copy, so the caller's list keeps its order and length.
    std::erase_if(rows, [tipGroupId](const TipListData* r) { return !r || (tipGroupId != 0 && r->TipGroup != tipGroupId); });
    std::stable_sort(rows.begin(), rows.end(), [](const TipListData* a, const TipListData* b) { return a->Index < b->Index; });
    return rows;
}

std::vector<int> Topics(const std::vector<const TipListData*>& sortedRows, const std::function<bool(int)>& isHidden) {
    std::vector<int> order;
    std::vector<int> shown;
    for (const TipListData* row : sortedRows) {
        // A topic's place comes from its first row even when that row is hidden: a hidden row of
        // topic 7, a row of 9 and a visible row of 7 give 7, 9.
        if (std::find(order.begin(), order.end(), row->ListGroup_DESC) == order.end()) order.push_back(row->ListGroup_DESC);
        if (!isHidden || !isHidden(row->Index)) shown.push_back(row->ListGroup_DESC);
    }
    std::erase_if(order, [&](int topic) { return std::find(shown.begin(), shown.end(), topic) == shown.end(); });
    return order;
}

int PositionInTopic(const std::vector<const TipListData*>& rows, const TipListData& row) {
    int position = 0;
    for (const TipListData* r : SortedRows(rows, 0)) {
        if (r->ListGroup_DESC != row.ListGroup_DESC) continue;
        // Compared by address: a copy of a table row matches nothing here and ends with position
        // 0.
        if (r == &row) return position;
        ++position;
    }
    return 0;
}

std::string PageText(const std::vector<const TipListData*>& page) {
    std::string text;
    bool first = true;
    for (const TipListData* row : page)
        for (const TipTextDesc& desc : row->Tip_DESC) {
            // A flag, not a test for empty text, so that an empty first paragraph still gets its
            // line break.
            if (!first) text += "\n";
            first = false;
            text += IsSpecialTip(desc.Desc) ? FormatSpecial(desc.Desc) : TextManager::Instance()->GetBundleText(desc.Desc);
        }
    return text;
}

bool IsSpecialTip(int id) { return id == 345371 || id == 345372 || id == 345433; }

std::string FormatSpecial(int id) {
    TextManager* texts = TextManager::Instance();
    if (id == 345371 || id == 345433) {
        std::optional<int> reset = FirstConfigValue("ResetTime");
        // Integer division drops the last two digits: 430 gives 4.
        return reset ? texts->GetBundleTextFormating(id, {*reset / 100}) : " ";
    }
    if (id == 345372) {
        std::optional<int> day = FirstConfigValue("MissionResetDay");
        return day ? texts->GetBundleTextFormating(id, {texts->GetBundleText(51105 + *day)}) : " ";
    }
    return " ";
}

int RoundHalfEven(double value) {
    const int mode = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back. 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    // Values beyond int are clamped, because casting them would be undefined. NaN fails both
    // comparisons, so it lands here too and becomes the smallest int.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return rounded > 0 ? 2147483647 : -2147483647 - 1;
    return static_cast<int>(rounded);
}

} // namespace TipRules
