/*
 * Checks UI effects, sizing helpers and motion components by building small scene objects and
 * comparing the resulting colours, materials, rectangles or positions with worked numbers. The
 * fixture supplies a five-vertex mesh and a parent of a chosen size. Most tests call the component
 * directly. Those that depend on start-up, a delay or animation advance the engine with Frame or
 * StepSeconds, so the checks before and after a step are not interchangeable.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "client/services/render/GrayscaleControl.h"
#include "client/foundation/ui/GyroMover.h"
#include "client/foundation/ui/ImageExtension.h"
#include "client/foundation/ui/LoopScrollRectExtension.h"
#include "client/services/render/MonochromeImage.h"
#include "client/foundation/ui/ParallaxBackground.h"
#include "client/foundation/ui/PrettySizeMaker.h"
#include "client/foundation/ui/RectTransformExtensions.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/ContentSizeFitterEx.h"
#include "engine/Engine.h"
#include "engine/assets/AssetTypes.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class LayoutAndGraphicsTest : public EngineTest {
protected:
    // A quad from (0, 0) to (100, 50) with a vertex halfway up and one halfway across.
    static std::vector<UIVertex> Quad() {
        // The tests pick vertices by index: 0 bottom left, 1 top left, 2 top right, 3 bottom
        // right, 4 centre. Reordering them would break the colour checks.
        return {{{0, 0, 0}, {}}, {{0, 50, 0}, {}}, {{100, 50, 0}, {}}, {{100, 0, 0}, {}}, {{50, 25, 0}, {}}};
    }
    Transform* MakeFrame(Vector2 size) {
        auto* parent = SceneObject::CreateUI("frame");
        parent->GetTransform()->SetSizeDelta(size);
        return parent->GetTransform();
    }
};
} // namespace

// The blend weight is the vertex's place within the mesh's own extent. The centre vertex at y = 25
// of 50 gets half of each colour, and 0.5 * 255 = 127.5 is expected to round up to 128.
TEST_F(LayoutAndGraphicsTest, AVerticalGradientRunsFromColorBAtTheBottomToColorAAtTheTop) {
    auto* obj = SceneObject::CreateUI("label");
    auto* image = obj->AddComponent<Image>();
    auto* gradient = obj->AddComponent<UIGradient>();
    gradient->ColorA = {1, 0, 0, 1};
    gradient->ColorB = {0, 0, 1, 1};
    auto vertices = Quad();
    gradient->ModifyMesh(vertices);
    EXPECT_EQ(vertices[0].color, (Color32{0, 0, 255, 255})) << "bottom";
    EXPECT_EQ(vertices[1].color, (Color32{255, 0, 0, 255})) << "top";
    EXPECT_EQ(vertices[4].color, (Color32{128, 0, 128, 255})) << "middle";

    // The gradient is multiplied by the image colour, alpha included: top red 1 * 0.5 gives 128,
    // and alpha 1 * 0.5 gives 128.
    image->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    gradient->ModifyMesh(vertices);
    EXPECT_EQ(vertices[1].color, (Color32{128, 0, 0, 128})) << "tinted by the image";

    gradient->GradientType = UIGradient::kTYPE::Horizontal;
    image->SetColor(Color::White());
    // The same vertices go in again while still holding the tinted colours. Full blue at vertex 1,
    // which had no blue before, shows that the result does not build on the old vertex colour.
    gradient->ModifyMesh(vertices);
    EXPECT_EQ(vertices[1].color, (Color32{0, 0, 255, 255})) << "left edge, whatever its height";
    EXPECT_EQ(vertices[3].color, (Color32{255, 0, 0, 255}));

    // Both vertices have y = 10, so the vertical extent is zero and the position within it would
    // be 0 / 0. The effect must fall back to the halfway blend.
    std::vector<UIVertex> flat{{{0, 10, 0}, {}}, {{100, 10, 0}, {}}};
    gradient->GradientType = UIGradient::kTYPE::Vertical;
    gradient->ModifyMesh(flat);
    EXPECT_EQ(flat[0].color, (Color32{128, 0, 128, 255})) << "a flat mesh takes the middle colour";

    gradient->SetEnabled(false);
    // A fresh quad is needed, since the old one still carries gradient colours and could not show
    // that the vertices were left alone.
    vertices = Quad();
    gradient->ModifyMesh(vertices);
    EXPECT_EQ(vertices[0].color, Color32{}) << "an inactive effect changes nothing";
}

TEST_F(LayoutAndGraphicsTest, GrayscaleUsesAnOwnCopyPerImage) {
    auto shared = std::make_shared<Material>("UI/Grayscale");
    auto make = [&](const char* name) {
        auto* obj = SceneObject::CreateUI(name);
        obj->AddComponent<Image>();
        auto* control = obj->AddComponent<GrayscaleControl>();
        // The material is assigned before any frame has run, so it is already there when the
        // component starts.
        control->grayscaleMaterial = shared;
        return control;
    };
    GrayscaleControl* a = make("a");
    GrayscaleControl* b = make("b");
    a->ToggleGrayscale(true);
    // Kept so that the checks after the frame can prove that starting reuses this copy, with its
    // amount of 1, and does not replace it.
    auto copy = a->instanceMaterial;
    ASSERT_TRUE(copy) << "toggling before the start makes the copy";
    Frame();
    EXPECT_EQ(a->GetComponent<Image>()->GetMaterial(), copy);
    EXPECT_FLOAT_EQ(copy->GetFloat("_GrayscaleAmount"), 1.0f);
    // The second control was never toggled, so its copy comes from the frame alone and begins at
    // 0.
    EXPECT_FLOAT_EQ(b->instanceMaterial->GetFloat("_GrayscaleAmount"), 0.0f);
    EXPECT_NE(b->instanceMaterial, copy);
    // The shared material must not even gain the property, otherwise one image's toggle could show
    // up on others using it.
    EXPECT_FALSE(shared->HasFloat("_GrayscaleAmount"));
    a->GetComponent<Image>()->SetColor({0.2f, 0.4f, 0.6f, 1});
    // Setting the image colour is followed by this call, which brings the material copy's colour
    // into line with the image.
    a->OnChangedColor();
    EXPECT_EQ(copy->GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    // The control was switched on above, so a click flips it off and the amount goes from 1 back
    // to 0.
    a->OnToggleButtonClick();
    EXPECT_FLOAT_EQ(copy->GetFloat("_GrayscaleAmount"), 0.0f);
}

TEST_F(LayoutAndGraphicsTest, MonochromeImagesDriveTheirOwnMaterial) {
    auto original = std::make_shared<Material>("UI/Monochrome");
    // The image, source material and tint are filled in while the template is built, because the
    // checks follow Instantiate directly with no frame between. The lambda holds its own shared
    // pointer to the material.
    Resources::RegisterTemplate("Prefabs/Test/Mono", [original](SceneObject& root) {
        auto* mono = root.AddComponent<MonochromeImage>();
        mono->m_Image = root.AddComponent<Image>();
        mono->m_OriginalMaterial = original;
        mono->m_Color = {1, 0.5f, 0.5f, 1};
    });
    auto* mono = Instantiate("Prefabs/Test/Mono")->GetComponent<MonochromeImage>();
    auto material = mono->m_Image->GetMaterial();
    ASSERT_TRUE(material);
    EXPECT_NE(material, original);
    EXPECT_EQ(material->GetColor("_TintColor"), (Color{1, 0.5f, 0.5f, 1}));
    mono->SetMonochromeValue(0.75f);
    EXPECT_FLOAT_EQ(mono->MonochromeValue(), 0.75f);
    // Changing the value writes to the instance's material only, so the original never gets the
    // property.
    EXPECT_FALSE(original->HasFloat("_MonochromeLerp"));
}

// The sprite is 512 by 256, a ratio of 2. A 100 by 100 frame is narrower than that, so height
// stays 100 and width becomes 200. A 300 by 100 frame is wider, so width stays 300 and height
// becomes 150. The direction names the axis that spills over, and is None when the ratios match.
TEST_F(LayoutAndGraphicsTest, PrettySizeCoversTheFrameAndOverflowsOneWay) {
    struct Case {
        const char* name;
        Vector2 frame;
        PrettySizeMaker::kSTRETH_DRIECTION direction;
        Vector2 size;
    };
    const Case cases[] = {
        {"a 2:1 picture in a square frame keeps the height", {100, 100}, PrettySizeMaker::kSTRETH_DRIECTION::Width, {200, 100}},
        {"a 2:1 picture in a 3:1 frame keeps the width", {300, 100}, PrettySizeMaker::kSTRETH_DRIECTION::Height, {300, 150}},
        {"an equal frame fits by width", {200, 100}, PrettySizeMaker::kSTRETH_DRIECTION::None, {200, 100}},
    };
    for (const Case& c : cases) {
        Transform* frame = MakeFrame(c.frame);
        auto* obj = SceneObject::CreateUI("picture", frame);
        // Stretched anchors and a non-zero size delta give a starting layout that matches none of
        // the expected sizes, so a pass has to come from the fitting.
        obj->GetTransform()->SetAnchorMin({0, 0});
        obj->GetTransform()->SetAnchorMax({1, 1});
        obj->GetTransform()->SetSizeDelta({40, 40});
        obj->AddComponent<Image>()->SetSprite(std::make_shared<Sprite>("art", 512, 256));
        obj->AddComponent<AspectRatioFitter>();
        auto* maker = obj->AddComponent<PrettySizeMaker>();
        maker->IsAuto = false;
        // Reset chooses the reference from what is on the object: the image here, a plain vector
        // for the object without an image below.
        maker->Reset();
        ASSERT_EQ(maker->m_ReferenceRect, PrettySizeMaker::kREF_RECT::ImageComponent);
        maker->MakePrettySize();
        EXPECT_EQ(maker->GetStrethDirection(), c.direction) << c.name;
        // No frame runs in this loop, so the fitter is told to apply its result before the size is
        // read.
        maker->RatioFitter()->UpdateRect();
        EXPECT_NEAR(obj->GetTransform()->RectSize().x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(obj->GetTransform()->RectSize().y, c.size.y, 1e-3f) << c.name;
    }

    auto* flat = SceneObject::CreateUI("flat", MakeFrame({100, 100}));
    // With a height of 0 the ratio would be 50 / 0. It is reported as 0, and MakePrettySize then
    // leaves both the fitter's mode and the size untouched.
    flat->GetTransform()->SetSizeDelta({50, 0});
    flat->AddComponent<AspectRatioFitter>()->SetAspectMode(kASPECT_MODE::None);
    auto* maker = flat->AddComponent<PrettySizeMaker>();
    maker->Reset();
    EXPECT_EQ(maker->m_ReferenceRect, PrettySizeMaker::kREF_RECT::Vector2Value);
    EXPECT_EQ(maker->GetSpriteRatio(), 0.0f);
    maker->MakePrettySize();
    EXPECT_EQ(maker->RatioFitter()->AspectMode(), kASPECT_MODE::None) << "no aspect: nothing is fitted";
    EXPECT_EQ(flat->GetTransform()->SizeDelta(), Vector2(50, 0));
}

TEST_F(LayoutAndGraphicsTest, SetAnchorTable) {
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    };
    // These starting anchors differ from those of the other presets, so an anchor that was not
    // written shows up. The BottomStretch row expects them to remain as they were.
    const Vector2 kept{0.25f, 0.75f};
    const Case cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},           {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},          {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}}, {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},       {AnchorPresets::BottomStretch, kept, kept},
        {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},   {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}}, {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}}, {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        Transform* t = SceneObject::CreateUI("slot", MakeFrame({200, 100}))->GetTransform();
        t->SetAnchorMin(kept);
        t->SetAnchorMax(kept);
        t->SetPivot({0.2f, 0.8f});
        t->SetSizeDelta({30, 40});
        // The last two arguments become the anchored position for each preset, while the pivot and
        // size delta must survive the call.
        RectTransformExtensions::SetAnchor(*t, c.preset, 7, -3);
        EXPECT_EQ(t->AnchorMin(), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(t->AnchorMax(), c.max) << static_cast<int>(c.preset);
        EXPECT_EQ(t->AnchoredPosition(), Vector2(7, -3));
        EXPECT_EQ(t->Pivot(), Vector2(0.2f, 0.8f));
        EXPECT_EQ(t->SizeDelta(), Vector2(30, 40));
    }
}

TEST_F(LayoutAndGraphicsTest, AFlickerOfTwoLastsThreeQuartersOfItsDurationAndEndsWhereItStarted) {
    auto* image = SceneObject::CreateUI("badge")->AddComponent<Image>();
    image->SetAlpha(0.8f);
    auto flicker = ImageExtension::DOFliker(*image, 0.1f, 2, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(flicker->Duration(), 0.75f);
    // At 0.185 s the alpha must already sit at the target. The next step brings the total to 0.785
    // s, past the 0.75 s duration, so the sequence has ended and the alpha is back at 0.8.
    Engine::StepSeconds(0.125f + 0.06f);
    EXPECT_NEAR(image->Alpha(), 0.1f, 1e-4f) << "held at the target";
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(flicker->IsActive());
    EXPECT_FLOAT_EQ(image->Alpha(), 0.8f);
    // A count of zero still returns a sequence object, just one with no parts.
    EXPECT_EQ(ImageExtension::DOFliker(*image, 0, 0, 1, 0.5f)->PartCount(), 0u);

    image->SetColor({0.3f, 0.6f, 0.9f, 1});
    // The braces select the byte overload, which passes the whole colour through 8 bits: red 0.3 *
    // 255 = 76.5 becomes 77. The float overload below keeps alpha at exactly 0.5, where a byte
    // would give 128 / 255.
    ImageExtension::SetAlpha(*image, std::uint8_t{128});
    EXPECT_FLOAT_EQ(image->Alpha(), 128 / 255.0f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 77 / 255.0f) << "8-bit precision";
    ImageExtension::SetAlpha(*image, 0.5f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 77 / 255.0f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
}

TEST_F(LayoutAndGraphicsTest, AShortListStaysDraggable) {
    auto* root = SceneObject::CreateUI("list");
    auto* list = root->AddComponent<RecyclingScrollList>();
    auto* viewport = SceneObject::CreateUI("viewport", root->GetTransform());
    viewport->GetTransform()->SetSizeDelta({500.5f, 300.5f});
    auto* content = SceneObject::CreateUI("content", viewport->GetTransform());
    auto* fitter = content->AddComponent<ContentSizeFitterEx>();
    list->SetViewport(viewport->GetTransform());
    list->SetContent(content->GetTransform());
    // The viewport and content are set first because the minimum size is derived from the
    // viewport: 500.5 by 300.5 gives 500 by 302. The minimum height exceeds the viewport's, which
    // leaves a short list some room to drag.
    LoopScrollRectExtension::MakeScrollable(*list);
    EXPECT_EQ(fitter->sizeMin, Vector2(0, 0)) << "one frame later";
    Frame();
    EXPECT_EQ(fitter->sizeMin, Vector2(500, 302));
    EXPECT_EQ(fitter->sizeMax.x, std::numeric_limits<float>::max());
}

TEST_F(LayoutAndGraphicsTest, TiltMovesTowardsThreeTimesTheRangeAndLayersSwing) {
    auto* obj = SceneObject::Create("bg");
    obj->GetTransform()->SetLocalPosition({40, 40, 5});
    auto* gyro = obj->AddComponent<GyroMover>();
    gyro->m_MoveRange = {10, 20};
    Frame();
    EXPECT_NEAR(obj->GetTransform()->LocalPosition().x, 0.0f, 1e-4f) << "lying flat, the start position is ignored";
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalPosition().z, 5.0f);
    // A full tilt along x aims for 3 * 10 = 30. One frame covers only part of the way, and half a
    // second later the position is within 0.01 of it.
    Device::SetAcceleration({1, 0, 0});
    Frame();
    float first = obj->GetTransform()->LocalPosition().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 30.0f);
    Engine::StepSeconds(0.5f);
    EXPECT_NEAR(obj->GetTransform()->LocalPosition().x, 30.0f, 0.01f);

    auto* layerObject = SceneObject::Create("layer");
    layerObject->GetTransform()->SetLocalPosition({5, 0, 0});
    auto* parallax = SceneObject::Create("parallax")->AddComponent<ParallaxBackground>();
    // The layer swings around its starting x of 5 by 2 each way, so it turns at 3 and 7. It is
    // added before the next frame runs.
    BackgroundSettings layer;
    layer.background = layerObject->GetTransform();
    layer.speed = 1;
    layer.moveDistance = 2;
    layer.easeType = kEASE::Linear;
    parallax->backgrounds.push_back(layer);
    std::vector<float> ends;  // each end as it is reached
    float lowest = 5, highest = 5;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frame();
        float x = layerObject->GetTransform()->LocalPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // Zero marks a position between the ends, which works because neither end is 0. The small
        // tolerance absorbs float error, and comparing with the last entry records an end once
        // even if several frames land on it.
        float end = x <= 3.0001f ? 3.0f : x >= 6.9999f ? 7.0f : 0.0f;
        if (end != 0 && (ends.empty() || ends.back() != end)) ends.push_back(end);
    }
    EXPECT_EQ(ends, (std::vector<float>{3, 7, 3, 7})) << "a second per leg: left first, then right, and on";
    EXPECT_NEAR(lowest, 3.0f, 1e-3f);
    EXPECT_NEAR(highest, 7.0f, 1e-3f);
}
