/*
 * Checks who owns what among materials, property blocks, render textures, pipeline features and
 * volume profiles. The recurring pattern is a shared asset and a private copy: the first request
 * for the private one makes it, later requests return the same one, and edits to it never reach
 * the shared asset. The other tests cover fallback values, limits, refused calls that are logged,
 * and the global render state that Engine::Reset clears. LogCapture is created just before the
 * calls whose messages are counted.
 */
#include <memory>

#include "engine/assets/AssetTypes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RenderAssetsTest : public EngineTest {};

TEST_F(RenderAssetsTest, MaterialCopiesAreIndependent) {
    auto texture = std::make_shared<Texture2D>("Noise", 64, 64);
    Material original("UI/Monochrome", "Mono");
    original.SetFloat("_MonochromeLerp", 0.25f);
    original.SetColor("_TintColor", {1, 0, 0, 1});
    original.SetVector("_Offset", {1, 2, 3, 4});
    original.SetTexture("_NoiseTex", texture);
    original.EnableKeyword("GRAY_ON");
    original.SetRenderQueue(3100);

    // The copy constructor takes over name, shader, properties, keywords and queue. The edits
    // below then go to the copy while the checks read the original.
    auto copy = std::make_shared<Material>(original);
    copy->SetFloat("_MonochromeLerp", 1);
    copy->DisableKeyword("GRAY_ON");
    copy->EnableKeyword("BLUR");
    EXPECT_FLOAT_EQ(original.GetFloat("_MonochromeLerp"), 0.25f);
    EXPECT_TRUE(original.IsKeywordEnabled("GRAY_ON"));
    EXPECT_FALSE(original.IsKeywordEnabled("BLUR"));
    EXPECT_EQ(copy->Name(), "Mono");
    EXPECT_EQ(copy->ShaderName(), "UI/Monochrome");
    EXPECT_EQ(copy->GetColor("_TintColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy->GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
    // The texture is shared: both materials hold the same pointer, and copying a material does not
    // clone it.
    EXPECT_EQ(copy->GetTexture("_NoiseTex"), texture);
    EXPECT_EQ(copy->RenderQueue(), 3100);
    EXPECT_EQ(copy->ShaderKeywords(), (std::vector<std::string>{"BLUR"}));

    Material other;
    other.CopyPropertiesFromMaterial(original);
    EXPECT_FLOAT_EQ(other.GetFloat("_MonochromeLerp"), 0.25f);
    EXPECT_TRUE(other.IsKeywordEnabled("GRAY_ON"));
    // Only properties and keywords come across. The queue of 3100 stays behind, and -1 means that
    // none was set.
    EXPECT_EQ(other.RawRenderQueue(), -1);
}

TEST_F(RenderAssetsTest, UnsetPropertiesReadAsTheirFallbacks) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetInt("_Missing"), 0);
    EXPECT_EQ(m.GetColor("_Missing"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.GetVector("_Missing"), Vector4{});
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    // With no queue set, the getter falls back to the geometry queue.
    EXPECT_EQ(m.RenderQueue(), Material::kGEOMETRY_QUEUE);
    m.SetRenderQueue(99999);
    // Queue values are limited to 5000 at the top.
    EXPECT_EQ(m.RenderQueue(), 5000);
    m.SetInt("_Stencil", 3);
    // An integer is stored as a float property, so it is found under that type.
    EXPECT_TRUE(m.HasFloat("_Stencil"));
    EXPECT_FALSE(m.HasColor("_Stencil"));
    // Without a name the colour goes to the property called Material::kCOLOR.
    m.SetColor({0, 1, 0, 1});
    EXPECT_EQ(m.GetColor(Material::kCOLOR), (Color{0, 1, 0, 1}));
}

TEST_F(RenderAssetsTest, RendererMakesItsOwnMaterialOnceAndKeepsABlock) {
    auto shared = std::make_shared<Material>("Sprites/Default", "Shared");
    auto* a = SceneObject::Create("A")->AddComponent<Renderer>();
    auto* b = SceneObject::Create("B")->AddComponent<Renderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call clones the shared material for this renderer and marks the name with
    // "(Instance)". The second one returns that clone, so changes to it last and do not touch the
    // other renderer.
    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Shared (Instance)");
    EXPECT_EQ(a->GetMaterial(), own);
    own->SetRenderQueue(3100);
    EXPECT_EQ(shared->RenderQueue(), Material::kGEOMETRY_QUEUE);
    EXPECT_EQ(b->SharedMaterial(), shared);

    MaterialPropertyBlock block;
    // Reading from a renderer that has no block gives an empty one.
    b->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat("_Enermy_Color_Switch", 1);
    b->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_Enermy_Color_Switch"), 1.0f);
    // The block belongs to the renderer, so its value does not appear in the material that both
    // renderers started from.
    EXPECT_FALSE(shared->HasProperty("_Enermy_Color_Switch"));
}

TEST_F(RenderAssetsTest, RenderTextureValidatesAndLocksItsDescriptionWhileCreated) {
    RenderTexture rt("_CustomCameraTexture", 1560 / 4, 720 / 4);
    EXPECT_TRUE(rt.SetAntiAliasing(1));
    EXPECT_TRUE(rt.Create());
    EXPECT_TRUE(rt.IsCreated());
    LogCapture log;
    // Size is locked from Create until Release. The refused call logs an error and leaves the
    // width at 1560 / 4 = 390.
    EXPECT_FALSE(rt.SetSize(10, 10));
    EXPECT_EQ(rt.Width(), 390);
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
    rt.Release();
    EXPECT_TRUE(rt.SetSize(10, 10));

    struct Bad {
        int W, H, Depth, Samples;
    };
    // Each entry breaks one rule: zero width, negative height, a depth of 8 bits, 3 samples.
    for (Bad b : {Bad{0, 10, 0, 1}, Bad{10, -1, 0, 1}, Bad{10, 10, 8, 1}, Bad{10, 10, 24, 3}}) {
        RenderTexture bad("bad", RenderTextureDescriptor{b.W, b.H, kRENDER_TEXTURE_FORMAT::ARGB32, b.Depth, b.Samples});
        EXPECT_FALSE(bad.Create());
        EXPECT_FALSE(bad.IsCreated());
    }
    // One error from the refused resize plus one for each of the four bad descriptions.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 5);
}

TEST_F(RenderAssetsTest, PipelineFeaturesSwitchByNameAndTheGlobalsReset) {
    // Counts the calls to Create, to show that adding a feature runs it exactly once.
    struct Counting : ScriptableRendererFeature {
        using ScriptableRendererFeature::ScriptableRendererFeature;
        int Created = 0;
        void Create() override { ++Created; }
    };
    auto main = std::make_shared<ScriptableRendererData>("Main");
    auto mosaic = std::make_shared<Counting>("Mosaic");
    auto twin = std::make_shared<Counting>("Mosaic");
    main->AddRendererFeature(mosaic);
    main->AddRendererFeature(twin);
    main->AddRendererFeature(nullptr);
    EXPECT_EQ(mosaic->Created, 1);
    // The null feature was skipped, while two features with the same name are both kept.
    ASSERT_EQ(main->RendererFeatures().size(), 2u);

    // Switches the first feature of that name only, so the twin stays active. Names are matched by
    // case, as the lower-case call below shows.
    EXPECT_TRUE(main->SetFeatureActive("Mosaic", false));
    EXPECT_FALSE(mosaic->IsActive());
    EXPECT_TRUE(twin->IsActive());
    EXPECT_FALSE(main->SetFeatureActive("mosaic", false));
    EXPECT_EQ(main->FindRendererFeature("Unknown"), nullptr);

    auto pipeline = std::make_shared<RenderPipelineAsset>("URP");
    // Returns the index of the added renderer, which GetRenderer then takes. An index out of range
    // gives null and a warning.
    EXPECT_EQ(pipeline->AddRenderer(main), 0);
    GraphicsSettings::SetRenderPipeline(pipeline);
    EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline()->GetRenderer(0), main.get());
    LogCapture log;
    EXPECT_EQ(pipeline->GetRenderer(2), nullptr);
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 1);

    auto copy = std::make_shared<RenderTexture>("_CustomCameraTexture", 4, 4);
    Shader::SetGlobalTexture("_CustomCameraTexture", copy);
    EXPECT_EQ(Shader::GetGlobalTexture("_CustomCameraTexture"), copy);
    EXPECT_EQ(Shader::GetGlobalTexture("_Other"), nullptr);
    // Clears the global state only: the pipeline and the texture are still held by the local
    // pointers, yet the getters return null.
    Engine::Reset();
    EXPECT_EQ(GraphicsSettings::CurrentRenderPipeline(), nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("_CustomCameraTexture"), nullptr);
}

