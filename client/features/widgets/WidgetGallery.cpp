/*
 * Builds the gallery scene in code: camera, canvas and event system first, then a slide banner on
 * the left and a sticker panel on the right. Registration hands three template builders and one
 * scene builder to the engine under names. The scene builder loads the banner, marker and sticker
 * templates by those names, so they have to be registered before it runs. Small helpers make the
 * captions and tiles, and the widgets are wired by writing their public fields directly. Click
 * handlers hold engine::Ref handles and test them before use, so a click whose target is gone does
 * nothing.
 */
#include "client/features/widgets/WidgetGallery.h"

#include <string>
#include <tuple>

#include "client/foundation/content/ResourceManager.h"
#include "client/features/widgets/StickerPanel.h"
#include "client/features/widgets/UISlideBanner.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/SUI.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
namespace wg = widgetgallery;

constexpr Vector2 kBANNER_SIZE{600, 240};
constexpr int kBANNER_PICTURES = 3;

engine::Text* Label(Transform* parent, const char* name, const char* text, Vector2 corner, Vector2 size, Vector2 position, float fontSize) {
    SceneObject* obj = UIPinned(parent, name, corner, size, position);
    engine::Text* label = UITextStyle(obj->AddComponent<engine::Text>(), fontSize);
    label->SetText(text);
    // The text takes no pointer hits, so it can't block a control it lies on, such as a banner
    // caption over the viewport's button.
    label->SetRaycastTarget(false);
    return label;
}

// A coloured tile with a caption: a button's or a handle's face.
SceneObject* Tile(Transform* parent, const char* name, const char* text, Vector2 corner, Vector2 size, Vector2 position, float fontSize) {
    SceneObject* button = UIPinned(parent, name, corner, size, position);
    button->AddComponent<engine::Image>()->SetColor({0.25f, 0.45f, 0.75f, 1});
    SceneObject* caption = SceneObject::CreateUI("Text", button->GetTransform());
    UIStretch(caption->GetTransform());
    engine::Text* label = UITextStyle(caption->AddComponent<engine::Text>(), fontSize);
    label->SetText(text);
    // The caption is stretched over the whole tile. As a raycast target it would be hit in place
    // of the tile's image, which is the surface of the button or handle.
    label->SetRaycastTarget(false);
    return button;
}

SceneObject* GalleryButton(Transform* parent, const char* name, const char* text, Vector2 corner, Vector2 size, Vector2 position,
                           float fontSize) {
    SceneObject* button = Tile(parent, name, text, corner, size, position, fontSize);
    // The Button goes on the tile's root beside its Image, which is where BuildStickerPanel
    // fetches it again with GetComponent.
    button->AddComponent<engine::Button>();
    return button;
}

// The banners' pictures take turns: the template shows the last, its three copies the first to the third.
void BuildBannerImage(SceneObject& root) {
    UIPlace(&root, UIAnchor::kLEFT, kBANNER_SIZE);
    const Transform* row = root.GetTransform()->Parent();
    // The new object already counts among the row's children. The first sees 1, so (1 + 3 - 2) % 3
    // + 1 = 3; the next three see 2, 3 and 4 and get 1, 2 and 3. Without a parent the count is
    // taken as 1, which gives picture 3.
    const int picture = ((row ? row->ChildCount() : 1) + kBANNER_PICTURES - 2) % kBANNER_PICTURES + 1;
    auto* image = root.AddComponent<engine::Image>();
    image->SetSprite(ResourceManager::LoadResourceSprite("Textures/WidgetGallery/Banner_" + std::to_string(picture)));
    const std::string caption = "Banner " + std::to_string(picture);
    Label(root.GetTransform(), "Caption", caption.c_str(), UIAnchor::kBOTTOM_LEFT, {260, 50}, {20, 16}, 30);
}

void BuildMarker(SceneObject& root) {
    UIPlace(&root, UIAnchor::kCENTER, {24, 24});
    root.AddComponent<engine::Image>()->SetColor({0.3f, 0.3f, 0.35f, 1});
}

