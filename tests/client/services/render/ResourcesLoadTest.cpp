/*
 * Checks how resource names turn into bundle paths and which sprites, skeletons and templates come
 * back for them. Tests install small made-up packs, call ResourcesLoad and compare names or
 * pointers with what the packs declare; others check only the path patterns and name helpers. The
 * atlas cache is static, so the steps of the atlas test build on each other: no pack, a pack, a
 * replaced pack, then Clear. Installing a pack again under the same bundle kind replaces what it
 * held before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/BattleWaveTables.h"
#include "client/services/render/AssetPathFixture.h"
#include "client/services/render/StoryCharacterIllust.h"
#include "engine/core/Log.h"
#include "engine/spine/SkeletonData.h"

namespace {

class ResourcesLoadTest : public AssetPathTest {
protected:
    // The root that full asset names start with. CacheResourcePath strips it, which is why the
    // expected paths below begin at backgrounds/.
    static std::string Prefix() { return ResourceManager::Instance()->BundleResourceRoot(); }
};

TEST_F(ResourcesLoadTest, BundleSpriteAddsPngOnlyWhenTheLastSegmentHasNoExtension) {
    // The inner list names the sprites of each texture. Those names differ from one texture to the
    // next, so a result shows which asset was picked and not just that something was found.
    Install(kBUNDLE::Textures, {Texture("Textures/ItemIcon/Plain.png", {{"Plain"}}), Texture("Textures/ItemIcon/Item.v2", {{"Dotted"}}),
                                Texture("Textures/Folder.d/Icon.png", {{"InDottedFolder"}}),
                                Texture("Textures/ItemIcon/Trailing..png", {{"Trailing"}})});
    struct Case {
        const char* Path;
        const char* Expected;
    };
    // The extension decides between using the path as given and adding .png. Item.v2 is looked up
    // unchanged, while "Trailing." becomes "Trailing..png", the double dot installed above.
    const Case cases[] = {
        {"Textures/ItemIcon/Plain", "Plain"},
        {"Textures/ItemIcon/Plain.png", "Plain"},
        {"Textures/ItemIcon/Item.v2", "Dotted"},          // a dot inside the last segment is an extension
        {"Textures/Folder.d/Icon", "InDottedFolder"},    // a dot in a folder is not
        {"Textures/ItemIcon/Trailing.", "Trailing"},     // a dot with nothing after it is not
        {"Textures/ItemIcon/Item", ""},
    };
    for (const Case& c : cases) {
        auto sprite = ResourcesLoad::GetBundleSprite(kBUNDLE::Textures, c.Path);
        // A null sprite is folded into the empty string, so the row that expects "" means nothing
        // was found: Item becomes Item.png, which the pack lacks, and there is no fallback to
        // Item.v2.
        EXPECT_EQ(sprite ? sprite->Name() : std::string(), c.Expected) << c.Path;
    }
}

TEST_F(ResourcesLoadTest, CacheResourcePathKeysByLowerCaseFileNameAndTheFirstWins) {
    ResourcesLoad::NamePathMap table;
    const std::vector<std::string> names = {
        Prefix() + "Backgrounds/BattleMap/A/Field_01.png",
        Prefix() + "Backgrounds/BattleMap/B/FIELD_01.png",
        "",
        Prefix() + "Backgrounds/BattleMap/Dunes",
    };
    // No pack is installed yet, so the entries can only come from the names passed in. The empty
    // name is skipped, and FIELD_01 in folder B loses to Field_01 in folder A because both reduce
    // to the key field_01.
    ResourcesLoad::CacheResourcePath(kBUNDLE::Backgrounds, platform::Regex(".*"), {"not read"}, table, &names);
    // Values lose the root and the extension and are lower-cased like the keys. A name without an
    // extension, such as Dunes, is kept whole.
    EXPECT_EQ(table, (ResourcesLoad::NamePathMap{{"field_01", "backgrounds/battlemap/a/field_01"},
                                                 {"dunes", "backgrounds/battlemap/dunes"}}));

    // From the pack: only names the expression matches, in the pack's order.
    ResourcesLoad::NamePathMap fromPack = {{"kept", "kept"}};
    // The table passed in is added to, not cleared, so the "kept" entry has to survive this call
    // and the next one.
    ResourcesLoad::CacheResourcePath(kBUNDLE::Backgrounds, platform::Regex(".*BattleMap.*"), {}, fromPack);
    EXPECT_EQ(fromPack.size(), 1u) << "a pack that is not loaded adds nothing";
    Install(kBUNDLE::Backgrounds, {Texture("Backgrounds/BattleMap/A/Cave.png", {{"CaveA"}}),
                                   Texture("Backgrounds/BattleMap/B/Cave.png", {{"CaveB"}}),
                                   Texture("Backgrounds/Etc/Cave.png", {{"CaveEtc"}})});
    // Three files reduce to the key cave. Etc/Cave.png fails the expression, and of the other two
    // the one in folder A comes first in the pack.
    ResourcesLoad::CacheResourcePath(kBUNDLE::Backgrounds, platform::Regex(".*BattleMap.*"), {}, fromPack);
    EXPECT_EQ(fromPack, (ResourcesLoad::NamePathMap{{"kept", "kept"}, {"cave", "backgrounds/battlemap/a/cave"}}));
}

TEST_F(ResourcesLoadTest, LobbyBackgroundTablesFindNamesInAnyCase) {
    ResourcesLoad lobby;
    // The tables are optionals without a value until they are cached, and a lookup in that state
    // gives null.
    EXPECT_EQ(lobby.GetLobbyBattleBackground("Field"), nullptr) << "before the tables exist";
    // Folders are matched without regard to case, so backgrounds/battlemap/Sea.png counts as a
    // battle map. Garden2 in the UI folder lands in neither table, which leaves two battle entries
    // and one etc entry.
    Install(kBUNDLE::Backgrounds, {Texture("Backgrounds/BattleMap/Field.png", {{"FieldBattle"}}),
                                   Texture("backgrounds/battlemap/Sea.png", {{"SeaBattle"}}),
                                   Texture("Backgrounds/Etc/Garden.png", {{"GardenEtc"}}),
                                   Texture("Backgrounds/UI/Garden2.png", {{"NotALobbyBackground"}})});
    lobby.CacheLobbyBackgroundPaths();
    ASSERT_TRUE(lobby.LobbyBattleBackgroundPaths().has_value());
    EXPECT_EQ(lobby.LobbyBattleBackgroundPaths()->size(), 2u);
    EXPECT_EQ(lobby.LobbyEtcBackgroundPaths()->size(), 1u);
    for (const char* name : {"Field", "FIELD", "field"}) {
        auto sprite = lobby.GetLobbyBattleBackground(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->Name(), "FieldBattle");
    }
    EXPECT_NE(lobby.GetLobbyBattleBackground("sea"), nullptr);
    EXPECT_EQ(lobby.GetLobbyBattleBackground(""), nullptr);
    EXPECT_EQ(lobby.GetLobbyBattleBackground("Garden"), nullptr) << "the etc table is separate";
    ASSERT_NE(lobby.GetLobbyEtcBackground("GARDEN"), nullptr);
    EXPECT_EQ(lobby.GetLobbyEtcBackground("Garden2"), nullptr);

    // A later run empties and refills: a pack without the battle map leaves it empty.
    BundleManager::Instance()->ClearLoadedBundles();
    lobby.CacheLobbyBackgroundPaths();
    // The optional still holds a value here, only an empty table. Having a value therefore tells
    // that the caching ran, not that it found something.
    EXPECT_TRUE(lobby.LobbyBattleBackgroundPaths()->empty());
}

TEST_F(ResourcesLoadTest, AtlasesAreCachedPerKindAndAFailureCachesNothing) {
    engine::LogCapture log;
    const auto& empty = ResourcesLoad::EmptySprite();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Width(), 4);
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Line"), empty) << "no Atlas pack: the empty sprite";
    // The repeated call gives the single warning checked below its meaning. The failed load leaves
    // no entry in kDICT_SPRITES, so a later call can try again.
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Line"), empty);
    EXPECT_EQ(ResourcesLoad::kDICT_SPRITES.count(kSPRITE::Stage), 0u);
    EXPECT_EQ(log.CountContaining("Stage", engine::kLOG_LEVEL::Warning), 1) << "a missing atlas is logged once per kind";

    Install(kBUNDLE::Atlas, {Atlas("Atlas/Stage.spriteatlas", {{"Line"}}), Atlas("Atlas/Achievement.spriteatlas", {{"Medal"}})});
    auto line = ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Name(), "Line") << "retried once the pack is there";
    // Callers see two different failures: without an atlas they get the empty sprite, but from a
    // loaded atlas that lacks the name they get null.
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Missing"), nullptr) << "a name the atlas lacks gives nothing";
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, ""), empty) << "the empty name gives the empty sprite";

    // The cached atlas is used without looking at the pack again, until Clear.
    Install(kBUNDLE::Atlas, {Atlas("Atlas/Stage.spriteatlas", {{"Other"}})});
    // The replaced pack no longer holds Line, so getting the same pointer back proves that it came
    // from the cache. After Clear the same name gives null and Other is found.
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Line"), line);
    ResourcesLoad::Clear();
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Line"), nullptr);
    EXPECT_NE(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Stage, "Other"), nullptr);

    // A kind without a path in "ResourcesPaths" never finds its atlas.
    Install(kBUNDLE::Atlas, {Atlas("Atlas/Achievement.spriteatlas", {{"Medal"}})});
    // The atlas asset itself is installed, so the empty path alone stops the load. As with a
    // missing pack, the result is the empty sprite and no cache entry.
    EXPECT_EQ(ResourcesPaths::Instance()->GetAtlasPath(kSPRITE::Achievement), "");
    EXPECT_EQ(ResourcesLoad::LoadSpriteFromAtlas(kSPRITE::Achievement, "Medal"), empty);
    EXPECT_EQ(ResourcesLoad::kDICT_SPRITES.count(kSPRITE::Achievement), 0u);
}

TEST_F(ResourcesLoadTest, SkeletonsOfCharactersMonstersAndStories) {
    // The Type of a row picks the folder its skeleton is read from: 1 leads to Esper, 2 to Guide
    // and 21 to Others. 10102 has a row but no skeleton installed.
    LoadBundles({{kCHARACTER, R"([{"Index": 10101, "Type": 1}, {"Index": 10102, "Type": 1}, {"Index": 2101, "Type": 2},
                                  {"Index": 9001, "Type": 21}])"}});
    Install(kBUNDLE::Character, {Skeleton("Character/Esper/10101/Spine/Spine_LD_10101_SkeletonData.asset"),
                                 Skeleton("Character/Guide/2101/Spine/Spine_LD_2101_SkeletonData.asset"),
                                 Skeleton("Character/Others/9001/Spine/Spine_LD_9001_SkeletonData.asset"),
                                 Skeleton("Character/Esper/10101/Story/Ep_3/Spine_GuidingStory_10101_03_SkeletonData.asset")});
    // 19001 has both files, 19003 only the boss one and 19002 neither, which covers each outcome
    // of the enemy lookup.
    Install(kBUNDLE::Monster, {Skeleton("Monster/Spine/19001/Spine_Monster_19001_SkeletonData.asset"),
                               Skeleton("Monster/Spine/19001/Spine_Monster_Boss_19001_SkeletonData.asset"),
                               Skeleton("Monster/Spine/19003/Spine_Monster_Boss_19003_SkeletonData.asset")});
    auto name = [](const std::shared_ptr<engine::spine::SkeletonData>& data) { return data ? data->Name() : std::string("<none>"); };
    EXPECT_EQ(name(ResourcesLoad::LoadSpinePlayableLD(10101)), "Spine_LD_10101_SkeletonData");
    EXPECT_EQ(name(ResourcesLoad::LoadSpinePlayableLD(2101)), "Spine_LD_2101_SkeletonData");
    EXPECT_EQ(name(ResourcesLoad::LoadSpinePlayableLD(9001)), "Spine_LD_9001_SkeletonData");
    // The flag chooses the side: true finds the character skeleton, false searches the Monster
    // pack, trying the plain name before the boss name.
    EXPECT_EQ(name(ResourcesLoad::LoadSpineCharacterLD(true, 10101)), "Spine_LD_10101_SkeletonData");
    EXPECT_EQ(name(ResourcesLoad::LoadSpineCharacterLD(false, 19001)), "Spine_Monster_19001_SkeletonData") << "the monster first";
    EXPECT_EQ(name(ResourcesLoad::LoadSpineCharacterLD(false, 19003)), "Spine_Monster_Boss_19003_SkeletonData") << "then the boss";
    EXPECT_EQ(name(ResourcesLoad::LoadSpineCharacterLD(false, 19002)), "<none>");
    EXPECT_EQ(name(ResourcesLoad::LoadSpineGuidingStory(10101, 3)), "Spine_GuidingStory_10101_03_SkeletonData");

    EXPECT_FALSE(ResourcesLoad::IsNoSkeletonData(10101));
    // True has two causes, a row without a skeleton and no row at all, and the result does not
    // tell them apart.
    EXPECT_TRUE(ResourcesLoad::IsNoSkeletonData(10102)) << "a row without a skeleton";
    EXPECT_TRUE(ResourcesLoad::IsNoSkeletonData(55555)) << "no character row";
    EXPECT_EQ(ResourcesLoad::LoadSpinePlayableLD(55555), nullptr);
}

TEST_F(ResourcesLoadTest, PathPatternsFillTwoDigitNumbers) {
    // The arguments run the other way round from LoadSpineGuidingStory, which takes the character
    // first. The number appears twice in the path, plain in the folder (Ep_3) and padded in the
    // file name (_03_).
    EXPECT_EQ(ResourcesLoad::SpineGuidingStoryPath(3, 10101), "Character/Esper/10101/Story/Ep_3/Spine_GuidingStory_10101_03_SkeletonData");
    // 12 already has two digits, so the padding leaves it as it is.
    EXPECT_EQ(ResourcesLoad::SpineGuidingStoryPath(12, 10101), "Character/Esper/10101/Story/Ep_12/Spine_GuidingStory_10101_12_SkeletonData");
    EXPECT_EQ(ResourcesLoad::SpinePlayableLDPath(UserCharacterData::kCLASS::Guide, 2101), "Character/Guide/2101/Spine/Spine_LD_2101_SkeletonData");
    EXPECT_EQ(ResourcesLoad::SpineNPCPath(9001), "Character/Others/9001/Spine/Spine_LD_9001_SkeletonData");
    // Ids are written unpadded, so 7 stays 7 here, unlike the story and chapter numbers.
    EXPECT_EQ(ResourcesLoad::SpineBossLDPath(7), "Monster/Spine/7/Spine_Monster_Boss_7_SkeletonData");
    EXPECT_EQ(platform::Format(ResourcesLoad::NAME_PREFAB_STORY_CHARACTER_ILLUST, {"10101", 7}), "Illust_GuidingStory_10101_07");
    EXPECT_EQ(platform::Format(ResourcesLoad::kSRPITE_PATH_CHAPTER_THUMBNAIL, {3}), "Textures/UI/ChapterListImage_03.png");
    EXPECT_EQ(platform::Format(ResourcesLoad::kSPRITE_NAME_STAGE_BADGE, {2}), "Stage_ClearIcon_02");
}

TEST_F(ResourcesLoadTest, TemplatesEffectsStandingArtAndBanners) {
    engine::Resources::RegisterTemplate("Test/Effect", [](engine::SceneObject&) {});
    engine::Resources::RegisterTemplate("Test/Illust", [](engine::SceneObject& root) { root.AddComponent<StoryCharacterIllust>(); });
    engine::Resources::RegisterTemplate("Test/Plain", [](engine::SceneObject&) {});
    // The pack asset stores just the name of a template registered above, so the two names have to
    // agree for the prefab to produce an object.
    auto templ = [](const std::string& path, const char* registered) {
        return testpacks::Asset(path, engine::kASSET_KIND::Template, std::string(R"({"template": ")") + registered + R"("})");
    };
    Install(kBUNDLE::Effect, {templ("FX/Hit/FX_Hit_01.prefab", "Test/Effect")});
    Install(kBUNDLE::Character, {templ("Character/Esper/10101/Effect/FX_UltimateSkill_10101.prefab", "Test/Effect"),
                                 templ("Character/Esper/10101/Effect/FX_UltCutIn_10101.prefab", "Test/Effect"),
                                 Texture("Character/Esper/10101/LD/LD_10101.png", {{"LD_10101"}}),
                                 Texture("Character/Others/9001/LD/LD_9001.png", {{"LD_9001"}})});
    Install(kBUNDLE::Monster, {templ("Monster/Effect/19003/FX_UltimateSkill_19003.prefab", "Test/Effect")});
    Install(kBUNDLE::Prefabs, {templ("Prefabs/Story/GuidingIllust/Illust_GuidingStory_10101_02.prefab", "Test/Illust"),
                               templ("Prefabs/Story/GuidingIllust/Bare.prefab", "Test/Plain")});
    Install(kBUNDLE::Textures, {Texture("Textures/NoticeBanner/NoticeBanner_1_KR.png", {{"Whole"}, {"NoticeBanner_1_KR"}})});

    EXPECT_NE(ResourcesLoad::LoadEffect("FX/Hit", "FX_Hit_01"), nullptr);
    // Folder and name are joined as they stand and nothing searches below the folder, so FX misses
    // the file that lies in FX/Hit.
    EXPECT_EQ(ResourcesLoad::LoadEffect("FX", "FX_Hit_01"), nullptr);
    EXPECT_NE(ResourcesLoad::LoadUltimateSkillEffect(true, 10101), nullptr);
    EXPECT_NE(ResourcesLoad::LoadUltimateSkillEffect(false, 19003), nullptr);
    EXPECT_EQ(ResourcesLoad::LoadUltimateSkillEffect(false, 10101), nullptr) << "enemies read the Monster pack";
    EXPECT_NE(ResourcesLoad::LoadUltimateCutInSkillEffect(10101), nullptr);

    // The two-argument form builds Illust_GuidingStory_10101_02, padding 2 to 02, and the
    // one-argument form takes that full name. Both return the same object, so what one caller
    // changes on it is seen by the next.
    StoryCharacterIllust* illust = ResourcesLoad::LoadStoryCharacterIllustPrefab("10101", 2);
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(ResourcesLoad::LoadStoryCharacterIllustPrefab("Illust_GuidingStory_10101_02"), illust) << "one dormant copy per template";
    EXPECT_FALSE(illust->GetSceneObject()->ActiveInHierarchy()) << "the template's copy does not run";
    EXPECT_EQ(ResourcesLoad::LoadStoryCharacterIllustPrefab("Bare"), nullptr) << "a template without the component";
    EXPECT_EQ(ResourcesLoad::LoadStoryCharacterIllustPrefab("10101", 3), nullptr) << "no template";

    // The type picks the folder and the id the file, so both have to fit: Actor 10101 lies under
    // Esper and OtherNPC 9001 under Others, while Guide with 10101 finds nothing.
    auto standing = ResourcesLoad::GetCharacterStanding(CharacterData::kTYPE::Actor, 10101);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->Name(), "LD_10101");
    EXPECT_NE(ResourcesLoad::GetCharacterStanding(CharacterData::kTYPE::OtherNPC, 9001), nullptr);
    EXPECT_EQ(ResourcesLoad::GetCharacterStanding(CharacterData::kTYPE::Guide, 10101), nullptr);
    auto banner = ResourcesLoad::GetDefaultBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Name(), "NoticeBanner_1_KR") << "the sub-asset of that name, not the first";
}

TEST_F(ResourcesLoadTest, NameHelpers) {
    // The marker goes in right after the FX_ prefix and the rest of the name is kept. A name
    // without the prefix, such as Plain, comes back unchanged.
    EXPECT_EQ(ResourcesLoad::AddActiveSkill("FX_Hit_01"), "FX_ActiveSkill_Hit_01");
    EXPECT_EQ(ResourcesLoad::AddActiveSkill("FX_Hit"), "FX_ActiveSkill_Hit");
    EXPECT_EQ(ResourcesLoad::AddActiveSkill("Plain"), "Plain");
    EXPECT_TRUE(ResourcesLoad::ContainsActiveSkill("FX_ActiveSkill_Hit"));
    // The marker has to appear unbroken; one underscore between Active and Skill is enough to miss
    // it.
    EXPECT_FALSE(ResourcesLoad::ContainsActiveSkill("FX_Active_Skill"));
    SpawnerMonData mon;
    // The two ids differ so that the result shows which was used. The plain monster gives ActorID,
    // and either a MonsterType of 1 or IsBoss is enough to give ActorResourceID.
    mon.ActorID = 1;
    mon.ActorResourceID = 2;
    EXPECT_EQ(ResourcesLoad::SpawnerMonsterResourceID(mon), 1);
    mon.MonsterType = 1;
    EXPECT_EQ(ResourcesLoad::SpawnerMonsterResourceID(mon), 2);
    // Set to 0 so that IsBoss alone has to cause the switch.
    mon.MonsterType = 0;
    mon.IsBoss = true;
    EXPECT_EQ(ResourcesLoad::SpawnerMonsterResourceID(mon), 2);
}

} // namespace
