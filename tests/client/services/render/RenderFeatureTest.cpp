/*
 * Drives the client's rendering helpers through small hand-built pipelines, cameras and sprites,
 * and checks the engine state that results. A fixture starts the engine, opens a preferences
 * folder and can install a pipeline of three renderers, whose feature flags the switch tests then
 * read back by position. The grab pass tests render a camera into a context and look at the
 * commands that were executed. Order matters in several places: the pipeline has to be in place
 * before the manager's first switch, and some results are read only after a quit, a camera update
 * or a frame.
 */
#include <filesystem>
#include <memory>
#include <optional>

#include "client/app/SceneLoader.h"
#include "client/app/SettingManager.h"
#include "client/services/render/CustomGrabPassFeature.h"
#include "client/services/render/CustomLockCameraY.h"
#include "client/services/render/SpriteRenderQueue.h"
#include "client/services/render/URPCameraStackComponent.h"
#include "client/services/render/URPManager.h"
#include "engine/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/ui/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Sets the flag explicitly, so a test's starting state does not depend on the default of a new
// feature.
std::shared_ptr<ScriptableRendererFeature> Feature(const std::string& name, bool active) {
    auto f = std::make_shared<ScriptableRendererFeature>(name);
    f->SetActive(active);
    return f;
}

class RenderFeatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the name keeps test processes that run side by side from sharing
        // preferences. Tests within one process reuse the name, which works because TearDown
        // removes the folder.
        m_Prefs = std::filesystem::temp_directory_path() / ("brackwen_render_" + std::to_string(::getpid()));
        Preferences::Open(m_Prefs.string());
    }
    void TearDown() override {
        // Puts the flag back here and not in the test that sets it, so it is reset even when an
        // assertion ends that test early.
        SettingManager::Settings()->IsSubwayMode = false;
        EngineTest::TearDown();
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, so a leftover folder cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_Prefs, ignored);
    }
    // Renderers 0 (main), 1 and 2 (UI).
    void InstallPipeline() {
        auto asset = std::make_shared<RenderPipelineAsset>("pipeline");
        m_Main = std::make_shared<ScriptableRendererData>("main");
        m_Main->AddRendererFeature(Feature("Outline", true));
        m_Main->AddRendererFeature(Feature("Mosaic", false));
        // Two features named Mosaic, at 0 and 2, stand around one whose name merely begins with
        // Mosaic, at 1. This layout shows whether a switch compares the whole name and whether it
        // stops at the first match.
        m_UI = std::make_shared<ScriptableRendererData>("ui");
        m_UI->AddRendererFeature(Feature("Mosaic", false));
        m_UI->AddRendererFeature(Feature("MosaicRenderFeature", true));
        m_UI->AddRendererFeature(Feature("Mosaic", false));
        m_UI->AddRendererFeature(Feature("Blur", true));
        asset->AddRenderer(m_Main);
        // Fills index 1, so that the UI renderer lands at index 2.
        asset->AddRenderer(std::make_shared<ScriptableRendererData>("other"));
        asset->AddRenderer(m_UI);
        GraphicsSettings::SetRenderPipeline(asset);
    }
    // The index counts features in the order they were added: Active(m_UI, 3) is Blur and
    // Active(m_Main, 0) is Outline.
    bool Active(const std::shared_ptr<ScriptableRendererData>& r, int i) const { return r->RendererFeatures()[i]->IsActive(); }

    std::filesystem::path m_Prefs;
    std::shared_ptr<ScriptableRendererData> m_Main, m_UI;
};
} // namespace

