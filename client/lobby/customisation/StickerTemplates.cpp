/*
 * Builds the sticker, slot and panel objects in code and wires them to their behaviours.
 * RegisterStickerTemplates makes the sticker and the slot available by name, for the storage and
 * the slot pool to create. BuildStickerPanel assembles the panel once under the lobby root:
 * blocker, edit layer, editor column and the two popups. Taps reach the behaviours through
 * callbacks that hold a Ref, so they do nothing once their target is gone. Object names and clip
 * event names are part of the wiring, because the clips find their targets by them.
 */
#include "client/lobby/customisation/StickerTemplates.h"

#include <functional>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/lobby/customisation/ChangeStickerSlot.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "client/lobby/customisation/LobbyStickerPanel.h"
#include "client/lobby/customisation/StickerPopups.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;
using Brackwen::Lobby::LobbyStickerPanel;
using Brackwen::Lobby::LobbyStickerSetting;

constexpr float kPANEL_SHOW_SECONDS = 0.25f;
constexpr float kPANEL_HIDE_SECONDS = 0.2f;
constexpr float kPREVIEW_SECONDS = 0.2f;
// Also the time of the hide clip's end event, so the popup goes away just as its motion finishes.
constexpr float kCLIP_SECONDS = 0.2f;

constexpr int kTEXT_TITLE = 352101;
constexpr int kTEXT_TAB_CHARACTER = 352102;
constexpr int kTEXT_TAB_BACKGROUND = 352103;
constexpr int kTEXT_SAVE = 352104;
constexpr int kTEXT_RESET = 352105;
constexpr int kTEXT_RESET_QUESTION = 352106;
constexpr int kTEXT_CANCEL = 352107;
constexpr int kTEXT_RESET_CONFIRM = 352108;
constexpr int kTEXT_SAVE_QUESTION = 352109;
constexpr int kTEXT_DONT_SAVE = 352110;
constexpr int kTEXT_VIEW = 352111;

using templatebricks::Caption;

// Turns a tap into a call of f on target. The callback keeps a Ref and not the reference itself,
// because the button may outlive the target.
template <typename T, typename F>
std::function<void()> OnTap(T& target, F f) {
    engine::Ref<T> self(&target);
    return [self, f] {
        if (T* t = self.Get()) f(*t);
    };
}

engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    const std::string& text, engine::Color colour = UIPalette::kINK_DARK_BLUE) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, Align::Center, colour, text);
}

SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption, engine::Color face = UIPalette::kPAPER, engine::Color ink = UIPalette::kINK_DARK_BLUE) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), face);
    // The caption is inset by 6 at the sides and 4 above and below: a 230 by 90 button gets a 218
    // by 82 label.
    Label(button->GetTransform(), "Label", UIAnchor::kCENTER, size - Vector2{12, 8}, {}, 30, caption, ink);
    return button;
}

using templatebricks::FadeTween;

// A popup over the whole panel: a dim cover that takes the taps and a centred box, with its show and hide clips.
Transform* PopupRoot(Transform* parent, const char* name, Vector2 boxSize, const std::string& question, engine::Animation*& clips) {
    // The root carries the cover and the clips, and the box is its child. The box is what gets
    // returned, so callers add their buttons to it and reach the root through its parent.
    SceneObject* root = UIChild(parent, name, {});
    // The cover takes raycasts, so the panel behind can't be used while the popup is open.
    UIFill(root, UIPalette::kDIM_LIGHT, true);
    // A tap beside the box does nothing.
    root->AddComponent<engine::Button>();
    SceneObject* box = UIPinned(root->GetTransform(), "Box", UIAnchor::kCENTER, boxSize, {});
    box->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_DARK);
    // Leaves 40 free on both sides: an 820 wide box has a 740 wide question.
    Label(box->GetTransform(), "Question", UIAnchor::kTOP, {boxSize.x - 80, 150}, {0, -50}, 34, question, UIPalette::kPAPER);
    auto show = engine::AnimationClip::Create(LobbyStickerSetting::kPOPUP_SHOW, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    // The path is relative to the root, so it must match the name given to the box above. The box
    // grows from 0.9 to full size and is at 0.95 halfway, after 0.1 seconds.
    show->SetCurve("Box", "m_LocalScale.x", engine::AnimationCurve::Linear(0, 0.9f, kCLIP_SECONDS, 1));
    show->SetCurve("Box", "m_LocalScale.y", engine::AnimationCurve::Linear(0, 0.9f, kCLIP_SECONDS, 1));
    auto hide = engine::AnimationClip::Create(LobbyStickerSetting::kPOPUP_HIDE, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    hide->SetCurve("Box", "m_LocalScale.x", engine::AnimationCurve::Linear(0, 1, kCLIP_SECONDS, 0.9f));
    hide->SetCurve("Box", "m_LocalScale.y", engine::AnimationCurve::Linear(0, 1, kCLIP_SECONDS, 0.9f));
    // Calls the action that the popups register under this name in Awake; without it a popup
    // wouldn't be switched off after its hide clip.
    hide->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, "OnHideAnimationEnd"));
    clips = UIClips(*root, {show, hide});
    // Switched off before the caller adds the popup component, whose OnEnable plays the show clip
    // and sound; those belong to the moment the popup is opened.
    root->SetActive(false);
    return box->GetTransform();
}

