/*
 * Builds the stage-map editor's whole scene in code and registers it with the scene manager under
 * its name and build index. Registration also stores three templates (node, background layer,
 * background row), which the scene builder and the background dialog later load by name, so they
 * have to exist before the scene is built. Small helpers make labels, panels, buttons, fields and
 * switches, and larger builders join them into dialogs, menus and the tool bar. Each builder
 * writes the components it makes into the StageNodeEditor's public fields, and the editor is
 * activated only after the last of them has run. Input flows the other way, through listeners that
 * hold a Ref to their target and do nothing once it is gone. The document folder is a single
 * string shared by the setter, the getter and the scene builder.
 */
#include "client/tools/StageNodeEditorScene.h"

#include <functional>
#include <string>
#include <utility>

#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/stage/StageSlot.h"
#include "client/tools/BackgroundSelector.h"
#include "client/tools/JsonFileDialogs.h"
#include "client/tools/StageNodeEditor.h"
#include "client/tools/StageNodeMenu.h"
#include "client/tools/ViewController.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;
using namespace Brackwen::StageNodeTool;
namespace sme = stagemapeditor;

// Used for the exit tween of all three dialogs; no matching entrance tween is built for them.
constexpr float kDIALOG_EXIT_SECONDS = 0.2f;
constexpr float kMENU_TWEEN_SECONDS = 0.15f;

// A function-local static is created on first use, so the folder can be set from any other
// start-up code without depending on initialisation order. It is empty until
// SetStageNodeEditorFolder is called.
std::string& Folder() {
    static std::string folder;
    return folder;
}

// Turns a handler taking T& into a listener without arguments. The target is held by Ref and
// looked up on each call, so a button that outlives its dialog does nothing instead of calling
// through a stale pointer.
template <typename T, typename F>
std::function<void()> Call(T* target, F f) {
    engine::Ref<T> self(target);
    return [self, f] {
        if (T* t = self.Get()) f(*t);
    };
}

// The raycast target is switched off so that a caption lying over a button, switch or field
// doesn't take the pointer from the control beneath it.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    const std::string& text = {}, Align align = Align::Center) {
    SceneObject* obj = UIPinned(parent, name, corner, size, position);
    engine::Text* label = UITextStyle(obj->AddComponent<engine::Text>(), fontSize, align, false);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

SceneObject* Panel(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, engine::Color colour) {
    SceneObject* obj = UIPinned(parent, name, corner, size, position);
    obj->AddComponent<engine::Image>()->SetColor(colour);
    return obj;
}

// The caption is inset by 10 by 6 units, so a 150 by 72 button gets a 140 by 66 label. The button
// is returned for callers that need its transform, such as the Append and Add buttons.
engine::Button* Tap(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, const std::string& caption,
                    std::function<void()> tap, float fontSize = 26) {
    SceneObject* button = Panel(parent, name, corner, size, position, UIPalette::kBLUE_DEEP);
    auto* b = button->AddComponent<engine::Button>();
    b->OnClick().AddListener(std::move(tap));
    Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{10, 6}, {}, fontSize, caption);
    return b;
}

// The Image, the InputField and its text have to be joined here: the input shows what is typed
// through the text component it is given. The text is inset by 16 by 6, so a 520 by 56 field
// leaves 504 by 50 for it.
engine::InputField* Field(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize) {
    SceneObject* box = Panel(parent, name, corner, size, position, UIPalette::kFIELD);
    auto* input = box->AddComponent<engine::InputField>();
    engine::Text* text = Label(box->GetTransform(), "Text", UIAnchor::kCENTER, size - Vector2{16, 6}, {}, fontSize, {}, Align::Left);
    text->SetColor(UIPalette::kINK_DARK_BLUE);
    input->SetTextComponent(text);
    return input;
}

