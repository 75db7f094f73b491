/*
 * Checks what TryOpenShop does when a price is compared with what the player holds. Enough of the
 * currency gives false and no popup; a shortage gives true and a popup, which is a plain notice
 * for purple chips and a two-button offer for gold and leptonium. The tests set the held amount,
 * call with the needed one, then read or press the popup. Shortcut calls land in one static list,
 * so a test can tell whether the shop was asked for and with which arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/CommonPopupButton.h"
#include "client/ui/common/ShortcutUtility.h"

namespace {

constexpr int kSHOP_TAB = 1110000;

// The shop's tab shortcut, replaced by one that records its arguments.
std::vector<std::vector<int>>& Followed() {
    // Function-local and static, so the handler can reach it without capturing the fixture; it
    // outlives a test and has to be emptied before the next.
    static std::vector<std::vector<int>> followed;
    return followed;
}

class ShortcutUtilityTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        Followed().clear();
        // TearDown leaves this handler registered. It captures nothing, so it stays callable after
        // the fixture object is gone.
        ShortcutManager::Instance()->Register(kSHOP_TAB, [](const std::vector<int>& args) { Followed().push_back(args); });
    }
    void TearDown() override {
        // The last round of the language test leaves Korean set; this also runs after a fatal
        // assertion has cut that test short.
        LocalizationSettings::SetLanguage("English");
        PopupTest::TearDown();
    }
    // Gives an empty string both for a missing popup and for a missing label, so callers assert
    // the popup first.
    static std::string Message() {
        CommonPopup* box = Get<CommonPopup>();
        return box && box->m_Message ? box->m_Message->GetText() : std::string();
    }
    // The path is relative to the popup's Window; a missing object or component gives null.
    static CommonPopupButton* Button(const char* path) {
        engine::SceneObject* obj = engine::SceneObject::Find(std::string("PopupCanvas/CommonPopup(Clone)/Window/") + path);
        return obj ? obj->GetComponent<CommonPopupButton>() : nullptr;
    }
};

TEST_F(ShortcutUtilityTest, EnoughOfTheCurrencyOffersNothing) {
    for (int currency : {Constants::GoldItemCode, Constants::BlueChipItemCode}) {
        SCOPED_TRACE(currency);
        // Holding exactly the price, 500 of 500, counts as enough.
        SetItem(currency, 500);
        EXPECT_FALSE(ShortcutUtility::TryOpenShop(currency, 500, nullptr, nullptr));
        EXPECT_EQ(Get<CommonPopup>(), nullptr);
    }
}

TEST_F(ShortcutUtilityTest, ChipsOnlyTellTheyAreNotSold) {
    SetItem(Constants::PurpleChipItemCode, 1);
    EXPECT_TRUE(ShortcutUtility::TryOpenShop(Constants::PurpleChipItemCode, 2, nullptr, nullptr));
    ASSERT_NE(Get<CommonPopup>(), nullptr);
    EXPECT_EQ(Message(), TextManager::Instance()->GetBundleText(ShortcutUtility::kTEXT_NO_SHOP));
    EXPECT_FALSE(Get<CommonPopup>()->m_IsBackgroundEscape) << "a background tap does not close it";
    EXPECT_TRUE(Followed().empty());
}

TEST_F(ShortcutUtilityTest, ConfirmFollowsTheOffersShortcutWithItsTwoArgumentsThenRunsTheCallersAction) {
    struct Case {
        const char* language;
        std::string message;
    };
    for (const Case& c : {Case{"English", "Not enough Gold. Go to the shop?"}, Case{"Korean", "골드가 부족합니다. 상점으로 이동하시겠습니까?"}}) {
        SCOPED_TRACE(c.language);
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, c.language);
        LocalizationSettings::SetLanguage(c.language);
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        // Emptied per round, or the Korean pass would find two entries instead of one.
        Followed().clear();
        int confirmed = 0;
        int cancelled = 0;
        SetItem(Constants::GoldItemCode, 10);
        EXPECT_TRUE(ShortcutUtility::TryOpenShop(Constants::GoldItemCode, 11, [&] { ++confirmed; }, [&] { ++cancelled; }));
        ASSERT_NE(Get<CommonPopup>(), nullptr);
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(Get<CommonPopup>()->m_IsBackgroundEscape);
        ASSERT_NE(Button("TwoButton/Right"), nullptr);
        Button("TwoButton/Right")->OnTouchButton();
        Run(0.5f);
        EXPECT_EQ(Followed(), (std::vector<std::vector<int>>{{1, 0}})) << "Shop_navigate_03: the shop's gold tab 1, which has no sub tabs";
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(Get<CommonPopup>(), nullptr);
    }
}

TEST_F(ShortcutUtilityTest, CancelRunsOnlyTheCallersCancel) {
    int confirmed = 0;
    int cancelled = 0;
    // Zero held against one needed.
    SetItem(Constants::LeptoniumItemCode, 0);
    EXPECT_TRUE(ShortcutUtility::TryOpenShop(Constants::LeptoniumItemCode, 1, [&] { ++confirmed; }, [&] { ++cancelled; }));
    ASSERT_NE(Button("TwoButton/Left"), nullptr);
    Button("TwoButton/Left")->OnTouchButton();
    Run(0.5f);
    EXPECT_TRUE(Followed().empty());
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(cancelled, 1);
}

} // namespace
