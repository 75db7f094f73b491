/*
 * Builds a small playable visual-novel scene in memory and lets a test step it frame by frame. The
 * fixture's SetUp makes the canvas and camera, initialises the UI managers, installs picture packs
 * and registers layer templates under fixed paths. A test then calls Manager(), which parses JSON
 * lists, has the manager make its layers from those paths and hands over the steps last. The
 * manager and several layer classes record the calls they get, and tests read those records back.
 * The manager is a singleton that the static helpers also reach, so Manager() has to run before
 * Script() or Line() is used.
 */
#pragma once
// A concrete manager and concrete layers over the visual-novel set, their
// templates, the pictures they load and a scene to play them in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/content/AssetBundleSetting.h"
#include "client/foundation/content/BundleManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/story/vn/VNScriptManager.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"
#include "support/TestPacks.h"

namespace vntest {

using namespace Brackwen::VN;

class TestBackground : public UIBaseBackground {};
class TestScreenEffect : public UIBaseScreenEffect {};

class TestCharacterSlot : public UIBaseCharacterSlot {
public:
    // The depth passed in the latest UpdateUI, kept so a test can read it after the manager has
    // driven the slot; it stays 0 until the first update.
    int m_Depth = 0;
    // Notes the depth and then runs the base update, so the slot still sets itself up from the
    // record as a normal one does.
    void UpdateUI(const VNCharacterData& data, int depth) override {
        m_Depth = depth;
        UIBaseCharacterSlot::UpdateUI(data, depth);
    }
};
class TestCharacter : public UIBaseCharacter {};

class TestIllustSlot : public UIBaseIllustSlot {};
class TestIllust : public UIBaseIllust {};

// The line comes from the record in the current language.
class TestScript : public UIBaseScript {
public:
    std::string GetText() override { return m_Data.Script(); }
    // Opens the base class's pause after typing to tests. The flag stays set for later lines on
    // the same layer until it is changed back.
    void SetEndTypingDelay(bool value) { m_IsEndTypingDelay = value; }
};
class TestChatting : public UIBaseChatting {};

class TestSelectSlot : public UIBaseSelectSlot {
public:
    // Replaces the base update without calling it, so it has to store the record itself: GetData()
    // on the slot reads what is kept here.
    void UpdateUI(const VNSelectData& data) override {
        m_Data = data;
        // The label is built from the index alone, so SELECT_INDEX 2 reads "Option 2" whatever
        // text the record carries. A slot without a label is left as it is.
        if (engine::Text* label = m_LabelOfText.Get()) label->SetText("Option " + std::to_string(data.SELECT_INDEX));
    }
};
class TestSelect : public UIBaseSelect {};

// Records the regions picked; the manager of the test ends the layer.
class TestInference : public UIBaseInference {
public:
    std::vector<int> m_Selected;
    // Only records the index and leaves the layer directing, so one step can take several taps in
    // a row, each adding an entry.
    void OnSelected(int index) override { m_Selected.push_back(index); }
    // Ends the stage by hand, since picking a region does not end it here. After this the manager
    // is free to go on with the next tap.
    void End() { SetEnableDirection(false); }
};
class TestReward : public UIBaseReward {};

// Ends its stage inside UpdateUI, so there is nothing left for FinishDirection to cut short. The
// template is registered with the others, but Manager() does not make this layer; a test that
// wants it has to create it.
class TestDebug : public UIBaseVNDebug {
public:
    // One pair per update: the INDEX of the step and the length passed with it, in the order they
    // were shown.
    std::vector<std::pair<int, int>> m_Shown;
    void FinishDirection() override {}
    void UpdateUI(const VNStoryData& data, int length, std::function<void()> callback) override {
        m_Shown.emplace_back(data.INDEX, length);
        // Called before UpdateUI returns, so the caller must be ready for the stage to end during
        // its own call. The callback has to be set, because calling an empty std::function throws.
        callback();
    }
};

// Records what the set asks of a concrete manager.
class TestManager : public VNScriptManager<TestManager> {
public:
    BRACKWEN_CLASS_NAME("TestManager")

