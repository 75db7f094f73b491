#pragma once
#include <string>
#include <vector>

namespace Brackwen::StageNodeTool {

// Where the stage-map editor keeps its documents, and the names it knows there.
class StageNodeEditorSetting {
public:
    const std::string& JsonFolderPath() const { return m_JsonFolderPath; }
    void SetJsonFolderPath(std::string path) { m_JsonFolderPath = std::move(path); }
    std::vector<std::string>& JsonFileNames() { return m_JsonFileNames; }
    const std::vector<std::string>& JsonFileNames() const { return m_JsonFileNames; }

    // The list again: the ".json" documents of the folder, by name without the
    // extension, in the file-name order below. A missing folder lists nothing.
    void LoadJsonFileNames();

    // Character class of the file-name order: symbols and punctuation 0, digits 1, letters 2, the rest 3.
    static int GetRank(char c);
    // Whether name a comes after name b: by the first differing class, then
    // character code, then length; digit runs are not read as numbers.
    static bool IsBiggerName(const std::string& a, const std::string& b);

private:
    std::string m_JsonFolderPath;
    std::vector<std::string> m_JsonFileNames;
};

} // namespace Brackwen::StageNodeTool