// The on state is shown by a bar along the bottom edge, not by a change of the face: a switch 150
// wide gets a bar of 138 by 8, raised by 4. The caption is 14 units shorter than the switch and
// shifted up by 4 to stay clear of the bar. faceOut may be null; otherwise it receives the
// background image so that the caller can recolour it.
engine::Toggle* Switch(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, const std::string& caption,
                       engine::Image** faceOut = nullptr) {
    SceneObject* root = Panel(parent, name, corner, size, position, UIPalette::kSLATE_DARK);
    auto* toggle = root->AddComponent<engine::Toggle>();
    SceneObject* check = UIPinned(root->GetTransform(), "Check", UIAnchor::kBOTTOM, {size.x - 12, 8}, {0, 4});
    auto* mark = check->AddComponent<engine::Image>();
    mark->SetColor({0.98f, 0.8f, 0.3f, 1});
    mark->SetRaycastTarget(false);
    // The toggle shows and hides this graphic with its state. The bar ignores the pointer, so
    // presses land on the switch itself.
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(mark));
    Label(root->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{10, 14}, {0, 4}, 24, caption);
    if (faceOut) *faceOut = root->GetComponent<engine::Image>();
    return toggle;
}

// A fade of the object's input switch: a dialog's exit or a menu's show and hide.
engine::TweenAnimation* Fade(SceneObject* obj, engine::CanvasGroup* group, float to, float seconds) {
    auto* tween = obj->AddComponent<engine::TweenAnimation>();
    tween->m_AnimationType = engine::kTWEEN_ANIMATION_TYPE::Fade;
    tween->m_Target = engine::Ref<engine::Component>(group);
    tween->m_EndValueFloat = to;
    tween->m_Duration = seconds;
    tween->m_EaseType = engine::kEASE::OutQuad;
    // Neither generated nor played by itself, so the fade waits for its owner to start it. A menu
    // carries two of these on one CanvasGroup, to 1 and to 0, and they would pull against each
    // other if both ran on activation.
    tween->m_AutoGenerate = false;
    tween->m_AutoPlay = false;
    return tween;
}

// A stage node's look: the chapter map's slot, a frame the pointer hits with
// the outline that grows while it is hovered, and the stage number.
StageSlotObject* NodeLook(Transform* parent, engine::Color colour, engine::Outline** outlineOut) {
    SceneObject* look = UIChild(parent, "Slot", {110, 110});
    auto* slot = look->AddComponent<StageSlotObject>();
    SceneObject* frameObject = UIChild(look->GetTransform(), "Frame", {110, 110});
    auto* frame = frameObject->AddComponent<engine::Image>();
    frame->SetColor(colour);
    // The frame is the one graphic of the look meant for the pointer, since the number's label
    // ignores it. BuildNode reuses it as the node's raycast graphic, and the place cursor switches
    // it off.
    slot->TargetGraphic = frame;
    auto* outline = frameObject->AddComponent<engine::Outline>();
    outline->SetEffectColor({1, 0.85f, 0.3f, 1});
    // At distance zero the outline coincides with the frame and can't be seen, so a node starts
    // unhighlighted.
    outline->SetEffectDistance({0, 0});
    // The cursor passes null here because it is never highlighted through an outline of its own;
    // BuildNode keeps the pointer for StageNode::m_Outline.
    if (outlineOut) *outlineOut = outline;
    slot->m_StageNumberText = Label(look->GetTransform(), "Number", UIAnchor::kCENTER, {104, 50}, {}, 30);
    return slot;
}

// Template builder for one node. It leaves m_Data, the links and the line instances at their
// defaults; those belong to StageNode::Initialize and the linking methods.
void BuildNode(SceneObject& root) {
    UIPlace(&root, UIAnchor::kCENTER, {110, 110});
    auto* node = root.AddComponent<StageNode>();
    engine::Outline* outline = nullptr;
    node->m_StageSlotObject = NodeLook(root.GetTransform(), UIPalette::kBLUE_BRIGHT, &outline);
    node->m_RayCastGraphic = node->m_StageSlotObject->TargetGraphic;
    node->m_Outline = outline;
    // The template is kept beside the live sample because each link needs a fresh copy. If it
    // can't be loaded, the node is still built, but with neither a template nor a sample
    // connector.
    node->m_SampleConnectorTemplate = engine::Resources::Load(PrefabPaths::GetPath<StageLineConnect>());
    if (node->m_SampleConnectorTemplate)
        if (SceneObject* line = engine::Instantiate(*node->m_SampleConnectorTemplate, root.GetTransform())) {
            // First among the siblings, the line is drawn behind the slot, so its end is covered
            // by the node instead of crossing the stage number.
            line->GetTransform()->SetAsFirstSibling();
            // Hidden until it is wanted as the temporary line; otherwise every new node would show
            // a line leading nowhere.
            line->SetActive(false);
            node->m_SampleConnector = line->GetComponent<StageLineConnect>();
        }
}