void BuildSlot(SceneObject& root) {
    // The same size as the cells of the panel's grid.
    UIPlace(&root, UIAnchor::kTOP_LEFT, {150, 150});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    auto* slot = root.AddComponent<ChangeStickerSlot>();
    slot->m_Toggle = root.AddComponent<engine::Toggle>();
    slot->m_Toggle->SetIsOnWithoutNotify(false);
    slot->m_StickerPrefab = kLOBBY_STICKER_TEMPLATE;
    SceneObject* picture = UIChild(root.GetTransform(), "Picture", {});
    // An inset of 12 on all sides leaves a 126 by 126 picture in the 150 by 150 slot.
    UIStretch(picture->GetTransform(), {12, 12}, {-12, -12});
    slot->m_Image = picture->AddComponent<engine::Image>();
    // Lets taps on the picture reach the slot's toggle behind it.
    slot->m_Image->SetRaycastTarget(false);
    // The highlight: an accent bar along the foot of the slot while it is chosen.
    SceneObject* highlight = UIPinned(root.GetTransform(), "Highlight", UIAnchor::kBOTTOM, {134, 10}, {0, 4});
    auto* mark = highlight->AddComponent<engine::Image>();
    mark->SetColor(UIPalette::kBLUE);
    mark->SetRaycastTarget(false);
    highlight->SetActive(false);
    slot->m_Highlight = highlight;
    // A slot starts hidden; the editor calls Show once it has filled it.
    root.SetActive(false);
}

// A handle that turns or resizes its sticker while it is dragged.
class LobbyStickerHandle : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    enum class kKIND { Rotate, Resize };
    // Held as a Ref, since the sticker can be deleted; without one the handle ignores its input.
    engine::Ref<LobbySticker> m_Sticker;
    kKIND m_Kind = kKIND::Rotate;

    void OnPointerDown(engine::PointerEventData& data) override {
        // The kind picks a pair of calls: a Rotate handle sends its press to OnRotationDown and
        // its drags to OnRotationDrag, a Resize handle uses OnSizeDown and OnSizeDrag.
        if (LobbySticker* s = m_Sticker.Get()) m_Kind == kKIND::Rotate ? s->OnRotationDown(data) : s->OnSizeDown(data);
    }
    void OnDrag(engine::PointerEventData& data) override {
        if (LobbySticker* s = m_Sticker.Get()) m_Kind == kKIND::Rotate ? s->OnRotationDrag(data) : s->OnSizeDrag(data);
    }

protected:
    bool WantsUpdate() const override { return false; }
};

SceneObject* Handle(engine::Transform* parent, const char* name, Vector2 corner, const char* mark) {
    SceneObject* handle = UIPinned(parent, name, corner, {56, 56}, {0, 0});
    // With its pivot in the middle and no offset, the handle is centred on the corner, so 28 of
    // its 56 units reach past the sticker's edge.
    handle->GetTransform()->SetPivot({0.5f, 0.5f});
    handle->AddComponent<engine::Image>()->SetColor({0.95f, 0.94f, 0.91f, 1});
    auto* label = UIChild(handle->GetTransform(), "Label", {50, 50})->AddComponent<engine::Text>();
    label->SetText(mark);
    label->SetFontSize(28);
    label->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    label->SetColor({0.12f, 0.12f, 0.16f, 1});
    // The mark must not catch the press meant for the handle behind it.
    label->SetRaycastTarget(false);
    return handle;
}