    std::vector<std::string> m_Music;
    // Sound names in the order they were asked for. Nothing is played, so a repeated request shows
    // up as a repeated entry.
    std::vector<std::string> m_Effects;
    // How the episode was ended and whether it was given up, one pair per call. A second finish
    // would show as a second pair.
    std::vector<std::pair<kESCAPE, bool>> m_Finished;
    // INDEX of the source step for each CheckFollowingData call, including calls where the base
    // class then answers false.
    std::vector<int> m_Accumulated;
    int m_UpdateToNext = 0;

    // What a concrete manager does when the player picks an option: the choice goes, the branch is played.
    bool Pick(int currentIndex, int nextIndex) {
        // The options are hidden before the move, because finishing the choice leaves its slots on
        // screen until Hide() is called. Without it the old options would still be up while the
        // branch plays.
        if (m_Select) m_Select->Hide();
        // The result comes straight from MoveToSelect, so a caller can tell whether the branch was
        // taken.
        return MoveToSelect(currentIndex, nextIndex);
    }
    // Every stage up to the text has ended; choices, regions and rewards may still be offered.
    bool StagesEnded() const {
        // A layer that was not made counts as not directing, so the answer is also true when no
        // layers exist or nothing is playing yet. The lambda is generic because the layer handles
        // have different types.
        auto directing = [](const auto& layer) { return layer && layer->IsEnableDirection(); };
        return !directing(m_Background) && !directing(m_ScreenEffect) && !directing(m_Character) && !directing(m_Illust) &&
               !directing(m_Script) && !directing(m_Chatting);
    }

    using VNScriptManager<TestManager>::UpdateData;
    using VNScriptManager<TestManager>::GetText;
    bool CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip) override {
        // Recorded before the base call, so the entry exists whatever the base decides; the
        // decision itself is left to the base class.
        m_Accumulated.push_back(src.INDEX);
        return VNScriptManager<TestManager>::CheckFollowingData(src, dst, isSkip);
    }

protected:
    void UpdateApplicationFocus(bool) override {}
    // Only takes a note: the manager and its layers stay alive after the episode ends, so a test
    // can still look at them. TearDown disposes of them.
    void FinishEpisode(kESCAPE escapeType, bool giveUp) override { m_Finished.emplace_back(escapeType, giveUp); }
    void PlayBGM(const VNSoundData& sound) override { m_Music.push_back(sound.BGM); }
    void PlayEffect(const VNSoundData& sound) override { m_Effects.push_back(sound.SFX); }
    // Counts the calls and does nothing else, so moving on to whatever follows the episode has no
    // effect in the tests.
    void UpdateToNext() override { ++m_UpdateToNext; }
    std::string GetText(const VNScriptData& data) override { return data.Script(); }
};

// Each path is used twice, once to register a template and once to ask for it, so both sides must
// go through the same constant. Being inline variables, they can sit in a header included by
// several test files without clashing at link time.
inline const char* kBACKGROUND = "Prefabs/VNTest/Background";
inline const char* kSCREEN_EFFECT = "Prefabs/VNTest/ScreenEffect";
inline const char* kCHARACTER = "Prefabs/VNTest/Character";
inline const char* kCHARACTER_SLOT = "Prefabs/VNTest/CharacterSlot";
inline const char* kILLUST = "Prefabs/VNTest/Illust";
inline const char* kILLUST_SLOT = "Prefabs/VNTest/IllustSlot";
inline const char* kSCRIPT = "Prefabs/VNTest/Script";
inline const char* kCHATTING = "Prefabs/VNTest/Chatting";
inline const char* kSELECT = "Prefabs/VNTest/Select";
inline const char* kSELECT_SLOT = "Prefabs/VNTest/SelectSlot";
inline const char* kINFERENCE = "Prefabs/VNTest/Inference";
inline const char* kREWARD = "Prefabs/VNTest/Reward";
inline const char* kDEBUG = "Prefabs/VNTest/Debug";
inline const char* kPARTICLE = "Prefabs/VNTest/Particle_Rain";