// A layer is as large as the reference screen and would swallow presses and hovers over a wide
// area, so its image ignores the pointer. The tint is mostly transparent, with an alpha of 0.35.
void BuildBackground(SceneObject& root) {
    UIPlace(&root, UIAnchor::kLEFT, Constants::kSCREEN_SIZE_BASIC, {});
    auto* layer = root.AddComponent<StageBackground>();
    layer->m_Image = root.AddComponent<engine::Image>();
    layer->m_Image->SetColor({0.3f, 0.33f, 0.4f, 0.35f});
    layer->m_Image->SetRaycastTarget(false);
}

// Template for one line of the background dialog. The parts share the 900 units with gaps of 10:
// the path starts at 10 and is 520 wide, the name starts at 540 and is 230 wide, and the 110 wide
// button is held 10 from the right edge. Widening one part means moving the others.
void BuildBackgroundRow(SceneObject& root) {
    UIPlace(&root, UIAnchor::kTOP, {900, 70});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kSLATE_DARK);
    auto* row = root.AddComponent<BackgroundSelectorSlot>();
    row->m_Transform = root.GetTransform();
    row->m_PathInput = Field(root.GetTransform(), "Path", UIAnchor::kLEFT, {520, 56}, {10, 0}, 24);
    // The path is passed on when editing ends, not at each keystroke, so the row isn't handed
    // half-typed paths. The save dialog listens to value changes instead, as its name is handled
    // while it is typed.
    row->m_PathInput->OnEndEdit().AddListener([self = engine::Ref<BackgroundSelectorSlot>(row)](const std::string& path) {
        if (BackgroundSelectorSlot* r = self.Get()) r->OnInputFilePath(path);
    });
    row->m_FileName = Label(root.GetTransform(), "FileName", UIAnchor::kLEFT, {230, 56}, {540, 0}, 22, {}, Align::Left);
    Tap(root.GetTransform(), "Remove", UIAnchor::kRIGHT, {110, 56}, {-10, 0}, "Remove",
        Call(row, [](BackgroundSelectorSlot& r) { r.OnTouchRemove(); }), 22);
}

// Makes the part common to the three dialogs. The returned group is what the exit fade acts on,
// and objOut is written without a check, so it must not be null.
engine::CanvasGroup* Dialog(Transform* parent, const char* name, Vector2 size, const std::string& title, SceneObject** objOut) {
    SceneObject* obj = Panel(parent, name, UIAnchor::kCENTER, size, {}, UIPalette::kPANEL_SLATE_VEIL);
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    Label(obj->GetTransform(), "Title", UIAnchor::kTOP, {size.x - 40, 56}, {0, -14}, 32, title);
    // The caller adds the dialog's own component and fields after this point, while the object is
    // inactive, so they are in place before the dialog is first shown.
    obj->SetActive(false);
    *objOut = obj;
    return group;
}

