/*
 * Compares hand-written path filters with the regular expressions they stand for, by running both
 * over the same list of paths and requiring the same answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/foundation/content/AssetPathFilter.h"
#include "platform/Regex.h"

namespace {

// Each filter of the path caches takes exactly the names its expression finds.
TEST(AssetPathFilterTest, TakesWhatItsExpressionFinds) {
    // A capital in the filter's text stands for either case and a small letter for itself alone:
    // BattleMap takes battlemap but not BattleMAP. Given two texts, a filter takes a path that
    // contains either.
    struct Pair {
        AssetPathFilter Filter;
        const char* Pattern;
    };
    const Pair pairs[] = {
        {AssetPathFilter{"Scripts/Story"}, ".*[Ss]cripts/[Ss]tory.*"},
        {AssetPathFilter{"Backgrounds/ScenarioBG", "Backgrounds/Etc"}, ".*[Bb]ackgrounds/([Ss]cenario[Bb][Gg]|[Ee]tc).*"},
        {AssetPathFilter{"Backgrounds/BattleMap"}, ".*[Bb]ackgrounds/[Bb]attle[Mm]ap.*"},
        {AssetPathFilter{"Backgrounds/Etc"}, ".*[Bb]ackgrounds/[Ee]tc.*"},
    };
    // Besides plain hits and misses, the list holds near misses, a false start directly before a
    // real match (ScriptsScripts/Story), text outside ASCII, a line break and the empty path.
    const std::vector<std::string> paths = {
        "Assets/BundleResources/Scripts/Story/Chapter1.json",
        "assets/bundleresources/scripts/story/chapter1.json",
        "Scripts/story",
        "scripts/Story",
        "SCRIPTS/STORY",
        "Scripts/Stor",
        "cripts/Story",
        "Scripts//Story",
        "ScriptsScripts/Story",
        "Assets/BundleResources/Backgrounds/ScenarioBG/BG_Story_Night.png",
        "Backgrounds/scenariobg/x.png",
        "Backgrounds/ScenarioBg/x.png",
        "backgrounds/ScenarioBG",
        "Backgrounds/Etc/Garden.png",
        "Backgrounds/Etcetera.png",
        "Backgrounds/etc",
        "Backgrounds/ETC",
        "Backgrounds/BattleMap/Field.png",
        "backgrounds/battlemap/Sea.png",
        "Backgrounds/Battlemap/Sea.png",
        "Backgrounds/BattleMAP/Sea.png",
        "Backgrounds/Battle Map/Sea.png",
        "Backgrounds/BattlBackgrounds/BattleMap",
        "Backgrounds/UI/Garden2.png",
        "배경/Backgrounds/Etc/그림.png",
        "line\nBackgrounds/Etc",
        "Backgrounds",
        "",
    };
    for (const Pair& pair : pairs) {
        const platform::Regex regex(pair.Pattern);
        // An expression that failed to compile could not serve as the measure for the filter, so
        // the test stops here.
        ASSERT_TRUE(regex.IsValid()) << pair.Pattern;
        for (const std::string& path : paths) EXPECT_EQ(pair.Filter.Matches(path), regex.IsMatch(path)) << pair.Pattern << " on " << path;
    }
}

} // namespace
