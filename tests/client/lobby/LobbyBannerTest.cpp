/*
 * Runs a rotating banner strip over a small table, a pack of generated textures and a stand-alone
 * dot template, and checks its order, pictures, dots and reactions to input. The fixture prepares
 * the data and language first, because building the strip reads them. Swipes and wheel turns are
 * fed in as pointer events and automatic rotation by stepping frames. Taps go through the shared
 * shortcut manager, where the tests register their own targets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/TableFixture.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/lobby/LobbyBanner.h"
#include "engine/scene/SceneObject.h"
#include "client/data/tables/ContentsTables.h"

namespace {

class LobbyBannerTest : public TablesTest {
protected:
    static constexpr const char* kDOT = "Test/BannerDot";

    void SetUp() override {
        TablesTest::SetUp();
        // Sorted by Sort (30, 10, 20, 20) the rows run 2, 3, 4, 1. Rows 3 and 4 tie on 20, which
        // shows whether table order is kept. Row 1 alone carries scene parameters.
        LoadBundles({{"Scripts/Table/BannerList", R"([
            {"Index": 1, "Sort": 30, "SceneID": 901, "SceneParameter": {"Value_1": 3, "Value_2": 4},
             "BannerImage": {"Korean": "B30_KR", "English": "B30_EN"}},
            {"Index": 2, "Sort": 10, "SceneID": 902, "BannerImage": {"Korean": "B10_KR", "English": "B10_EN"}},
            {"Index": 3, "Sort": 20, "SceneID": 903, "BannerImage": {"Korean": "B20_KR", "English": "B20_EN"}},
            {"Index": 4, "Sort": 20, "SceneID": 904, "BannerImage": {"Korean": "B21_KR", "English": "B21_EN"}}])"}});
        std::vector<engine::PackSourceAsset> textures;
        for (const char* name : {"B30_KR", "B30_EN", "B10_KR", "B10_EN", "B20_EN", "B21_EN"}) {
            engine::PackSourceAsset texture;
            texture.Path = ResourceManager::Instance()->BundleResourceRoot() + "Textures/NoticeBanner/" + name + ".png";
            texture.Kind = engine::kASSET_KIND::Texture;
            // The sprite bears the same name as its texture, which lets Picture() tell by name
            // which image is on show.
            texture.Fields = {{"width", 900}, {"height", 300}, {"sprites", {{{"name", name}, {"width", 900}, {"height", 300}}}}};
            textures.push_back(texture);
        }
        testpacks::Install(kBUNDLE::Textures, "textures", textures);
        // Template registration outlasts a single test, so it is done only if the name is not yet
        // taken.
        if (!engine::Resources::HasTemplate(kDOT))
            engine::Resources::RegisterTemplate(kDOT, [](engine::SceneObject& root) { root.GetTransform()->SetIsRect(true); });
        // The language is static state that a test may change, so it is set back to English before
        // each one.
        LocalizationSettings::SetLanguage("English");
    }

    // The image, the dot parent and the dot template are assigned before UpdateUI(), which fills
    // the strip from them.
    LobbyBanner* Make() {
        engine::SceneObject* strip = engine::SceneObject::CreateUI("Banner");
        auto* banner = strip->AddComponent<LobbyBanner>();
        banner->m_Image = strip->AddComponent<engine::Image>();
        banner->m_PageIndicatorContent = engine::SceneObject::CreateUI("Dots", strip->GetTransform())->GetTransform();
        banner->m_PageIndicator = kDOT;
        banner->UpdateUI();
        return banner;
    }
    static std::vector<int> Order(const LobbyBanner& banner) {
        std::vector<int> order;
        for (const BannerListData* row : banner.Banners()) order.push_back(row->Index);
        return order;
    }
    static std::string Picture(const LobbyBanner& banner) {
        const auto& sprite = banner.m_Image->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    static std::vector<bool> Dots(const LobbyBanner& banner) {
        std::vector<bool> on;
        for (const auto& dot : banner.Indicators()) on.push_back(dot->IsOn());
        return on;
    }
    // Turns seconds into frames at 60 per second; the added 0.5 rounds to the nearest frame, so
    // 5.1 s becomes 306 even if the product falls slightly short.
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    static void Drag(LobbyBanner& banner, float from, float to) {
        engine::PointerEventData data;
        data.Position = {from, 100};
        banner.OnBeginDrag(data);
        data.Position = {to, 100};
        banner.OnEndDrag(data);
    }
};

TEST_F(LobbyBannerTest, BannersRunBySortKeepingTableOrderAndWrapBothWays) {
    LobbyBanner* banner = Make();
    EXPECT_EQ(Order(*banner), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(Picture(*banner), "B10_EN");
    EXPECT_EQ(Dots(*banner), (std::vector<bool>{true, false, false, false}));
    // Dots follow the position in sorted order and not the row's Index: stepping back from the
    // first lights the fourth dot, for the row with Index 1.
    banner->Prev();
    EXPECT_EQ(banner->Data()->Index, 1) << "from the first back to the last";
    EXPECT_EQ(Dots(*banner), (std::vector<bool>{false, false, false, true}));
    banner->Next();
    EXPECT_EQ(banner->Data()->Index, 2) << "from the last on to the first";
}

TEST_F(LobbyBannerTest, SwipesAndTheWheelStepAndTheRotationWaitsAfterThem) {
    LobbyBanner* banner = Make();
    // A drag of 80 units turns the strip while the one of 30 further down does not, so the
    // threshold lies between them.
    Drag(*banner, 500, 420);
    EXPECT_EQ(banner->CurrentIndex(), 1) << "a drag to the left shows the next";
    Drag(*banner, 420, 500);
    EXPECT_EQ(banner->CurrentIndex(), 0) << "to the right the previous";
    Drag(*banner, 500, 470);
    EXPECT_EQ(banner->CurrentIndex(), 0) << "shorter than the threshold: no step";
    EXPECT_FALSE(banner->IsRotating()) << "the rotation waits for the resume delay";
    Run(0.5f);
    EXPECT_FALSE(banner->IsRotating());
    // Together with the previous run this makes 1.1 s since the last drag. The rotation was still
    // waiting at 0.5 s, so the resume delay ends somewhere between the two.
    Run(0.6f);
    EXPECT_TRUE(banner->IsRotating());
    Run(5.1f);
    EXPECT_EQ(banner->CurrentIndex(), 1) << "one automatic step five seconds after the resume";

    engine::PointerEventData wheel;
    wheel.ScrollDelta = {0, -1};
    banner->OnScroll(wheel);
    EXPECT_EQ(banner->CurrentIndex(), 2);
    wheel.ScrollDelta = {0, 1};
    banner->OnScroll(wheel);
    EXPECT_EQ(banner->CurrentIndex(), 1);
}

TEST_F(LobbyBannerTest, ALanguageWithoutItsPictureShowsTheEnglishOneAndARebuildStartsAtTheFirst) {
    LocalizationSettings::SetLanguage("Korean");
    LobbyBanner* banner = Make();
    EXPECT_EQ(Picture(*banner), "B10_KR");
    // No row has a Japanese picture. Two steps from the first row lead over Index 3 to Index 4,
    // whose English picture must appear.
    LocalizationSettings::SetLanguage("Japanese");
    banner->Next();
    banner->Next();
    EXPECT_EQ(Picture(*banner), "B21_EN");
    banner->UpdateUI();
    EXPECT_EQ(banner->CurrentIndex(), 0);
    EXPECT_EQ(Picture(*banner), "B10_EN");
    EXPECT_EQ(banner->Indicators().size(), 4u) << "the dots are built anew, not added to";
}

TEST_F(LobbyBannerTest, ATapFollowsTheBannersShortcutWithItsArgumentsOnlyWhenValid) {
    std::vector<std::vector<int>> moved;
    // The first function is the move and the second decides whether it may happen. Row 1 supplies
    // Value_1 = 3 and Value_2 = 4, so the check for two arguments starting with 3 passes.
    ShortcutManager::Instance()->Register(
        901, [&](const std::vector<int>& args) { moved.push_back(args); },
        [](const std::vector<int>& args) { return args.size() == 2 && args[0] == 3; });
    ShortcutManager::Instance()->Register(
        902, [&](const std::vector<int>& args) { moved.push_back(args); }, [](const std::vector<int>&) { return false; });
    LobbyBanner* banner = Make();
    // The strip starts at Index 2, which leads to scene 902. Stepping back wraps to Index 1 with
    // scene 901, and once more gives Index 4 with scene 904.
    banner->OnTouchBanner();
    EXPECT_TRUE(moved.empty()) << "902 refuses";
    banner->Prev();
    banner->OnTouchBanner();
    EXPECT_EQ(moved, (std::vector<std::vector<int>>{{3, 4}}));
    banner->Prev();
    banner->OnTouchBanner();
    EXPECT_EQ(moved.size(), 1u) << "904 is not registered";

    // The release that ends a swipe clicks the banner too: the swipe only turns the strip.
    banner->Next();
    engine::PointerEventData data;
    data.Position = {300, 100};
    banner->OnBeginDrag(data);
    // The tap arrives between the start and the end of the drag. The banner on show leads to 901,
    // which would accept it, so the unchanged count proves that the drag blocked it.
    banner->OnTouchBanner();
    data.Position = {100, 100};
    banner->OnEndDrag(data);
    EXPECT_EQ(moved.size(), 1u);
    // The swipe of 200 units to the left moved on to Index 2, whose scene refuses taps; one step
    // back returns to the banner that accepts them.
    banner->Prev();
    banner->OnTouchBanner();
    EXPECT_EQ(moved.size(), 2u) << "a tap after the swipe follows";
}

} // namespace