void BuildSaver(Transform* parent, StageNodeEditor& editor) {
    SceneObject* obj = nullptr;
    engine::CanvasGroup* group = Dialog(parent, "JsonFileSaver", {900, 360}, "Save the stage map", &obj);
    auto* saver = obj->AddComponent<JsonFileSaver>();
    Transform* t = obj->GetTransform();
    saver->m_FileNameField = Field(t, "FileName", UIAnchor::kTOP, {820, 64}, {0, -90}, 30);
    saver->m_FileNameField->OnValueChanged().AddListener([self = engine::Ref<JsonFileSaver>(saver)](const std::string& name) {
        if (JsonFileSaver* s = self.Get()) s->OnEditFileName(name);
    });
    saver->m_TipText = Label(t, "Tip", UIAnchor::kTOP, {820, 60}, {0, -170}, 26);
    Tap(t, "Close", UIAnchor::kBOTTOM, {300, 76}, {-170, 30}, "Close", Call(saver, [](JsonFileSaver& s) { s.OnTouchClose(); }), 28);
    Tap(t, "Confirm", UIAnchor::kBOTTOM, {300, 76}, {170, 30}, "Save", Call(saver, [](JsonFileSaver& s) { s.OnTouchConfirm(); }), 28);
    // The tween goes into the saver's own exit list, so the saver decides when to play it. The
    // selector and the background dialog are wired the same way.
    saver->m_TweenExiting.emplace_back(Fade(obj, group, 0, kDIALOG_EXIT_SECONDS));
    editor.m_FileSaver = saver;
}

void BuildSelector(Transform* parent, StageNodeEditor& editor) {
    SceneObject* obj = nullptr;
    // Tall enough that the shown list stops above the close button.
    engine::CanvasGroup* group = Dialog(parent, "JsonFileSelector", {900, 560}, "Open a stage map", &obj);
    auto* picker = obj->AddComponent<JsonFileSelector>();
    Transform* t = obj->GetTransform();
    SceneObject* sources = UIPinned(t, "Sources", UIAnchor::kTOP, {620, 64}, {0, -84});
    // The group ties the two sources together so that choosing one clears the other. Both handlers
    // therefore hear of a switch, one with true and one with false, and have to look at isOn.
    auto* toggles = sources->AddComponent<engine::ToggleGroup>();
    engine::Ref<JsonFileSelector> self(picker);
    engine::Toggle* json = Switch(sources->GetTransform(), "Json", UIAnchor::kLEFT, {300, 64}, {}, "Documents");
    engine::Toggle* stage = Switch(sources->GetTransform(), "Stage", UIAnchor::kRIGHT, {300, 64}, {}, "Chapters");
    json->SetGroup(engine::Ref<engine::ToggleGroup>(toggles));
    stage->SetGroup(engine::Ref<engine::ToggleGroup>(toggles));
    // Documents is the source chosen at first. It is set silently and before the listeners are
    // added, so the picker isn't called while its dropdown doesn't exist yet.
    json->SetIsOnWithoutNotify(true);
    json->OnValueChanged().AddListener([self](bool isOn) {
        if (JsonFileSelector* p = self.Get()) p->OnSelectPathJson(isOn);
    });
    stage->OnValueChanged().AddListener([self](bool isOn) {
        if (JsonFileSelector* p = self.Get()) p->OnSelectPathStage(isOn);
    });
    // The box ends 234 units below the panel's top (170 + 64). The close button begins 106 above
    // the bottom (30 + 76), which is 454 from the top of the 560 high panel, leaving 220 units
    // between them for the list.
    SceneObject* box = Panel(t, "Dropdown", UIAnchor::kTOP, {820, 64}, {0, -170}, UIPalette::kFIELD);
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    engine::Text* caption = Label(box->GetTransform(), "Label", UIAnchor::kCENTER, {800, 56}, {}, 26);
    caption->SetColor(UIPalette::kINK_DARK_BLUE);
    dropdown->SetCaptionText(caption);
    dropdown->OnValueChanged().AddListener([self](int index) {
        if (JsonFileSelector* p = self.Get()) p->OnSelectOption(index);
    });
    picker->m_Dropdown = dropdown;
    Tap(t, "Close", UIAnchor::kBOTTOM, {300, 76}, {0, 30}, "Close", Call(picker, [](JsonFileSelector& p) { p.OnTouchClose(); }), 28);
    picker->m_TweenExiting.emplace_back(Fade(obj, group, 0, kDIALOG_EXIT_SECONDS));
    editor.m_FileSelector = picker;
}