TEST_F(RenderFeatureTest, FeaturesSwitchByNameAndGetTheirFirstReadSwitchesBackAtQuit) {
    InstallPipeline();
    URPManager* manager = URPManager::Instance();
    manager->SetActiveRenderFeatureUI("Mosaic", true);
    EXPECT_TRUE(Active(m_UI, 0));
    EXPECT_FALSE(Active(m_UI, 2)) << "only the first feature of the name";
    manager->SetActiveRenderFeatureDefault("Outline", false);
    EXPECT_FALSE(Active(m_Main, 0));
    EXPECT_FALSE(Active(m_Main, 1)) << "the main renderer's own Mosaic is another feature";
    manager->SetActiveRenderFeatureUI("Nothing", true);
    // No switch call names Blur, yet it is on again after the quit. The manager's record of first
    // states therefore covers more than the features it was asked to switch.
    m_UI->RendererFeatures()[3]->SetActive(false);  // changed behind the manager's back

    // The quit triggers the restore: the first UI Mosaic goes from on back to off, and Outline
    // from off back to on.
    Engine::Quit();
    EXPECT_FALSE(Active(m_UI, 0));
    EXPECT_TRUE(Active(m_UI, 1));
    EXPECT_TRUE(Active(m_UI, 3));
    EXPECT_TRUE(Active(m_Main, 0));
}

TEST_F(RenderFeatureTest, WithoutAPipelineTheSwitchesDoNothing) {
    // The manager settles on having no renderers when it is first used without a pipeline. That is
    // why the other tests install theirs before they ask for the instance.
    URPManager* manager = URPManager::Instance();
    manager->SetActiveRenderFeatureUI("Mosaic", true);
    InstallPipeline();  // too late for a manager that found none
    manager->SetActiveRenderFeatureUI("Mosaic", true);
    EXPECT_FALSE(Active(m_UI, 0));
}

