/*
 * Tests whether a path contains one of the stored texts, by a plain search with one-way case
 * matching.
 */
#include "client/foundation/content/AssetPathFilter.h"

namespace {
bool Takes(char wanted, char c) { return c == wanted || (wanted >= 'A' && wanted <= 'Z' && c == wanted - 'A' + 'a'); }

bool Holds(std::string_view path, std::string_view text) {
    if (text.size() > path.size()) return false;
    // Tries each start at which the text still fits. An empty text matches at once, so it takes
    // every path.
    for (size_t at = 0; at + text.size() <= path.size(); ++at) {
        size_t i = 0;
        while (i < text.size() && Takes(text[i], path[at + i])) ++i;
        if (i == text.size()) return true;
    }
    return false;
}
} // namespace

AssetPathFilter::AssetPathFilter(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) m_Texts.emplace_back(text);
}

bool AssetPathFilter::Matches(std::string_view path) const {
    for (const std::string& text : m_Texts)
        if (Holds(path, text)) return true;
    return false;
}