void BuildSticker(SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    // A starting size; a saved sticker gets its own from the state applied after creation.
    root.GetTransform()->SetSizeDelta({240, 240});
    auto* sticker = root.AddComponent<LobbySticker>();
    sticker->m_Sticker = &root;
    SceneObject* picture = UIChild(root.GetTransform(), "Picture", {});
    // Picture and buttons both stretch with the root, so resizing the root carries the image and
    // the corner handles along.
    UIStretch(picture->GetTransform());
    sticker->m_StickerImage = picture->AddComponent<engine::Image>();
    SceneObject* buttons = UIChild(root.GetTransform(), "Buttons", {});
    UIStretch(buttons->GetTransform());
    // Hidden until the sticker is picked for editing.
    buttons->SetActive(false);
    sticker->m_Buttons = buttons;
    engine::Ref<LobbySticker> self(sticker);
    // Turning and resizing follow a drag, so these two corners at the foot get a
    // LobbyStickerHandle. Mirror and Delete, at the top corners, need just a tap and use plain
    // buttons.
    for (auto [name, corner, mark, kind] : {std::tuple{"Rotate", Vector2{1, 0}, "R", LobbyStickerHandle::kKIND::Rotate},
                                           std::tuple{"Resize", Vector2{0, 0}, "S", LobbyStickerHandle::kKIND::Resize}}) {
        auto* handle = Handle(buttons->GetTransform(), name, corner, mark)->AddComponent<LobbyStickerHandle>();
        handle->m_Sticker = self;
        handle->m_Kind = kind;
    }
    Handle(buttons->GetTransform(), "Mirror", {0, 1}, "M")->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (LobbySticker* s = self.Get()) s->OnTouchChangeButton();
    });
    Handle(buttons->GetTransform(), "Delete", {1, 1}, "X")->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (LobbySticker* s = self.Get()) s->OnTouchDeleteButton();
    });
}
} // namespace

void RegisterStickerTemplates() {
    // Registering again changes nothing: a name that already has a template keeps it.
    if (!engine::Resources::HasTemplate(kLOBBY_STICKER_TEMPLATE)) engine::Resources::RegisterTemplate(kLOBBY_STICKER_TEMPLATE, BuildSticker);
    if (!engine::Resources::HasTemplate(kSTICKER_SLOT_TEMPLATE)) engine::Resources::RegisterTemplate(kSTICKER_SLOT_TEMPLATE, BuildSlot);
}