void BuildBackgroundDialog(Transform* parent, StageNodeEditor& editor) {
    SceneObject* obj = nullptr;
    engine::CanvasGroup* group = Dialog(parent, "BackgroundSelector", {960, 620}, "Background layers", &obj);
    auto* dialog = obj->AddComponent<BackgroundSelector>();
    Transform* t = obj->GetTransform();
    SceneObject* rows = UIPinned(t, "Rows", UIAnchor::kTOP, {920, 440}, {0, -80});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    // With expanding and size control all off, the column only positions its children: rows keep
    // their 900 by 70 and the Add button its 300 by 64. One row and the button together take 70 +
    // 8 + 64 = 142 units.
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
    dialog->m_SlotRoot = rows->GetTransform();
    dialog->m_SlotOrigin = engine::Resources::Load(sme::kBACKGROUND_ROW_TEMPLATE);
    // The button is a child of the rows' column, so the layout group places it among the rows and
    // the position given here is left empty. The dialog receives its transform because its place
    // among the siblings decides where it appears.
    engine::Button* add = Tap(rows->GetTransform(), "Add", UIAnchor::kTOP, {300, 64}, {}, "Add a layer",
                              Call(dialog, [](BackgroundSelector& d) { d.OnTouchAddSlot(); }));
    dialog->m_AddButton = add->GetTransform();
    Tap(t, "Close", UIAnchor::kBOTTOM, {300, 76}, {0, 24}, "Close", Call(dialog, [](BackgroundSelector& d) { d.OnTouchClose(); }), 28);
    dialog->m_TweenExiting.emplace_back(Fade(obj, group, 0, kDIALOG_EXIT_SECONDS));
    editor.m_BackgroundSelector = dialog;
}

