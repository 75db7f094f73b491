/*
 * Lists a folder's documents by name and puts them in the editor's file-name order.
 * LoadJsonFileNames refills the list from disk and sorts it with IsBiggerName, which ranks
 * characters through GetRank before it compares their codes.
 */
#include "client/tools/StageNodeEditorSetting.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "client/foundation/core/CollectionsExtension.h"

namespace Brackwen::StageNodeTool {

int StageNodeEditorSetting::GetRank(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Plain char may be signed, and a negative value is undefined for the ctype calls below.
    if (u >= 0x80) return 3;
    if (std::ispunct(u)) return 0;
    if (std::isdigit(u)) return 1;
    if (std::isalpha(u)) return 2;
    // Spaces and control characters land here, so "a b" sorts after "ab".
    return 3;
}

bool StageNodeEditorSetting::IsBiggerName(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return a.size() > b.size();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int ra = GetRank(a[i]), rb = GetRank(b[i]);
        // Class outranks code: '_' (95) goes before '1' (49), yet "map10" still precedes "map2".
        if (ra != rb) return ra > rb;
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) > static_cast<unsigned char>(b[i]);
    }
    return a.size() > b.size();
}

void StageNodeEditorSetting::LoadJsonFileNames() {
    m_JsonFileNames.clear();
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty range instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(m_JsonFolderPath, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        m_JsonFileNames.push_back(entry.path().stem().string());
    }
    ListExtension::MergeSort(m_JsonFileNames, IsBiggerName);
}

} // namespace Brackwen::StageNodeTool