// Returns the image component rather than its object, so the result can be assigned straight to a
// layer's field. The child sits at offset 0, 0 in its parent.
inline engine::Image* ImageChild(engine::Transform* parent, const char* name, engine::Vector2 size) {
    return UIChild(parent, name, size, {0, 0})->AddComponent<engine::Image>();
}

// The layer templates: each layer stretched over the screen with its parts.
inline void RegisterTemplates() {
    using engine::SceneObject;
    engine::Resources::RegisterTemplate(kBACKGROUND, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        auto* layer = root.AddComponent<TestBackground>();
        layer->m_Image = ImageChild(root.GetTransform(), "Image", {1560, 720});
        // Ties the picture name rain_street to the particle template by path. That template is
        // registered separately below and has to be there by the time the picture is shown.
        layer->m_Particles = {{"rain_street", kPARTICLE}};
        // Names here must match sprite names in the "bg" pack: room is 600 by 1200 and clue 800 by
        // 1000, so neither has the shape of the 1560 by 720 image they are shown in.
        layer->m_ListOfStretchTexture = {"room"};
        layer->m_ListOfInferenceTexture = {"clue"};
    });
    engine::Resources::RegisterTemplate(kPARTICLE, [](SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.AddComponent<VNParticleObject>();
    });
    engine::Resources::RegisterTemplate(kSCREEN_EFFECT, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        auto* layer = root.AddComponent<TestScreenEffect>();
        layer->m_Image = ImageChild(root.GetTransform(), "Image", {1560, 720});
    });
    engine::Resources::RegisterTemplate(kCHARACTER_SLOT, [](SceneObject& root) {
        UIPlace(&root, UIAnchor::kCENTER, {600, 1000});
        auto* slot = root.AddComponent<TestCharacterSlot>();
        engine::Transform* t = root.GetTransform();
        slot->m_ImageOfBody = ImageChild(t, "Body", {600, 1000});
        SceneObject* faceGroup = UIChild(t, "FaceGroup", {200, 200}, {0, 0});
        // The face image sits inside a group of its own, so its alpha can change without touching
        // the body, eyes or mouth.
        slot->m_FaceCanvasGroup = faceGroup->AddComponent<engine::CanvasGroup>();
        slot->m_ImageOfFace = ImageChild(faceGroup->GetTransform(), "Face", {200, 200});
        SceneObject* eyes = UIChild(t, "Eyes", {200, 60}, {0, 0});
        slot->m_RootOfEyes = eyes->GetTransform();
        // A list with a single frame, as for the mouth below. The parent object is kept separately
        // as the root, so the whole part can be moved while the list holds only the images.
        slot->m_ImageOfEyes = {engine::Ref<engine::Image>(ImageChild(eyes->GetTransform(), "Eyes1", {200, 60}))};
        SceneObject* mouth = UIChild(t, "Mouth", {80, 40}, {0, 0});
        slot->m_RootOfMouth = mouth->GetTransform();
        slot->m_ImageOfMouth = {engine::Ref<engine::Image>(ImageChild(mouth->GetTransform(), "Mouth1", {80, 40}))};
        // Pairs of a key and an offset: key 0 is the centre, 1 is 400 to the left and 2 is 400 to
        // the right. A test that checks where a character stands relies on these numbers.
        slot->m_ListOfPosition = {{0, {0, 0}}, {1, {-400, 0}}, {2, {400, 0}}};
        // The four part lists hold key 1 only, with heights that differ (300, 220, 240, 180), so a
        // part placed from the wrong list ends up at a visibly wrong height.
        slot->m_ListOfBodyPosition = {{1, {0, 300}}};
        slot->m_ListOfFacePosition = {{1, {0, 220}}};
        slot->m_ListOfEyesPosition = {{1, {0, 240}}};
        slot->m_ListOfMouthPosition = {{1, {0, 180}}};
    });
    engine::Resources::RegisterTemplate(kCHARACTER, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        // The layer holds the path of its slot template, not an object, so kCHARACTER_SLOT must be
        // registered before the layer makes its first slot.
        root.AddComponent<TestCharacter>()->m_PathOfCharacterPrefab = kCHARACTER_SLOT;
    });
    engine::Resources::RegisterTemplate(kILLUST_SLOT, [](SceneObject& root) {
        UIPlace(&root, UIAnchor::kCENTER, {1200, 700});
        auto* slot = root.AddComponent<TestIllustSlot>();
        SceneObject* mask = UIChild(root.GetTransform(), "Mask", {1200, 700}, {0, 0});
        slot->m_RectMask = mask->AddComponent<engine::RectMask2D>();
        // The mask starts disabled and the video object inactive, so a fresh slot shows a plain,
        // unclipped picture until the slot switches one of them on.
        slot->m_RectMask->SetEnabled(false);
        slot->m_Image = ImageChild(mask->GetTransform(), "Image", {1200, 700});
        SceneObject* video = UIChild(root.GetTransform(), "Video", {1200, 700}, {0, 0});
        slot->m_VideoPlayer = video->AddComponent<engine::VideoPlayer>();
        // The video is a sibling of the mask and not its child, so the mask does not clip it and
        // either can be switched without the other.
        slot->m_RootOfVideo = video;
        video->SetActive(false);
        slot->m_IsUseVideo = true;
    });
    engine::Resources::RegisterTemplate(kILLUST, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        root.AddComponent<TestIllust>()->m_PathOfIllustPrefab = kILLUST_SLOT;
    });
    engine::Resources::RegisterTemplate(kSCRIPT, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        auto* layer = root.AddComponent<TestScript>();
        engine::Transform* t = root.GetTransform();
        SceneObject* box = UIPinned(t, "TalkBox", UIAnchor::kBOTTOM, {1400, 220}, {0, 20});
        box->AddComponent<engine::Image>();
        // The name plate is a child of the box, so hiding the box hides the name too. The free
        // script label hangs on the layer root instead and can show while the box is hidden.
        layer->m_RootOfTalkBox = box;
        layer->m_LabelOfTalkBoxScript = UIChild(box->GetTransform(), "Script", {1300, 150}, {0, -20})->AddComponent<engine::Text>();
        SceneObject* name = UIPinned(box->GetTransform(), "Name", UIAnchor::kTOP_LEFT, {300, 60}, {40, 30});
        layer->m_RootOfName = name;
        layer->m_LabelOfName = UIChild(name->GetTransform(), "Label", {300, 60}, {0, 0})->AddComponent<engine::Text>();
        layer->m_LabelOfNoneTalkBoxScript = UIChild(t, "FreeScript", {1300, 300}, {0, 0})->AddComponent<engine::Text>();
        // Keyed by the TYPE of the script record: type 0 puts the box at 0, 250 and type 1 at 0,
        // 20, which is also where it is pinned above. Type 2 has no entry, as it uses the free
        // label.
        layer->m_ListOfPosition = {{0, {0, 250}}, {1, {0, 20}}};
    });
    engine::Resources::RegisterTemplate(kCHATTING, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        root.AddComponent<TestChatting>();
    });
    engine::Resources::RegisterTemplate(kSELECT_SLOT, [](SceneObject& root) {
        UIPlace(&root, UIAnchor::kTOP_LEFT, {600, 70});
        auto* slot = root.AddComponent<TestSelectSlot>();
        root.AddComponent<engine::Image>();
        slot->m_LabelOfText = UIChild(root.GetTransform(), "Label", {560, 60}, {0, 0})->AddComponent<engine::Text>();
    });
    engine::Resources::RegisterTemplate(kSELECT, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        root.AddComponent<TestSelect>()->m_SelectPrefab = kSELECT_SLOT;
    });
    engine::Resources::RegisterTemplate(kINFERENCE, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        root.AddComponent<TestInference>();
    });
    engine::Resources::RegisterTemplate(kREWARD, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        root.AddComponent<TestReward>();
    });
    engine::Resources::RegisterTemplate(kDEBUG, [](SceneObject& root) {
        UIStretch(root.GetTransform());
        root.AddComponent<TestDebug>();
    });
}