TEST_F(RenderFeatureTest, TheGuidingMosaicFollowsThePlatformUnlessThePlayerCensors) {
    struct Case {
        bool censored;
        kSTORE_PLATFORM platform;
        // An empty value means "leave the features as they are", which is not the same as false,
        // which switches them off.
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {false, kSTORE_PLATFORM::QPX, true},      {false, kSTORE_PLATFORM::Vantrel, false},
        {false, kSTORE_PLATFORM::Google, false},  {false, kSTORE_PLATFORM::Steam, false},
        {true, kSTORE_PLATFORM::QPX, std::nullopt}, {true, kSTORE_PLATFORM::Vantrel, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URPManager::GuidingMosaicSwitch(c.censored, c.platform), c.expected)
            << c.censored << " " << static_cast<int>(c.platform);

    InstallPipeline();
    // Switched on by hand so that both outcomes can be seen: the censored update has to leave it
    // on, the uncensored one has to turn it off.
    m_UI->RendererFeatures()[0]->SetActive(true);
    // This setting supplies the censored argument of the table above.
    SettingManager::Settings()->IsSubwayMode = true;
    URPManager::Instance()->UpdateGuidingMosaicRenderFeatureUI();
    EXPECT_TRUE(Active(m_UI, 0)) << "censoring leaves the switches alone";
    SettingManager::Settings()->IsSubwayMode = false;
    URPManager::Instance()->UpdateGuidingMosaicRenderFeatureUI();
    EXPECT_FALSE(Active(m_UI, 0)) << "this edition is not QPX";
    // MosaicRenderFeature started on and was never touched by hand, so the update switches this
    // second name as well as Mosaic.
    EXPECT_FALSE(Active(m_UI, 1));
}

TEST_F(RenderFeatureTest, TheGrabCopyIsDownsampledWithoutDepthOrMultisampling) {
    struct Case {
        kDOWNSAMPLING method;
        int width, height;
    };
    // The x2 method halves each side and both x4 methods quarter it: 1560 / 4 = 390 and 720 / 4 =
    // 180.
    const Case cases[] = {{kDOWNSAMPLING::None, 1560, 720},
                          {kDOWNSAMPLING::x2Bilinear, 780, 360},
                          {kDOWNSAMPLING::x4Box, 390, 180},
                          {kDOWNSAMPLING::x4Bilinear, 390, 180}};
    // The source has 24 depth bits and 4 samples, so a descriptor copied without changes would
    // fail the last two checks.
    RenderTextureDescriptor target{1560, 720, kRENDER_TEXTURE_FORMAT::ARGB32, 24, 4};
    for (const Case& c : cases) {
        RenderTextureDescriptor copy = CustomGrabPassFeature::GrabPass::CopyDescriptor(target, c.method);
        EXPECT_EQ(copy.Width, c.width) << static_cast<int>(c.method);
        EXPECT_EQ(copy.Height, c.height);
        EXPECT_EQ(copy.DepthBufferBits, 0);
        EXPECT_EQ(copy.MsaaSamples, 1);
    }
}

TEST_F(RenderFeatureTest, AGrabPassCopiesTheCameraThenTheFilteredPassDrawsAfterIt) {
    CustomGrabPassFeature::Settings settings;
    settings.downsamplingMethod = kDOWNSAMPLING::x4Box;
    // The empty tag is dropped and the order of the others kept, which leaves the two pass names
    // that the draw command also carries further down.
    settings.shaderTagStrings = {"UniversalForward", "", "SRPDefaultUnlit"};
    settings.layerMask = 1 << 5;
    ScriptableRendererData data("main");
    auto feature = std::make_shared<CustomGrabPassFeature>("Grab", settings);
    data.AddRendererFeature(feature);
    EXPECT_EQ(feature->GetRenderPass()->ShaderTags(), (std::vector<std::string>{"UniversalForward", "SRPDefaultUnlit"}));
    // The settings above name no event, so this is the feature's own choice: one step after
    // whatever is queued at BeforeRenderingPostProcessing itself.
    EXPECT_EQ(feature->GetRenderPass()->renderPassEvent, RenderPassEvent::BeforeRenderingPostProcessing + 1);

    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->SetTargetTexture(std::make_shared<RenderTexture>("screen", 1560, 720, 24));
    RenderingData rendering{camera, camera->TargetTexture()};
    ScriptableRenderer renderer;
    ScriptableRenderContext context;
    renderer.RenderCamera(data, context, rendering);

    auto copy = feature->GetGrabPass()->Destination();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 390);
    EXPECT_EQ(copy->Height(), 180);
    EXPECT_EQ(copy->Name(), "_CustomCameraTexture");
    EXPECT_TRUE(copy->IsCreated());
    EXPECT_EQ(Shader::GetGlobalTexture("_CustomCameraTexture"), copy);
    const auto& done = context.ExecutedCommands();
    // The positions prove the order. The blit into the copy is at index 1 and the filtered draw at
    // index 4, so the copy is filled before anything drawn by the second pass can sample it.
    ASSERT_EQ(done.size(), 6u);
    EXPECT_EQ(done[1].Command.Kind, CommandBuffer::kCOMMAND::Blit);
    EXPECT_EQ(done[1].Command.Source, camera->TargetTexture());
    EXPECT_EQ(done[1].Command.Destination, copy);
    EXPECT_EQ(done[4].Buffer, "FilteredRenderPass");
    EXPECT_EQ(done[4].Command.Kind, CommandBuffer::kCOMMAND::DrawRenderers);
    EXPECT_EQ(done[4].Command.Filtering.LayerMask, 1 << 5);
    EXPECT_EQ(done[4].Command.Drawing.ShaderPassNames.size(), 2u);
    // Every command buffer taken from the pool has to be returned by the end of the render;
    // otherwise the count would grow with each frame.
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), 0);

    // The check compares pointers, not sizes, so a fresh texture of the same 390 by 180 would fail
    // it.
    renderer.RenderCamera(data, context, rendering);
    EXPECT_EQ(feature->GetGrabPass()->Destination(), copy) << "the same target keeps its copy";

    camera->SetCameraType(kCAMERA_TYPE::Preview);
    // A separate context, so that an empty list can only be the result of this render.
    ScriptableRenderContext preview;
    renderer.RenderCamera(data, preview, rendering);
    EXPECT_TRUE(preview.ExecutedCommands().empty()) << "a preview camera gets neither pass";
}

TEST_F(RenderFeatureTest, WithoutShaderTagsOnlyTheGrabHappens) {
    CustomGrabPassFeature::Settings settings;
    settings.shaderTagStrings = {"", ""};
    ScriptableRendererData data("main");
    data.AddRendererFeature(std::make_shared<CustomGrabPassFeature>("Grab", settings));
    auto* camera = SceneObject::Create("camera")->AddComponent<Camera>();
    RenderingData rendering{camera, nullptr};
    ScriptableRenderer renderer;
    ScriptableRenderContext context;
    renderer.RenderCamera(data, context, rendering);
    // With both tags empty there is no shader pass left to draw, so the filtered pass adds
    // nothing: three commands remain of the six that the tagged setup gives.
    ASSERT_EQ(context.ExecutedCommands().size(), 3u);
    EXPECT_EQ(context.ExecutedCommands()[0].Buffer, "CustomGrabPass");
}

