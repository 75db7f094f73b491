/*
 * Registers the builder that assembles the tutorial overlay in code: a canvas of its own, a layer
 * stretched over it with shades, glow and touch catcher, and a speech bubble with icon, text and
 * arrow. Parts are handed to the Tutorial view through its public fields as they are made. The
 * animation clips follow, then the view is put into its hidden state, and the TutorialManager
 * joins the root last and receives the canvas and the view. Creation order matters throughout,
 * because it is also the sibling order of the layers.
 */
#include "client/features/tutorial/Tutorial.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Above every screen and popup canvas, below the loading screen.
constexpr int kTUTORIAL_SORTING_ORDER = 900;

// Makes a child stretched over its parent and painted in one colour. It returns the image, so a
// caller can still switch off its touches or climb back to its object.
engine::Image* Panel(engine::Transform* parent, const char* name, engine::Color color) {
    engine::SceneObject* object = engine::SceneObject::CreateUI(name, parent);
    UIStretch(object->GetTransform());
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}
} // namespace

void TutorialManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        // The overlay is built before the runner so that the runner's creation finds it to hide.
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("TutorialCanvas", root.GetTransform());
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(kTUTORIAL_SORTING_ORDER);
        canvasObject->AddComponent<engine::GraphicRaycaster>();

        engine::SceneObject* overlay = engine::SceneObject::CreateUI("Tutorial", canvasObject->GetTransform());
        UIStretch(overlay->GetTransform());
        auto* view = overlay->AddComponent<Tutorial>();
        engine::Transform* layer = overlay->GetTransform();

        // The four shades start out alike, each covering the whole layer; nothing in this builder
        // arranges them around a target.
        view->m_TopBlocker = Panel(layer, "TopBlocker", UIPalette::kSHADE)->GetSceneObject()->GetTransform();
        view->m_BottomBlocker = Panel(layer, "BottomBlocker", UIPalette::kSHADE)->GetSceneObject()->GetTransform();
        view->m_LeftBlocker = Panel(layer, "LeftBlocker", UIPalette::kSHADE)->GetSceneObject()->GetTransform();
        view->m_RightBlocker = Panel(layer, "RightBlocker", UIPalette::kSHADE)->GetSceneObject()->GetTransform();
        auto* glow = Panel(layer, "Glow", {1.0f, 0.86f, 0.3f, 0.35f});
        // The glow is only decoration, so it must not catch a tap meant for what lies under it.
        glow->SetRaycastTarget(false);
        view->m_GlowImage = glow->GetSceneObject()->GetTransform();
        // Clear, but it takes every touch while on.
        view->m_ObjectOfNonTouch = Panel(layer, "NonTouch", {0, 0, 0, 0})->GetSceneObject();

        using namespace UIAnchor;
        // The widths add up: 180 for the icon, 550 for the text box and three margins of 10 make
        // the bubble's 760, so changing one means adjusting the others.
        engine::SceneObject* bubble = UIChild(layer, "Bubble", {760, 200}, {-580, 325});
        // With the pivot at the middle of the left edge, any scaling of the bubble spreads out
        // from the icon's side.
        bubble->GetTransform()->SetPivot({0, 0.5f});
        view->m_ObjectOfBubble = bubble;
        engine::SceneObject* icon = UIPlace(engine::SceneObject::CreateUI("Icon", bubble->GetTransform()), kLEFT, {180, 180}, {10, 0});
        view->m_ObjectOfIcon = icon;
        auto* portrait = icon->AddComponent<engine::Image>();
        portrait->SetRaycastTarget(false);
        view->m_ImageOfBubbleIcon = portrait;
        engine::SceneObject* textBox = UIPlace(engine::SceneObject::CreateUI("Text", bubble->GetTransform()), kRIGHT, {550, 180}, {-10, 0});
        view->m_ObjectOfText = textBox;
        // Made before the text line, so that the dark backing lies behind the words.
        engine::Image* back = Panel(textBox->GetTransform(), "Back", {0.1f, 0.12f, 0.16f, 0.92f});
        back->SetRaycastTarget(false);
        engine::SceneObject* line = engine::SceneObject::CreateUI("Line", textBox->GetTransform());
        UIStretch(line->GetTransform(), {20, 16}, {-20, -16});
        view->m_TextOfBubble = UITextStyle(line->AddComponent<engine::Text>(), 28, engine::kTEXT_ALIGNMENT::TopLeft);
        engine::SceneObject* arrow = UIPlace(engine::SceneObject::CreateUI("DownArrow", textBox->GetTransform()), kBOTTOM_RIGHT, {24, 24}, {-16, 16});
        auto* arrowImage = arrow->AddComponent<engine::Image>();
        arrowImage->SetRaycastTarget(false);
        view->m_ImageOfBubbleDownArrow = arrowImage;

        auto show = engine::AnimationClip::Create(view->kTUTORIAL_SHOW, 0.3f);
        // The event fires halfway through the 0.3 second clip, so the bubble's action starts while
        // the overlay is still appearing.
        show->AddEvent({0.15f, Tutorial::kBUBBLE_SHOW_ACTION});
        view->m_AnimationOfPopup = UIClips(*overlay, {show, engine::AnimationClip::Create(view->kTUTORIAL_LOOP, 1.0f, engine::kWRAP_MODE::Loop)});
        view->m_AnimationOfBubble = UIClips(*bubble, {engine::AnimationClip::Create(view->kTUTORIAL_BUBBLE_SHOW, 0.2f),
                                                      engine::AnimationClip::Create(view->kTUTORIAL_BUBBLE_LOOP, 1.0f, engine::kWRAP_MODE::Loop)});

        // Nothing shows and nothing takes taps until a step is drawn.
        view->HideTutorial();
        view->UpdateNonTouch(false);

        auto* runner = root.AddComponent<TutorialManager>();
        // These fields are filled only after AddComponent returns, so code that runs during the
        // runner's creation cannot rely on them.
        runner->m_Canvas = canvas;
        runner->m_Tutorial = view;
    });
}
