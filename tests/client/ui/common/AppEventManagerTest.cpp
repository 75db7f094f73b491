/*
 * Raises one app event of several kinds and compares the names recorded in BuiltEvents, in call
 * order, with the expected strings. The record is shared static state, so the test clears it
 * before and after itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/common/AppEventManager.h"

namespace {

using AEM = AppEventManager;

TEST(AppEventsTest, EventNamesFollowTheirPatterns) {
    AEM::ClearBuiltEvents();
    AEM::GachaAppEvent(3, 10, AEM::kGACHA_SUFFIX::MAX);
    // With None the name ends after the numbers, with no trailing underscore.
    AEM::GachaAppEvent(3, 10, AEM::kGACHA_SUFFIX::None);
    AEM::GachaAppEvent(7, 1, AEM::kGACHA_SUFFIX::TUTORIAL);
    AEM::CharacterSuffixIndexAppEvent(AEM::kCHAR_SUFFIX::SKILL_UP, 1001, 2);
    AEM::CharacterAppEvent(AEM::kCHAR_SUFFIX::LV_UP, 1002);
    // The caller passes 12 alone; the 2 in BATTLE_2_12 comes from the method.
    AEM::DailyDungeonAppEvent(12);
    AEM::AppEvent(AEM::kEVENT_TYPE::LOBBY_SHOP);
    const std::vector<std::string> expected = {"GACHA_3_10_MAX", "GACHA_3_10", "GACHA_7_1_TUTORIAL", "CHAR_1001_SKILL_UP_2",
                                               "CHAR_1002_LV_UP", "BATTLE_2_12", "LOBBY_SHOP"};
    EXPECT_EQ(AEM::BuiltEvents(), expected);
    EXPECT_TRUE(AEM::IsIgnoreAppEvent());
    EXPECT_TRUE(AEM::GetDefaultParams().empty());
    AEM::ClearBuiltEvents();
}

} // namespace
