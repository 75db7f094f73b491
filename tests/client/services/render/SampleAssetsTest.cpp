/*
 * Boots the sample content and checks that the art its table rows refer to can be loaded from the
 * sample packs. The fixture loads the packs, resets the cached paths and sprites and creates one
 * Image, which all the setter checks share. The tests then walk the actor, guide, item and book
 * tables and hand ids and paths from the rows to ResourcesLoad and SpriteManager, so a row added
 * to these tables without its art makes a test fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/app/SampleBoot.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/TableFixture.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/ResourcesPaths.h"
#include "client/foundation/content/SpriteManager.h"
#include "client/data/tables/StageJsonData.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {

// The sample packs hold the art the sample rows ask for.
class SampleAssetsTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, so m_Image is not used
        // while it is still null.
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        // The resets follow the boot because paths and sprites cached earlier would not reflect
        // the sample packs.
        ResourcesPaths::Reload();
        ResourcesLoad::Clear();
        SpriteManager::SetSpritePath();
        SpriteManager::Instance()->Clear();
        m_Image = engine::SceneObject::CreateUI("Probe")->AddComponent<engine::Image>();
    }
    void TearDown() override {
        // Dropped again here, so that sample sprites do not reach later tests in the same process.
        ResourcesLoad::Clear();
        ResourcesPaths::Reload();
        // Sets the resource root back to the fixture's own folder in place of the sample one.
        UseResources(Root());
        TablesTest::TearDown();
    }
    // The setter put a real picture on the widget: not the empty sprite, not nothing, enabled.
    template <typename Setter>
    ::testing::AssertionResult Shows(Setter&& setter) {
        // One Image serves all checks. Without this reset, a picture left by the previous setter
        // would let a setter that does nothing pass.
        m_Image->SetSprite(nullptr);
        m_Image->SetEnabled(true);
        setter(m_Image);
        const auto& sprite = m_Image->GetSprite();
        if (!m_Image->Enabled()) return ::testing::AssertionFailure() << "disabled";
        if (!sprite) return ::testing::AssertionFailure() << "no sprite";
        // Compared by pointer, since the loaders hand out one shared empty sprite when an atlas is
        // missing. A fallback would otherwise look like a real picture.
        if (sprite == ResourcesLoad::EmptySprite()) return ::testing::AssertionFailure() << "the empty sprite";
        return ::testing::AssertionSuccess() << sprite->Name();
    }

    engine::Image* m_Image = nullptr;
};

TEST_F(SampleAssetsTest, CharactersHaveTheirFacesStandingArtAndMarks) {
    // Fatal, because Shows recognises a fallback by comparing with this sprite and could not do so
    // without it.
    ASSERT_NE(ResourcesLoad::EmptySprite(), nullptr) << "the built-in empty texture";
    int espers = 0;
    for (const ActorData* actor : Tables().GetActorDatas()) {
        if (actor->Type != ActorData::kTYPE::Esper) continue;
        ++espers;
        const int id = actor->Index;
        EXPECT_TRUE(Shows([id](engine::Image* i) { ResourcesLoad::UpdateEsperListSlot(i, id); })) << id;
        EXPECT_TRUE(Shows([id](engine::Image* i) { ResourcesLoad::UpdateCharacterStanding(i, UserCharacterData::kCLASS::Esper, id); })) << id;
        EXPECT_TRUE(Shows([id](engine::Image* i) { ResourcesLoad::UpdateProfileIcon(i, id); })) << id;
        EXPECT_TRUE(Shows([a = actor](engine::Image* i) { ResourcesLoad::UpdateCharacterSmallFace(i, a->IconPath); })) << id;
        EXPECT_TRUE(Shows([a = actor](engine::Image* i) { ResourcesLoad::UpdateElementalIcon(i, a->Elemental); })) << id;
        EXPECT_TRUE(Shows([a = actor](engine::Image* i) { ResourcesLoad::UpdateTeamIcon(i, a->TeamType); })) << id;
        EXPECT_TRUE(Shows([a = actor](engine::Image* i) { ResourcesLoad::UpdateActorGradeImage(i, a->Grade); })) << id;
        EXPECT_TRUE(Shows([a = actor](engine::Image* i) { SpriteManager::Instance()->UpdateCharacterSlotImage(i, a->IconPath); })) << id;
    }
    // Guards against an emptied or shrunken table, for which the loop above would pass with few
    // checks or none.
    EXPECT_GE(espers, 8);
    for (const GuideData* guide : Tables().GetGuideDatas()) {
        const int id = guide->Index;
        EXPECT_TRUE(Shows([id](engine::Image* i) { ResourcesLoad::UpdateGuideSlotImage(i, id); })) << id;
        EXPECT_TRUE(Shows([id](engine::Image* i) { ResourcesLoad::UpdateGuideCardIllust(i, id); })) << id;
        EXPECT_TRUE(Shows([g = guide](engine::Image* i) { ResourcesLoad::UpdateGuideCardFrame(i, g->Grade); })) << id;
    }
    EXPECT_FALSE(ResourcesLoad::IsNoSkeletonData(10101));
    // The sample content has no skeleton to find for 10102; adding one makes this check fail.
    EXPECT_TRUE(ResourcesLoad::IsNoSkeletonData(10102));
    EXPECT_FALSE(Tables().GetGuideData(20101)->IsNoSkeletonData());
    EXPECT_NE(ResourcesLoad::LoadSpinePlayableLD(9001), nullptr) << "the director";
    // Needs tutorial row 1 in the sample tables, since the row is dereferenced straight away.
    EXPECT_TRUE(Shows([](engine::Image* i) { ResourcesLoad::UpdateTutorialPortrait(i, *TableManager::Instance()->GetTutorialData(1)); }));
}

TEST_F(SampleAssetsTest, EnemiesItemsBackgroundsAndAtlases) {
    for (int spawner : {301, 302, 303, 309}) {
        const SpawnerMonData* mon = Tables().GetSpawnerMonData(spawner);
        // Fatal, because the checks after it dereference the row.
        ASSERT_NE(mon, nullptr) << spawner;
        EXPECT_TRUE(Shows([mon](engine::Image* i) { ResourcesLoad::UpdateEnemyInfoStanding(i, *mon); })) << spawner;
        EXPECT_TRUE(Shows([mon](engine::Image* i) { ResourcesLoad::UpdateEnemyInfoFace(i, *mon); })) << spawner;
        // Looked up by ActorID directly, so this skeleton has to exist whichever id
        // SpawnerMonsterResourceID would choose for the row.
        EXPECT_NE(ResourcesLoad::LoadSpineCharacterLD(false, mon->ActorID), nullptr) << spawner;
    }
    int items = 0;
    for (const Item* item : Tables().GetItems()) {
        ++items;
        const int id = item->Index;
        EXPECT_TRUE(Shows([id](engine::Image* i) { ResourcesLoad::UpdateItemImage(i, id); })) << id;
    }
    EXPECT_GE(items, 30);

    // Has to run before the lobby lookups below, which give null while the tables are unfilled.
    ResourcesLoad::Instance()->CacheLobbyBackgroundPaths();
    for (const BookData* book : Tables().GetBookDatas()) {
        // The group decides which table has to hold the thumbnail, as battle and etc names are
        // kept apart. Books of other groups are not checked.
        if (book->LobbyBackGroundGroup == BookData::LOBBY_BACKGROUND_GROUP::Battle) {
            EXPECT_NE(ResourcesLoad::Instance()->GetLobbyBattleBackground(book->Thumbnail), nullptr) << book->Index;
        }
        if (book->LobbyBackGroundGroup == BookData::LOBBY_BACKGROUND_GROUP::Etc) {
            EXPECT_NE(ResourcesLoad::Instance()->GetLobbyEtcBackground(book->Thumbnail), nullptr) << book->Index;
        }
    }
    for (const char* map : {"Chapter_01", "Chapter_02"}) {
        auto stage = ResourcesLoad::GetStageJsonData(map);
        ASSERT_TRUE(stage.has_value()) << map;
        // The paths come from the stage data and go through GetBundleSprite, so they may be
        // written with or without .png.
        for (const auto& background : stage->Background)
            EXPECT_NE(ResourcesLoad::GetBundleSprite(kBUNDLE::Backgrounds, background.Path), nullptr) << background.Path;
    }
    EXPECT_NE(ResourcesLoad::GetDefaultBanner(), nullptr);

    // Every kind has its atlas at the path both loaders agree on.
    for (int kind = 0; kind <= 16; ++kind) {
        // Kinds are walked by number up to 16, so a kind numbered higher is checked only once the
        // bound is raised.
        const auto sprite = static_cast<kSPRITE>(kind);
        // The configured path has to equal the enum's name under Atlas/. It carries no extension;
        // the load below passes .spriteatlas separately.
        EXPECT_EQ(ResourcesPaths::Instance()->GetAtlasPath(sprite), "Atlas/" + std::string(EnumToString(sprite)));
        EXPECT_NE(ResourceManager::Instance()->LoadBundle<engine::SpriteAtlas>(kBUNDLE::Atlas, "Atlas/" + std::string(EnumToString(sprite)),
                                                                               ".spriteatlas"),
                  nullptr)
            << kind;
    }
    EXPECT_NE(SpriteManager::Instance()->LoadSpriteFromAtlas(kSPRITE::InGame, "InGame_Buff_3001", true), nullptr);
    EXPECT_TRUE(Shows([](engine::Image* i) { ResourcesLoad::UpdateStageConnector(i, StageSeqData::kSTAGE_TYPE::SideStory); }));
    // Grade 0 needs a real icon too: a disabled widget or the empty sprite would fail here.
    EXPECT_TRUE(Shows([](engine::Image* i) { ResourcesLoad::UpdateChallengeGradeIcon(i, 0); }));
}

} // namespace
