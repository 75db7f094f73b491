/*
 * Checks how the lobby draws its standing characters and its background, and when a character
 * speaks. The fixture installs small tables, two skeletons and two pictures through the bundle
 * loaders; Open() then parses a user and loads the lobby scene, so the tests act on a whole
 * LobbyUI. Tests let time pass with Run(), which plays frames, and read the result from the speech
 * bubble's text, the face on animation track 0 and the body's movement on track 1. The editing
 * tab, origin and editing settings are static, so SetUp clears them before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/LobbyReopenFixture.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyUI.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/spine/AnimationState.h"
#include "support/ScriptedNetwork.h"

namespace {

using kCLASS = UserCharacterData::kCLASS;
using kGROUP = BookData::LOBBY_BACKGROUND_GROUP;

// The figure of 10101 has a chest box inside its lower-body box, so a point can lie in both.
constexpr const char* kESPER_SKELETON = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"},
              {"name": "Chest_BB", "bone": "root", "attachment": "Chest_BB"},
              {"name": "LowerBody_BB", "bone": "root", "attachment": "LowerBody_BB"}],
    "skins": [{"name": "default", "attachments": [{"slot": "body", "name": "body", "width": 400, "height": 800},
        {"slot": "Chest_BB", "name": "Chest_BB", "type": "boundingbox", "vertices": [-100, 250, 100, 250, 100, 450, -100, 450]},
        {"slot": "LowerBody_BB", "name": "LowerBody_BB", "type": "boundingbox", "vertices": [-150, -400, 150, -400, 150, 400, -150, 400]}]}],
    "animations": [{"name": "Idle", "duration": 2}, {"name": "Touch_01", "duration": 1},
                   {"name": "Face_00", "duration": 0.5}, {"name": "Face_01", "duration": 0.5}, {"name": "Face_02", "duration": 0.5},
                   {"name": "Face_03", "duration": 0.5}]})";
// The guide has no bounding boxes and no Touch_01, so the tests of touch zones use the esper
// alone.
constexpr const char* kGUIDE_SKELETON = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": [{"slot": "body", "name": "body", "width": 300, "height": 700}]}],
    "animations": [{"name": "Idle", "duration": 2}, {"name": "Face_00", "duration": 0.5}]})";

class LobbyCharactersTest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        // The same empty answer serves every request, as these tests depend on tables and user
        // data and not on the server.
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        // The numbers the tests count on: a bubble stays 4 seconds and the quiet period is 2
        // seconds. Text groups 1 to 4 are the plain touch, the idle line, the chest and the lower
        // body; group 4 has a face but no text. Guide 20101 belongs to group 2101, the number its
        // skeleton is filed under. Book row 5003 names an element that no pack holds.
        LoadBundles({{"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"},
                     {kACTOR, R"([{"Index": 10101, "Type": 1}])"},
                     {kCHARACTER, R"([{"Index": 10101, "Type": 1}, {"Index": 2101, "Type": 2}])"},
                     {kGUIDE, R"([{"Index": 20101, "GuideGroupID": 2101}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "LobbyBubbleSpeechTime", "ConfigValue": [{"Value": 4}]},
                                   {"Index": 2, "ConfigKey": "LobbyBubbleSpeechPeriod", "ConfigValue": [{"Value": 2}]}])"},
                     {kCHARACTER_TEXT, R"([
                         {"Index": 1, "CharacterGroup": 10101, "TextTypeGroup": 1, "MatchingText": [{"Text": 901}], "FaceChip": 1},
                         {"Index": 2, "CharacterGroup": 10101, "TextTypeGroup": 2, "MatchingText": [{"Text": 902}], "FaceChip": 2},
                         {"Index": 3, "CharacterGroup": 10101, "TextTypeGroup": 3, "MatchingText": [{"Text": 903}], "FaceChip": 2},
                         {"Index": 4, "CharacterGroup": 10101, "TextTypeGroup": 4, "MatchingText": [], "FaceChip": 3}])"},
                     {"Scripts/Table/Book", R"([
                         {"Index": 5001, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 1, "Image": "BG_A"},
                         {"Index": 5002, "Type": 1, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 1, "Image": "BG_B"},
                         {"Index": 5003, "Type": 3, "IsLobbyBackGround": true, "LobbyBackGroundGroup": 3, "LobbyCharacterType": 1, "Image": "NoSuchElement"}])"},
                     {kBUNDLE_TEXT, R"([{"Index": 901, "SoundID": 0, "Script": {"English": "touch line"}},
                                       {"Index": 902, "SoundID": 0, "Script": {"English": "idle line"}},
                                       {"Index": 903, "SoundID": 0, "Script": {"English": "chest line"}},
                                       {"Index": 10101, "SoundID": 0, "Script": {"English": "Seorin"}}])"}});
        // Runs after the tables are installed, because the text file is read out of the Scripts
        // bundle.
        TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json");
        testpacks::Install(kBUNDLE::Character, "character",
                           {testpacks::Asset("Character/Esper/10101/Spine/Spine_LD_10101_SkeletonData.asset", engine::kASSET_KIND::Skeleton, kESPER_SKELETON),
                            testpacks::Asset("Character/Guide/2101/Spine/Spine_LD_2101_SkeletonData.asset", engine::kASSET_KIND::Skeleton, kGUIDE_SKELETON)});
        std::vector<engine::PackSourceAsset> backgrounds;
        // Only the pictures of rows 5001 and 5002 exist; row 5003 has to fail.
        for (const char* name : {"BG_A", "BG_B"}) {
            engine::PackSourceAsset texture;
            texture.Path = ResourceManager::Instance()->BundleResourceRoot() + "Backgrounds/Etc/" + name + ".png";
            texture.Kind = engine::kASSET_KIND::Texture;
            texture.Fields = {{"width", 2340}, {"height", 1080}, {"sprites", {{{"name", name}, {"width", 2340}, {"height", 1080}}}}};
            backgrounds.push_back(texture);
        }
        testpacks::Install(kBUNDLE::Backgrounds, "backgrounds", backgrounds);
        // Must follow the installation of the backgrounds pack, whose paths it caches.
        ResourcesLoad::Instance()->CacheLobbyBackgroundPaths();
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
    }

    // An esper and a guide standing, on the first background.
    LobbyUI* Open() {
        // lobbyCharacter is a flat list in threes: 0, 1, 10101 is the esper and 0, 2, 20101 the
        // guide. The second number of lobbyBackground is the Book row, here BG_A.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 1},
            "userState": {"lobbyImageType": 11, "lobbyCharacter": [0, 1, 10101, 0, 2, 20101], "lobbyBackground": [0, 5001]}})"));
        FlashShopObserver::Instance()->Sleep();
        // A scene that fails to load gives null, which each test asserts on before it uses the
        // lobby.
        if (!Load(kSCENE::Lobby)) return nullptr;
        return UIInstanceManager::Instance()->GetObject<LobbyUI>();
    }
    static std::string Line(LobbyUI& lobby) { return lobby.m_CharacterSpeechBubble->m_BubbleText->GetText(); }
    // Emptying the text first makes a later check mean "spoken since then"; otherwise the greeting
    // or an older line could pass for a new one.
    static void ClearLine(LobbyUI& lobby) { lobby.m_CharacterSpeechBubble->m_BubbleText->SetText(""); }
    static std::string Skeleton(LobbyCharacterSpine& spine) {
        const auto& data = spine.Graphic()->SkeletonDataAsset();
        return data ? data->Name() : std::string();
    }
    static std::string BackgroundPicture(LobbyUI& lobby) {
        const auto& sprite = lobby.GetBackground()->m_Image->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    static std::string Face(LobbyCharacterSpine& spine) {
        // An empty track gives an empty name instead of a null access, so a failed check prints a
        // readable difference.
        auto track = spine.Graphic()->AnimationState()->GetCurrent(0);
        return track ? track->AnimationName() : std::string();
    }
    static void Run(float seconds) {
        // Counts 60 frames to the second and rounds to the nearest: 0.6 becomes 36 frames. Without
        // the added half, a product just below a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }

    ScriptedNetwork m_Network;
};

TEST_F(LobbyCharactersTest, AChangedSettingRedrawsCharactersAndBackgroundByItsRules) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // The pointers are taken once and used through every case, so the test also relies on the
    // lobby redrawing its spines in place instead of making new ones.
    std::vector<LobbyCharacterSpine*> spines = lobby->GetCharacterSpines();
    ASSERT_EQ(spines.size(), 2u);
    EXPECT_EQ(spines[0]->CharacterIndex(), 10101);
    EXPECT_EQ(spines[1]->CharacterIndex(), 2101) << "a guide stands as its guide group";
    EXPECT_EQ(Skeleton(*spines[1]), "Spine_LD_2101_SkeletonData");
    EXPECT_EQ(BackgroundPicture(*lobby), "BG_A");
    EXPECT_EQ(Line(*lobby), "touch line") << "the greeting: a plain touch of the one character with lines";

    // A null expectedPicture means that the picture is not fixed in advance; rerolled then asks
    // for the weaker checks, a chosen index and some picture.
    struct Case {
        const char* name;
        UserLobbyData::kTAB tab;
        BookData::LOBBY_CHARACTER type;
        UserLobbyData::LobbyBackground background;
        std::vector<int> expectedCharacters;
        const char* expectedPicture;
        bool rerolled;
    };
    // The cases build on each other and must keep this order. The first goes from BG_A to BG_B,
    // the second back to BG_A, and the third expects that BG_A to survive a failed load. The
    // second position stays empty from the second case on.
    const Case cases[] = {
        {"the music tab keeps the characters, not the background", UserLobbyData::kTAB::Bgm, BookData::LOBBY_CHARACTER::Spine,
         {false, 5002, kGROUP::Etc}, {10101, 2101}, "BG_B", false},
        {"one character: the second position empties", UserLobbyData::kTAB::None, BookData::LOBBY_CHARACTER::Spine,
         {false, 5001, kGROUP::Etc}, {10101, 0}, "BG_A", false},
        {"an element that fails to load keeps the old background", UserLobbyData::kTAB::None, BookData::LOBBY_CHARACTER::All,
         {false, 5003, kGROUP::Etc}, {10101, 0}, "BG_A", false},
        {"index 0 is picked first", UserLobbyData::kTAB::None, BookData::LOBBY_CHARACTER::Spine, {true, 0, kGROUP::Etc},
         {10101, 0}, nullptr, true},
    };
    std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
    ASSERT_NE(origin, nullptr);
    for (const Case& c : cases) {
        UserLobbyData::SetEditingTab(c.tab);
        origin->SetLobbyCharacterType(c.type);
        // Every case sets a single esper, the music tab's case too; there the guide is still
        // expected, because that tab leaves the characters alone.
        origin->SetLobbyCharacters({{0, kCLASS::Esper, 10101}});
        origin->SetLobbyBackgroundData(c.background);
        // Made anew for each case, so that the count below covers the warnings of this change
        // only.
        engine::LogCapture log;
        lobby->OnLobbyChanged(*origin);
        // 36 frames for the redraw to finish; the characters' active state and the picture are
        // checked only after that.
        Run(0.6f);
        EXPECT_EQ(spines[0]->CharacterIndex(), c.expectedCharacters[0]) << c.name;
        EXPECT_EQ(spines[1]->CharacterIndex(), c.expectedCharacters[1]) << c.name;
        if (c.expectedCharacters[1] == 0) {
            EXPECT_FALSE(spines[1]->CacheGameObject()->ActiveSelf()) << c.name;
        }
        if (c.expectedPicture) {
            EXPECT_EQ(BackgroundPicture(*lobby), c.expectedPicture) << c.name;
        }
        if (c.rerolled) {
            // The pick is written back into the setting itself, so the stored index no longer
            // reads 0.
            EXPECT_NE(origin->LobbyBackgroundData().Index, 0) << c.name;
            EXPECT_FALSE(BackgroundPicture(*lobby).empty()) << c.name;
        }
        if (c.background.Index == 5003) {
            // One warning, not one per frame or retry, and no half-made element left on the
            // background.
            EXPECT_EQ(log.CountContaining("NoSuchElement", engine::kLOG_LEVEL::Warning), 1) << c.name;
            EXPECT_EQ(lobby->GetBackground()->PrefabInstance(), nullptr) << c.name;
        }
    }
    UserLobbyData::SetEditingTab(UserLobbyData::kTAB::None);
}

TEST_F(LobbyCharactersTest, ATapInBothZonesIsAChestTouchAndALineWithoutTextOnlyMovesTheFace) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    LobbyCharacterSpine& esper = *lobby->GetCharacterSpines()[0];
    // Lets the opening settle before the polygons are read and the greeting is wiped.
    Run(0.6f);
    ClearLine(*lobby);
    const auto chest = esper.m_BoundingChest->m_BoundingBox->CurrentWorldPolygon();
    const auto lower = esper.m_BoundingLowerBody->m_BoundingBox->CurrentWorldPolygon();
    ASSERT_EQ(chest.size(), 4u);
    ASSERT_EQ(lower.size(), 4u);
    // The middle between opposite corners. In skeleton units that is x = 0 and y = (250 + 450) / 2
    // = 350, below the lower-body box's top at 400 and so inside both boxes. World polygons are
    // used because OnTouch takes a world point.
    const engine::Vector2 inBoth{(chest[0].x + chest[2].x) / 2, (chest[0].y + chest[2].y) / 2};
    ASSERT_TRUE(esper.m_BoundingLowerBody->IsOverlap({inBoth.x, inBoth.y, 0}));
    esper.OnTouch(inBoth);
    EXPECT_EQ(Line(*lobby), "chest line");
    EXPECT_EQ(esper.Graphic()->AnimationState()->GetCurrent(1)->AnimationName(), "Touch_01") << "a tap on the figure";

    // Longer than the 4-second bubble, so the chest touch is over; whatever was said meanwhile is
    // wiped before the next touch.
    Run(5);
    ClearLine(*lobby);
    // Corner 0 is at the bottom of the lower-body box, so a point just above it is far below the
    // chest box.
    const engine::Vector2 lowerOnly{(lower[0].x + lower[2].x) / 2, lower[0].y + 10};
    esper.OnTouch(lowerOnly);
    EXPECT_EQ(Line(*lobby), "") << "no text: no bubble";
    EXPECT_EQ(Face(esper), "Face_03");
    // The idle line carries Face_02, so this also needs no idle line to come within the five
    // seconds.
    Run(5);
    EXPECT_EQ(Face(esper), "Face_03") << "and no return to the neutral face";

    // The greeting has no pointer: a plain touch, and no touch body.
    esper.OnTouch();
    EXPECT_EQ(Line(*lobby), "touch line");
    // Touch_01 lasts one second and ended long ago, so seeing it here would mean that this call
    // had started it again.
    EXPECT_EQ(esper.Graphic()->AnimationState()->GetCurrent(1)->AnimationName(), "Idle");
}

TEST_F(LobbyCharactersTest, TheIdleLineComesOncePerArmingAfterTheQuietPeriodAndAPressRestartsIt) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    Run(0.1f);
    ClearLine(*lobby);
    Run(1.5f);
    // The press lands on another object than the figure. It is asserted because the timing below
    // proves nothing without it.
    ASSERT_TRUE(engine::InputDriver::PressAndHold(engine::Ref<engine::SceneObject>(lobby->CacheTransform()->Find("ViewModeRoot/Mission")->GetSceneObject()), 1.0f));
    // Without a restart 0.1 + 1.5 + 1.5 = 3.1 seconds would have passed, more than the 2-second
    // period. Counted from the press it is 1.5, and the next second makes it 2.5.
    Run(1.5f);
    EXPECT_EQ(Line(*lobby), "") << "the press restarted the quiet period";
    Run(1.0f);
    EXPECT_EQ(Line(*lobby), "idle line");
    ClearLine(*lobby);
    // More than two further quiet periods, so a repeating timer would show itself.
    Run(5);
    EXPECT_EQ(Line(*lobby), "") << "once per arming";
    // Shown anew, the character is armed again.
    LobbyCharacterSpine& esper = *lobby->GetCharacterSpines()[0];
    // The same index is given again: showing the character arms the line, even when nothing about
    // it changes.
    esper.UpdateCharacter(10101, ResourcesLoad::LoadSpinePlayableLD(10101));
    Run(2.5f);
    EXPECT_EQ(Line(*lobby), "idle line");
}

TEST_F(LobbyCharactersTest, FadingAnEmptyCharacterInDoesNothingButFadingItOutHidesIt) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    LobbyCharacterSpine& guide = *lobby->GetCharacterSpines()[1];
    Run(0.6f);
    ASSERT_TRUE(guide.CacheGameObject()->ActiveSelf());
    guide.DOFade(0);
    // Touch is refused from the start of the fade, while the object stays active until the fade
    // has ended.
    EXPECT_FALSE(guide.IsInteractable()) << "at once";
    Run(0.6f);
    EXPECT_FALSE(guide.CacheGameObject()->ActiveSelf());
    // The skeleton passed is a good one, so only the index decides that there is nobody to fade
    // in.
    guide.UpdateCharacter(-1, ResourcesLoad::LoadSpinePlayableLD(2101));
    Run(0.6f);
    EXPECT_FALSE(guide.CacheGameObject()->ActiveSelf()) << "-1 is no character";
    EXPECT_FALSE(guide.IsInteractable());
}

} // namespace
