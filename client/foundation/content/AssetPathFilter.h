#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Which asset paths a path cache takes: those holding one of a few texts
// anywhere in them, where a capital letter of a text also takes its small
// letter and every other character only itself. "Backgrounds/BattleMap" takes
// what the expression ".*[Bb]ackgrounds/[Bb]attle[Mm]ap.*" finds, with a plain
// search of each name instead of a regular expression.
class AssetPathFilter {
public:
    AssetPathFilter(std::initializer_list<std::string_view> texts);

    bool Matches(std::string_view path) const;

private:
    std::vector<std::string> m_Texts;
};