// Makes a texture asset with one sprite covering the whole picture. The path places it under the
// bundle resource root with ".png" added, and the name is the one the sprite is found by.
inline engine::PackSourceAsset Picture(const std::string& path, const std::string& name, int width, int height) {
    engine::PackSourceAsset picture{ResourceManager::Instance()->BundleResourceRoot() + path + ".png", engine::kASSET_KIND::Texture, {}, std::nullopt};
    picture.Fields = {{"width", width}, {"height", height}, {"sprites", {{{"name", name}, {"width", width}, {"height", height}}}}};
    return picture;
}

// Has to return void because ASSERT_NE leaves the function with a plain return. A pack that fails
// to build is reported with its error and not added, but the caller carries on.
inline void InstallPack(const std::string& name, const std::vector<engine::PackSourceAsset>& assets) {
    std::string error;
    std::shared_ptr<engine::AssetPack> pack = testpacks::Build(name, assets, error);
    ASSERT_NE(pack, nullptr) << name << ": " << error;
    BundleManager::Instance()->AddLoadedBundle(name, pack);
}

// The pictures of the fixture episodes, in the packs the layers read by default.
inline void InstallPictures() {
    InstallPack("bg", {Picture("Textures/BG/room", "room", 600, 1200), Picture("Textures/BG/hall", "hall", 1560, 720),
                       Picture("Textures/BG/clue", "clue", 800, 1000), Picture("Textures/BG/rain_street", "rain_street", 1560, 720)});
    InstallPack("screeneffect", {Picture("Textures/ScreenEffect/flash", "flash", 1560, 720)});
    // Both characters have a body_1, told apart only by their folder. Char_2 has a body and no
    // face, eyes or mouth, which gives a character with missing parts.
    InstallPack("character", {Picture("Textures/Character/Char_1/body_1", "body_1", 600, 1000),
                              Picture("Textures/Character/Char_1/face_1", "face_1", 200, 200),
                              Picture("Textures/Character/Char_1/eyes_1", "eyes_1", 200, 60),
                              Picture("Textures/Character/Char_1/mouth_1", "mouth_1", 80, 40),
                              Picture("Textures/Character/Char_2/body_1", "body_1", 500, 900)});
    engine::PackSourceAsset movie{ResourceManager::Instance()->BundleResourceRoot() + "Textures/Illust/opening.mp4",
                                  engine::kASSET_KIND::Video, {{"length", 2.0}, {"width", 1280}, {"height", 720}}, std::nullopt};
    InstallPack("illust", {Picture("Textures/Illust/cg_01", "cg_01", 1200, 700), Picture("Textures/Illust/cg_02", "cg_02", 1000, 600),
                           std::move(movie)});
}