// The editing menu of a clicked node, or (`isPreview`) the label that follows the hovered one.
StageNodeMenu* BuildMenu(Transform* menuLayer, const char* name, bool isPreview) {
    // The box is centred above the menu's origin by 100 units for the preview and 190 for the
    // editing menu, so its lower edge is at 100 - 30 = 70 or 190 - 125 = 65. Both clear the 55
    // unit half-height of a node at scale 1; a taller box needs a larger offset.
    const Vector2 size = isPreview ? Vector2{200, 60} : Vector2{420, 250};
    SceneObject* obj = SceneObject::CreateUI(name, menuLayer);
    // The root has no size and serves as a point to be moved to the node; everything visible hangs
    // from the offset box.
    obj->GetTransform()->SetSizeDelta({0, 0});
    auto* menu = obj->AddComponent<StageNodeMenu>();
    menu->m_ParentCanvas = menuLayer;
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    // Beside the node, not over it: the pointer keeps hitting the node.
    SceneObject* box = Panel(obj->GetTransform(), "Box", UIAnchor::kCENTER, size, {0, isPreview ? 100.0f : 190.0f}, UIPalette::kPANEL_SLATE_VEIL);
    Transform* b = box->GetTransform();
    engine::Ref<StageNodeMenu> self(menu);
    if (isPreview) {
        // The preview follows the hovered node, so it must not catch the pointer and end the hover
        // that shows it. Its index field is for display only. The root group, the position fields
        // and the append button stay unset in this branch, so code in StageNodeMenu can't count on
        // them for both kinds.
        group->SetBlocksRaycasts(false);
        menu->m_StageIndex = Field(b, "StageIndex", UIAnchor::kCENTER, {180, 48}, {}, 26);
        menu->m_StageIndex->SetInteractable(false);
    } else {
        menu->m_RootCanvasGroup = group;
        Label(b, "XCaption", UIAnchor::kTOP_LEFT, {40, 50}, {12, -12}, 26, "X");
        menu->m_PositionX = Field(b, "PositionX", UIAnchor::kTOP_LEFT, {150, 50}, {52, -12}, 24);
        Label(b, "YCaption", UIAnchor::kTOP_LEFT, {40, 50}, {212, -12}, 26, "Y");
        menu->m_PositionY = Field(b, "PositionY", UIAnchor::kTOP_LEFT, {150, 50}, {252, -12}, 24);
        Label(b, "IndexCaption", UIAnchor::kTOP_LEFT, {130, 50}, {12, -76}, 26, "Stage", Align::Left);
        menu->m_StageIndex = Field(b, "StageIndex", UIAnchor::kTOP_LEFT, {250, 50}, {152, -76}, 24);
        // Makes a listener from a StageNodeMenu member function, so the three fields share one
        // lookup of the menu. The Ref is copied into each listener and doesn't depend on this
        // local lambda staying alive.
        auto edit = [self](void (StageNodeMenu::*handler)(const std::string&)) {
            return [self, handler](const std::string& text) {
                if (StageNodeMenu* m = self.Get()) (m->*handler)(text);
            };
        };
        menu->m_PositionX->OnEndEdit().AddListener(edit(&StageNodeMenu::OnEditNodePositionX));
        menu->m_PositionY->OnEndEdit().AddListener(edit(&StageNodeMenu::OnEditNodePositionY));
        menu->m_StageIndex->OnEndEdit().AddListener(edit(&StageNodeMenu::OnEditStageIndex));
        Tap(b, "Delete", UIAnchor::kBOTTOM_LEFT, {190, 64}, {12, 16}, "Delete", Call(menu, [](StageNodeMenu& m) { m.OnTouchDeleteNode(); }));
        menu->m_AppendButton =
            Tap(b, "Append", UIAnchor::kBOTTOM_RIGHT, {190, 64}, {-12, 16}, "Append", Call(menu, [](StageNodeMenu& m) { m.OnTouchAppendNextNode(); }));
    }
    // Showing and hiding are separate arrays of the same component type on one object, so a
    // GetComponent for that type can't tell them apart; the menu has to use the two references set
    // below.
    auto* show = obj->AddComponent<DOTweenAnimationArray>();
    show->Animations.emplace_back(Fade(obj, group, 1, kMENU_TWEEN_SECONDS));
    auto* hide = obj->AddComponent<DOTweenAnimationArray>();
    hide->Animations.emplace_back(Fade(obj, group, 0, kMENU_TWEEN_SECONDS));
    menu->m_Appearance = show;
    menu->m_Disappearance = hide;
    obj->SetActive(false);
    return menu;
}

