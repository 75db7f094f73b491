/*
 * Checks how sprites, JSON texts and streaming files are found through ResourceManager,
 * ResourcesLoad and SpriteManager. A test installs packs or writes files, picks a bundle or sheet
 * type where it matters, and then loads by pack and path. The managers and settings are shared
 * instances, so a type that was set or an atlas that was cached carries over to the following
 * steps, and the order of steps within a test matters. A miss shows as a null sprite or an absent
 * text, while SpriteManager also changes the widget or renderer it is given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "client/services/render/AssetPathFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

// Adds nothing to its base; it only gives these tests their own suite name.
class ResourceManagerTest : public AssetPathTest {};

TEST_F(ResourceManagerTest, LoadBundleJoinsPrefixPathAndExtensionAndLowerCasesThePackName) {
    Install(kBUNDLE::Textures, {Texture("Textures/UI/Banner.png", {{"Banner"}})});
    ResourceManager* resources = ResourceManager::Instance();
    // A path that already ends in ".png" with an empty extension asks for the path unchanged.
    auto whole = resources->LoadBundle<engine::Sprite>("Textures", "Textures/UI/Banner.png", "");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Name(), "Banner");
    // The parts are simply joined: "Textures/UI/Banner" with ".png" and "Textures/UI/" with
    // "Banner.png" make the same path. Comparing with whole asks for the same sprite object, not
    // just for one with an equal name.
    EXPECT_EQ(resources->LoadBundle<engine::Sprite>(kBUNDLE::Textures, "Textures/UI/Banner", ".png"), whole);
    EXPECT_EQ(resources->LoadBundle<engine::Sprite>("TEXTURES", "Textures/UI/", "Banner.png"), whole) << "nothing between the parts";
    EXPECT_EQ(resources->LoadBundle<engine::Sprite>("Textures", "Textures/UI/Banner", ""), nullptr) << "no extension is guessed";
    EXPECT_EQ(resources->LoadBundle<engine::Sprite>("Atlas", "Textures/UI/Banner.png", ""), nullptr) << "another pack";
}

TEST_F(ResourceManagerTest, PacksAreReadOnlyWhenTheBundleTypeIsServer) {
    Install(kBUNDLE::Textures, {Texture("Textures/UI/Face.png", {{"Face"}, {"Face_Small"}})});
    testpacks::Install(kBUNDLE::Scripts, "scripts", testpacks::JsonAssets({{"Scripts/Table/Rows", "[1]"}}, ".json"));
    // The packs stay installed during both passes, so the empty results come from the bundle type
    // alone.
    for (auto type : {AssetBundleSetting::kBUNDLE_TYPE::None, AssetBundleSetting::kBUNDLE_TYPE::Local}) {
        AssetBundleSetting::Instance()->SetBundleType(type);
        EXPECT_EQ(ResourceManager::Instance()->LoadBundle<engine::Sprite>(kBUNDLE::Textures, "Textures/UI/Face", ".png"), nullptr);
        EXPECT_EQ(ResourcesLoad::LoadSubObject<engine::Sprite>(kBUNDLE::Textures, "Textures/UI/Face.png", "Face_Small"), nullptr);
        EXPECT_EQ(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Scripts/Table/Rows"), std::nullopt);
        EXPECT_EQ(ResourcesLoad::GetBundleSprite(kBUNDLE::Textures, "Textures/UI/Face"), nullptr);
    }
    // Nothing but the type changes here, and the sub-asset load that failed above now succeeds.
    AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
    auto small = ResourcesLoad::LoadSubObject<engine::Sprite>(kBUNDLE::Textures, "Textures/UI/Face.png", "Face_Small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Name(), "Face_Small");
    EXPECT_EQ(ResourcesLoad::LoadSubObject<engine::Sprite>(kBUNDLE::Textures, "Textures/UI/Face.png", "face_small"), nullptr)
        << "sub-asset names match exactly";
}

TEST_F(ResourceManagerTest, SheetRuleOfBothJsonLoads) {
    testpacks::Install(kBUNDLE::Scripts, "scripts", testpacks::JsonAssets({{"Scripts/Table/Here", R"([{"Index": 1}])"}}, ".json"));
    // The pack text carries Index 1 and the resource file Index 2, so a result also tells which
    // source it came from.
    WriteResource("Scripts/Local/Here.json", R"([{"Index": 2}])");
    using kSHEET = AssetBundleSetting::kSHEET_TYPE;
    // An absent optional means that no text was found, while an empty string is a text that was
    // given. The table depends on this difference.
    struct Case {
        kSHEET Sheet;
        bool Present;
        std::optional<std::string> Bundle;
        std::optional<std::string> Resource;
    };
    // With Always, both loads give the empty text whether or not the source exists. None and
    // Possible return the source's text, or nothing when it is missing.
    const Case cases[] = {
        {kSHEET::None, true, R"([{"Index": 1}])", R"([{"Index": 2}])"},
        {kSHEET::None, false, std::nullopt, std::nullopt},
        {kSHEET::Always, true, "", ""},
        {kSHEET::Always, false, "", ""},
        {kSHEET::Possible, true, R"([{"Index": 1}])", R"([{"Index": 2}])"},
        {kSHEET::Possible, false, std::nullopt, std::nullopt},
    };
    ResourceManager* resources = ResourceManager::Instance();
    // Opened before the loop, so the final count covers the misses of both sources under each
    // sheet type.
    engine::LogCapture log;
    for (const Case& c : cases) {
        AssetBundleSetting::Instance()->SetSheetType(c.Sheet);
        const std::string name = c.Present ? "Here" : "Missing";
        // The enumeration is streamed as an int because a scoped enumeration has no stream output
        // of its own.
        EXPECT_EQ(resources->LoadBundleJson(kBUNDLE::Scripts, "Scripts/Table/" + name), c.Bundle) << int(c.Sheet) << name;
        EXPECT_EQ(resources->LoadBundleJson("Scripts", "Scripts/Table/" + name), c.Bundle) << int(c.Sheet) << name;
        EXPECT_EQ(resources->LoadResourceJson("Scripts/Local/" + name), c.Resource) << int(c.Sheet) << name;
    }
    AssetBundleSetting::Instance()->SetSheetType(kSHEET::None);
    // The pack does hold a text at this path, yet the sheet lookup gives the empty text.
    EXPECT_EQ(resources->GetGoogleSheetData("Scripts/Table/Here"), "");
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0) << "a missing text is not an error";
}

TEST_F(ResourceManagerTest, StreamingAssetsFileIsReadOrGivesTheEmptyTextAndAnError) {
    const auto folder = Root() / "StreamingAssets";
    std::filesystem::create_directories(folder);
    // Binary mode keeps the line break as a single byte on each platform, so the text compares
    // equal. The temporary stream closes at the end of the statement, which puts the content on
    // disk before it is read.
    std::ofstream(folder / "notes.txt", std::ios::binary | std::ios::trunc) << "line one\nline two";
    std::vector<std::string> texts;
    auto keep = [&texts](const std::string& text) { texts.push_back(text); };
    ResourceManager::Instance()->LoadStreamingAssetsToString("notes.txt", keep);
    EXPECT_EQ(texts, std::vector<std::string>{"line one\nline two"}) << "a file read completes in the same step";

    engine::LogCapture log;
    ResourceManager::Instance()->LoadStreamingAssetsToString("absent.txt", keep);
    // The callback runs on failure too, so a caller waiting for the text is not left hanging.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(log.CountContaining("absent.txt"), 1);

    ResourceManager::Instance()->LoadStreamingAssetsToString("notes.txt", nullptr);  // nothing to tell: nothing done
    EXPECT_EQ(texts.size(), 2u);
}

TEST_F(ResourceManagerTest, StreamingAssetsAtALocationComeByWebRequestUntilDisposed) {
    // With a web address as the root, the same call goes through a request instead of a file read.
    engine::Resources::SetResourceRoot("https://assets.example/app");
    // The delay lets the check right after the call see that the callback has not run yet.
    m_Network.Script("StreamingAssets/notes.txt", platform::ScriptedAnswer::Ok("from the web").After(1));
    std::vector<std::string> texts;
    ResourceManager::Instance()->LoadStreamingAssetsToString("notes.txt", [&texts](const std::string& t) { texts.push_back(t); });
    EXPECT_TRUE(texts.empty()) << "waits for the request";
    // Stops as soon as the text arrives and gives up after five frames, so a lost answer fails the
    // test instead of hanging it.
    for (int i = 0; i < 5 && texts.empty(); ++i) Frame();
    EXPECT_EQ(texts, std::vector<std::string>{"from the web"});

    // A disposed manager stops its reads: the callback of a held request never runs.
    ResourceManager::Instance()->LoadStreamingAssetsToString("held.txt", [&texts](const std::string& t) { texts.push_back(t); });
    ResourceManager::Instance()->DisposeObject();
    for (int i = 0; i < 3; ++i) Frame();
    // The request is still open after the disposal. Answering it now shows that a late answer
    // finds no callback to run.
    ASSERT_EQ(Pending().size(), 1u);
    Answer("late");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(texts.size(), 1u);
    // The web root was set through a static call, so the local folder is put back before the test
    // ends.
    UseResources(Root());
}

TEST_F(ResourceManagerTest, SpriteManagerAtlasPathsForWidgetsAndWorldSprites) {
    // One sprite kind has two atlases at different paths, each with a sprite the other lacks. The
    // name that is found therefore tells which path was read.
    Install(kBUNDLE::Atlas, {Atlas("Atlas/InGame.spriteatlas", {{"Buff_Widget"}}),
                             Atlas("Atlas/InGame/InGame.spriteatlas", {{"Buff_World", 32, 32}})});
    SpriteManager* sprites = SpriteManager::Instance();
    auto* renderer = engine::SceneObject::Create("World")->AddComponent<engine::SpriteRenderer>();
    sprites->UpdateSprite(renderer, kSPRITE::InGame, "Buff_World");
    ASSERT_NE(renderer->GetSprite(), nullptr) << "world sprites read Atlas/InGame/InGame";
    EXPECT_EQ(renderer->GetSprite()->Name(), "Buff_World");
    EXPECT_TRUE(renderer->Enabled());
    sprites->UpdateSprite(renderer, kSPRITE::InGame, "Buff_Widget");
    EXPECT_FALSE(renderer->Enabled()) << "a sprite the atlas lacks disables the renderer";
    // A miss only disables the renderer; the sprite shown before stays assigned.
    EXPECT_EQ(renderer->GetSprite()->Name(), "Buff_World");

    // The cache is keyed by kind and not by path, so the world atlas has to leave it before the
    // widget path is tried.
    sprites->Clear();
    engine::Image* image = MakeImage();
    sprites->UpdateSprite(image, kSPRITE::InGame, "Buff_Widget");
    EXPECT_EQ(Shown(image), "Buff_Widget") << "widgets read Atlas/InGame";
    sprites->UpdateSprite(image, kSPRITE::InGame, "Buff_World");
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(Shown(image), "Buff_Widget");
    EXPECT_EQ(sprites->LoadSpriteFromAtlas(kSPRITE::Common, "Anything", false), nullptr) << "no such atlas: nothing";
    // A failed fetch must leave no entry behind, or a null atlas would be taken for a cached one.
    EXPECT_EQ(SpriteManager::kDICT_SPRITES.count(kSPRITE::Common), 0u) << "and nothing cached";
}

TEST_F(ResourceManagerTest, AtlasReleasedWithItsPackIsFetchedAgain) {
    std::string error;
    // Built by hand instead of through Install, because the test needs the pack itself to unload
    // it later.
    auto first = testpacks::Build("atlas", {Atlas("Atlas/Common.spriteatlas", {{"Old"}})}, error);
    ASSERT_NE(first, nullptr) << error;
    BundleManager::Instance()->AddLoadedBundle("atlas", first);
    SpriteManager* sprites = SpriteManager::Instance();
    ASSERT_NE(sprites->LoadSpriteFromAtlas(kSPRITE::Common, "Old", false), nullptr);
    // Loads through ResourcesLoad as well, so both routes have used the first atlas before it is
    // released.
    ASSERT_NE(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Common, "Old"), nullptr);

    // Unloading with true also releases the assets loaded from the pack, so the cached atlas is
    // dead although its entry remains.
    first->Unload(true);
    auto second = testpacks::Build("atlas", {Atlas("Atlas/Common.spriteatlas", {{"New"}})}, error);
    ASSERT_NE(second, nullptr) << error;
    BundleManager::Instance()->AddLoadedBundle("atlas", second);
    EXPECT_NE(sprites->LoadSpriteFromAtlas(kSPRITE::Common, "New", false), nullptr) << "the released atlas is fetched again";
    // "Old" exists only in the first pack, so finding nothing shows that the released atlas no
    // longer answers.
    EXPECT_EQ(sprites->LoadSpriteFromAtlas(kSPRITE::Common, "Old", false), nullptr);

    // SafeReinitialize fetches every released kind again, and keeps live ones.
    auto third = testpacks::Build("atlas", {Atlas("Atlas/Common.spriteatlas", {{"Third"}})}, error);
    ASSERT_NE(third, nullptr) << error;
    // The third pack takes over the name while the second is still loaded. Whether "New" or
    // "Third" is found then shows if the cached atlas was kept or fetched again.
    BundleManager::Instance()->AddLoadedBundle("atlas", third);
    sprites->SafeReinitialize();
    EXPECT_NE(SpriteManager::kDICT_SPRITES.at(kSPRITE::Common)->GetSprite("New"), nullptr) << "a live atlas is kept";
    // Releasing the second pack makes the cached atlas dead, so the next call has to fetch, and
    // the name now leads to the third pack.
    second->Unload(true);
    sprites->SafeReinitialize();
    EXPECT_NE(SpriteManager::kDICT_SPRITES.at(kSPRITE::Common)->GetSprite("Third"), nullptr);
}

TEST_F(ResourceManagerTest, SpriteManagerSlotImagesAndItsEmptySprite) {
    // The texture holds two sprites, and the slot sprite is not the first. Asking for "Icon_7"
    // must give "Icon_7_SLOT" by its name, not by its position.
    Install(kBUNDLE::Textures, {Texture("Textures/Character/Icon_7.png", {{"Icon_7_smallface"}, {"Icon_7_SLOT", 160, 200}}),
                                Texture("Textures/UI/Card.png", {{"Card", 300, 400}})});
    Install(kBUNDLE::Atlas, {Atlas("Atlas/GuideIcon.spriteatlas", {{"GuideIcon_5", 90, 120}})});
    SpriteManager* sprites = SpriteManager::Instance();
    engine::Image* image = MakeImage();
    sprites->UpdateCharacterSlotImage(image, "Icon_7");
    EXPECT_EQ(Shown(image), "Icon_7_SLOT");
    // Unlike UpdateSprite, which keeps the old sprite on a miss, this call clears the image.
    sprites->UpdateCharacterSlotImage(image, "Icon_8");
    EXPECT_EQ(Shown(image), "<none>") << "whatever comes back is set";

    sprites->UpdateGuideSlotImage(image, "GuideIcon_5");
    EXPECT_EQ(Shown(image), "GuideIcon_5");
    // The image takes on the sprite's own size, here 90 by 120.
    EXPECT_EQ(SizeOf(image), engine::Vector2(90, 120));

    sprites->UpdateTexture(image, kBUNDLE::Textures, "Textures/UI/Card");
    EXPECT_EQ(Shown(image), "Card");
    EXPECT_EQ(SizeOf(image), engine::Vector2(300, 400));

    sprites->SetEmptySprite(image);
    ASSERT_NE(image->GetSprite(), nullptr);
    // The empty sprite is a real object with a name, a width of 4 and a centred pivot, not a null
    // sprite.
    EXPECT_EQ(image->GetSprite()->Name(), "Empty");
    EXPECT_EQ(image->GetSprite()->Width(), 4);
    EXPECT_EQ(image->GetSprite()->PivotX(), 0.5f);
}

} // namespace
