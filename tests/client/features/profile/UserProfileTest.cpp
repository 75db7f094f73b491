/*
 * Covers the profile screen and the pieces it is made of: the frame stores on the device, the
 * title slot, the challenge line and the ways into the edit popups and stage screens. The small
 * parts are tested alone first, the challenge line on a bare profile over tables of its own, and
 * the full screen after that with the sample account. Screen tests follow one pattern: change the
 * user state or touch a line, let frames or time pass, then read what the widgets show. Time
 * matters in many of them, since popups act on a later frame and the profile hides only after its
 * closing clip.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ProfileFixture.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/UtilManager.h"
#include "client/features/profile/UserNameChangePopup.h"
#include "client/features/profile/UserTitleChangePopup.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionTemplates.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/ui/Canvas.h"
#include "platform/DateTime.h"

namespace {
using kBANNER_TYPE = BannerData::kBANNER_TYPE;

// Reads the preferences from disk, not through the engine, so a value still held in memory does
// not show up. A file that cannot be opened gives an empty string.
std::string FrameStoreFile() {
    std::ifstream in(engine::Preferences::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---- The two frame stores ----

using FrameLoader = std::function<int(const std::string&, int)>;
using FrameSaver = std::function<void(const std::string&, int)>;
// Wraps one store's load and save as callables so the same test body runs over both. Prefix is the
// part of the key that comes before the uid.
struct FrameStore {
    const char* Name;
    std::string Prefix;
    FrameLoader Load;
    FrameSaver Save;
};
const FrameStore kFRAME_STORES[] = {
    {"profile", "LOCAL_PROFILE_FRAME_", UserProfileIconChangePopup::LocalFrameStorage::Load, UserProfileIconChangePopup::LocalFrameStorage::Save},
    {"illustration", "LOCAL_ILLUST_FRAME_", UserIllustFrameChangePopup::LocalFrameStorage::Load,
     UserIllustFrameChangePopup::LocalFrameStorage::Save},
};

// Uses plain TEST, so no fixture prepares the preferences: it opens them itself on an emptied
// folder and clears everything up at the end.
TEST(ProfileFrameStoreTest, EachAccountOnADeviceKeepsItsOwnFramesAndAnEmptyUidStoresNothing) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brackwen-profile-frames";
    std::filesystem::remove_all(folder);
    engine::Preferences::Open(folder.string());
    for (const FrameStore& store : kFRAME_STORES) {
        SCOPED_TRACE(store.Name);
        EXPECT_EQ(store.Load("alice", 0), 0) << "a new device has the common frame";
        store.Save("alice", 11);
        store.Save("bob", 22);
        EXPECT_EQ(store.Load("alice", 0), 11);
        EXPECT_EQ(store.Load("bob", 0), 22);
        EXPECT_NE(FrameStoreFile().find(store.Prefix + "bob"), std::string::npos) << "a save is written at once";

        // With an empty uid the key would be the bare prefix, shared by every account without one.
        // The load gives back the default of 7, not 33, and the bare key must not exist.
        store.Save("", 33);
        EXPECT_EQ(store.Load("", 7), 7) << "an empty uid always loads the default";
        EXPECT_FALSE(engine::Preferences::HasKey(store.Prefix));
    }
    // Both stores hold 11 for this account, so equal values alone prove little. Clearing one
    // decides it: the profile store falls back to the default 5 while the illustration store still
    // gives 11.
    EXPECT_EQ(UserProfileIconChangePopup::LocalFrameStorage::Load("alice", 0), 11) << "the two stores do not share keys";
    UserProfileIconChangePopup::LocalFrameStorage::Clear("alice");
    EXPECT_EQ(UserProfileIconChangePopup::LocalFrameStorage::Load("alice", 5), 5);
    EXPECT_EQ(UserIllustFrameChangePopup::LocalFrameStorage::Load("alice", 5), 11);
    // The store is emptied and closed before its folder is removed, so it is not left open on a
    // path that is gone.
    engine::Preferences::DeleteAll();
    engine::Preferences::Close();
    std::filesystem::remove_all(folder);
}

// ---- The title slot ----

class UserTitleSlotTest : public ProfileTest {
protected:
    // Gives the slot a new holder of its own each time, and gives null when the prefab could not
    // be made.
    UserTitleSlot* MakeSlot() {
        engine::SceneObject* obj = engine::Instantiate(PrefabPaths::GetPath<UserTitleSlot>(), engine::SceneObject::CreateUI("Holder")->GetTransform());
        return obj ? obj->GetComponent<UserTitleSlot>() : nullptr;
    }
    // Counts groups from 1 and gives 0 when none is on. More than one gives -1: with groups 2 and
    // 4 active, shown becomes 2 and then -1, which matches no expected group.
    static int ShownGroup(const UserTitleSlot& slot) {
        int shown = 0;
        for (size_t i = 0; i < slot.m_ListOfGroups.size(); ++i)
            if (slot.m_ListOfGroups[i]->ActiveSelf()) shown = shown == 0 ? static_cast<int>(i) + 1 : -1;
        return shown;
    }
    // Runs the given drawing on a spare image and returns the sprite name, so expected pictures
    // come from the loaders and not from names written into the test.
    static std::string Reference(const std::function<void(engine::Image*)>& draw) {
        engine::Image* image = NewImage();
        draw(image);
        return SpriteName(image);
    }
};

// One slot is reused for all rows, so each row also shows that the group of the row before was
// switched off.
TEST_F(UserTitleSlotTest, EachBannerTypeShowsItsGroupPictureAndText) {
    UserTitleSlot* slot = MakeSlot();
    ASSERT_NE(slot, nullptr);
    struct Case {
        kBANNER_TYPE Type;
        int Group;
        std::string Text;
        // Points at the slot's image to check. When it is null the row checks only the group and
        // the text.
        const engine::Ref<engine::Image> UserTitleSlot::*Image;
        // Draws the expected picture. When it is null but Image is set, the picture is compared
        // with the fixed face chip name instead.
        std::function<void(engine::Image*)> Draw;
    };
    const Case cases[] = {
        {kBANNER_TYPE::TextBanner, 1, "Rookie Commander", nullptr, nullptr},
        {kBANNER_TYPE::ElementTextBanner, 2, "Master of Enforce", &UserTitleSlot::m_ImageOfIcon,
         [](engine::Image* i) { ResourcesLoad::UpdateElementalIcon(i, kELEMENTAL::Enforce, true); }},
        {kBANNER_TYPE::TeamTextBanner, 2, "Friend of Taeul", &UserTitleSlot::m_ImageOfIcon,
         [](engine::Image* i) { ResourcesLoad::UpdateTeamIcon(i, kTEAM_TYPE::Taeul); }},
        {kBANNER_TYPE::EsperGuideIconTextBanner, 2, "Esper Collector", &UserTitleSlot::m_ImageOfIcon,
         [](engine::Image* i) { ResourcesLoad::UpdateCollectionMainMenuIcon(i, 1); }},
        {kBANNER_TYPE::ItemIconTextBanner, 2, "Gold Hoarder", &UserTitleSlot::m_ImageOfIcon, [](engine::Image* i) {
             i->SetSprite(nullptr);
             ResourcesLoad::UpdateItemImage(i, 1001001, false);
         }},
        {kBANNER_TYPE::CharacterLDTextBanner, 3, Text(1001) + "'s Partner", nullptr, nullptr},
        {kBANNER_TYPE::CharacterFaceTextBanner, 3, "Seorin Fan <size=16>since day one</size>", &UserTitleSlot::m_ImageOfFaceChip, nullptr},
        {kBANNER_TYPE::ChallengeTextBanner, 4, "Season 1 Challenger", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // The loop does not stop at the first match, so when several rows share a type the last
        // one is drawn. The expected texts belong to that row.
        const BannerData* row = nullptr;
        for (const BannerData* banner : TableManager::Instance()->GetBannerDatas())
            if (banner->BannerType == c.Type) row = banner;
        ASSERT_NE(row, nullptr) << "the sample title table has a row of every type";
        slot->UpdateUI(row->Index);
        EXPECT_EQ(slot->Data(), row);
        // Asserted, not just expected, because the group number is used next to index the list of
        // texts.
        ASSERT_EQ(ShownGroup(*slot), c.Group);
        EXPECT_EQ(slot->m_ListOfTexts[static_cast<size_t>(c.Group - 1)]->GetText(), c.Text);
        if (c.Image) {
            const std::string drawn = SpriteName((slot->*c.Image).Get());
            EXPECT_EQ(drawn, c.Draw ? Reference(c.Draw) : std::string("Ld_Banner_10101_FC_1"));
        }
    }
    // Read after the challenge row was drawn, so the face image keeps its sprite even while its
    // group is hidden.
    EXPECT_FALSE(SpriteName(slot->m_ImageOfFaceChip.Get()).empty()) << "the sample holds the face chip";
}

TEST_F(UserTitleSlotTest, MarkersFollowOwnershipAndAnUnknownTypeOrNoTitleShowsNothing) {
    UserTitleSlot* slot = MakeSlot();
    ASSERT_NE(slot, nullptr);
    slot->UpdateUI(TableManager::Instance()->GetBannerDataByItemId(1401001));
    EXPECT_FALSE(slot->m_ObjectOfLock->ActiveSelf()) << "an owned title";
    // Set between two draws so that the second one has a marker to keep; drawing a title updates
    // the lock but leaves this marker alone.
    slot->UpdateEquiped(true);
    slot->UpdateUI(TableManager::Instance()->GetBannerDataByItemId(1401002));
    EXPECT_TRUE(slot->m_ObjectOfLock->ActiveSelf()) << "a title not owned still shows, locked";
    EXPECT_EQ(ShownGroup(*slot), 2);
    EXPECT_TRUE(slot->m_ObjectOfEquiped->ActiveSelf()) << "a redraw keeps the equipped marker";

    // A hand-made row whose type the slot has no group for. Its item is one the account owns, so
    // the lock stays off, and the index 99 is easy to recognise in the touch below. Data() returns
    // the very row it was given, so this one has to live until the slot is redrawn with null.
    BannerData unknown;
    unknown.Index = 99;
    unknown.ItemID = 1401001;
    unknown.BannerType = static_cast<kBANNER_TYPE>(2);
    unknown.Banner_DESC = {{319080}};
    slot->UpdateUI(&unknown);
    EXPECT_EQ(ShownGroup(*slot), 0);
    EXPECT_FALSE(slot->m_ObjectOfLock->ActiveSelf());

    // A title that draws nothing still reports its index when touched; what matters is that the
    // slot has a row.
    int touched = 0;
    slot->SeOnTouchSlotEvent([&](int index) { touched = index; });
    slot->OnTouch();
    EXPECT_EQ(touched, 99);

    // These markers are switched on first so that clearing the slot has something to turn off.
    // Otherwise the loop below could pass without the clear doing any work.
    slot->UpdateSelect(true);
    slot->UpdateMinus(true);
    slot->UpdateUI(nullptr);
    for (const auto* marker : {&slot->m_ObjectOfLock, &slot->m_ObjectOfEquiped, &slot->m_ObjectOfMinus, &slot->m_ObjectOfSelected})
        EXPECT_FALSE((*marker)->ActiveSelf());
    EXPECT_EQ(ShownGroup(*slot), 0);
    // The handler is still registered, so a value left at 0 means that the slot itself held the
    // touch back.
    touched = 0;
    slot->OnTouch();
    EXPECT_EQ(touched, 0) << "an empty slot hands nothing on";
}

// ---- The challenge line, over its own small tables ----

int64_t ProfileClockDate(const char* text) { return platform::DateTime::ParseExact(text, "yyyyMMddHHmm")->ToEpochMilliseconds(); }

// Builds a bare profile with only the widgets the challenge line needs, so seasons, level and time
// can be varied without the full screen or its sample data.
class ProfileChallengeLineTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadTexts({{71, "Season one boss"}, {72, "Season two boss"}, {73, "Season three boss"}});
        SceneObject* root = SceneObject::CreateUI("Profile");
        // Switched off before the profile is attached, so the component is never active while its
        // other fields are unset.
        root->SetActive(false);
        profile = root->AddComponent<UserProfile>();
        profile->m_ObjectOfChallengeButton = SceneObject::CreateUI("Button", root->GetTransform())->AddComponent<engine::Button>();
        profile->m_ObjectOfChallengeEnd = SceneObject::CreateUI("End", root->GetTransform());
        profile->m_TextOfChallenge = SceneObject::CreateUI("Text", root->GetTransform())->AddComponent<engine::Text>();
    }
    // Replaces the season table and keeps the rest the same. Both stages hang on content 1003,
    // which opens at level 10, so a test locks or unlocks the season through the level alone.
    void Load(const std::string& seasons) {
        LoadBundles({{kCHALLENGE_BOSS, seasons},
                     {kSTAGE, R"([{"Index": 401, "ContentUnlock": 1003}, {"Index": 402, "ContentUnlock": 1003}])"},
                     {kCONTENTS, R"([{"Index": 1003, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 10}]}])"}});
    }
    void TearDown() override {
        // The test moves the server clock, so it is reset here to keep the next test from starting
        // at that time.
        ServerClock::Reset();
        GameDataTest::TearDown();
    }
    using SceneObject = engine::SceneObject;
    UserProfile* profile = nullptr;
};

// The running season is shown if there is one; after the last has ended, the highest is shown as
// finished. In mid-February that is season 2, and in April season 3.
TEST_F(ProfileChallengeLineTest, RunningEndedEmptyAndLockedSeasons) {
    // Season 3 is the highest though it comes first; season 2 runs through February.
    const std::string seasons = R"([
        {"Index": 3, "Season": 3, "StageSeqID": 401, "ChallengeStartDay": "202503010000", "ChallengeEndDay": "202503312359", "BossDesc": 73},
        {"Index": 1, "Season": 1, "StageSeqID": 401, "ChallengeStartDay": "202501010000", "ChallengeEndDay": "202501312359", "BossDesc": 71},
        {"Index": 2, "Season": 2, "StageSeqID": 402, "ChallengeStartDay": "202502010000", "ChallengeEndDay": "202502282359", "BossDesc": 72}])";
    // Nine hours in milliseconds (9 * 3600000). Now is written in Korean time but parsed without
    // an offset, so this is taken off to give the server's UTC time.
    const int64_t kst = 32400000;
    struct Case {
        const char* Name;
        std::string Table;
        const char* Now;
        int Level;
        bool Button, Interactable, End;
        std::string Text;
    };
    // Only an ended season swaps the button for the end mark. An empty table and a locked season
    // both keep the button in place but dead, and the empty one leaves a single blank as text, not
    // an empty string.
    const Case cases[] = {
        {"running", seasons, "202502150000", 10, true, true, false, "Season two boss"},
        {"ended", seasons, "202504150000", 10, false, false, true, "Season three boss"},
        {"empty table", "[]", "202502150000", 10, true, false, false, " "},
        {"running but locked", seasons, "202502150000", 1, true, false, false, "Season two boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The table, level and clock must all be in place before UpdateChallenge, which works out
        // the line when it is called.
        Load(c.Table);
        SetLevel(c.Level);
        DataManager::Instance()->SetServerDT(ProfileClockDate(c.Now) - kst);
        profile->UpdateChallenge();
        EXPECT_EQ(profile->m_ObjectOfChallengeButton->GetSceneObject()->ActiveSelf(), c.Button);
        EXPECT_EQ(profile->m_ObjectOfChallengeButton->Interactable(), c.Interactable);
        EXPECT_EQ(profile->m_ObjectOfChallengeEnd->ActiveSelf(), c.End);
        EXPECT_EQ(profile->m_TextOfChallenge->GetText(), c.Text);
    }
}

// ---- The profile screen ----

TEST_F(ProfileTest, TheScreenShowsTheAccountAsLastSent) {
    // Written under raw keys, the store's prefix followed by the uid, which also pins the key
    // format. They are set before the profile opens because the first drawing reads them.
    engine::Preferences::SetInt("LOCAL_PROFILE_FRAME_U-1", kOWNED_PROFILE_FRAME);
    engine::Preferences::SetInt("LOCAL_ILLUST_FRAME_U-1", kOWNED_ILLUST_FRAME);
    engine::Preferences::SetInt("LOCAL_PROFILE_FRAME_U-2", kLOCKED_PROFILE_FRAME);
    UserProfile* profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->m_TextOfName->GetText(), "Wren");
    EXPECT_EQ(profile->m_TextOfLevel->GetText(), "Lv.3");
    EXPECT_EQ(profile->m_TextOfUID->GetText(), kUID);
    EXPECT_EQ(profile->m_IconSlot->CharacterIndex(), 2101) << "a guide icon is drawn by its group";
    EXPECT_EQ(SpriteName(profile->m_IconSlot->m_Icon.Get()), "Ld_Profile_2101_0");
    EXPECT_EQ(profile->m_IconSlot->FrameIndex(), kOWNED_PROFILE_FRAME) << "this account's frame, not another's";
    EXPECT_EQ(SpriteName(profile->m_IllustFrame.Get()), "Frame_Illust_1403001");
    EXPECT_EQ(profile->m_FirstTitleSlot->Data(), TableManager::Instance()->GetBannerDataByItemId(1401001));
    EXPECT_FALSE(profile->m_FirstTitleSlot->m_ObjectOfLock->ActiveSelf());
    EXPECT_TRUE(profile->m_SecondTitleSlot->m_ObjectOfLock->ActiveSelf()) << "an equipped title no longer held";
    EXPECT_TRUE(Shown(profile->m_ObjectOfIllustDisable));
    EXPECT_FALSE(Shown(profile->m_ObjectOfIllustEnable));
    // The expected line is built from the game data, so it follows the sample's cleared stages
    // instead of fixing a stage number.
    const StageChapterGroupData* normal = DataManager::Instance()->GetLastClearNormalStageGroup();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(profile->m_TextOfStageNormal->GetText(), std::to_string(normal->StageMainGroup) + "-" + std::to_string(normal->StageSubGroup));

    // The state is changed in place and redrawn without reopening, so slots filled a moment ago
    // must be able to empty again. An esper icon keeps its own id, 10102, where the guide icon
    // above was reduced to its group.
    State().titleList = {0, 0};
    State().profileCharacterType = UserCharacterData::kCLASS::Esper;
    State().profileCharacterIndex = 10102;
    profile->UpdateUI();
    EXPECT_EQ(profile->m_FirstTitleSlot->Data(), nullptr) << "title 0 clears the slot";
    EXPECT_EQ(profile->m_IconSlot->CharacterIndex(), 10102);

    profile->OnTouchCopyUserID();
    EXPECT_EQ(UtilManager::Clipboard(), kUID);
    // Compares the whole list, so one touch must give exactly one toast.
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(UserProfile::kTOAST_COPIED)});
}

TEST_F(ProfileTest, ACutsceneIllustrationFitsTheRememberedSizeAndOthersGetItBack) {
    State().representativeImage = 5005;
    UserProfile* profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    // The size of the laid-out box is remembered when the profile opens; every later fit or reset
    // is measured against it.
    ASSERT_TRUE(profile->IllustOriginSize().has_value());
    const engine::Vector2 origin = *profile->IllustOriginSize();
    engine::Image* image = profile->m_ImageIllust.Get();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_TRUE(Shown(profile->m_ObjectOfIllustEnable));
    // The picture is scaled to fit inside the box with its shape kept. A square sprite in a box of
    // 1000 by 500, for example, would become 500 by 500: the height fills the box and the width
    // stays within it. The half-unit margins allow for float rounding.
    const engine::Vector2 fitted = image->GetTransform()->SizeDelta();
    const float spriteAspect = static_cast<float>(image->GetSprite()->Width()) / static_cast<float>(image->GetSprite()->Height());
    EXPECT_NEAR(fitted.x / fitted.y, spriteAspect, 1e-3f) << "aspect kept";
    EXPECT_TRUE(std::abs(fitted.x - origin.x) < 0.5f || std::abs(fitted.y - origin.y) < 0.5f) << "one side fills the box";
    EXPECT_LE(fitted.x, origin.x + 0.5f);
    EXPECT_LE(fitted.y, origin.y + 0.5f);

    // Checks for exact equality, so the remembered size itself must be put back. Starting from the
    // fitted size would carry one picture's shape over to the next.
    State().representativeImage = 5001;
    profile->UpdateIllust();
    EXPECT_EQ(image->GetTransform()->SizeDelta(), origin) << "a story background takes the laid-out size again";
    // Zero means no illustration is chosen, which swaps the enabled object for the disabled one.
    State().representativeImage = 0;
    profile->UpdateIllust();
    EXPECT_TRUE(Shown(profile->m_ObjectOfIllustDisable));
    EXPECT_FALSE(Shown(profile->m_ObjectOfIllustEnable));
}

// One escape undoes one layer: the first takes only the frame popup, and the second closes the
// profile.
TEST_F(ProfileTest, BackClosesTheProfileUnlessTheFramePopupIsOpen) {
    UserProfile* profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    profile->OnTouchIllustFrame();
    Frame();
    ASSERT_NE(Get<UserIllustFrameChangePopup>(), nullptr);
    // True while the frame popup is open, which is what turns the first escape away from the
    // profile.
    EXPECT_TRUE(profile->IsBack());
    profile->OnEscapeEvent();
    Frame();
    EXPECT_EQ(Get<UserIllustFrameChangePopup>(), nullptr);
    EXPECT_FALSE(profile->IsBack());
    EXPECT_TRUE(profile->CacheGameObject()->ActiveSelf()) << "the profile stays";
    // The clip is no longer playing one frame later although the info group is fully visible, so
    // the pose was set directly and not played through.
    EXPECT_FALSE(profile->m_Animation->IsPlaying(profile->m_FrameHide));
    EXPECT_FLOAT_EQ(profile->GetTransform()->Find("Info")->GetSceneObject()->GetComponent<engine::CanvasGroup>()->Alpha(), 1)
        << "the frame-hide pose is reached at once";

    profile->OnEscapeEvent();
    EXPECT_EQ(PlayingUISound(), UserProfile::kSOUND_CLOSE);
    EXPECT_TRUE(profile->CacheGameObject()->ActiveSelf()) << "hidden when the clip ends";
    // Long enough for the closing clip to end, since the object is switched off only then.
    Run(0.5f);
    EXPECT_FALSE(profile->CacheGameObject()->ActiveSelf());
}

TEST_F(ProfileTest, StageLinesCloseTheProfileAndLeaveTheMapForTheChapterList) {
    // Registered before any line is touched, because the stage screens opened from the profile are
    // built from these templates.
    CommonAssetSlot::RegisterTemplate();
    RegisterStageScreenTemplates();
    using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;
    UserProfile* profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    profile->OnTouchStageNormal();
    // Covers the profile's closing clip as well as the opening of the map.
    Run(0.5f);
    EXPECT_FALSE(profile->CacheGameObject()->ActiveSelf()) << "escaped with every open screen";
    StageFullPopup* map = Get<StageFullPopup>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->CacheGameObject()->ActiveSelf());
    // The chapter list is not waiting beneath the map; it appears only once the map is destroyed
    // and a frame has passed.
    EXPECT_EQ(Get<StageChapterListFullPopup>(), nullptr);
    UIInstanceManager::Instance()->Destroy<StageFullPopup>();
    Frame();
    ASSERT_NE(Get<StageChapterListFullPopup>(), nullptr) << "leaving the map lands on the chapter list";
    EXPECT_EQ(Get<StageChapterListFullPopup>()->StageType(), kSTAGE_TYPE::Chapter);

    // Inside the sample season, with the stage that unlocks it cleared.
    DataManager::Instance()->SetServerDT(ProfileClockDate("202601010000"));
    SetClear(201003, 3);
    // Confirms the set-up before the profile is involved, so a wrong date or a missing clear fails
    // here and is not mistaken for a fault in the touch handler.
    ASSERT_TRUE(TableManager::Instance()->IsAvailableChallengeDungeon(TableManager::Instance()->GetCurrentChallengeBossData(), false));
    // Opened again because the stage line above closed the profile.
    profile = OpenProfile();
    profile->OnTouchChallenge();
    Run(0.5f);
    // The challenge line leads to the list without a map having to be destroyed first, and the
    // list now shows the challenge dungeon instead of chapters.
    ASSERT_NE(Get<StageChapterListFullPopup>(), nullptr);
    EXPECT_EQ(Get<StageChapterListFullPopup>()->StageType(), kSTAGE_TYPE::ChallengeDungeon);
}

// Closing is what triggers the redraw. Each edit is written straight into the user data, so
// nothing but the popup going away can tell the profile about it.
TEST_F(ProfileTest, EachEditPopupRedrawsItsPartOfTheProfileWhenItGoes) {
    // The illustration row opens the collection archive, which needs its templates registered
    // first.
    RegisterCollectionArchiveTemplates();
    UserProfile* profile = OpenProfile();
    ASSERT_NE(profile, nullptr);
    // The steps run in the order Open, Opened, Edit, Redrawn, Close, Redrawn. They are closures
    // because each row reaches a different popup type and a different part of the data.
    struct Case {
        const char* Name;
        std::function<void()> Open;
        std::function<bool()> Opened;  // opened and filled
        std::function<void()> Close;
        std::function<void()> Edit;    // what the popup would have changed
        std::function<bool()> Redrawn;
    };
    const Case cases[] = {
        {"name", [&] { profile->OnTouchName(); }, [] { return Get<UserNameChangePopup>() && Get<UserNameChangePopup>()->Updates() == 1; },
         [] { UIInstanceManager::Instance()->Destroy<UserNameChangePopup>(); }, [] { User().userInfo->nickname = "Sorrel"; },
         [&] { return profile->m_TextOfName->GetText() == "Sorrel"; }},
        {"titles", [&] { profile->OnTouchTitle(); }, [] { return Get<UserTitleChangePopup>() && Get<UserTitleChangePopup>()->Updates() == 1; },
         [] { UIInstanceManager::Instance()->Destroy<UserTitleChangePopup>(); }, [] { State().titleList = {1401007, 0}; },
         [&] { return profile->m_FirstTitleSlot->Data() == TableManager::Instance()->GetBannerDataByItemId(1401007); }},
        {"illustration",
         [&] { profile->OnTouchIllust(); },
         [] {
             // Being opened is not enough here: the archive must start on the chapter tab and know
             // that it was opened for the lobby.
             CollectionIllust* archive = Get<CollectionIllust>();
             return archive && archive->TabType() == CollectionIllust::kTAB_TYPE::Chapter && archive->IsLobby();
         },
         [] { UIInstanceManager::Instance()->Destroy<CollectionIllust>(); }, [] { State().representativeImage = 5001; },
         [&] { return Shown(profile->m_ObjectOfIllustEnable); }},
    };
    // All rows share one profile and the edits add up. That works because each row changes a
    // different part, so its Redrawn is still false when its turn comes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open();
        Frame();
        EXPECT_TRUE(c.Opened());
        c.Edit();
        // Without this check a part that already showed the new value would pass the one after
        // closing.
        EXPECT_FALSE(c.Redrawn()) << "nothing redraws while the popup is open";
        c.Close();
        // The profile hears of the closing by the next frame, so the result is read after it.
        Frame();
        EXPECT_TRUE(c.Redrawn());
    }
}

} // namespace