void BuildToolBar(Transform* root, StageNodeEditor& editor) {
    SceneObject* bar = Panel(root, "ToolBar", UIAnchor::kTOP, {1560, 96}, {}, UIPalette::kSLATE_DARK);
    // Anchoring to both top corners makes the bar as wide as its parent. The size has to be set
    // afterwards: with stretched anchors its x is added to the parent's width, so the 1560 passed
    // to Panel would make the bar far too wide, while 0 fits exactly.
    bar->GetTransform()->SetAnchorMin({0, 1});
    bar->GetTransform()->SetAnchorMax({1, 1});
    bar->GetTransform()->SetSizeDelta({0, 96});
    Transform* t = bar->GetTransform();
    editor.m_CurrentFileNameText = Label(t, "FileName", UIAnchor::kTOP_LEFT, {330, 42}, {16, -6}, 24, {}, Align::Left);
    editor.m_CurrentFileIndexText = Label(t, "FileIndex", UIAnchor::kBOTTOM_LEFT, {330, 42}, {16, 6}, 24, {}, Align::Left);
    Tap(t, "Open", UIAnchor::kLEFT, {150, 72}, {360, 0}, "Open", Call(&editor, [](StageNodeEditor& e) { e.OnTouchOpenFile(); }));
    Tap(t, "Save", UIAnchor::kLEFT, {150, 72}, {520, 0}, "Save", Call(&editor, [](StageNodeEditor& e) { e.OnTouchSave(); }));
    Tap(t, "Background", UIAnchor::kLEFT, {190, 72}, {680, 0}, "Background", Call(&editor, [](StageNodeEditor& e) { e.OnTouchBackground(); }));
    engine::Image* face = nullptr;
    engine::Toggle* place = Switch(t, "Place", UIAnchor::kLEFT, {150, 72}, {880, 0}, "Place", &face);
    place->OnValueChanged().AddListener([self = engine::Ref<StageNodeEditor>(&editor)](bool isOn) {
        if (StageNodeEditor* e = self.Get()) e->OnTogglePlaceNode(isOn);
    });
    // One switch fills both fields, so a change made through either is seen through the other.
    editor.m_NodePlaceToggle = place;
    editor.m_PlaceButton = place;
    editor.m_NodePlaceToggleImage = face;
    editor.m_NodeCountText = Label(t, "NodeCount", UIAnchor::kLEFT, {140, 60}, {1046, 0}, 26);
    Label(t, "SnapCaption", UIAnchor::kRIGHT, {70, 50}, {-280, 0}, 24, "Snap");
    SceneObject* track = Panel(t, "Snap", UIAnchor::kRIGHT, {160, 20}, {-110, 0}, UIPalette::kFIELD);
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    // Only whole values from 0 to 100 reach OnSnapValueChanged. StageNodeEditor::Snap leaves a
    // point alone at step 0; at step 25 it takes 60 to 50 and -10 to -25, since it rounds down.
    slider->SetWholeNumbers(true);
    SceneObject* area = UIChild(track->GetTransform(), "HandleArea", {});
    // The area is stretched over the track so that the handle has the track's full width to travel
    // in. The handle is 36 high on a track of 20 and so stands out above and below it.
    UIStretch(area->GetTransform());
    SceneObject* handle = UIChild(area->GetTransform(), "Handle", {24, 36});
    handle->AddComponent<engine::Image>()->SetColor(UIPalette::kBLUE_DEEP);
    slider->SetHandleRect(engine::Ref<Transform>(handle->GetTransform()));
    slider->OnValueChanged().AddListener([self = engine::Ref<StageNodeEditor>(&editor)](float value) {
        if (StageNodeEditor* e = self.Get()) e->OnSnapValueChanged(value);
    });
    editor.m_SnapSlider = slider;
    editor.m_SnapValueText = Label(t, "SnapValue", UIAnchor::kRIGHT, {90, 50}, {-16, 0}, 24);
}