TEST_F(RenderAssetsTest, VolumeEditsItsOwnProfileCopy) {
    auto shared = std::make_shared<VolumeProfile>("Story");
    shared->Add<Vignette>()->Intensity().SetValue(0.1f);
    auto* volume = SceneObject::Create("Volume")->AddComponent<Volume>();
    volume->SetSharedProfile(shared);
    // Asking which profile is in use makes no copy; the call to Profile below does, once.
    EXPECT_EQ(volume->ProfileInUse(), shared.get());

    VolumeProfile* own = volume->Profile();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(volume->Profile(), own);
    Vignette* vignette = nullptr;
    ASSERT_TRUE(own->TryGet(vignette));
    // These edits go to the private copy. The shared vignette still reads 0.1 at the end of the
    // block.
    vignette->Color().Override({1, 0, 0, 1});
    vignette->Center().Override({0.3f, 0.7f});
    vignette->Smoothness().Override(0);  // clamped to its minimum
    vignette->Rounded().Override(true);
    vignette->Intensity().Override(3);  // clamped to 1
    EXPECT_EQ(vignette->Smoothness().Value(), 0.01f);
    EXPECT_EQ(vignette->Intensity().Value(), 1.0f);
    EXPECT_FLOAT_EQ(shared->Get<Vignette>()->Intensity().Value(), 0.1f);

    ColorAdjustments* adjust = nullptr;
    EXPECT_FALSE(own->TryGet(adjust));
    // Passing true switches on the override state of the parameters, so the plain SetValue calls
    // that follow are enough.
    adjust = own->Add<ColorAdjustments>(true);
    EXPECT_TRUE(adjust->Saturation().OverrideState());
    adjust->Saturation().SetValue(-75);
    adjust->ColorFilter().SetValue({200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1});
    EXPECT_FALSE(shared->Has<ColorAdjustments>());

    LogCapture log;
    // A second Add of the same type gives back the existing component with a warning, so its
    // settings are not lost.
    EXPECT_EQ(own->Add<ColorAdjustments>(), adjust);
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 1);

    volume->SetWeight(1.0f / 3.0f);
    EXPECT_FLOAT_EQ(volume->Weight(), 1.0f / 3.0f);
    // Weights above 1 are cut to 1.
    volume->SetWeight(7);
    EXPECT_EQ(volume->Weight(), 1.0f);

    // Dropping the copy: the next effect starts again from the shared profile.
    volume->SetProfile(nullptr);
    EXPECT_FALSE(volume->HasInstantiatedProfile());
    VolumeProfile* fresh = volume->Profile();
    // The adjustments lived in the dropped copy, so the new one lacks them. The earlier pointers
    // into that copy are not used from here on.
    EXPECT_FALSE(fresh->Has<ColorAdjustments>());
    EXPECT_FLOAT_EQ(fresh->Get<Vignette>()->Intensity().Value(), 0.1f);
    EXPECT_TRUE(fresh->Remove<Vignette>());
    EXPECT_FALSE(fresh->Remove<Vignette>());

    auto* bare = SceneObject::Create("Bare")->AddComponent<Volume>();
    // With no shared profile there is nothing in use, but Profile still creates an empty one that
    // can be edited.
    EXPECT_EQ(bare->ProfileInUse(), nullptr);
    EXPECT_TRUE(bare->Profile()->Components().empty());
}

} // namespace
