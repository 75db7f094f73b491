/*
 * Drives the image setters of ResourcesLoad against small packs and checks the sprite, enabled
 * flag and size each widget ends up with. The largest test is a table: the helpers Whole, Sub,
 * InAtlas and Missing build rows, InstallFor turns the rows' addresses into packs, and Run calls
 * each setter on a fresh widget that already holds a sprite. The remaining tests cover what one
 * row cannot express, such as two widgets in one call, repeated calls on one widget, gradients,
 * size arithmetic and the censored mode. That mode is a shared setting, so a test that turns it on
 * must turn it off again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/app/SettingManager.h"
#include "client/battle/UnitBaseData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/services/render/UIGradient.h"
#include "client/services/render/AssetPathFixture.h"
#include "client/stage/StageScreens.h"
#include "client/story/StoryManager.h"
#include "client/services/render/ColorHelper.h"

namespace {

using Image = engine::Image;
using R = ResourcesLoad;

// What a setter asks for, and what the widget then shows.
struct SetterCase {
    // Names the scene object and is printed with each failed check, so it should tell rows of the
    // same setter apart.
    std::string Label;
    // Runs after the packs are installed, with the widget as its only argument. Whatever else the
    // setter needs, such as an ID, a name or a table row, has to be written into or captured by
    // the lambda.
    std::function<void(Image*)> Call;
    // The asset the fixture packs hold for this row; none when Address is empty.
    kBUNDLE Pack = kBUNDLE::Textures;
    // Path below the pack root with its extension, as the setter is expected to build it.
    // InstallFor creates the asset at exactly this path, so a setter that builds another path
    // finds nothing and the row fails.
    std::string Address;
    std::string Sub;
    // True when the setter has to pick the sprite by name. InstallFor then puts a decoy first in a
    // texture, unless another row uses the same texture whole.
    bool IsSub = false;
    // The sprite the widget shows: a fixture sprite, "Empty" (the shared empty
    // sprite), "Previous" (left as it was) or "<none>".
    std::string Shows;
    // Two rows of the big table expect false: the missing battle icon and the element None. Other
    // missing assets leave the widget enabled even when it shows no sprite.
    bool Enabled = true;
    // Starts as the 10 by 10 of MakeImage, so a row that says nothing about size checks that the
    // setter left the size alone.
    engine::Vector2 Size{10, 10};
};

// These three sizes repeat values set in the fixture: the SpriteSize default, the texture in
// Empty.json and the widget size of MakeImage. A change there has to be made here too, and the
// three must stay different, or a row could no longer show which size a setter applied.
constexpr engine::Vector2 kNATIVE{40, 20};
constexpr engine::Vector2 kEMPTY_NATIVE{4, 4};
constexpr engine::Vector2 kUNTOUCHED{10, 10};

// Describes a texture shown without naming a sprite. The name fills both Sub and Shows, so the
// sprite that InstallFor puts first in the texture is the one the widget must show. The
// initializer follows the field order of SetterCase, so a field added in the middle of the struct
// shifts the values in all four builders.
SetterCase Whole(std::string label, std::function<void(Image*)> call, std::string address, std::string name,
                 engine::Vector2 size = kUNTOUCHED, kBUNDLE pack = kBUNDLE::Textures) {
    return {std::move(label), std::move(call), pack, std::move(address), name, false, name, true, size};
}
// Differs from Whole only in IsSub, which is what brings in the decoy. A setter that takes the
// first sprite instead of looking the name up then shows "Decoy" and fails the row.
SetterCase Sub(std::string label, std::function<void(Image*)> call, std::string address, std::string name,
               engine::Vector2 size = kUNTOUCHED, kBUNDLE pack = kBUNDLE::Textures) {
    return {std::move(label), std::move(call), pack, std::move(address), name, true, name, true, size};
}
// Derives the address from the kind, for example "Atlas/InGame.spriteatlas" for InGame. This has
// to agree with the path table of the fixture, which maps each kind to "Atlas/<kind>" without the
// extension. A row for Achievement could not work, because that table leaves the kind out.
SetterCase InAtlas(std::string label, std::function<void(Image*)> call, kSPRITE kind, std::string name,
                   engine::Vector2 size = kUNTOUCHED) {
    return {std::move(label), std::move(call), kBUNDLE::Atlas, "Atlas/" + std::string(EnumToString(kind)) + ".spriteatlas",
            name, true, name, true, size};
}
// Nothing in the packs for this row.
SetterCase Missing(std::string label, std::function<void(Image*)> call, std::string shows, bool enabled = true,
                   engine::Vector2 size = kUNTOUCHED) {
    // The blank address makes InstallFor skip the row, so the setter looks for an asset that this
    // row did not provide. Shows then names the fallback and not an asset. Another row may still
    // install the same address, so a missing row needs an ID or name that no other row uses.
    return {std::move(label), std::move(call), kBUNDLE::Textures, "", "", false, std::move(shows), enabled, size};
}

class ImageSettersTest : public AssetPathTest {
protected:
    void SetUp() override {
        AssetPathTest::SetUp();
        // The IDs here tie the rows of the tests together. Guide 20101 belongs to group 2101,
        // which is why the character pack paths of that guide say "Character/Guide/2101". Item
        // 1001 points to the guide and item 1002 to actor 10101, and their own icon name must
        // never be looked up. Numbers such as 10199, 20199, 9999 and 4242 have no row on purpose
        // and lead to the fallbacks.
        LoadBundles({{kITEM, R"([
            {"Index": 1001, "ItemType": 1111, "GuideID": 20101, "Grade": 4, "Icon": "Icon_NotUsed"},
            {"Index": 1002, "ItemType": 1301, "ActorID": 10101, "Icon": "Icon_NotUsed"},
            {"Index": 1003, "ItemType": 1402, "Icon": "Frame_Gold", "Grade": 3},
            {"Index": 1004, "ItemType": 1403, "Icon": "Frame_Silver"},
            {"Index": 1005, "ItemType": 1001, "Icon": "Item_Gold", "Grade": 5},
            {"Index": 1006, "ItemType": 1001, "Icon": "Item_Gold", "IsLock": true},
            {"Index": 1007, "ItemType": 1200, "Icon": "Item.v2"}])"},
                     {kACTOR, R"([{"Index": 10101, "TeamType": 1}, {"Index": 10103, "TeamType": 2}])"},
                     {kGUIDE, R"([{"Index": 20101, "GuideGroupID": 2101}])"}});
    }

    // Builds the packs that hold every asset the rows name: whole textures
    // show their first sprite, so a sub-sprite's texture starts with a decoy.
    static void InstallFor(const std::vector<SetterCase>& cases) {
        // Collects what several rows want from one asset. Three rows read
        // Textures/Character/Icon_7.png, for example, and must end up with one texture that holds
        // the small face, the medium face and the slot sprite.
        struct Holder {
            bool HasWhole = false;
            std::vector<std::string> Names;
        };
        // Grouping by pack and then by path lets each pack be installed once with its full list,
        // and lets each path appear once in it, however many rows name it.
        std::map<kBUNDLE, std::map<std::string, Holder>> packs;
        for (const SetterCase& c : cases) {
            if (c.Address.empty()) continue;
            Holder& holder = packs[c.Pack][c.Address];
            // Removing the name before it is added again keeps it single when rows repeat it.
            // Item_Gold.png is named by the item image, the sticker and the shop fallback, yet its
            // texture gets one sprite.
            std::erase(holder.Names, c.Sub);
            if (!c.IsSub && c.Pack != kBUNDLE::Atlas) {
                holder.HasWhole = true;
                // A whole row needs its sprite in first place, so it goes to the front even if
                // sub-sprite rows for the same texture came earlier. Two whole rows with different
                // names on one texture would compete for that place, and only the later one could
                // pass.
                holder.Names.insert(holder.Names.begin(), c.Sub);
            } else {
                holder.Names.push_back(c.Sub);
            }
        }
        for (const auto& [pack, assets] : packs) {
            std::vector<engine::PackSourceAsset> list;
            for (const auto& [address, holder] : assets) {
                std::vector<SpriteSize> sprites;
                // For Icon_7.png no row is whole, so the texture becomes Decoy, Icon_7_smallface,
                // Icon_7_mediumface, Icon_7_SLOT. Atlases get no decoy.
                if (!holder.HasWhole && pack != kBUNDLE::Atlas) sprites.push_back({"Decoy", 7, 7});
                // Only the name is given, so width and height fall back to 40 by 20, the size that
                // kNATIVE expects.
                for (const std::string& name : holder.Names) sprites.push_back({name});
                list.push_back(pack == kBUNDLE::Atlas ? Atlas(address, sprites) : Texture(address, sprites));
            }
            Install(pack, list);
        }
    }

    // Installs the packs for the whole table at once and then works through the rows in order.
    // Each row gets its own widget, so neither size nor enabled flag passes from one row to the
    // next. The checks use EXPECT, so a failing row does not stop the rows after it.
    void Run(const std::vector<SetterCase>& cases) {
        InstallFor(cases);
        auto previous = std::make_shared<engine::Sprite>("Previous", 64, 32);
        for (const SetterCase& c : cases) {
            Image* image = MakeImage(c.Label);
            image->SetSprite(previous);
            c.Call(image);
            EXPECT_EQ(Shown(image), c.Shows) << c.Label;
            // The name alone would also match a separate sprite called "Empty". Comparing the
            // pointers makes sure that the widget holds the one shared instance.
            if (c.Shows == "Empty") {
                EXPECT_EQ(image->GetSprite(), ResourcesLoad::EmptySprite()) << c.Label;
            }
            EXPECT_EQ(image->Enabled(), c.Enabled) << c.Label;
            EXPECT_EQ(SizeOf(image), c.Size) << c.Label;
        }
    }

    // Builds the few fields the enemy setters read. The standing picture uses the resource ID for
    // a boss or for monster type 1 and the actor ID otherwise: 19003 with resource 19303 gives
    // Monster_19303_A as a boss, while plain 19001 with resource 19101 gives Monster_19001_A. The
    // list face uses the actor ID even for a boss, so the two IDs must differ for the rows to mean
    // anything.
    static SpawnerMonData Mon(int actor, int resource, const char* type, bool boss, int monsterType = 0) {
        SpawnerMonData mon;
        mon.ActorID = actor;
        mon.ActorResourceID = resource;
        mon.ActorResourceType = type;
        mon.IsBoss = boss;
        mon.MonsterType = monsterType;
        return mon;
    }
    // The battle order picture takes its number from a different field in each case. A player uses
    // the actor row and gives 10101. An enemy whose resource type is blank uses m_Cuid, so 3 gives
    // "3_CH01". An enemy with a type uses the spawner ID and that type, so 19001 and "B" give
    // "19001_B". The actor may be null for enemies, and the rows pass null there.
    static UnitBaseData Unit(const ActorData* actor, int cuid, int spawner, int resource, const char* type) {
        UnitBaseData unit;
        unit.m_ActorDataInfo = actor;
        unit.m_Cuid = cuid;
        unit.spwActorID = spawner;
        unit.resourceID = resource;
        unit.m_ActorResourceType = type;
        return unit;
    }
    // Takes the type as a plain number so that a row can also pass 9, which no portrait kind
    // handles. Type 1 needs a character and shows that actor's slot face, type 2 shows
    // Tutorial_Bubble_Icon02, and types 3 and 4 share Tutorial_Bubble_Icon01. Types 0 and 9 end at
    // the empty sprite.
    static TutorialDialogueData Portrait(int type, int character = 0) {
        TutorialDialogueData data;
        data.PortraitType = static_cast<TutorialDialogueData::kPORTRAIT_TYPE>(type);
        data.PortraitCharacter = character;
        return data;
    }
};

// A missing asset ends in one of several ways, and the rows pin down which setter does what. Many
// show the shared empty sprite, some clear the widget, and a few keep the old sprite. Two look for
// a second asset first: the package icon tries Textures/ItemIcon with the same name, and the team
// background turns to Gacha_CommonBackground. Setters that look alike can differ here, as
// CharacterImage shows the empty sprite where GuidingSkillUIImage clears the widget, so a shared
// helper must not level them out.
TEST_F(ImageSettersTest, EverySetterAsksForItsAssetAndAppliesItsFallbackAndSize) {
    using C = UserCharacterData::kCLASS;
    using ST = StageSeqData::kSTAGE_TYPE;
    // Two lambdas below keep a copy of this pointer, so the actor table must not be reloaded
    // before Run has finished.
    const ActorData* esper = Tables().GetActorData(10101);
    // An ASSERT and not an EXPECT, because the GachaEsper row dereferences the pointer and must
    // not run when the row is absent.
    ASSERT_NE(esper, nullptr);
    // Sizes in the missing rows record when a setter applies the native size. GuideSlotImage does
    // it after the fallback, so the widget takes the 4 by 4 of the empty sprite.
    // InventoryGuideImage does it before, when there is no new sprite yet, and the widget stays at
    // 10 by 10. Swapping the two steps in a setter changes the layout and fails its row. The grade
    // image at height 100 scales instead: 40 by 20 grows five times to 200 by 100.
    const std::vector<SetterCase> cases = {
        // Collection.
        Whole("CollectionCharacterListIcon", [](Image* i) { R::UpdateCollectionCharacterListIcon(i, 10101); },
              "Textures/UI/Collection_CharacterListFace_10101.png", "Collection_CharacterListFace_10101"),
        Missing("CollectionCharacterListIcon missing", [](Image* i) { R::UpdateCollectionCharacterListIcon(i, 10199); }, "Empty"),
        Whole("CollectionGuideCardSlot", [](Image* i) { R::UpdateCollectionGuideCardSlot(i, 20101); },
              "Textures/UI/Collection_Guidecard_20101.png", "Collection_Guidecard_20101", kNATIVE),
        Missing("CollectionGuideCardSlot missing", [](Image* i) { R::UpdateCollectionGuideCardSlot(i, 20199); }, "<none>"),
        Whole("CollectionStoryChapterImage", [](Image* i) { R::UpdateCollectionStoryChapterImage(i, 1); },
              "Textures/Collection/Collection_Chapter01.png", "Collection_Chapter01"),
        InAtlas("CollectionStoryChapterSlotIcon on", [](Image* i) { R::UpdateCollectionStoryChapterSlotIcon(i, true); },
                kSPRITE::Collection, "Collection_Story_OpenIcon"),
        InAtlas("CollectionStoryChapterSlotIcon off", [](Image* i) { R::UpdateCollectionStoryChapterSlotIcon(i, false); },
                kSPRITE::Collection, "Collection_Illust_LockIcon"),
        Whole("CollectionStoryGuideSlotCharacter", [](Image* i) { R::UpdateCollectionStoryGuideSlotCharacter(i, 10101); },
              "Textures/UI/Collection_GuidingStory_10101.png", "Collection_GuidingStory_10101", kNATIVE),
        Missing("CollectionStoryGuideSlotCharacter missing: native before the fallback",
                [](Image* i) { R::UpdateCollectionStoryGuideSlotCharacter(i, 10199); }, "Empty"),
        InAtlas("CollectionStoryGuideSlotGrade SR", [](Image* i) { R::UpdateCollectionStoryGuideSlotGrade(i, kGRADE::SR); },
                kSPRITE::Collection, "Collection_GuidingStory_SR", kNATIVE),
        Missing("CollectionStoryGuideSlotGrade R: the empty name", [](Image* i) { R::UpdateCollectionStoryGuideSlotGrade(i, kGRADE::R); },
                "Empty", true, kEMPTY_NATIVE),
        Whole("CollectionPrevent", [](Image* i) { R::UpdateCollectionPrevent(i); }, "Textures/UI/Profile_Scene_IsPrevent.png",
              "Profile_Scene_IsPrevent"),
        Whole("CollectionMainMenuIcon 1", [](Image* i) { R::UpdateCollectionMainMenuIcon(i, 1); },
              "Textures/UI/Collection_MainMenuIcon_Esper.png", "Collection_MainMenuIcon_Esper"),
        Whole("CollectionMainMenuIcon 3", [](Image* i) { R::UpdateCollectionMainMenuIcon(i, 3); },
              "Textures/UI/Collection_MainMenuIcon_Guide.png", "Collection_MainMenuIcon_Guide"),
        // Guiding stories (the misspelt names are the assets' own).
        Whole("GuidingStoryIllust", [](Image* i) { R::UpdateGuidingStoryIllust(i, 10101, 1); },
              "Textures/GuidingStory/Scene_GuidingStory_10101_1.png", "Scene_GuidingStory_10101_1"),
        Whole("GuidingStoryPreventIllust", [](Image* i) { R::UpdateGuidingStoryPreventIllust(i, 3); },
              "Textures/GuidingStory/Scene_GuidingStory_Common03_IsPrevent.png", "Scene_GuidingStory_Common03_IsPrevent"),
        Whole("GuidingStoryTeam", [](Image* i) { R::UpdateGuidingStoryTeam(i, 10101); },
              "Textures/GuidingStory/Bg_GuidingStroy_710thRegiment.png", "Bg_GuidingStroy_710thRegiment"),
        Missing("GuidingStoryTeam without an actor row", [](Image* i) { R::UpdateGuidingStoryTeam(i, 55555); }, "Empty"),
        Whole("GuidingStoryFaceChip", [](Image* i) { R::UpdateGuidingStoryFaceChip(i, 10101, 2); },
              "Textures/GuidingStory/Ld_GudingStory_10101_FC_2.png", "Ld_GudingStory_10101_FC_2"),
        // Crafting.
        InAtlas("CombinationLeftTabIcon", [](Image* i) { R::UpdateCombinationLeftTabIcon(i, "Tab_A"); }, kSPRITE::Combination, "Tab_A"),
        Whole("CombinationSelectIcon", [](Image* i) { R::UpdateCombinationSelectIcon(i, "Select_A"); }, "Textures/UI/Select_A.png",
              "Select_A", kNATIVE),
        InAtlas("CombinationGroupKindIcon", [](Image* i) { R::UpdateCombinationGroupKindIcon(i, "Kind_A"); }, kSPRITE::DailyDungeon, "Kind_A"),
        // Characters.
        Sub("CharacterImage", [](Image* i) { R::UpdateCharacterImage(i, "Face_A"); }, "Textures/UI/Face_A.png", "Face_A"),
        Missing("CharacterImage missing", [](Image* i) { R::UpdateCharacterImage(i, "Face_Z"); }, "Empty"),
        Sub("GuidingSkillUIImage", [](Image* i) { R::UpdateGuidingSkillUIImage(i, "Cut_A"); }, "Textures/GuidingSkill/Cut_A.png", "Cut_A"),
        Missing("GuidingSkillUIImage missing", [](Image* i) { R::UpdateGuidingSkillUIImage(i, "Cut_Z"); }, "<none>"),
        Sub("InGameCharacterUIImage", [](Image* i) { R::UpdateInGameCharacterUIImage(i, "Port_A"); }, "Textures/UI/Port_A.png", "Port_A"),
        InAtlas("InGameUIImage", [](Image* i) { R::UpdateInGameUIImage(i, "Buff_1"); }, kSPRITE::InGame, "Buff_1"),
        Missing("InGameUIImage missing: disabled, sprite kept", [](Image* i) { R::UpdateInGameUIImage(i, "Buff_9"); }, "Previous", false),
        InAtlas("AtlasChallenge", [](Image* i) { R::UpdateAtlasChallenge(i, "Chal_A"); }, kSPRITE::Challenge, "Chal_A"),
        Sub("CharacterSmallFace", [](Image* i) { R::UpdateCharacterSmallFace(i, "Icon_7"); }, "Textures/Character/Icon_7.png", "Icon_7_smallface"),
        Sub("CharacterMediumFace", [](Image* i) { R::UpdateCharacterMediumFace(i, "Icon_7"); }, "Textures/Character/Icon_7.png", "Icon_7_mediumface"),
        Sub("CharacterSubImage", [](Image* i) { R::UpdateCharacterSubImage(i, "Icon_7", "{0}_SLOT"); }, "Textures/Character/Icon_7.png", "Icon_7_SLOT"),
        Sub("GuideSlotImage", [](Image* i) { R::UpdateGuideSlotImage(i, 20101, true); }, "Textures/UI/TeamGuide_20101.png", "TeamGuide_20101", kNATIVE),
        Missing("GuideSlotImage missing: native after the fallback", [](Image* i) { R::UpdateGuideSlotImage(i, 20199, true); }, "Empty",
                true, kEMPTY_NATIVE),
        Sub("InventoryGuideImage", [](Image* i) { R::UpdateInventoryGuideImage(i, 20101, true); }, "Textures/UI/GuideItem_20101.png",
            "GuideItem_20101", kNATIVE),
        Missing("InventoryGuideImage missing: native before the fallback", [](Image* i) { R::UpdateInventoryGuideImage(i, 20199, true); }, "Empty"),
        Sub("EsperListSlot", [](Image* i) { R::UpdateEsperListSlot(i, 10101); }, "Textures/UI/CharacterInfoSlotFace_10101.png",
            "CharacterInfoSlotFace_10101"),
        Missing("EsperListSlot missing", [](Image* i) { R::UpdateEsperListSlot(i, 10199); }, "Empty"),
        Sub("InventoryPairEsperImage", [](Image* i) { R::UpdateInventoryPairEsperImage(i, 10101); },
            "Textures/UI/CharacterInfoSlotFace_10101.png", "CharacterInfoSlotFace_10101"),
        Sub("GuideCardIllust", [](Image* i) { R::UpdateGuideCardIllust(i, 20101); }, "Textures/GuideCardIllust/GuideCardIllust_20101.png",
            "GuideCardIllust_20101"),
        Missing("GuideCardIllust missing", [](Image* i) { R::UpdateGuideCardIllust(i, 20199); }, "Empty"),
        Sub("GuideCardFrame keeps the size", [](Image* i) { R::UpdateGuideCardFrame(i, kGRADE::SR); },
            "Textures/UI/CharacterInfo_GuideCardSlot_SR.png", "CharacterInfo_GuideCardSlot_SR"),
        InAtlas("GudieCardRemoveButton", [](Image* i) { R::UpdateGudieCardRemoveButton(i, kGRADE::SSR); }, kSPRITE::CharacterInfo,
                "GuideCard_X_Button_SSR"),
        Sub("CharacterMemoryImprintFace", [](Image* i) { R::UpdateCharacterMemoryImprintFace(i, 10101); },
            "Textures/CharacterInfo/Ld_MemoryImprint_10101_FC.png", "Ld_MemoryImprint_10101_FC"),
        Missing("CharacterMemoryImprintFace missing", [](Image* i) { R::UpdateCharacterMemoryImprintFace(i, 10199); }, "Empty"),
        Missing("CharacterMemoryImprintPolygon changes nothing", [](Image* i) { R::UpdateCharacterMemoryImprintPolygon(i, 10101); }, "Previous"),
        Sub("SkillTabCharacterIcon", [](Image* i) { R::UpdateSkillTabCharacterIcon(i, 10101); }, "Textures/CharacterInfo/Ld_Skill_10101_FC.png",
            "Ld_Skill_10101_FC"),
        Sub("AIChattingGuideImage", [](Image* i) { R::UpdateAIChattingGuideImage(i, 2101); }, "Textures/UI/AIChattingFace_2101.png",
            "AIChattingFace_2101"),
        Missing("AIChattingGuideImage missing", [](Image* i) { R::UpdateAIChattingGuideImage(i, 2199); }, "<none>"),
        Whole("CharacterStanding", [](Image* i) { R::UpdateCharacterStanding(i, C::Esper, 10101, true); },
              "Character/Esper/10101/LD/LD_10101.png", "LD_10101", kNATIVE, kBUNDLE::Character),
        Missing("CharacterStanding missing", [](Image* i) { R::UpdateCharacterStanding(i, C::Guide, 2101, true); }, "Empty"),
        Whole("GuidingSkillTexture", [](Image* i) { R::UpdateGuidingSkillTexture(i, "Skill_A"); }, "Textures/GuidingSkill/Skill_A.png", "Skill_A"),
        Missing("GuidingSkillTexture missing", [](Image* i) { R::UpdateGuidingSkillTexture(i, "Skill_Z"); }, "Empty"),
        InAtlas("ActorGradeImage", [](Image* i) { R::UpdateActorGradeImage(i, kGRADE::SSR, 0); }, kSPRITE::CharacterInfo,
                "CharacterInfo_Grade_SSR"),
        InAtlas("ActorGradeImage at height 100", [](Image* i) { R::UpdateActorGradeImage(i, kGRADE::SSR, 100); }, kSPRITE::CharacterInfo,
                "CharacterInfo_Grade_SSR", {200, 100}),
        InAtlas("ElementalIcon Mutation", [](Image* i) { R::UpdateElementalIcon(i, kELEMENTAL::Mutation, false); }, kSPRITE::Common,
                "Common_Hetero"),
        InAtlas("ElementalIcon Handling", [](Image* i) { R::UpdateElementalIcon(i, kELEMENTAL::Handling, false); }, kSPRITE::Common,
                "Common_Control"),
        Missing("ElementalIcon None", [](Image* i) { R::UpdateElementalIcon(i, kELEMENTAL::None, false); }, "Previous", false),
        InAtlas("StatImage BP", [](Image* i) { R::UpdateStatImage(i, kSTAT::BP); }, kSPRITE::CharacterInfo, "CharacterInfo_Status_MNT"),
        InAtlas("StatImage CRI_DMG", [](Image* i) { R::UpdateStatImage(i, kSTAT::CRI_DMG); }, kSPRITE::CharacterInfo,
                "CharacterInfo_Status_CRI_DMG"),
        Missing("StatImage of a variant: the empty name", [](Image* i) { R::UpdateStatImage(i, static_cast<kSTAT>(101)); }, "Empty"),
        InAtlas("ChipsetFrontImage", [](Image* i) { R::UpdateChipsetFrontImage(i, ChipsetData::kTYPE_GROUP::Def); }, kSPRITE::CharacterInfo,
                "DEF_Chip_Front"),
        InAtlas("TeamIcon", [](Image* i) { R::UpdateTeamIcon(i, kTEAM_TYPE::CommandoRegiment); }, kSPRITE::Common, "Common_Icon_710thRegiment"),
        InAtlas("ArabicNumberImage", [](Image* i) { R::UpdateArabicNumberImage(i, 7); }, kSPRITE::Common, "Common_Arabic_7"),
        InAtlas("InventoryLimitBreakIcon 12", [](Image* i) { R::UpdateInventoryLimitBreakIcon(i, 12); }, kSPRITE::Inventory, "Guide_Overlap_012"),
        Sub("GuideBanner", [](Image* i) { R::UpdateGuideBanner(i, 20101); }, "Textures/UI/GuideBanner_20101.png", "GuideBanner_20101"),
        // Items and frames.
        Whole("InventoryItemImage", [](Image* i) { R::UpdateInventoryItemImage(i, "Item_Gold", true); }, "Textures/ItemIcon/Item_Gold.png",
              "Item_Gold", kNATIVE),
        Missing("InventoryItemImage missing", [](Image* i) { R::UpdateInventoryItemImage(i, "Item_None", true); }, "Empty"),
        Whole("CharacterSticker", [](Image* i) { R::UpdateCharacterSticker(i, "Item_Gold", false); }, "Textures/ItemIcon/Item_Gold.png", "Item_Gold"),
        Sub("ProfileFrameImage 0", [](Image* i) { R::UpdateProfileFrameImage(i, 0, true); },
            "Textures/UserProfileFrame/Frame_Profile_Common_00.png", "Frame_Profile_Common_00", kNATIVE),
        Sub("ProfileFrameImage of an item", [](Image* i) { R::UpdateProfileFrameImage(i, 1003, false); },
            "Textures/UserProfileFrame/Frame_Gold.png", "Frame_Gold"),
        Missing("ProfileFrameImage without an item row", [](Image* i) { R::UpdateProfileFrameImage(i, 9999, false); }, "Empty"),
        Sub("FrameImage 0", [](Image* i) { R::UpdateFrameImage(i, 0, false); }, "Textures/UserProfileFrame/Frame_Illust_Common_00.png",
            "Frame_Illust_Common_00"),
        Whole("VantrelVcoinImage", [](Image* i) { R::UpdateVantrelVcoinImage(i, true); }, "Textures/ItemIcon/Icon_Item_VantrelVcoin.png",
              "Icon_Item_VantrelVcoin", kNATIVE),
        // Enemies and the battle.
        Sub("EnemyInfoStanding of a boss", [](Image* i) { R::UpdateEnemyInfoStanding(i, Mon(19003, 19303, "A", true)); },
            "Monster/LD/Monster_19303_A.png", "Monster_19303_A", kUNTOUCHED, kBUNDLE::Monster),
        Sub("EnemyInfoStanding of type 1", [](Image* i) { R::UpdateEnemyInfoStanding(i, Mon(19001, 19101, "B", false, 1)); },
            "Monster/LD/Monster_19101_B.png", "Monster_19101_B", kUNTOUCHED, kBUNDLE::Monster),
        Sub("EnemyInfoStanding of a plain monster", [](Image* i) { R::UpdateEnemyInfoStanding(i, Mon(19001, 19101, "A", false)); },
            "Monster/LD/Monster_19001_A.png", "Monster_19001_A", kUNTOUCHED, kBUNDLE::Monster),
        Missing("EnemyInfoStanding missing", [](Image* i) { R::UpdateEnemyInfoStanding(i, Mon(19009, 0, "A", false)); }, "Empty"),
        Sub("EnemyInfoFace", [](Image* i) { R::UpdateEnemyInfoFace(i, Mon(19001, 19101, "A", true)); }, "Textures/UI/MonsterListFace_19001_A.png",
            "MonsterListFace_19001_A"),
        Missing("EnemyInfoFace missing", [](Image* i) { R::UpdateEnemyInfoFace(i, Mon(19009, 0, "A", false)); }, "Empty"),
        Sub("InGameStanding of a player", [esper](Image* i) { R::UpdateInGameStanding(true, i, Unit(esper, 3, 0, 0, "")); },
            "Textures/UI/BattleHud_OrderInfo_10101.png", "BattleHud_OrderInfo_10101"),
        Sub("InGameStanding of an enemy without a resource type", [](Image* i) { R::UpdateInGameStanding(false, i, Unit(nullptr, 3, 19001, 0, " ")); },
            "Textures/UI/BattleHud_OrderInfo_3_CH01.png", "BattleHud_OrderInfo_3_CH01"),
        Sub("InGameStanding of an enemy", [](Image* i) { R::UpdateInGameStanding(false, i, Unit(nullptr, 3, 19001, 19101, "B")); },
            "Textures/UI/BattleHud_OrderInfo_19001_B.png", "BattleHud_OrderInfo_19001_B"),
        Missing("InGameStanding missing", [](Image* i) { R::UpdateInGameStanding(false, i, Unit(nullptr, 4, 19009, 0, "C")); }, "Empty"),
        // Exploration, pass, roulette, lobby, shop, profile.
        Whole("ExplorationCharacterIcon", [](Image* i) { R::UpdateExplorationCharacterIcon(i, 10101); },
              "Textures/UI/Exploration_SettingSlot_Facechip_10101.png", "Exploration_SettingSlot_Facechip_10101", kNATIVE),
        Missing("ExplorationCharacterIcon missing", [](Image* i) { R::UpdateExplorationCharacterIcon(i, 10199); }, "Empty"),
        Whole("ExplorationCharacterSlot", [](Image* i) { R::UpdateExplorationCharacterSlot(i, 10101); },
              "Textures/UI/Exploration_Detail_Facechip_10101.png", "Exploration_Detail_Facechip_10101", kNATIVE),
        Sub("SeasonPass", [](Image* i) { R::UpdateSeasonPass(i, "Pass_A", true); }, "Textures/SeasonPass/Pass_A.png", "Pass_A", kNATIVE),
        Sub("RouletteResource", [](Image* i) { R::UpdateRouletteResource(i, "Roul_A", false); }, "Textures/Roulette/Roul_A.png", "Roul_A"),
        Sub("LobbyBanner", [](Image* i) { R::UpdateLobbyBanner(i, "Banner_A", false); }, "Textures/NoticeBanner/Banner_A.png", "Banner_A"),
        Missing("LobbyBanner missing", [](Image* i) { R::UpdateLobbyBanner(i, "Banner_Z", true); }, "<none>"),
        Whole("DailyRewardBackground", [](Image* i) { R::UpdateDailyRewardBackground(i, "Daily_A"); }, "Backgrounds/UI/Daily_A.png", "Daily_A",
              kUNTOUCHED, kBUNDLE::Backgrounds),
        Missing("DailyRewardBackground missing", [](Image* i) { R::UpdateDailyRewardBackground(i, "Daily_Z"); }, "Empty"),
        Whole("ShopPackageIcon", [](Image* i) { R::UpdateShopPackageIcon(i, "Pack_A", true); }, "Textures/PackageIcon/Pack_A.png", "Pack_A", kNATIVE),
        Whole("ShopPackageIcon falls back to the item icon", [](Image* i) { R::UpdateShopPackageIcon(i, "Item_Gold", false); },
              "Textures/ItemIcon/Item_Gold.png", "Item_Gold"),
        Missing("ShopPackageIcon then the empty sprite", [](Image* i) { R::UpdateShopPackageIcon(i, "Pack_Z", false); }, "Empty"),
        Whole("ShopFlashIllust", [](Image* i) { R::UpdateShopFlashIllust(i, "Flash_A", true); }, "Textures/FlashSale/Flash_A.png", "Flash_A", kNATIVE),
        Missing("ShopFlashIllust missing", [](Image* i) { R::UpdateShopFlashIllust(i, "Flash_Z", true); }, "Empty"),
        Whole("ShopFlashItem", [](Image* i) { R::UpdateShopFlashItem(i, 5); }, "Textures/FlashSale/FlashSale_Item_5.png", "FlashSale_Item_5", kNATIVE),
        Whole("AlbumCover", [](Image* i) { R::UpdateAlbumCover(i, "Album_A"); }, "Textures/BGM/Album_A.png", "Album_A"),
        Missing("AlbumCover of no name", [](Image* i) { R::UpdateAlbumCover(i, ""); }, "Empty"),
        Missing("AlbumCover missing", [](Image* i) { R::UpdateAlbumCover(i, "Album_Z"); }, "<none>"),
        Sub("ProfileIcon", [](Image* i) { R::UpdateProfileIcon(i, 10101); }, "Textures/ProfileIcon/Ld_Profile_10101_0.png", "Ld_Profile_10101_0"),
        Missing("ProfileIcon missing", [](Image* i) { R::UpdateProfileIcon(i, 10199); }, "Empty"),
        Sub("UserTitleFaceChip", [](Image* i) { R::UpdateUserTitleFaceChip(i, 10101, 2); }, "Textures/ProfileBanner/Ld_Banner_10101_FC_2.png",
            "Ld_Banner_10101_FC_2"),
        // Gacha.
        Sub("GachaTexture", [](Image* i) { R::UpdateGachaTexture(i, "Gacha_A", true); }, "Textures/Gacha/Gacha_A.png", "Gacha_A"),
        Missing("GachaTexture missing with the fallback", [](Image* i) { R::UpdateGachaTexture(i, "Gacha_Z", true); }, "Empty"),
        Missing("GachaTexture missing without it", [](Image* i) { R::UpdateGachaTexture(i, "Gacha_Z", false); }, "<none>"),
        Sub("GachaIllustTexture", [](Image* i) { R::UpdateGachaIllustTexture(i, "Ill_A", false); }, "Textures/GachaIllust/Ill_A.png", "Ill_A"),
        Sub("GachaEsper", [esper](Image* i) { R::UpdateGachaEsper(i, *esper); }, "Textures/Gacha/Tmp_10101_ChaOnly.png", "Tmp_10101_ChaOnly"),
        Sub("GachaResult", [](Image* i) { R::UpdateGachaResult(i, 3); }, "Textures/Gacha/GachaResultSlot_3.png", "GachaResultSlot_3"),
        Missing("GachaResult missing", [](Image* i) { R::UpdateGachaResult(i, 4); }, "Empty"),
        Whole("CharGachaTexture of a guide: its group's folder", [](Image* i) { R::UpdateCharGachaTexture(i, C::Guide, 20101, "Art_A"); },
              "Character/Guide/2101/Gacha/Art_A.png", "Art_A", kUNTOUCHED, kBUNDLE::Character),
        Missing("CharGachaTexture of a guide without a row", [](Image* i) { R::UpdateCharGachaTexture(i, C::Guide, 20199, "Art_A"); }, "Empty"),
        Whole("CharGachaTexture of another class: no folder", [](Image* i) { R::UpdateCharGachaTexture(i, C::None, 0, "Loose"); }, "Loose.png",
              "Loose", kUNTOUCHED, kBUNDLE::Character),
        Whole("GachaOtherPickup", [](Image* i) { R::UpdateGachaOtherPickup(i, C::Esper, 10101); },
              "Character/Esper/10101/Gacha/GachaOtherPickup_10101.png", "GachaOtherPickup_10101", kUNTOUCHED, kBUNDLE::Character),
        Whole("GachaOtherPickupEsper", [](Image* i) { R::UpdateGachaOtherPickupEsper(i, 10101); },
              "Character/Esper/10101/Gacha/Ld_GachaResult_10101_FC.png", "Ld_GachaResult_10101_FC", kUNTOUCHED, kBUNDLE::Character),
        Whole("GachaIllust", [](Image* i) { R::UpdateGachaIllust(i, 10101); }, "Character/Esper/10101/Gacha/Illust_Gacha_10101.png",
              "Illust_Gacha_10101", kNATIVE, kBUNDLE::Character),
        Missing("GachaIllust missing: native after the fallback", [](Image* i) { R::UpdateGachaIllust(i, 10199); }, "Empty", true, kEMPTY_NATIVE),
        Whole("GachaIllustEsperCut", [](Image* i) { R::UpdateGachaIllustEsperCut(i, 10101); },
              "Character/Esper/10101/Gacha/Illust_Gacha_10101_Cha.png", "Illust_Gacha_10101_Cha", kNATIVE, kBUNDLE::Character),
        Whole("GachaIllustEsperCutBG", [](Image* i) { R::UpdateGachaIllustEsperCutBG(i, 10101); },
              "Character/Esper/10101/Gacha/Illust_Gacha_10101_Bg.png", "Illust_Gacha_10101_Bg", kNATIVE, kBUNDLE::Character),
        Whole("GachaIllust photo", [](Image* i) { R::UpdateGachaIllust(i, 10101, 2); }, "Character/Esper/10101/Gacha/Illust_Gacha_10101_2.png",
              "Illust_Gacha_10101_2", kUNTOUCHED, kBUNDLE::Character),
        Missing("GachaIllust photo missing", [](Image* i) { R::UpdateGachaIllust(i, 10101, 3); }, "<none>"),
        Whole("GachaBestCut", [](Image* i) { R::UpdateGachaBestCut(i, 10101); }, "Textures/GachaBestCut/Illust_Gacha_BestCut_10101.png",
              "Illust_Gacha_BestCut_10101"),
        Missing("GachaBestCut missing", [](Image* i) { R::UpdateGachaBestCut(i, 10199); }, "Empty"),
        Sub("GachaGuidingStory uncensored", [](Image* i) { R::UpdateGachaGuidingStory(i, 10101); },
            "Textures/Gacha/Gacha_10101_Thumbnail_UnCensored.png", "Gacha_10101_Thumbnail_UnCensored"),
        Whole("GachaResultSlot of a guide", [](Image* i) { R::UpdateGachaResultSlot(i, C::Guide, 20101); },
              "Character/Guide/2101/Gacha/GuideCard_GachaResult_20101.png", "GuideCard_GachaResult_20101", kUNTOUCHED, kBUNDLE::Character),
        Whole("GachaResultSlot of an esper", [](Image* i) { R::UpdateGachaResultSlot(i, C::Esper, 10101); },
              "Character/Esper/10101/Gacha/Ld_GachaResult_10101_FC.png", "Ld_GachaResult_10101_FC", kUNTOUCHED, kBUNDLE::Character),
        Sub("GachaTeamBG", [](Image* i) { R::UpdateGachaTeamBG(i, kTEAM_TYPE::Taeul); }, "Textures/GachaIllust/Gacha_Background_Taeul.png",
            "Gacha_Background_Taeul"),
        Sub("GachaTeamBG without its own: the common one", [](Image* i) { R::UpdateGachaTeamBG(i, kTEAM_TYPE::Wanderer); },
            "Textures/GachaIllust/Gacha_CommonBackground.png", "Gacha_CommonBackground"),
        Whole("TeamLogo", [](Image* i) { R::UpdateTeamLogo(i, kTEAM_TYPE::NewTiger, true); }, "Textures/Gacha/TeamLogo_NewTiger.png",
              "TeamLogo_NewTiger", kNATIVE),
        // Stages and dungeons.
        Sub("ChapterThumbnail", [](Image* i) { R::UpdateChapterThumbnail(i, 1); }, "Textures/UI/ChapterListImage_01.png", "ChapterListImage_01"),
        InAtlas("ChapterEdge", [](Image* i) { R::UpdateChapterEdge(i, 2); }, kSPRITE::Stage, "ChapterList_ListBG_02"),
        InAtlas("ClearBadge", [](Image* i) { R::UpdateClearBadge(i, StageAchieveGoalBadge::kBADGE::HardClear); }, kSPRITE::Stage,
                "Stage_ClearIcon_02"),
        InAtlas("StageConnector side story", [](Image* i) { R::UpdateStageConnector(i, ST::SideStory_Battle); }, kSPRITE::Stage,
                "Stage_StageLine_03_LineOnly"),
        InAtlas("StageConnector boss", [](Image* i) { R::UpdateStageConnector(i, ST::BossBattle); }, kSPRITE::Stage, "Stage_StageLine_01_LineOnly"),
        InAtlas("StageConnectorNext side story", [](Image* i) { R::UpdateStageConnectorNext(i, ST::SideStory); }, kSPRITE::Stage,
                "Stage_StageLine_03", kNATIVE),
        InAtlas("StageConnectorNext main", [](Image* i) { R::UpdateStageConnectorNext(i, ST::MainStoryOnly); }, kSPRITE::Stage,
                "Stage_StageLine_01", kNATIVE),
        InAtlas("DailyDungeonTabType Gold", [](Image* i) { R::UpdateDailyDungeonTabType(i, DailyDungeonStage::DungeonType::Gold); },
                kSPRITE::CharacterInfo, "CharacterInfo_Tab_Chipset"),
        InAtlas("DailyDungeonTabType Promotion", [](Image* i) { R::UpdateDailyDungeonTabType(i, DailyDungeonStage::DungeonType::Promotion); },
                kSPRITE::CharacterInfo, "CharacterInfo_Tab_LimitBreak"),
        Sub("DailyDungeonContentSlotBG", [](Image* i) { R::UpdateDailyDungeonContentSlotBG(i, "Slot_A"); }, "Textures/UI/Slot_A.png", "Slot_A"),
        Sub("DailyDungeonContentSlotItem", [](Image* i) { R::UpdateDailyDungeonContentSlotItem(i, "Slot_B"); }, "Textures/UI/Slot_B.png", "Slot_B"),
        Sub("DailyDungeonBanner", [](Image* i) { R::UpdateDailyDungeonBanner(i, DungeonMainGroupData::kMAIN_GROUP::EsperPromotion); },
            "Textures/UI/DailyDungeon_BannerBG_EsperAdvancement.png", "DailyDungeon_BannerBG_EsperAdvancement"),
        Missing("DailyDungeonBanner of another group", [](Image* i) { R::UpdateDailyDungeonBanner(i, DungeonMainGroupData::kMAIN_GROUP::None); },
                "<none>"),
        InAtlas("DailyDungeonTeamIcon", [](Image* i) { R::UpdateDailyDungeonTeamIcon(i, kTEAM_TYPE::ResearchInstitute); }, kSPRITE::Common,
                "Common_Icon_RewearchInstituteSticker"),
        Missing("DailyDungeonTeamIcon of no team", [](Image* i) { R::UpdateDailyDungeonTeamIcon(i, kTEAM_TYPE::None); }, "Empty"),
        InAtlas("ChallengeGradeIcon 7", [](Image* i) { R::UpdateChallengeGradeIcon(i, 7); }, kSPRITE::Challenge, "Challenge_Grade_07"),
        InAtlas("ChallengeGradeIcon 0", [](Image* i) { R::UpdateChallengeGradeIcon(i, 0); }, kSPRITE::Challenge, "Challenge_Grade_None"),
        InAtlas("ChallengeGauge 3", [](Image* i) { R::UpdateChallengeGauge(i, 3); }, kSPRITE::Challenge, "Challenge_GradeGaugeBar_03"),
        // Tutorial portraits.
        Missing("TutorialPortrait None", [](Image* i) { R::UpdateTutorialPortrait(i, Portrait(0)); }, "Empty"),
        Sub("TutorialPortrait Character", [](Image* i) { R::UpdateTutorialPortrait(i, Portrait(1, 10101)); },
            "Textures/UI/CharacterInfoSlotFace_10101.png", "CharacterInfoSlotFace_10101"),
        InAtlas("TutorialPortrait Icon", [](Image* i) { R::UpdateTutorialPortrait(i, Portrait(2)); }, kSPRITE::Tutorial, "Tutorial_Bubble_Icon02"),
        InAtlas("TutorialPortrait LightBulbOn", [](Image* i) { R::UpdateTutorialPortrait(i, Portrait(3)); }, kSPRITE::Tutorial, "Tutorial_Bubble_Icon01"),
        InAtlas("TutorialPortrait LightBulbOff", [](Image* i) { R::UpdateTutorialPortrait(i, Portrait(4)); }, kSPRITE::Tutorial, "Tutorial_Bubble_Icon01"),
        Missing("TutorialPortrait of another type", [](Image* i) { R::UpdateTutorialPortrait(i, Portrait(9)); }, "Empty"),
        // The texture primitive.
        Whole("Texture", [](Image* i) { R::UpdateTexture(i, kBUNDLE::Textures, "Textures/UI/Loose", true); }, "Textures/UI/Loose.png", "Loose", kNATIVE),
        Missing("Texture missing", [](Image* i) { R::UpdateTexture(i, kBUNDLE::Textures, "Textures/UI/Gone", true); }, "<none>"),
    };
    // Number formats in the expected names vary by setter and are part of what the table fixes.
    // Chapter 1 and challenge grade 7 are padded to two digits, 01 and 07, and limit break 12 to
    // three, 012. The Arabic number 7, flash sale item 5 and gacha result 3 stay unpadded.
    // Challenge grade 0 has no number at all and becomes "None". Some asset names also differ from
    // the enum names, such as CharacterInfo_Status_MNT for BP, so they cannot be derived from the
    // enum alone.
    Run(cases);
}

// One setter serves every item, and the item's row decides which kind of art it looks for. The
// test therefore installs one asset per kind side by side, and a wrong branch shows another sprite
// or the empty one.
TEST_F(ImageSettersTest, ItemImageByItemType) {
    // The frame textures start with a decoy because a frame is looked up by sprite name, while the
    // other textures hold a single sprite. The profile icon is 30 by 30 so that the size check at
    // the end cannot be met by the usual 40 by 20. The last path has no ".png": the icon name
    // "Item.v2" already contains an extension, so nothing is added to it.
    Install(kBUNDLE::Textures, {Texture("Textures/UI/GuideItem_20101.png", {{"GuideItem_20101"}}),
                                Texture("Textures/ProfileIcon/Ld_Profile_10101_0.png", {{"Ld_Profile_10101_0", 30, 30}}),
                                Texture("Textures/UserProfileFrame/Frame_Gold.png", {{"Decoy"}, {"Frame_Gold"}}),
                                Texture("Textures/UserProfileFrame/Frame_Silver.png", {{"Decoy"}, {"Frame_Silver"}}),
                                Texture("Textures/ItemIcon/Item_Gold.png", {{"Item_Gold"}}),
                                Texture("Textures/ItemIcon/Item.v2", {{"Item_Dotted"}})});
    struct Case {
        int Item;
        const char* Shows;
    };
    // Items 1005 and 1006 name the same icon and differ in IsLock, so the lock alone explains why
    // the second shows the empty sprite. Item 4242 reaches the same result without a row. For 1001
    // and 1002 the art comes from the guide and actor IDs, 20101 and 10101.
    const Case cases[] = {
        {1001, "GuideItem_20101"},     // a guide: its guide item art
        {1002, "Ld_Profile_10101_0"},  // an esper ticket: the esper's profile icon
        {1003, "Frame_Gold"},          // a profile frame
        {1004, "Frame_Silver"},        // an illustration frame
        {1005, "Item_Gold"},           // any other type: the icon
        {1007, "Item_Dotted"},         // an icon name with its own extension
        {1006, "Empty"},               // a locked row
        {4242, "Empty"},               // no row
    };
    for (const Case& c : cases) {
        Image* image = MakeImage();
        R::UpdateItemImage(image, c.Item, false);
        EXPECT_EQ(Shown(image), c.Shows) << c.Item;
        // Holds for the two fallback rows as well: a locked or unknown item shows the empty sprite
        // on an enabled widget.
        EXPECT_TRUE(image->Enabled()) << c.Item;
    }
    // Items reach their art through other setters, so the flag has to survive that extra step. The
    // esper ticket is used because its 30 by 30 matches no other size in this test.
    Image* sized = MakeImage();
    R::UpdateItemImage(sized, 1002, true);
    EXPECT_EQ(SizeOf(sized), engine::Vector2(30, 30)) << "native size is passed on";
}

// Item slots carry a two-colour gradient next to the icon. The test goes through the default
// colour rule, a rule passed by the caller and an item without a row, all on the same pair of
// widgets, so each call also has to replace the colours of the one before.
TEST_F(ImageSettersTest, ItemSlotColoursItsGradientByTheItemsGrade) {
    Install(kBUNDLE::Textures, {Texture("Textures/ItemIcon/Item_Gold.png", {{"Item_Gold"}})});
    Image* icon = MakeImage();
    auto* gradient = icon->GetSceneObject()->AddComponent<UIGradient>();
    // Item 1005 has grade 5 in the table, which the checks below expect to read as SSR. With no
    // rule given, the colours come from GradeToInventorySlotColor.
    R::UpdateItemSlot(icon, gradient, 1005);
    EXPECT_EQ(Shown(icon), "Item_Gold");
    EXPECT_EQ(gradient->ColorA, ColorHelper::GradeToInventorySlotColor(kGRADE::SSR).first.ToColor());
    EXPECT_EQ(gradient->ColorB, ColorHelper::GradeToInventorySlotColor(kGRADE::SSR).second.ToColor());
    // The fourth argument replaces the default rule with GradeToSlotColor. Item 1003 has grade 3,
    // whose slot pair is 4A528B and 6298EE. Its frame texture is not installed in this test, so
    // only the colours are checked.
    R::UpdateItemSlot(icon, gradient, 1003, &ColorHelper::GradeToSlotColor);
    EXPECT_EQ(gradient->ColorA, ColorHelper::HexToColor("#4A528B").ToColor()) << "the grade of the row, by the given rule";
    EXPECT_EQ(gradient->ColorB, ColorHelper::HexToColor("#6298EE").ToColor());
    R::UpdateItemSlot(icon, gradient, 4242);
    EXPECT_EQ(Shown(icon), "Empty");
    // Only the second colour is checked, since the first is black for more than one grade in the
    // inventory table and would prove little. The second has to change from the 6298EE of the
    // previous call to the None colour 2D2C2C.
    EXPECT_EQ(gradient->ColorB, ColorHelper::GradeToInventorySlotColor(kGRADE::None).second.ToColor());
}

// UpdateInGameUIImage disables its widget when the icon is missing. Widgets can be reused, so a
// later setter that does show something must switch the widget on again, or the new picture would
// stay hidden. The test disables one widget three times and follows each with a different kind of
// setter.
TEST_F(ImageSettersTest, AnySetterThatShowsASpriteEnablesTheWidgetAgain) {
    Install(kBUNDLE::Textures, {Texture("Textures/UI/CharacterInfoSlotFace_10101.png", {{"CharacterInfoSlotFace_10101"}})});
    Install(kBUNDLE::Atlas, {Atlas("Atlas/InGame.spriteatlas", {{"Buff_1"}})});
    Image* image = MakeImage();
    // The atlas holds only Buff_1, so the lookup fails and the widget goes off. The ASSERT below
    // matters: if the widget were still enabled, the later checks would pass without proving
    // anything.
    R::UpdateInGameUIImage(image, "Buff_404");
    ASSERT_FALSE(image->Enabled());
    R::UpdateEsperListSlot(image, 10101);
    EXPECT_TRUE(image->Enabled()) << "a sub-sprite";
    R::UpdateInGameUIImage(image, "Buff_404");
    R::SetEmptySprite(image);
    EXPECT_TRUE(image->Enabled()) << "the empty sprite";
    R::UpdateInGameUIImage(image, "Buff_404");
    // This setter clears the sprite when the asset is missing. Showing nothing must not count as
    // showing a sprite, so the widget has to stay disabled.
    R::UpdateGuidingSkillUIImage(image, "Nothing");
    EXPECT_FALSE(image->Enabled()) << "nothing shown, nothing enabled";
}

// UpdateMaxSize first shrinks a widget that is larger than the limit, keeping its proportions.
// With a direction it then scales again so that the chosen side equals the limit, which can undo
// the shrink or enlarge a small widget. The optional in each row decides which of the two
// overloads is called.
TEST_F(ImageSettersTest, SizeOperations) {
    struct Case {
        engine::Vector2 Start;
        int Size;
        std::optional<ResourcesLoad::kRECT> Direction;
        engine::Vector2 Expected;
    };
    // Worked through: 200 by 100 at limit 100 halves to 100 by 50, and Vertical then doubles it
    // back because the height must be 100. Horizontal finds the width already at 100 and changes
    // nothing more. 50 by 25 is within the limit, so the fit leaves it, and Horizontal doubles it
    // to 100 by 50. 300 by 100.7 at 150 halves to 150 by 50.35, and the fraction is dropped. The
    // last row casts 5, which is no direction.
    const Case cases[] = {
        {{200, 100}, 100, ResourcesLoad::kRECT::Vertical, {200, 100}},   // fits to 100x50, then the height becomes 100
        {{200, 100}, 100, ResourcesLoad::kRECT::Horizontal, {100, 50}},
        {{50, 25}, 100, ResourcesLoad::kRECT::Horizontal, {100, 50}},    // grows
        {{50, 25}, 100, std::nullopt, {50, 25}},                        // the plain fit only shrinks
        {{300, 100.7f}, 150, std::nullopt, {150, 50}},                  // whole numbers
        {{90, 30}, 100, static_cast<ResourcesLoad::kRECT>(5), {90, 30}},  // another direction keeps the fit
    };
    for (const Case& c : cases) {
        Image* image = MakeImage();
        image->GetSceneObject()->GetTransform()->SetSizeDelta(c.Start);
        if (c.Direction)
            R::UpdateMaxSize(image, c.Size, *c.Direction);
        else
            R::UpdateMaxSize(image, c.Size);
        EXPECT_EQ(SizeOf(image), c.Expected) << c.Start.x << "x" << c.Start.y << " at " << c.Size;
    }
    // The sprite is 300 by 600 while the widget is still 10 by 10. Height 300 has to give width
    // 150, so the proportions come from the sprite; taken from the square widget they would give
    // 300 by 300.
    Image* tall = MakeImage();
    tall->SetSprite(std::make_shared<engine::Sprite>("Tall", 300, 600));
    R::UpdateMaxHeight(tall, 300);
    EXPECT_EQ(SizeOf(tall), engine::Vector2(150, 300));
}

// Collects the effects that a SetterCase row cannot hold: the image type, a second widget, the
// colour and a shared setting. The blocks use separate widgets and rely only on the two packs
// installed at the top.
TEST_F(ImageSettersTest, SettersWithTwoWidgetsOrSideEffects) {
    Install(kBUNDLE::Atlas, {Atlas("Atlas/Stage.spriteatlas", {{"Stage_StageLine_03_LineOnly"}, {"Stage_StageLine_01_LineOnly"},
                                                               {"Stage_NavigationButtonBG_02"}, {"Stage_NavigationButtonIcon_02"}}),
                             Atlas("Atlas/Common.spriteatlas", {{"Common_Distortion"}})});
    // The two clear backgrounds have different sizes, 30 by 30 and 60 by 60, so the size of a
    // widget tells which one it received. Only the first defeat background exists, which leaves
    // the second widget of that call without an asset. The thumbnail has no actor number in its
    // name because it is shared.
    Install(kBUNDLE::Textures, {Texture("Textures/UI/BG_ChallengeClear_01.png", {{"BG_ChallengeClear_01", 30, 30}}),
                                Texture("Textures/UI/BG_ChallengeClear_02.png", {{"BG_ChallengeClear_02", 60, 60}}),
                                Texture("Textures/UI/BG_ChallengeDefeat_01.png", {{"BG_ChallengeDefeat_01"}}),
                                Texture("Textures/Gacha/Gacha_Thumbnail_Censored.png", {{"Gacha_Thumbnail_Censored"}})});
    Image* line = MakeImage();
    // The connector setter also picks how the line is drawn. A side story line repeats its sprite
    // and the other is stretched by slices. Both calls use the same widget, so the second must
    // reset the type and not just swap the sprite.
    R::UpdateStageConnector(line, StageSeqData::kSTAGE_TYPE::SideStory_Battle);
    EXPECT_EQ(line->Type(), engine::kIMAGE_TYPE::Tiled);
    R::UpdateStageConnector(line, StageSeqData::kSTAGE_TYPE::BossBattle);
    EXPECT_EQ(line->Type(), engine::kIMAGE_TYPE::Sliced);

    Image* button = MakeImage("Button");
    Image* icon = MakeImage("Icon");
    // The button and the icon get different sprites from the same state, and both names end in 02
    // for On.
    R::UpdateStageNavigation(button, icon, ResourcesLoad::kSTAGE_NAVI::On);
    EXPECT_EQ(Shown(button), "Stage_NavigationButtonBG_02");
    EXPECT_EQ(Shown(icon), "Stage_NavigationButtonIcon_02");

    Image* element = MakeImage();
    // The last argument asks for the element's colour as well. The expected value comes from
    // ColorHelper, so this line checks the connection between the two and leaves the colour values
    // to the ColorHelper tests.
    R::UpdateElementalIcon(element, kELEMENTAL::Distortion, true);
    EXPECT_EQ(Shown(element), "Common_Distortion");
    EXPECT_EQ(element->GetColor(), ColorHelper::ElementalIconColorHelper(kELEMENTAL::Distortion).ToColor());

    Image* first = MakeImage("First");
    Image* second = MakeImage("Second");
    // The position in the list gives the number in the name: the first widget takes
    // BG_ChallengeClear_01, the second BG_ChallengeClear_02. Each is also resized to its sprite,
    // hence 60 by 60 for the second.
    R::UpdateChallengeResultBg({first, second}, true);
    EXPECT_EQ(Shown(first), "BG_ChallengeClear_01");
    EXPECT_EQ(SizeOf(second), engine::Vector2(60, 60));
    R::UpdateChallengeResultBg({first, second}, false);
    EXPECT_EQ(Shown(first), "BG_ChallengeDefeat_01");
    // BG_ChallengeDefeat_02 is not in the pack. The widget must be cleared, because keeping the
    // old sprite would leave half of the clear background on a defeat screen.
    EXPECT_EQ(Shown(second), "<none>");

    // With the setting off, the same call looks for Gacha_10101_Thumbnail_UnCensored, as a row of
    // the big table shows. With it on, the actor number plays no part in the name.
    SettingManager::Settings()->IsSubwayMode = true;
    Image* thumbnail = MakeImage();
    R::UpdateGachaGuidingStory(thumbnail, 10101);
    // Set back straight after the call and before the check, since the setting is shared and a
    // later test would otherwise start in censored mode.
    SettingManager::Settings()->IsSubwayMode = false;
    EXPECT_EQ(Shown(thumbnail), "Gacha_Thumbnail_Censored") << "censored mode shows the shared thumbnail";
}

// Each element's icon, shown again and again in turns (its name and colour are worked out once
// per element): the sprite of its art name and the element's icon colour every time.
TEST_F(ImageSettersTest, AnElementalIconShowsItsElementsSpriteAndColourEveryTime) {
    struct Case {
        kELEMENTAL element;
        const char* sprite;
    };
    // The art names do not follow the enum and partly cross over: Handling shows Common_Control,
    // while Control shows Common_Regulation. Mutation and Damaged have names of their own too. A
    // number without a name, 9 here, is put into the sprite name as it is and gives Common_9.
    const Case cases[] = {{kELEMENTAL::Enforce, "Common_Enforce"},     {kELEMENTAL::Mutation, "Common_Hetero"},
                          {kELEMENTAL::Nature, "Common_Nature"},       {kELEMENTAL::Damaged, "Common_Corrosion"},
                          {kELEMENTAL::Control, "Common_Regulation"},  {kELEMENTAL::Distortion, "Common_Distortion"},
                          {kELEMENTAL::Handling, "Common_Control"},    {static_cast<kELEMENTAL>(9), "Common_9"}};
    std::vector<SpriteSize> sprites;
    for (const Case& c : cases) sprites.push_back({c.sprite});
    Install(kBUNDLE::Atlas, {Atlas("Atlas/Common.spriteatlas", sprites)});
    Image* icon = MakeImage();
    // The first round fills whatever is kept per element, and the second reads it back. Since one
    // widget goes through all elements in turn, a stored name or colour filed under the wrong
    // element would show as a mismatch.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            R::UpdateElementalIcon(icon, c.element, true);
            EXPECT_EQ(Shown(icon), c.sprite) << "round " << round;
            EXPECT_EQ(icon->GetColor(), ColorHelper::ElementalIconColorHelper(c.element).ToColor()) << c.sprite;
        }
    // At this point the widget has the colour of the last case, element 9, which lies outside the
    // colour table. Enforce has a table colour of its own, FF3D3D, so the check below would notice
    // if it were applied without being asked for.
    const engine::Color kept = icon->GetColor();
    R::UpdateElementalIcon(icon, kELEMENTAL::Enforce, false);
    EXPECT_EQ(Shown(icon), "Common_Enforce");
    EXPECT_EQ(icon->GetColor(), kept) << "without its colour the icon keeps the one it has";
}

// A book entry names only a thumbnail, and its type and background group decide which folder it
// comes from. The group matters for images, while a Spine entry is looked up in
// Textures/Collection. Each thumbnail is installed in one folder only, so a search in the wrong
// place finds nothing.
TEST_F(ImageSettersTest, CollectionIllustSlotByBookTypeAndBackgroundGroup) {
    using G = BookData::LOBBY_BACKGROUND_GROUP;
    Install(kBUNDLE::Backgrounds, {Texture("Backgrounds/BattleMap/Thumb_Battle.png", {{"Thumb_Battle"}}),
                                   Texture("Backgrounds/Story/Thumb_Story.png", {{"Thumb_Story"}})});
    Install(kBUNDLE::Cutscene, {Texture("UI/Story/Cutscene/Image/Thumb_Cut.png", {{"Thumb_Cut"}}),
                                Texture("UI/Story/Cutscene/Image/Thumb_Cut_IsPrevent.png", {{"Thumb_Cut_IsPrevent"}})});
    Install(kBUNDLE::Textures, {Texture("Textures/Collection/Thumb_Spine.png", {{"Thumb_Spine"}})});
    // Has to come after the installs, because the lookup of battle thumbnails goes through the
    // cached paths. That lookup ignores case: the first row asks for "THUMB_BATTLE" and gets
    // Thumb_Battle.
    ResourcesLoad::Instance()->CacheLobbyBackgroundPaths();
    // Story backgrounds are found through the path cache of StoryManager, which this test fills by
    // hand. The path carries the pack root, just as the assets built by Texture do.
    std::vector<std::string> names = {ResourceManager::Instance()->BundleResourceRoot() + "Backgrounds/Story/Thumb_Story.png"};
    // The pattern ".*" lets each name through, and the list passed last supplies the names, so the
    // cache receives the one story path above.
    ResourcesLoad::CacheResourcePath(kBUNDLE::Backgrounds, platform::Regex(".*"), {}, StoryManager::Instance()->m_BackgroundFilePaths, &names);

    // Sets only the four fields these rows vary. IsPrevent defaults to false, so just the rows
    // about the censored picture have to mention it.
    auto book = [](BookData::kTYPE type, G group, const char* thumbnail, bool prevent = false) {
        BookData data;
        data.Type = type;
        data.LobbyBackGroundGroup = group;
        data.Thumbnail = thumbnail;
        data.IsPrevent = prevent;
        return data;
    };
    struct Case {
        BookData Book;
        bool Censored;
        const char* Shows;
    };
    // The "_IsPrevent" picture needs both the book's flag and the censored setting: the three
    // cutscene rows try flag only, both, and setting only, and just the second changes the name.
    // The Etc row uses a thumbnail that does exist for battles, so the group alone makes it come
    // out empty. Type 7 is no known type and also names an existing thumbnail, yet the widget
    // keeps its sprite.
    const Case cases[] = {
        {book(BookData::kTYPE::Image, G::Battle, "THUMB_BATTLE"), false, "Thumb_Battle"},
        {book(BookData::kTYPE::Image, G::StoryBackground, "Thumb_Story"), false, "Thumb_Story"},
        {book(BookData::kTYPE::Image, G::StoryCutscene, "Thumb_Cut", true), false, "Thumb_Cut"},
        {book(BookData::kTYPE::Image, G::StoryCutscene, "Thumb_Cut", true), true, "Thumb_Cut_IsPrevent"},
        {book(BookData::kTYPE::Image, G::StoryCutscene, "Thumb_Cut", false), true, "Thumb_Cut"},
        {book(BookData::kTYPE::Image, G::Etc, "Thumb_Battle"), false, "<none>"},
        {book(BookData::kTYPE::Spine, G::None, "Thumb_Spine"), false, "Thumb_Spine"},
        {book(static_cast<BookData::kTYPE>(7), G::None, "Thumb_Spine"), false, "Previous"},
    };
    auto previous = std::make_shared<engine::Sprite>("Previous", 1, 1);
    for (const Case& c : cases) {
        // Written for every row, false included, so a censored row does not affect the one after
        // it.
        SettingManager::Settings()->IsSubwayMode = c.Censored;
        Image* image = MakeImage();
        image->SetSprite(previous);
        R::UpdateCollectionIllustSlot(image, c.Book);
        EXPECT_EQ(Shown(image), c.Shows) << c.Book.Thumbnail << " group " << int(c.Book.LobbyBackGroundGroup) << " censored " << c.Censored;
    }
    // The last row already leaves the setting off. Resetting it here keeps later tests independent
    // of the order of the rows above.
    SettingManager::Settings()->IsSubwayMode = false;
}

} // namespace