void BuildEditorScene() {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();
    SceneObject* canvasObject = SceneObject::CreateUI(EnumToString(kTAG::UICanvas));
    canvasObject->SetTag(EnumToString(kTAG::UICanvas));
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Constants::kSCREEN_SIZE_BASIC);
    // A match of 1 scales the interface by screen height alone; a wider or narrower window changes
    // how much is visible sideways, not the size of the controls.
    scaler->SetMatchWidthOrHeight(1);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    // An event system that is already current is kept, since a second one would compete with it
    // for input.
    if (!engine::EventSystem::Current()) SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // Built inactive: the editor wakes once every reference is set.
    SceneObject* root = SceneObject::CreateUI(sme::kSCENE_NAME, canvasObject->GetTransform());
    root->SetActive(false);
    UIStretch(root->GetTransform());
    root->AddComponent<engine::Image>()->SetColor(UIPalette::kBACKDROP_GREY);
    root->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* editor = root->AddComponent<StageNodeEditor>();
    // Handed over while the editor is still inactive, so the folder is known when it wakes. The
    // scene reads the shared string only at this point in its building.
    editor->m_Setting->SetJsonFolderPath(Folder());
    editor->m_StageNodeOrigin = engine::Resources::Load(sme::kNODE_TEMPLATE);
    editor->m_BackgroundOrigin = engine::Resources::Load(sme::kBACKGROUND_TEMPLATE);

    // The view: the node canvas the view controller pans and zooms, the
    // background layers first under it; the menus above it.
    SceneObject* view = SceneObject::CreateUI("View", root->GetTransform());
    UIStretch(view->GetTransform());
    SceneObject* nodes = UIChild(view->GetTransform(), "NodeCanvas", {});
    nodes->GetTransform()->SetLocalPosition({sme::kVIEW_LEFT, 0, 0});
    nodes->GetTransform()->SetLocalScale({sme::kVIEW_ZOOM, sme::kVIEW_ZOOM, sme::kVIEW_ZOOM});
    editor->m_NodeCanvasGroup = nodes->AddComponent<engine::CanvasGroup>();
    editor->m_NodeCanvas = nodes->GetTransform();
    // The layers get a root of their own, made before any node, so however many are added they
    // stay behind the nodes while panning and zooming with them.
    SceneObject* backgrounds = UIChild(nodes->GetTransform(), "BackgroundRoot", {});
    editor->m_BackgroundRoot = backgrounds->GetTransform();
    auto* controller = view->AddComponent<ViewController>();
    controller->m_ViewCanvas = nodes->GetTransform();
    controller->m_MovePower = 60;
    controller->m_ZoomPower = 0.1f;
    // The zoom limits are scales of the node canvas, from a quarter to three times its size.
    controller->m_ZoomMin = 0.25f;
    controller->m_ZoomMax = 3;
    editor->m_ViewController = controller;

    // The place mode's cursor: a node look that follows the pointer.
    SceneObject* cursor = UIChild(nodes->GetTransform(), "StageNodeCursor", {110, 110});
    editor->m_StageNodeCursor = cursor->GetTransform();
    editor->m_StageNodeCursorSlot = NodeLook(cursor->GetTransform(), {0.98f, 0.8f, 0.3f, 0.6f}, nullptr);
    // The cursor sits under the pointer throughout the place mode, so it must let hits through to
    // whatever lies beneath.
    editor->m_StageNodeCursorSlot->TargetGraphic->SetRaycastTarget(false);
    cursor->SetActive(false);

    // The menus are outside the node canvas, so zooming doesn't scale their text and fields. The
    // preview is created first, so the editing menu is drawn over it where they overlap.
    SceneObject* menus = UIChild(view->GetTransform(), "Menus", {});
    editor->PreviewMenu = BuildMenu(menus->GetTransform(), "PreviewMenu", true);
    editor->NodeMenu = BuildMenu(menus->GetTransform(), "NodeMenu", false);

    BuildToolBar(root->GetTransform(), *editor);
    // Created after the view and the tool bar, so an open dialog is drawn over both.
    SceneObject* dialogs = SceneObject::CreateUI("Dialogs", root->GetTransform());
    UIStretch(dialogs->GetTransform());
    BuildSaver(dialogs->GetTransform(), *editor);
    BuildSelector(dialogs->GetTransform(), *editor);
    BuildBackgroundDialog(dialogs->GetTransform(), *editor);
    root->SetActive(true);
    // Starts the editor with no chapter row. It follows the activation so that the editor has
    // already woken when it is called.
    editor->UpdateCurrentFile(nullptr);
}
} // namespace

// Call this before the scene is loaded, since the scene builder passes the folder to the editor's
// setting as it builds.
void SetStageNodeEditorFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& StageNodeEditorFolder() { return Folder(); }

void RegisterStageNodeEditorScene() {
    // The node template stands for all three, which are registered together, so a repeated call
    // doesn't register them again. The scene registration below is outside the check and runs on
    // each call.
    if (!engine::Resources::HasTemplate(sme::kNODE_TEMPLATE)) {
        engine::Resources::RegisterTemplate(sme::kNODE_TEMPLATE, BuildNode);
        engine::Resources::RegisterTemplate(sme::kBACKGROUND_TEMPLATE, BuildBackground);
        engine::Resources::RegisterTemplate(sme::kBACKGROUND_ROW_TEMPLATE, BuildBackgroundRow);
    }
    // Nothing is built here; the scene manager runs the callback when the scene is loaded, so each
    // load makes a new editor.
    engine::SceneManager::RegisterScene(sme::kSCENE_NAME, sme::kBUILD_INDEX, [](engine::Scene&) { BuildEditorScene(); });
}
