#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/LoadingTables.h"

// How both tip popups read the tip table.
namespace TipRules {
// The rows ordered by Index (stable); only category `tipGroupId` unless it is 0.
std::vector<const TipListData*> SortedRows(std::vector<const TipListData*> rows, int tipGroupId);
// Topics of ordered rows in the order they first occur; a topic whose rows are all hidden is left out.
std::vector<int> Topics(const std::vector<const TipListData*>& sortedRows, const std::function<bool(int)>& isHidden);
// Position of `row` among every row of its topic ordered by Index, hidden rows counted.
int PositionInTopic(const std::vector<const TipListData*>& rows, const TipListData& row);
// A page's paragraphs joined by line breaks.
std::string PageText(const std::vector<const TipListData*>& page);
bool IsSpecialTip(int id);
// 345371 and 345433 with the reset hour, 345372 with the reset day's name; " " otherwise,
// and " " when the configuration value it needs is missing.
std::string FormatSpecial(int id);
// Configuration numbers become integers by rounding, halves to even.
int RoundHalfEven(double value);
} // namespace TipRules
