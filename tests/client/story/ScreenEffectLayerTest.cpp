/*
 * Plays JSON screen effect records through the story's ScreenEffect layer and checks grouping,
 * timing, end states and disposal. Each test enters a one-line story, takes the layer from its
 * director, feeds it steps and moves time on with fixed frames. Records with the same key share a
 * slot that lives on while later steps name it, whereas particle records each start an effect of
 * their own. An empty step ends what is left, after which slots and particles return to their
 * initial state. Many checks therefore depend on what the step before left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/AppFixture.h"
#include "client/app/SettingManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/story/Character.h"
#include "client/story/ScreenEffect.h"
#include "client/story/ScreenParticle.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/render/VolumeProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "support/TestPacks.h"

namespace {

using Brackwen::StoryMode::ScreenData;
using Brackwen::StoryMode::ScreenEffect;
using Brackwen::StoryMode::ScreenEffectSlot;
using Brackwen::StoryMode::ScreenParticle;
using kSCREEN_EFFECT = ScreenData::kEFFECT;

// Seconds per frame in these tests; step counts below are chosen from it, so 10 steps are 0.5 s.
// Timing checks allow a frame or two of slack for it.
constexpr float kSCREEN_STEP = 0.05f;

// The Story scene with the screen effect and character layers from the
// Prefabs pack, two effect pictures and the two sample particle effects.
class ScreenEffectLayerTest : public StorySceneTest {
protected:
    // Installs small packs made for the test after AppTest::SetUp, bypassing any SetUp of
    // StorySceneTest. A template or picture that a record names has to be listed here first.
    void SetUp() override {
        AppTest::SetUp();
        // The setting is shared and changes how censored rows play, so it is switched off both
        // before and after each test.
        SettingManager::Settings()->IsSubwayMode = false;
        std::vector<engine::PackSourceAsset> prefabs;
        testpacks::AddTemplates(prefabs, {"Prefabs/Story/StoryModeButtons_Design", "Prefabs/Story/StoryMode.Script",
                                          "Prefabs/Story/StoryMode.ScreenEffect", "Prefabs/Story/StoryMode.ScreenEffectSlot",
                                          "Prefabs/Story/Character/StoryMode.Character",
                                          "Prefabs/Story/Character/StoryMode.StoryCharacterSlot2D"});
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", prefabs);
        std::vector<engine::PackSourceAsset> effects;
        testpacks::AddTemplates(effects, {"Effect/Scenario/FX_Story_Snow", "Effect/Scenario/FX_Story_Burst"});
        testpacks::Install(kBUNDLE::Effect, "effect", effects);
        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        std::vector<engine::PackSourceAsset> pictures;
        for (const char* name : {"FX_FocusLine_01", "FX_Flash_01"}) {
            engine::PackSourceAsset picture{root + "UI/Story/ScreenEffect/" + name + ".png", engine::kASSET_KIND::Texture, {}, std::nullopt};
            // The texture holds one sprite of its full size under the file's own name, which lets
            // a test recognise the picture by the sprite's name.
            picture.Fields = {{"width", 1560}, {"height", 720}, {"sprites", {{{"name", name}, {"width", 1560}, {"height", 720}}}}};
            pictures.push_back(std::move(picture));
        }
        testpacks::Install(kBUNDLE::ScreenEffect, "screeneffect", pictures);
    }
    void TearDown() override {
        SettingManager::Settings()->IsSubwayMode = false;
        // Cleared before the base teardown, while the packs installed in SetUp are still in place.
        ResourcesLoad::Clear();
        AppTest::TearDown();
    }

    // Enters the story and keeps its director for the tests that need it. Returns null when the
    // story does not open or its layer is of another type, so callers assert on the result first.
    ScreenEffect* Begin() {
        m_Director = EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])");
        return m_Director ? dynamic_cast<ScreenEffect*>(m_Director->m_ScreenEffect.Get()) : nullptr;
    }
    // One step of screen effect records, one row each; `censored` marks every row.
    static std::vector<Brackwen::StoryMode::StoryData> Step(const std::string& recordsJson, bool censored = false) {
        std::vector<ScreenData> records;
        StoryManager::ParseToArray(platform::JSONNode::Parse(recordsJson), records);
        std::vector<Brackwen::StoryMode::StoryData> rows;
        for (ScreenData& record : records) {
            Brackwen::StoryMode::StoryData row;
            // The rows share one index because they stand for a single step of the story.
            row.Index = 1;
            row.IsPrevent = censored ? "1" : "";
            // Moves the record out of the parsed list, which is not read again afterwards.
            row.Screen_Effect.push_back(std::move(record));
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Looks a slot up by its key and gives null for an unknown key, so a test can assert on the
    // pointer.
    static ScreenEffectSlot* Slot(ScreenEffect& layer, const std::string& id) {
        ScreenEffectSlot* slot = nullptr;
        return layer.TryGetSlot(id, slot) ? slot : nullptr;
    }
    // Whether the director would wait for this layer.
    static bool Holds(const ScreenEffect& layer) { return layer.IsEnableDirection() && layer.IsWaitingForEnd(); }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(kSCREEN_STEP);
    }
    // The height of a curtain bar; zero means that it covers nothing of the picture.
    static float Bar(engine::Transform* bar) { return bar->SizeDelta().y; }

    StoryDirector* m_Director = nullptr;
};

TEST_F(ScreenEffectLayerTest, RecordsGroupByKeyParticlesEachAloneAndAnEmptyKeyIsDropped) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it is removed right after the step and cannot
    // outlive what it captures.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& entry) {
        if (entry.Level == engine::kLOG_LEVEL::Warning) warnings.push_back(entry.Message);
    });
    // Six records: two bursts under one name, which must not be merged, two for FX_Flash_01 that
    // share a slot, and two without a name, of effects 1 and 2, that are dropped with a warning
    // each.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Burst", "Effect": 9, "Duration": 1},
                                  {"Image_Name": "", "Effect": 1, "Duration": 0.5},
                                  {"Image_Name": "FX_Story_Burst", "Effect": 10, "Duration": 1, "ValueB": "5"},
                                  {"Image_Name": "FX_Flash_01", "Effect": 1, "Duration": 0.5},
                                  {"Image_Name": "FX_Flash_01", "Effect": 6, "Duration": 0.5, "ValueA": "1.2"},
                                  {"Image_Name": "", "Effect": 2, "Duration": 0.5}])"));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(layer->ShotParticles().size(), 2u) << "each particle record plays its own effect";
    EXPECT_TRUE(layer->LoopParticles().empty());
    EXPECT_EQ(layer->SlotCount(), 1u) << "the empty keys make no slot";
    ScreenEffectSlot* slot = Slot(*layer, "FX_Flash_01");
    ASSERT_NE(slot, nullptr);
    // Both flash records reached the same slot: the fade and the FlashOut.
    EXPECT_EQ(slot->m_DirectionDatas.size(), 2u);
    EXPECT_EQ(slot->m_Image->GetSprite()->Name(), "FX_Flash_01");
    int emptyWarnings = 0;
    for (const std::string& w : warnings) emptyWarnings += w.find("without a picture name") != std::string::npos;
    EXPECT_EQ(emptyWarnings, 2) << "once per effect kind";

    // Two CinemaTone groups (one also with a fade) weigh half each in their own volumes.
    layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 11, "Duration": 0.2, "ValueA": "0.4", "ValueB": "2"},
                                  {"Image_Name": "Edge", "Effect": 11, "Duration": 0.2, "ValueA": "0.6"},
                                  {"Image_Name": "Edge", "Effect": 1, "Duration": 0.2},
                                  {"Image_Name": "FX_Flash_01", "Effect": 1, "Duration": 0.2}])"));
    EXPECT_EQ(layer->VignetteCount(), 2);
    EXPECT_EQ(Slot(*layer, "FX_Flash_01"), slot) << "kept across steps";
    // For this effect the key is the picture name followed by the effect's name, so an empty name
    // gives "CinemaTone" and "Edge" gives "EdgeCinemaTone".
    ScreenEffectSlot* red = Slot(*layer, "CinemaTone");
    ScreenEffectSlot* edge = Slot(*layer, "EdgeCinemaTone");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(edge, nullptr);
    // Six steps are 0.3 s, past the 0.2 s tones, so the values read below are final ones.
    Steps(6);
    for (auto [tone, intensity] : {std::pair{red, 0.4f}, std::pair{edge, 0.6f}}) {
        // Two vignettes in one step share the full weight: 1 / 2 = 0.5 each.
        EXPECT_FLOAT_EQ(tone->m_Volume->Weight(), 0.5f);
        engine::Vignette* vignette = tone->m_Volume->Profile()->Get<engine::Vignette>();
        ASSERT_NE(vignette, nullptr);
        EXPECT_NEAR(vignette->Intensity().Value(), intensity, 1e-4f);
    }
    EXPECT_NEAR(red->m_Volume->Profile()->Get<engine::Vignette>()->Color().Value().r, 144.0f / 255, 1e-4f);
    EXPECT_NE(edge->m_Volume->ProfileInUse(), red->m_Volume->ProfileInUse()) << "each slot has its own volume profile";
}

TEST_F(ScreenEffectLayerTest, TheDirectorIsLetOnByAFocusLineALoopsFirstRoundAndASlidesExit) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // A focus line lets the director on at once while a fade of the same step keeps running.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_FocusLine_01", "Effect": 12, "Duration": 1},
                                  {"Image_Name": "FX_Flash_01", "Effect": 1, "Duration": 1}])"));
    EXPECT_FALSE(layer->IsWaitingForEnd());
    EXPECT_FALSE(Holds(*layer));
    EXPECT_FALSE(m_Director->IsEnableDirection(nullptr)) << "the director does not wait for it";
    // After 0.2 s of a one second fade the alpha must be between its ends, which shows that the
    // fade is still running and was not cut short.
    Steps(4);
    ScreenEffectSlot* fade = Slot(*layer, "FX_Flash_01");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->IsEnableDirection());
    EXPECT_GT(fade->m_Image->Alpha(), 0.1f);
    EXPECT_LT(fade->m_Image->Alpha(), 0.9f);

    // A looping fade holds the step until its first round is over.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Flash_01", "Effect": 2, "Duration": -1}])"));
    // The negative duration asks for a loop, and without the first-round rule the director would
    // wait for it forever.
    EXPECT_TRUE(Holds(*layer));
    Steps(2);
    EXPECT_FALSE(Holds(*layer));
    EXPECT_FLOAT_EQ(Slot(*layer, "FX_Flash_01")->m_Image->Alpha(), 1) << "its tweens reach their ends at once";

    // A looping focus line keeps flipping; the next step ends it.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_FocusLine_01", "Effect": 12, "Duration": -1}])"));
    ScreenEffectSlot* lines = Slot(*layer, "FX_FocusLine_01");
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(Holds(*layer));
    // Forty steps are two seconds, so the loop has to go on by itself with no new record.
    Steps(40);
    EXPECT_TRUE(lines->IsEnableDirection()) << "still flipping after two seconds";
    // A record with effect 0 keeps the slot in use but plays nothing, which separates ending the
    // flips from disposing of the slot. The wrapper's y scale of 1 shows that no flip is left on
    // it.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_FocusLine_01", "Effect": 0}])"));
    EXPECT_FALSE(lines->IsEnableDirection());
    EXPECT_FLOAT_EQ(lines->Wrapper(kSCREEN_EFFECT::FocusLine)->LocalScale().y, 1);

    // A slide holds the step until its exit move has run a tenth of its time.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Flash_01", "Effect": 13, "Duration": 1}])"));
    const engine::CanvasScaler* scaler = CanvasManager::Instance()->GetCanvasScaler(layer->ParentCanvasTag);
    ASSERT_NE(scaler, nullptr);
    // Both sizes are made float before dividing; an integer division would cut an aspect such as
    // 16 / 9 down to 1.
    const float t = ScreenEffectSlot::SlideMoveSeconds(
        1, static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()),
        scaler->ReferenceResolution().x / scaler->ReferenceResolution().y);
    // The sum is the move time t, the record's one second, 0.3 t more and a tenth of the exit
    // move. On a screen with the reference aspect t is 0.55, so the step is let on after 0.55 + 1
    // + 0.165 + 0.055 = 1.77 s.
    const float release = t + 1 + t * 0.3f + t * 0.1f;
    const double start = engine::Time::TimeSinceStart();
    EXPECT_GT(RunUntil([&] { return !layer->IsWaitingForEnd(); }, 5), 0);
    // The release is noticed only at a frame, so it may be off by up to two steps.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, release, 2 * kSCREEN_STEP);
    EXPECT_TRUE(Slot(*layer, "FX_Flash_01")->IsEnableDirection()) << "the exit goes on";
}

TEST_F(ScreenEffectLayerTest, EffectsEndInTheirStatesAndDisposalResetsTheSlot) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Bounce: the wrapper first grows by V times root 2 of its size, then shrinks back while it punches.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Flash_01", "Effect": 7, "Duration": 0.5, "ValueA": "-0.1"}])"));
    ScreenEffectSlot* slot = Slot(*layer, "FX_Flash_01");
    ASSERT_NE(slot, nullptr);
    // Read before the expected size is worked out, because the growth is relative to the slot's
    // own width.
    const float width = slot->CacheTransform()->RectWidth();
    ASSERT_GT(width, 0);
    engine::Transform* bounce = slot->Wrapper(kSCREEN_EFFECT::Bounce);
    // No frame has run yet, so the growth must be applied as the effect starts. With a width of
    // 1560 it would be 0.1 * 1.414 * 1560, about 220.6, despite the strength of -0.1.
    EXPECT_NEAR(bounce->SizeDelta().x, 0.1f * std::sqrt(2.0f) * width, 0.01f) << "the strength's size counts unsigned";
    // Twelve steps are 0.6 s, past the effect's 0.5 s, so the wrapper must be back at its own size
    // and scale.
    Steps(12);
    EXPECT_NEAR(bounce->SizeDelta().x, 0, 1e-3f);
    EXPECT_NEAR(bounce->LocalScale().x, 1, 1e-3f);

    // Shaking keeps its growth once it ends; FlashOut leaves its wrapper at one and the picture gone.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Flash_01", "Effect": 8, "Duration": 0.5, "ValueA": "20"},
                                  {"Image_Name": "FX_Flash_01", "Effect": 6, "Duration": 0.5, "ValueA": "1.5"}])"));
    engine::Transform* shaking = slot->Wrapper(kSCREEN_EFFECT::Shaking);
    engine::Transform* flash = slot->Wrapper(kSCREEN_EFFECT::FlashOut);
    // At 0.2 s of 0.5 s the flash must be seen larger than one, or the final scale of one would
    // prove nothing.
    Steps(4);
    EXPECT_GT(flash->LocalScale().x, 1.01f);
    Steps(10);
    // The growth of 20 stays on the wrapper after the shake, while its position returns to the
    // middle. It is disposal that clears the growth, as checked at the end of this test.
    EXPECT_EQ(shaking->SizeDelta(), (engine::Vector2{20, 20}));
    EXPECT_NEAR(shaking->LocalPosition().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(flash->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(slot->m_Image->Alpha(), 0);

    // A vertical gradient of white: colour A to white, B to clear, the plane to 0.8, its lower edge up.
    layer->PlayDirection(Step(R"([{"Image_Name": "Glow", "Effect": 14, "Duration": 0.4, "ValueA": "0.8", "ValueB": "3", "ValueC": "120"}])"));
    // This effect also adds its name to the key, so "Glow" is found as "GlowVerticalGradient".
    ScreenEffectSlot* glow = Slot(*layer, "GlowVerticalGradient");
    ASSERT_NE(glow, nullptr);
    // Ten steps are 0.5 s, enough for the 0.4 s gradient to reach its end values.
    Steps(10);
    EXPECT_TRUE(glow->m_Gradient->Enabled());
    EXPECT_EQ(glow->m_Gradient->ColorA, engine::Color::White());
    EXPECT_EQ(glow->m_Gradient->ColorB, (engine::Color{1, 1, 1, 0}));
    EXPECT_FLOAT_EQ(glow->m_Image->Alpha(), 0.8f);
    EXPECT_FLOAT_EQ(glow->m_Image->GetTransform()->OffsetMin().y, 120);

    // A step without them: the plane off, at the one-byte alpha 1/255, the gradient cleared, the volume back to its template.
    layer->PlayDirection(Step("[]"));
    EXPECT_EQ(layer->SlotCount(), 0u);
    // The pointers from before the empty step are used again: disposal takes the slots out of the
    // layer but leaves the objects alive, reset for their next use.
    for (ScreenEffectSlot* gone : {slot, glow}) {
        EXPECT_FALSE(gone->m_Image->Enabled());
        EXPECT_EQ(gone->m_Image->GetSprite(), nullptr);
        EXPECT_FLOAT_EQ(gone->m_Image->Alpha(), 1.0f / 255);
        EXPECT_FALSE(gone->m_Gradient->Enabled());
        EXPECT_EQ(gone->m_Gradient->ColorA, (engine::Color{1, 1, 1, 0}));
        // The copy of the profile made for this slot is dropped, so the next user of the slot does
        // not inherit its changed values.
        EXPECT_FALSE(gone->m_Volume->HasInstantiatedProfile());
        EXPECT_FLOAT_EQ(gone->m_Volume->Weight(), 1);
        EXPECT_EQ(gone->Wrapper(kSCREEN_EFFECT::Shaking)->SizeDelta(), (engine::Vector2{0, 0}));
    }
}

TEST_F(ScreenEffectLayerTest, CurtainBarsOpenCloseKeepAndTurnWithTheScreen) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // With a duration of zero the bars go to 20 and 30 at once. This first step also creates the
    // slot that the cases below keep using.
    layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 17, "Duration": 0, "ValueA": "", "ValueB": "20,30"}])"));
    ScreenEffectSlot* slot = Slot(*layer, "Curtain");
    ASSERT_NE(slot, nullptr);
    struct Case {
        const char* name;
        const char* valueA;
        const char* valueB;
        bool censored;
        float top, bottom;
    };
    // Each case starts from bars open at 20 and 30.
    const Case cases[] = {
        {"'1' closes", "1", "", false, 0, 0},
        {"'40,60' opens top and bottom", "", "40,60", false, 40, 60},
        {"no ValueB keeps open bars", "", "", false, 20, 30},
        {"censored moves nothing", "1", "", true, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingManager::Settings()->IsSubwayMode = false;
        // Opens the bars again with the setting off, since the case before may have closed them or
        // left the setting on.
        layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 17, "Duration": 0, "ValueB": "20,30"}])"));
        // Set between the two steps, so the opening above still moves the bars and only the record
        // under test can be censored. A censored case needs both this setting and the mark on its
        // rows.
        SettingManager::Settings()->IsSubwayMode = c.censored;
        layer->PlayDirection(Step(std::string(R"([{"Image_Name": "", "Effect": 17, "Duration": 0.4, "ValueA": ")") + c.valueA +
                                      R"(", "ValueB": ")" + c.valueB + R"("}])",
                                  c.censored));
        // Half a second, past the 0.4 s move, so a bar that should keep its height had time to
        // move wrongly.
        Steps(10);
        EXPECT_FLOAT_EQ(Bar(slot->m_FilmTop.Get()), c.top);
        EXPECT_FLOAT_EQ(Bar(slot->m_FilmBot.Get()), c.bottom);
    }
    SettingManager::Settings()->IsSubwayMode = false;
    // The empty step disposes of the slot, so the next curtain starts from closed bars and not
    // from the last case's heights.
    layer->PlayDirection(Step("[]"));

    // Closed bars without ValueB open at 100 each.
    layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 17, "Duration": 0.2}])"));
    // Looked up again because the earlier slot was disposed of and the layer may have taken a
    // different one.
    slot = Slot(*layer, "Curtain");
    ASSERT_NE(slot, nullptr);
    Steps(5);
    EXPECT_FLOAT_EQ(Bar(slot->m_FilmTop.Get()), 100);
    EXPECT_FLOAT_EQ(Bar(slot->m_FilmBot.Get()), 100);

    // A censored flashback with the setting on greys the picture but moves no bar.
    SettingManager::Settings()->IsSubwayMode = true;
    layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 15, "Duration": 0.2, "ValueB": "10,10"}])", true));
    ScreenEffectSlot* flashback = Slot(*layer, "Flashback");
    ASSERT_NE(flashback, nullptr);
    Steps(5);
    // The record asked for 10 and 10, so a height of zero shows that the censoring stopped the
    // bars while the grey below still came through.
    EXPECT_FLOAT_EQ(Bar(flashback->m_FilmTop.Get()), 0);
    // The pointer is used again after the next step, which works because the slot stays in use and
    // keeps its own profile.
    engine::ColorAdjustments* grey = flashback->m_Volume->Profile()->Get<engine::ColorAdjustments>();
    ASSERT_NE(grey, nullptr);
    EXPECT_FLOAT_EQ(grey->Saturation().Value(), -75);
    EXPECT_NEAR(grey->ColorFilter().Value().r, 200.0f / 255, 1e-4f);
    // Off again ('1'): back to full colour.
    SettingManager::Settings()->IsSubwayMode = false;
    layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 15, "Duration": 0.2, "ValueA": "1"}])"));
    // 0.25 s, past the 0.2 s change, takes the saturation from -75 back to 0.
    Steps(5);
    EXPECT_FLOAT_EQ(grey->Saturation().Value(), 0);
}

TEST_F(ScreenEffectLayerTest, ATurnedCurtainHolderCoversTheTurnedScreen) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // A slot under the curtain's key that has played no curtain yet.
    layer->PlayDirection(Step(R"([{"Image_Name": "Curtain", "Effect": 0}])"));
    ScreenEffectSlot* slot = Slot(*layer, "Curtain");
    ASSERT_NE(slot, nullptr);
    // The holder's size is remembered at the first curtain. Had that happened already, the size
    // set below would be ignored.
    ASSERT_FALSE(slot->m_FilmRootSizeDelta.has_value());
    // A holder of a fixed 1560 by 720, remembered by its first curtain.
    engine::Transform* holder = slot->m_FilmRoot.Get();
    // With both anchors in the middle the size delta is the holder's real size; with stretched
    // anchors it would be a difference from its parent.
    holder->SetAnchorMin({0.5f, 0.5f});
    holder->SetAnchorMax({0.5f, 0.5f});
    holder->SetSizeDelta({1560, 720});
    struct Case {
        const char* angle;
        engine::Vector2 size;
    };
    // A rectangle turned by 45 degrees needs a box of (width + height) * sin 45 on both sides:
    // 2280 * 0.7071, about 1612.
    const float diagonal = (1560 + 720) * std::sqrt(0.5f);
    // The order matters. After "90" has made the holder 720 by 1560, "0" must bring back 1560 by
    // 720, which fails if the size is worked out from the last one instead of the remembered one.
    // The negative angle must not give a negative size.
    const Case cases[] = {{"90", {720, 1560}}, {"0", {1560, 720}}, {"45", {diagonal, diagonal}}, {"-90", {720, 1560}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        layer->PlayDirection(Step(std::string(R"([{"Image_Name": "", "Effect": 17, "Duration": 0.1, "ValueC": ")") + c.angle + R"("}])"));
        ASSERT_EQ(Slot(*layer, "Curtain"), slot);
        EXPECT_NEAR(holder->SizeDelta().x, c.size.x, 0.05f);
        EXPECT_NEAR(holder->SizeDelta().y, c.size.y, 0.05f);
    }
}

TEST_F(ScreenEffectLayerTest, SlideTimesFocusLineFlipsAndWhiteFlickerBlinks) {
    struct Slide {
        float duration, screen, reference, seconds;
    };
    // The results fit 0.55 s times the duration, held at 1, times the screen's aspect over the
    // reference, held at no less than 1. So 0.5 s gives 0.275, and (32 / 9) / (16 / 9) = 2 gives
    // 1.1.
    const Slide slides[] = {
        {2, 16.0f / 9, 16.0f / 9, 0.55f},  // the duration counts up to one second
        {0.5f, 4.0f / 3, 16.0f / 9, 0.275f},  // a narrower screen is not faster
        {1, 32.0f / 9, 16.0f / 9, 1.1f},  // twice as wide, twice as long
    };
    for (const Slide& s : slides) EXPECT_NEAR(ScreenEffectSlot::SlideMoveSeconds(s.duration, s.screen, s.reference), s.seconds, 1e-5f);

    const float k = ScreenEffectSlot::kFOCUS_LINE_ANIMATION;
    // Halves go to the even number: 1.5 and 2.5 intervals both give 2 flips, and 3.5 gives 4.
    // Whole seconds give 15 flips each, and an hour gives 54000 with no drift.
    const std::pair<float, int> flips[] = {{1.5f * k, 2}, {2.5f * k, 2}, {3.5f * k, 4}, {1, 15}, {3600, 54000}};
    for (auto [seconds, n] : flips) EXPECT_EQ(ScreenEffectSlot::FocusLineFlips(seconds), n) << seconds;

    // WhiteFlicker 3 over 1 s: three blinks, drawn above the layer's canvas while they run.
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "", "Effect": 16, "Duration": 1, "ValueA": "3"}])"));
    ScreenEffectSlot* slot = Slot(*layer, "WhiteFlicker");
    ASSERT_NE(slot, nullptr);
    // The plane is switched on but clear at the start, so no flash shows before the first blink.
    EXPECT_FLOAT_EQ(slot->m_Image->Alpha(), 0);
    EXPECT_TRUE(slot->m_Image->Enabled());
    // One blink takes 1/18 + 1/9 + 1/18 = 2/9 s, so three take 2/3 s and end before the record's
    // full second.
    EXPECT_NEAR(slot->m_Sequence->Duration(), 3 * (1.0f / 18 + 1.0f / 9 + 1.0f / 18), 1e-4f);
    int blinks = 0;
    bool lit = false;
    bool aboveAll = false;
    const engine::Transform* canvas = CanvasManager::Instance()->GetCanvas(layer->ParentCanvasTag)->GetTransform();
    // Frames of 5 ms give the shortest part of a blink, 1/18 s, about 11 frames, so no peak is
    // missed. The limit of 200 frames stops the loop if the effect never ends.
    for (int i = 0; i < 200 && slot->IsEnableDirection(); ++i) {
        Frame(1.0f / 200);
        aboveAll = aboveAll || slot->CacheTransform()->Parent() == canvas;
        // Counts a blink when the alpha first passes 0.99 and not again while lit is set.
        if (!lit && slot->m_Image->Alpha() > 0.99f) ++blinks;
        // Lit stays set until the alpha is down to 0.5. An alpha going 0.995, 0.7, 0.995 is thus
        // one blink, while a fall to 0.4 in between makes it two.
        lit = slot->m_Image->Alpha() > 0.5f ? lit || slot->m_Image->Alpha() > 0.99f : false;
    }
    EXPECT_EQ(blinks, 3);
    EXPECT_TRUE(aboveAll);
    EXPECT_EQ(slot->CacheTransform()->Parent(), layer->CacheTransform()) << "back under the layer";
    EXPECT_FLOAT_EQ(slot->m_Image->Alpha(), 0);
}

TEST_F(ScreenEffectLayerTest, ParticlesArePlacedScaledAndFollowAStandingCharacter) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* value;
        const char* scale;
        engine::Vector3 position;
        float scaled;
    };
    // A single number picks a place, 1 at x -8 and 5 at x 8, while a pair such as "1.5,2" is taken
    // as the position itself. An empty value means the origin, and a scale that is no number, here
    // "x", counts as 1.
    const Case cases[] = {{"", "", {0, 0, 0}, 1}, {"5", "2", {8, 0, 0}, 2}, {"1", "x", {-8, 0, 0}, 1}, {"1.5,2", "0.5", {1.5f, 2, 0}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        layer->PlayDirection(Step(std::string(R"([{"Image_Name": "FX_Story_Burst", "Effect": 9, "ValueB": ")") + c.value +
                                  R"(", "ValueC": ")" + c.scale + R"("}])"));
        ASSERT_FALSE(layer->ShotParticles().empty());
        // The newest particle is the last in the list, so this is the one the case has just
        // started.
        ScreenParticle* particle = layer->ShotParticles().back();
        EXPECT_EQ(particle->CacheTransform()->LocalPosition(), c.position);
        const engine::Vector3 s = particle->CacheTransform()->LocalScale();
        EXPECT_FLOAT_EQ(s.x, c.scaled);
        EXPECT_FLOAT_EQ(s.y, c.scaled);
        EXPECT_FLOAT_EQ(s.z, 1) << "the default axes leave z";
        EXPECT_EQ(particle->CacheTransform()->Parent(), layer->ParticleRoot());
        // Puts the layer back to its initial state between cases.
        layer->MakeInitialState();
    }

    // On the standing skeleton of 1001: its x follows the character until it leaves.
    auto* characters = dynamic_cast<Brackwen::StoryMode::Character*>(m_Director->m_Character.Get());
    ASSERT_NE(characters, nullptr);
    // Built by hand because the Step helper fills only screen effect records.
    std::vector<Brackwen::StoryMode::StoryData> step(1);
    step[0].Index = 1;
    Brackwen::StoryMode::CharacterData standing;
    standing.Index = "1001";
    standing.Type = Brackwen::StoryMode::CharacterData::kTYPE::StandingSpine;
    step[0].Character.push_back(standing);
    characters->PlayDirection(step);
    Brackwen::StoryMode::StoryCharacterSlot* character = nullptr;
    // The character's key is its index followed by its type.
    ASSERT_TRUE(characters->TryGetSlot("1001StandingSpine", character));
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Snow", "Effect": 10, "Duration": -1, "ValueA": "9", "ValueB": "C_1001"}])"));
    ASSERT_EQ(layer->LoopParticles().size(), 1u);
    ScreenParticle* follower = layer->LoopParticles().front();
    // Moves the character in both x and y, so that the follower's y of 0 means something.
    character->SetPosition({3.5f, 1, 0});
    Steps(2);
    EXPECT_FLOAT_EQ(follower->CacheTransform()->LocalPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(follower->CacheTransform()->LocalPosition().y, 0) << "only x follows";
    EXPECT_TRUE(follower->IsLooping());
    // An empty step for the character layer alone. The screen effect layer gets no new step and
    // the follower's ValueA of 9 is not used up, so the stop must come from the character leaving.
    characters->PlayDirection({});
    Steps(2);
    EXPECT_FALSE(follower->IsLooping()) << "stopped when the character left";
}

TEST_F(ScreenEffectLayerTest, ALoopLivesItsStepsAndDisposalWaitsForParticlesAndFadings) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    // Life 2: it plays through the next two steps and stops as the third starts.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Snow", "Effect": 9, "Duration": -1, "ValueA": "2"}])"));
    ASSERT_EQ(layer->LoopParticles().size(), 1u);
    ScreenParticle* loop = layer->LoopParticles().front();
    for (int step = 1; step <= 3; ++step) {
        layer->PlayDirection(Step("[]"));
        // With a life of 2 the loop still runs in steps 1 and 2, and the third step finds it
        // stopped.
        EXPECT_EQ(loop->IsLooping(), step < 3) << "step " << step;
        Steps(2);
    }
    EXPECT_GT(RunUntil([&] { return layer->LoopParticles().empty(); }, 5), 0) << "the stopped loop is disposed";

    // A one-shot effect goes back to its pool at the first check after its last particle,
    // never before the first check.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Burst", "Effect": 9, "Duration": 1}])"));
    ASSERT_EQ(layer->ShotParticles().size(), 1u);
    ScreenParticle* shot = layer->ShotParticles().front();
    // Collected before the effect ends, since the loop below needs them while the layer gives the
    // particle back.
    std::vector<engine::ParticleSystem*> systems = shot->GetSceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    const double start = engine::Time::TimeSinceStart();
    // Holds the time of the last frame in which a system had particles or was emitting. Disposal
    // is measured from there and not from the record's duration.
    double lastAlive = start;
    // The ten second limit ends the loop when the effect is not disposed of, and the assert after
    // it then fails.
    while (!layer->ShotParticles().empty() && engine::Time::TimeSinceStart() - start < 10) {
        Frame(kSCREEN_STEP);
        for (engine::ParticleSystem* s : systems)
            if (s->ParticleCount() > 0 || s->IsEmitting()) lastAlive = engine::Time::TimeSinceStart();
    }
    const double disposed = engine::Time::TimeSinceStart() - start;
    ASSERT_TRUE(layer->ShotParticles().empty());
    EXPECT_GE(disposed, 0.5 - 1e-6);
    EXPECT_GT(lastAlive - start, 0.5) << "the effect outlived the first check";
    // Checks come every 0.5 s, so the wait after the last particle is at most one interval plus a
    // frame. If the last particle went at 1.3 s, for example, the check at 1.5 s would dispose of
    // the effect.
    EXPECT_LE(disposed - (lastAlive - start), 0.5 + kSCREEN_STEP);
    EXPECT_FALSE(shot->GetSceneObject()->ActiveSelf()) << "back in its pool";

    // A stopped loop whose fading of kind Disposable lasts 3 s is kept until the fade ends.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Snow", "Effect": 9, "Duration": -1}])"));
    ASSERT_EQ(layer->LoopParticles().size(), 1u);
    loop = layer->LoopParticles().front();
    ScreenParticleFading* fading = loop->GetSceneObject()->GetComponentInChildren<ScreenParticleFading>(true);
    ASSERT_NE(fading, nullptr);
    // Far longer than the interval between checks, so several checks must pass and leave the
    // particle alone.
    fading->Duration = 3;
    layer->PlayDirection(Step("[]"));
    EXPECT_FALSE(loop->IsLooping());
    // The loop has stopped but the fade has not, and the particle may not go back to its pool
    // until both are over.
    EXPECT_FALSE(loop->IsDisposable());
    const double stopped = engine::Time::TimeSinceStart();
    EXPECT_GT(RunUntil([&] { return layer->LoopParticles().empty(); }, 10), 0);
    EXPECT_GE(engine::Time::TimeSinceStart() - stopped, 3 - 1e-6) << "not before the fade-out ended";
    // The upper limit is the 3 s fade, one check interval of 0.5 s and one frame.
    EXPECT_LE(engine::Time::TimeSinceStart() - stopped, 3.5 + kSCREEN_STEP);
    // The changed component goes back to the pool with its particle, so its duration is put back
    // for whoever takes it next.
    fading->Duration = 0.5f;
}

TEST_F(ScreenEffectLayerTest, AOneShotTemplateMadeToLoopGetsItsFlagsBackWhenDisposed) {
    ScreenEffect* layer = Begin();
    ASSERT_NE(layer, nullptr);
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Burst", "Effect": 9, "Duration": -1}])"));
    ASSERT_EQ(layer->LoopParticles().size(), 1u) << "a negative duration loops a one-shot template";
    ScreenParticle* particle = layer->LoopParticles().front();
    // The flag describes the template and stays false; it is the record's negative duration that
    // makes the systems loop.
    EXPECT_FALSE(particle->IsLoopingParticle);
    // These pointers are used until after disposal, when the same objects rest in the pool with
    // their own flags restored.
    const std::vector<engine::ParticleSystem*> systems = particle->GetSceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);
    for (engine::ParticleSystem* system : systems) EXPECT_TRUE(system->Loop());
    layer->PlayDirection(Step("[]"));
    for (engine::ParticleSystem* system : systems) EXPECT_FALSE(system->EmissionEnabled()) << "stopped: no more emission";
    EXPECT_GT(RunUntil([&] { return layer->LoopParticles().empty(); }, 10), 0);
    // Stopping switched the emission off and looping was forced on. If either stayed that way, the
    // next user of this pooled effect would emit nothing or never end.
    for (engine::ParticleSystem* system : systems) {
        EXPECT_FALSE(system->Loop()) << "its own loop flag back";
        EXPECT_TRUE(system->EmissionEnabled()) << "and its emission";
    }
    EXPECT_FALSE(particle->GetSceneObject()->ActiveSelf());

    // Taken again from its pool, it plays once as its template says.
    layer->PlayDirection(Step(R"([{"Image_Name": "FX_Story_Burst", "Effect": 9, "Duration": 1}])"));
    ASSERT_EQ(layer->ShotParticles().size(), 1u);
    for (engine::ParticleSystem* system :
         layer->ShotParticles().front()->GetSceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_FALSE(system->Loop());
}

} // namespace