// A scene with the UI canvas, a main camera and every layer of the set made
// by the test manager; pictures come from in-memory packs.
class VNTest : public EngineTest {
protected:
    static constexpr float kFRAME = 1.0f / 60.0f;

    void SetUp() override {
        EngineTest::SetUp();
        // The input driver gets the same frame length that the helpers pass to Frame(), so time
        // runs at one rate whether a tap or a wait moves it on.
        engine::InputDriver::SetFrameSeconds(kFRAME);
        VNTools::Initialization();
        auto* canvas = engine::SceneObject::CreateUI("UICanvas");
        canvas->SetTag("UICanvas");
        canvas->AddComponent<engine::Canvas>();
        UIStretch(canvas->GetTransform());
        // Fixes the canvas at 1560 by 720, the space that the positions and regions in these tests
        // are written in.
        canvas->GetTransform()->SetSizeDelta({1560, 720});
        auto* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        m_Camera = camera->AddComponent<engine::Camera>();
        std::vector<kTAG> tags{kTAG::UICanvas};
        // The managers are given the tag, so the canvas has to exist and carry that tag before
        // this point.
        CanvasManager::Instance()->Initilaization(tags);
        UIOrderManager::Instance()->Initilaization(tags);
        UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, tags);
        // Clearing comes before InstallPictures(); the other way round it would throw away the
        // packs just added.
        BundleManager::Instance()->ClearLoadedBundles();
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        InstallPictures();
        RegisterTemplates();
    }
    void TearDown() override {
        // HasInstance() is asked first because Instance() would create a manager just to dispose
        // of it in a test that did not use one. The manager goes before the bundles are cleared,
        // while the pictures its layers show are still loaded.
        if (TestManager::HasInstance()) TestManager::Instance()->DisposeObject();
        BundleManager::Instance()->ClearLoadedBundles();
        // The VNTools settings are static and outlive a test, and a test may switch the resource
        // path, so they are initialised here as well as in SetUp.
        VNTools::Initialization();
        EngineTest::TearDown();
    }

    // The manager with every layer but the debug one, over the episode and options.
    TestManager& Manager(const std::string& episodeJson, const std::string& optionsJson = "[]",
                         const std::string& regionsJson = "[]") {
        // This is the shared instance, so a second call in the same test sets up the same manager
        // again with new lists instead of making another one.
        TestManager& m = *TestManager::Instance();
        std::vector<VNStoryData> steps;
        std::vector<VNSelectData> options;
        std::vector<VNInferenceData> regions;
        std::string error;
        // EXPECT is used because the function returns a reference, which ASSERT macros do not
        // allow. After a parse error the setup goes on with whatever was read and the test is
        // marked as failed.
        EXPECT_TRUE(ParseVNList(episodeJson, steps, &error)) << error;
        EXPECT_TRUE(ParseVNList(optionsJson, options, &error)) << error;
        EXPECT_TRUE(ParseVNList(regionsJson, regions, &error)) << error;
        m.OnBackgroundEvent<TestBackground>(kBACKGROUND);
        m.OnScreenEffectEvent<TestScreenEffect>(kSCREEN_EFFECT);
        m.OnCharacterEvent<TestCharacter>(kCHARACTER);
        m.OnIllustEvent<TestIllust>(kILLUST);
        m.OnScriptEvent<TestScript>(kSCRIPT);
        m.OnChattingEvent<TestChatting>(kCHATTING);
        m.OnRewardEvent<TestReward>(kREWARD);
        m.OnSelectEvent<TestSelect>(kSELECT, options);
        m.OnInferenceEvent<TestInference>(kINFERENCE, regions);
        // The steps are handed over after the layers are made, and nothing plays until the test
        // calls Play().
        m.SetEpisodeData(std::move(steps));
        return m;
    }
    static std::string Fixture(const std::string& name) { return testpacks::ReadSource("tests/client/story/vn/" + name); }

    // The cast holds because Manager() makes this layer from the kSCRIPT template, which adds a
    // TestScript. There is no null check, so the layer must exist.
    static TestScript& Script() { return *static_cast<TestScript*>(TestManager::Instance()->m_Script.Get()); }
    static std::string Line() {
        // The script layer has two labels, one in the talk box and one outside it; this asks for
        // the one that fits the current record. Without a label the line reads as empty.
        engine::Text* label = Script().GetLabelWithType();
        return label ? label->GetText() : std::string();
    }
    // The middle of a 1560 by 720 screen. A tap that is not accepted fails the test, but the
    // assertion leaves only this helper, not the test that called it.
    static void Tap() { ASSERT_TRUE(engine::InputDriver::TapAt({780, 360})); }
    // Frames until the condition holds; the frames it took, or -1 after `limit` frames.
    static int FramesUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            // Checked before a frame is run, so 0 means the condition already held. The default
            // limit of 2000 frames is about 33 seconds of game time.
            if (condition()) return i;
            Frame(kFRAME);
        }
        return -1;
    }
    // The step shown up to its last stage.
    static void Settle() {
        // Choices, regions and rewards are not waited for, so a step that offers one still
        // settles. Called before Play(), it returns at once.
        ASSERT_GE(FramesUntil([] { return TestManager::Instance()->StagesEnded(); }), 0);
    }

    // Owned by the scene object made in SetUp, not by the fixture.
    engine::Camera* m_Camera = nullptr;
};

} // namespace vntest