// Builds one sticker: the picture and the corner controls are separate stretched children, so the
// controls can be handled as one object through m_Buttons without touching the picture.
void BuildSticker(SceneObject& root) {
    UIPlace(&root, UIAnchor::kCENTER, {160, 160});
    auto* sticker = root.AddComponent<Sticker>();
    sticker->m_Sticker = &root;
    SceneObject* picture = SceneObject::CreateUI("Picture", root.GetTransform());
    UIStretch(picture->GetTransform());
    sticker->m_StickerImage = picture->AddComponent<engine::Image>();
    sticker->m_StickerImage->SetSprite(ResourceManager::LoadResourceSprite("Textures/WidgetGallery/Sticker_1"));
    SceneObject* buttons = SceneObject::CreateUI("Buttons", root.GetTransform());
    UIStretch(buttons->GetTransform());
    sticker->m_Buttons = buttons;
    // The listeners and handles keep this Ref instead of the raw pointer, because they may be
    // called after the sticker has been destroyed.
    engine::Ref<Sticker> self(sticker);
    // Centred on the sticker's corners.
    auto corner = [&](const char* name, const char* text, Vector2 anchor) {
        SceneObject* b = Tile(buttons->GetTransform(), name, text, anchor, {60, 60}, {}, 20);
        // With the pivot in its middle, a 60 by 60 tile reaches 30 units past the sticker's edges
        // at its corner.
        b->GetTransform()->SetPivot({0.5f, 0.5f});
        return b;
    };
    // This lambda and the one above capture by reference, which holds because they run only inside
    // this function. The click listeners outlive it, so they copy self instead.
    auto button = [&](const char* name, const char* text, Vector2 anchor) {
        return corner(name, text, anchor)->AddComponent<engine::Button>();
    };
    button("Mirror", "Flip", UIAnchor::kTOP_LEFT)->OnClick().AddListener([self] {
        if (Sticker* st = self.Get()) st->OnTouchChangeButton();
    });
    button("Delete", "Del", UIAnchor::kTOP_RIGHT)->OnClick().AddListener([self] {
        if (Sticker* st = self.Get()) st->OnTouchDeleteButton();
    });
    // The handles take presses and drags, not clicks.
    for (const auto& [name, text, anchor, kind] : {std::tuple{"Rotate", "Turn", UIAnchor::kBOTTOM_RIGHT, StickerHandle::kKIND::Rotate},
                                                   std::tuple{"Resize", "Size", UIAnchor::kBOTTOM_LEFT, StickerHandle::kKIND::Resize}}) {
        SceneObject* handle = corner(name, text, anchor);
        // Replaces the blue that Tile set, so the drag handles look different from the two click
        // buttons.
        handle->GetComponent<engine::Image>()->SetColor({0.85f, 0.55f, 0.2f, 1});
        auto* grip = handle->AddComponent<StickerHandle>();
        grip->m_Kind = kind;
        grip->m_Target = self;
    }
}

void BuildSlideBanner(Transform* parent) {
    SceneObject* block = UIPinned(parent, "SlideBanner", UIAnchor::kTOP_LEFT, {640, 330}, {40, -110});
    auto* banner = block->AddComponent<UISlideBanner>();
    // The viewport is exactly one picture in size and its Mask clips the longer row inside it, so
    // one banner shows at a time.
    SceneObject* viewport = UIPinned(block->GetTransform(), "Viewport", UIAnchor::kTOP, kBANNER_SIZE, {});
    viewport->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 1});
    viewport->AddComponent<engine::Mask>();
    // The button sits on the viewport rather than on a picture, so a single button serves
    // whichever banner is showing.
    banner->m_BannerButton = viewport->AddComponent<engine::Button>();
    SceneObject* row = UIPinned(viewport->GetTransform(), "Row", UIAnchor::kLEFT, {kBANNER_SIZE.x * 3, kBANNER_SIZE.y}, {});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    // With expanding and size control off, the layout only places the children side by side, and
    // each picture keeps the 600 by 240 its builder gave it.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleLeft);
    banner->m_RootBanner = row->GetTransform();
    banner->m_BannerImageTemplate = engine::Resources::Load(wg::kBANNER_TEMPLATE);
    // The instance has to be created under the row, because BuildBannerImage picks its picture
    // from the number of children there. If the template isn't registered, m_BannerImage is left
    // as it was.
    if (banner->m_BannerImageTemplate)
        banner->m_BannerImage = engine::Instantiate(*banner->m_BannerImageTemplate, row->GetTransform())->GetComponent<engine::Image>();

    SceneObject* bars = UIPinned(block->GetTransform(), "SlideBar", UIAnchor::kBOTTOM, {120, 40}, {0, 20});
    auto* barLayout = bars->AddComponent<engine::HorizontalLayoutGroup>();
    // For example, three markers of 24 with gaps of 12 take 3 * 24 + 2 * 12 = 96 of the bar's 120
    // units.
    barLayout->SetSpacing(12);
    barLayout->SetChildForceExpandWidth(false);
    barLayout->SetChildForceExpandHeight(false);
    barLayout->SetChildControlWidth(false);
    barLayout->SetChildControlHeight(false);
    barLayout->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
    banner->m_SlideBarImageTemplate = engine::Resources::Load(wg::kMARKER_TEMPLATE);
    if (banner->m_SlideBarImageTemplate)
        banner->m_SlideBarImage = engine::Instantiate(*banner->m_SlideBarImageTemplate, bars->GetTransform())->GetComponent<engine::Image>();

    banner->m_BannerHoldTime = 2;
    banner->m_BannerSlideTime = 0.5f;
    banner->m_BannerSlideCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // One picture width to the left: the row ends a slide at x = -600, where the next picture
    // fills the viewport.
    banner->m_SlideEndPosition = {-kBANNER_SIZE.x, 0, 0};
    banner->m_SlideBarEnableColor = engine::Color::White();
    banner->m_SlideBarDisableColor = {0.55f, 0.55f, 0.6f, 1};
}