// Builds the panel under lobbyRoot and leaves it inactive. The editor and the reset popup both
// work on stickerArea, which the caller supplies, while place returns the new, empty edit layer.
// Blocker, layer and panel are created in that order and so follow each other among the root's
// children.
LobbyStickerPanel* BuildStickerPanel(Transform* lobbyRoot, Transform* stickerArea, Transform*& place) {
    // Clear, over the whole lobby; it takes taps only while the panel is open.
    SceneObject* blocker = UIChild(lobbyRoot, "StickerBlocker", {});
    engine::Image* cover = UIFill(blocker, {0, 0, 0, 0}, false);
    blocker->AddComponent<engine::Button>();
    place = UIChild(lobbyRoot, "StickerEditLayer", {})->GetTransform();
    UIStretch(place);

    SceneObject* root = UIChild(lobbyRoot, "StickerPanel", {});
    UIStretch(root->GetTransform());
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<LobbyStickerPanel>();
    panel->m_InteractCanvasGroup = group;
    // The panel's base gets the cover here, to let it take taps while the panel is open.
    panel->m_BlockingBackgrounds.emplace_back(cover);
    panel->m_ShowTweens.emplace_back(FadeTween(*root, 1, kPANEL_SHOW_SECONDS));
    panel->m_HideTweens.emplace_back(FadeTween(*root, 0, kPANEL_HIDE_SECONDS));
    Transform* r = root->GetTransform();

    Tappable(r, "Back", UIAnchor::kTOP_LEFT, {130, 90}, {24, -20}, OnTap(*panel, [](LobbyStickerPanel& p) { p.OnTouchBack(); }), "<");
    SceneObject* view = Tappable(r, "View", UIAnchor::kTOP_LEFT, {200, 90}, {170, -20},
                                 OnTap(*panel, [](LobbyStickerPanel& p) { p.PlayPreviewShow(); }), Caption(kTEXT_VIEW));
    panel->m_ViewButton = view;
    view->AddComponent<engine::CanvasGroup>();
    // The button tweens are named for the button and the preview tweens for the preview, so they
    // run crosswise: entering the preview plays this fade to 0, leaving it plays the fade back to
    // 1.
    panel->m_ButtonHideTweens.emplace_back(FadeTween(*view, 0, kPREVIEW_SECONDS));
    panel->m_ButtonShowTweens.emplace_back(FadeTween(*view, 1, kPREVIEW_SECONDS));

    // The editor's column on the right; the lobby and its stickers stay in view on the left.
    SceneObject* column = UIPinned(r, "Column", UIAnchor::kRIGHT, {560, 1080}, {0, 0});
    column->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_DARK);
    column->AddComponent<engine::CanvasGroup>();
    panel->m_SettingButton = column;
    // Showing the preview means fading the editor out, hence 0 for show and 1 for hide.
    panel->m_PreviewShowTweens.emplace_back(FadeTween(*column, 0, kPREVIEW_SECONDS));
    panel->m_PreviewHideTweens.emplace_back(FadeTween(*column, 1, kPREVIEW_SECONDS));
    Transform* c = column->GetTransform();
    // On the panel's root, not the column: the preview hides the column, and the editor must keep its state meanwhile.
    auto* setting = root->AddComponent<LobbyStickerSetting>();
    panel->m_Setting = setting;
    setting->m_StickerSlot = kSTICKER_SLOT_TEMPLATE;
    setting->m_StickerPrefab = kLOBBY_STICKER_TEMPLATE;
    setting->m_StickerArea = stickerArea;
    Label(c, "Title", UIAnchor::kTOP, {500, 80}, {0, -24}, 44, Caption(kTEXT_TITLE), UIPalette::kPAPER);

    SceneObject* tabRow = UIPinned(c, "Tabs", UIAnchor::kTOP, {500, 96}, {0, -120});
    auto* tabs = tabRow->AddComponent<engine::ToggleGroup>();
    struct TabEntry {
        const char* Name;
        int Caption;
        float X;
        bool Character;
    };
    // Two tabs 240 wide at 0 and 260 leave a gap of 20 and fill the row's 500.
    for (const TabEntry& entry : {TabEntry{"CharacterTab", kTEXT_TAB_CHARACTER, 0, true}, TabEntry{"BackgroundTab", kTEXT_TAB_BACKGROUND, 260, false}}) {
        SceneObject* tab = UIPinned(tabRow->GetTransform(), entry.Name, UIAnchor::kTOP_LEFT, {240, 96}, {entry.X, 0});
        tab->AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
        auto* toggle = tab->AddComponent<engine::Toggle>();
        SceneObject* check = UIPinned(tab->GetTransform(), "Check", UIAnchor::kBOTTOM, {224, 10}, {0, 6});
        auto* checkImage = check->AddComponent<engine::Image>();
        checkImage->SetColor(UIPalette::kBLUE);
        checkImage->SetRaycastTarget(false);
        toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(checkImage));
        Label(tab->GetTransform(), "Label", UIAnchor::kCENTER, {228, 88}, {}, 30, Caption(entry.Caption));
        // The starting tab is marked before the listener exists, so building the panel doesn't
        // build a slot list; the editor does that when it is enabled.
        toggle->SetIsOnWithoutNotify(entry.Character);
        toggle->SetGroup(engine::Ref<engine::ToggleGroup>(tabs));
        engine::Ref<LobbyStickerSetting> self(setting);
        // Copied out of entry, because the listener lives on after the loop's entries are gone.
        const bool character = entry.Character;
        toggle->OnValueChanged().AddListener([self, character](bool on) {
            LobbyStickerSetting* s = self.Get();
            // A change of tab reports both toggles, one going off and one coming on. The list is
            // rebuilt just for the one coming on.
            if (!s || !on) return;
            character ? s->OnTouchCharacterTab() : s->OnTouchBackgroundTab();
        });
        (character ? setting->m_CharacterTabToggle : setting->m_BackgroundTabToggle) = toggle;
    }

    SceneObject* list = UIChild(c, "SlotList", {});
    // The insets clear the neighbours by 24: the buttons below end at 36 + 90 = 126 against 150,
    // and the tabs above at 120 + 96 = 216 against 240.
    UIStretch(list->GetTransform(), {30, 150}, {-30, -240});
    list->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.06f});
    SceneObject* content = UIChild(list->GetTransform(), "Content", {});
    UIStretch(content->GetTransform(), {15, 15}, {-15, -15});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({150, 150});
    grid->SetSpacing({15, 15});
    grid->SetConstraint(engine::kGRID_CONSTRAINT::FixedColumnCount);
    grid->SetConstraintCount(3);
    setting->m_Content = content->GetTransform();
    auto* slots = content->AddComponent<engine::ToggleGroup>();
    // The player may have no slot chosen, and the editor's ResetAll deselects them all.
    slots->SetAllowSwitchOff(true);
    setting->m_ToggleGroup = slots;

    // Centred 125 to the left, with Save as far to the right: at 230 wide the two leave a gap of
    // 20.
    Tappable(c, "Reset", UIAnchor::kBOTTOM, {230, 90}, {-125, 36}, OnTap(*setting, [](LobbyStickerSetting& s) { s.OnTouchReset(); }),
             Caption(kTEXT_RESET));
    SceneObject* save = Tappable(c, "Save", UIAnchor::kBOTTOM, {230, 90}, {125, 36},
                                 OnTap(*setting, [](LobbyStickerSetting& s) { s.OnTouchSave(); }), Caption(kTEXT_SAVE), UIPalette::kBLUE, UIPalette::kPAPER);
    // Over the save button while there is nothing to save: dims it and takes its taps.
    SceneObject* block = UIChild(save->GetTransform(), "SaveBlock", {});
    UIFill(block, {0.16f, 0.18f, 0.22f, 0.6f}, true);
    // The reset popup below gets this same cover, so the editor and the popup switch one object.
    setting->m_SaveButtonBlock = block;

    engine::Animation* clips = nullptr;
    Transform* resetBox = PopupRoot(r, "ResetPopup", {820, 400}, Caption(kTEXT_RESET_QUESTION), clips);
    // The component goes on the popup's root, beside the clips, so switching that object on or off
    // runs the popup's own OnEnable.
    auto* reset = resetBox->Parent()->GetSceneObject()->AddComponent<StickerResetPopup>();
    reset->m_Animation = clips;
    reset->m_StickerArea = stickerArea;
    reset->m_SaveButtonBlock = block;
    Tappable(resetBox, "Cancel", UIAnchor::kBOTTOM, {320, 90}, {-180, 40}, OnTap(*reset, [](StickerResetPopup& p) { p.OnTouchResetBack(); }),
             Caption(kTEXT_CANCEL));
    Tappable(resetBox, "Confirm", UIAnchor::kBOTTOM, {320, 90}, {180, 40}, OnTap(*reset, [](StickerResetPopup& p) { p.OnTouchResetConfirm(); }),
             Caption(kTEXT_RESET_CONFIRM), UIPalette::kBLUE, UIPalette::kPAPER);
    // The editor needs both: the object to open the popup, the component to close it with its clip
    // and sound.
    setting->m_ResetPopupObject = reset->GetSceneObject();
    setting->m_ResetPopup = reset;

    Transform* saveBox = PopupRoot(r, "SavePopup", {820, 400}, Caption(kTEXT_SAVE_QUESTION), clips);
    auto* ask = saveBox->Parent()->GetSceneObject()->AddComponent<StickerSavePopup>();
    // PopupRoot has put the second popup's clips in the shared variable; the reset popup took its
    // own before that.
    ask->m_Animation = clips;
    // Goes to the popup and not to the editor: the question closes, the parked exit isn't run and
    // the edits stay unsaved.
    Tappable(saveBox, "Close", UIAnchor::kTOP_RIGHT, {70, 70}, {-16, -16}, OnTap(*ask, [](StickerSavePopup& p) { p.OnTouchResetBack(); }), "X");
    // Runs the parked exit without saving, while Save beside it stores the layout first. Both go
    // through the editor, which holds the exit.
    Tappable(saveBox, "DontSave", UIAnchor::kBOTTOM, {320, 90}, {-180, 40},
             OnTap(*setting, [](LobbyStickerSetting& s) { s.OnClickSaveCancel(); }), Caption(kTEXT_DONT_SAVE));
    Tappable(saveBox, "Save", UIAnchor::kBOTTOM, {320, 90}, {180, 40}, OnTap(*setting, [](LobbyStickerSetting& s) { s.OnClickSaveConfirm(); }),
             Caption(kTEXT_SAVE), UIPalette::kBLUE, UIPalette::kPAPER);
    setting->m_SaveConfirmPopup = ask->GetSceneObject();
    setting->m_SavePopup = ask;

    // Enabling the panel later runs the editor's OnEnable, by which time the references set above
    // are in place.
    root->SetActive(false);
    return panel;
}