TEST_F(RenderFeatureTest, StackedCamerasAreAppendedInOrderAndStayWhenTheirComponentIsDisabled) {
    auto* mainObject = SceneObject::Create("main");
    mainObject->SetTag(Camera::kMAIN_CAMERA_TAG);
    Camera* main = mainObject->AddComponent<Camera>();
    // The late prefab is registered first, so a correct stack cannot come from registration order.
    // The init capture copies the structured binding, which C++17 does not let a lambda capture by
    // name.
    for (auto [path, order] : {std::pair{"Prefabs/Test/OverlayLate", 2}, std::pair{"Prefabs/Test/OverlayEarly", 1}})
        Resources::RegisterTemplate(path, [order = order](SceneObject& root) {
            auto* camera = root.AddComponent<Camera>();
            camera->SetRenderType(kCAMERA_RENDER_TYPE::Overlay);
            auto* stack = root.AddComponent<URPCameraStackComponent>();
            stack->Order = order;
            stack->StackableCamera = camera;
        });
    // The loader's own camera has no Order; in both stacks checked below it comes after the
    // prefabs' cameras.
    auto* own = SceneObject::Create("loader camera")->AddComponent<Camera>();
    own->SetRenderType(kCAMERA_RENDER_TYPE::Overlay);
    SceneLoader::Instance()->SetCamera(own);

    SceneObject* late = Instantiate("Prefabs/Test/OverlayLate");
    EXPECT_EQ(main->CameraStack(), (std::vector<Camera*>{late->GetComponent<Camera>(), own}));
    // With the stack emptied, the next instantiation has to append the whole list again, sorted by
    // Order (1 before 2), and not just the new camera.
    main->ClearStack();
    SceneObject* early = Instantiate("Prefabs/Test/OverlayEarly");
    EXPECT_EQ(main->CameraStack(), (std::vector<Camera*>{early->GetComponent<Camera>(), late->GetComponent<Camera>(), own}));
    EXPECT_EQ(SceneLoader::Instance()->StackableCameras().front(), early->GetComponent<URPCameraStackComponent>());

    // List and stack part ways here: the loader's list drops to one entry, while the main camera
    // keeps all three, including the one on the inactive object.
    late->SetActive(false);
    EXPECT_EQ(SceneLoader::Instance()->StackableCameras().size(), 1u);
    EXPECT_EQ(main->CameraStack().size(), 3u) << "nothing is taken off the stack";
}

TEST_F(RenderFeatureTest, TheLockedCameraKeepsItsHeightAndTheSpriteItsQueue) {
    auto* target = SceneObject::Create("target")->GetTransform();
    target->SetPosition({4, 3, 0});
    auto* vcamObject = SceneObject::Create("vcam");
    auto* vcam = vcamObject->AddComponent<VirtualCamera>();
    vcam->SetFollow(target);
    // The target sits at x 4 and y 3, but the camera ends at x 4 and y 10: the component replaces
    // the height and lets x follow. The 10 is its own default, as nothing is set here.
    vcamObject->AddComponent<CustomLockCameraY>();
    vcam->UpdateCameraState(1.0f / 60);
    EXPECT_FLOAT_EQ(vcam->State().RawPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(vcam->State().RawPosition.x, 4.0f);

    auto shared = std::make_shared<Material>("Sprites/Default");
    auto* spriteObject = SceneObject::Create("sprite");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetSharedMaterial(shared);
    spriteObject->AddComponent<SpriteRenderQueue>();
    Frame();
    // The new queue goes to the sprite's own material, so other sprites that use the shared one
    // keep their drawing order.
    EXPECT_EQ(sprite->GetMaterial()->RenderQueue(), 3100);
    EXPECT_EQ(shared->RawRenderQueue(), -1) << "the shared material is left alone";
}
