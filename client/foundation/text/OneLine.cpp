/*
 * Builds the list of field names with width ratios, either splitting the width evenly or taking
 * each ratio from the caller as given.
 */
#include "client/foundation/text/OneLine.h"

OneLine::OneLine(std::vector<std::string> names) {
    // Four names get 0.25 each; the empty check avoids a division by zero, and with no names the
    // ratio goes unused.
    float ratio = names.empty() ? 0.0f : 1.0f / static_cast<float>(names.size());
    for (auto& name : names) Properties.push_back({std::move(name), ratio});
}

OneLine::OneLine(std::string name1, float ratio1, std::string name2, float ratio2)
    : Properties{{std::move(name1), ratio1}, {std::move(name2), ratio2}} {}

OneLine::OneLine(std::string name1, float ratio1, std::string name2, float ratio2, std::string name3, float ratio3)
    : Properties{{std::move(name1), ratio1}, {std::move(name2), ratio2}, {std::move(name3), ratio3}} {}

OneLine::OneLine(std::string name1, float ratio1, std::string name2, float ratio2, std::string name3, float ratio3,
                 std::string name4, float ratio4)
    : Properties{{std::move(name1), ratio1}, {std::move(name2), ratio2}, {std::move(name3), ratio3},
                 {std::move(name4), ratio4}} {}