void BuildStickerPanel(Transform* parent, engine::Canvas* canvas) {
    SceneObject* obj = UIPinned(parent, "StickerPanel", UIAnchor::kTOP_RIGHT, {760, 460}, {-40, -110});
    obj->AddComponent<engine::Image>()->SetColor({0.82f, 0.84f, 0.88f, 1});
    auto* panel = obj->AddComponent<StickerPanel>();
    panel->m_StickerPrefab = engine::Resources::Load(wg::kSTICKER_TEMPLATE);
    panel->m_Canvas = canvas;
    engine::Ref<StickerPanel> self(panel);
    // The button is a child of the gallery, not of the panel. The panel starts at -110 and is 460
    // high, so it ends at -570 and the button at -590 leaves a gap of 20.
    GalleryButton(parent, "AddStickerButton", "Add sticker", UIAnchor::kTOP_RIGHT, {260, 70}, {-40, -590}, 30)
        ->GetComponent<engine::Button>()
        ->OnClick()
        .AddListener([self] {
            if (StickerPanel* p = self.Get()) p->OnTouchStickerButton();
        });
}

void BuildGalleryScene() {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();
    SceneObject* canvasObject = SceneObject::CreateUI(EnumToString(kTAG::UICanvas));
    canvasObject->SetTag(EnumToString(kTAG::UICanvas));
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Constants::kSCREEN_SIZE_BASIC);
    // A match of 1 scales by the screen's height alone, so a wider or narrower screen changes only
    // the horizontal room between the corner-pinned blocks.
    scaler->SetMatchWidthOrHeight(1);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    // An event system that is already current is kept, so opening the gallery doesn't add a second
    // one.
    if (!engine::EventSystem::Current()) SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    SceneObject* gallery = SceneObject::CreateUI(wg::kSCENE_NAME, canvasObject->GetTransform());
    UIStretch(gallery->GetTransform());
    gallery->AddComponent<engine::Image>()->SetColor({0.18f, 0.2f, 0.24f, 1});
    Transform* root = gallery->GetTransform();
    Label(root, "Title", "Widget gallery", UIAnchor::kTOP_LEFT, {520, 60}, {40, -24}, 40);
    Label(root, "BannerCaption", "Slide banner", UIAnchor::kTOP_LEFT, {360, 44}, {40, -450}, 28);
    Label(root, "PanelCaption", "Sticker panel", UIAnchor::kTOP_RIGHT, {360, 44}, {-440, -590}, 28);
    BuildSlideBanner(root);
    // The canvas is passed on because the panel keeps it in m_Canvas, so it has to exist before
    // this call.
    BuildStickerPanel(root, canvas);
}
} // namespace

void RegisterWidgetGallery() {
    engine::Resources::RegisterTemplate(wg::kBANNER_TEMPLATE, BuildBannerImage);
    engine::Resources::RegisterTemplate(wg::kMARKER_TEMPLATE, BuildMarker);
    engine::Resources::RegisterTemplate(wg::kSTICKER_TEMPLATE, BuildSticker);
    // The engine's scene argument is ignored; the builder creates its objects through SceneObject
    // directly.
    engine::SceneManager::RegisterScene(wg::kSCENE_NAME, wg::kBUILD_INDEX, [](engine::Scene&) { BuildGalleryScene(); });
}
