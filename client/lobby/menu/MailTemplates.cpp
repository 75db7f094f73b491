/*
 * Builds the object trees of the mailbox screen and of its rows in code, and registers the
 * builders as templates. Each builder creates the panels, labels and buttons, then stores them in
 * the fields of the Mail or MailListSlot it was given, which is how those classes reach their
 * parts. Buttons hold only an engine::Ref to their owner and do nothing once it is gone.
 * RegisterMailTemplates has to run before either template is loaded, and it registers the reward
 * icon first because the row builder makes one.
 */
#include "client/lobby/menu/MailTemplates.h"

#include <functional>
#include <string>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/lobby/menu/Mail.h"
#include "client/lobby/menu/MailListSlot.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using Align = engine::kTEXT_ALIGNMENT;

// Static captions come from the bundle texts when the copy is built.
using templatebricks::Caption;

// Pins a text in ink colour. The corner runs from {0, 0} at the bottom left to {1, 1} at the top
// right, so a label hung from the top takes a negative y to move down and one hung from the right
// a negative x to move left.
engine::Text* Label(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, float fontSize,
                    Align alignment = Align::Left, const std::string& text = {}) {
    return templatebricks::PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kINK, text);
}

// A plain coloured rectangle. Its raycast target is off so that a mark lying on a button or a row
// leaves the touch to what is under it.
SceneObject* Mark(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, engine::Color colour) {
    SceneObject* mark = UIPinned(parent, name, corner, size, position);
    auto* image = mark->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return mark;
}

// The caption is optional: the tabs, the lock and the confirm button leave it empty and add their
// own faces or text. A caption's label is 12 by 8 smaller than the button, so 220 by 70 leaves 208
// by 62 for the words.
SceneObject* Tappable(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 position, std::function<void()> tap,
                      const std::string& caption = {}) {
    SceneObject* button = templatebricks::PinnedButton(parent, name, corner, size, position, std::move(tap), UIPalette::kPAPER);
    if (!caption.empty()) Label(button->GetTransform(), "Label", {0.5f, 0.5f}, size - Vector2{12, 8}, {0, 0}, 26, Align::Center, caption);
    return button;
}

// Wraps a member call for a button. The Ref is looked up at each tap instead of keeping the plain
// reference, since the stored function can outlive the screen.
template <typename F>
std::function<void()> Call(Mail& mail, F f) {
    engine::Ref<Mail> self(&mail);
    return [self, f] {
        if (Mail* m = self.Get()) f(*m);
    };
}

// A tab: a coloured face while on, a pale one while off, one caption over both.
Mail::MailToggle Tab(Transform* parent, const char* name, Vector2 position, int caption, std::function<void()> tap) {
    // No caption is passed here, because the On and Off faces are added next and would come after
    // it. The shared label is created last instead, over both faces.
    SceneObject* tab = Tappable(parent, name, {0, 1}, {300, 90}, position, std::move(tap));
    Mail::MailToggle toggle;
    SceneObject* on = UIChild(tab->GetTransform(), "On", {});
    UIFill(on, UIPalette::kBLUE);
    SceneObject* off = UIChild(tab->GetTransform(), "Off", {});
    UIFill(off, UIPalette::kPANEL_LIGHT);
    // Only the two faces go back to the screen, which shows a tab as on or off through them. Both
    // are left active here.
    toggle.m_ObjectOfOn = on;
    toggle.m_ObjectOfOff = off;
    Label(tab->GetTransform(), "Label", {0.5f, 0.5f}, {280, 70}, {0, 0}, 34, Align::Center, Caption(caption));
    return toggle;
}

// A list view with its content, stretched over the parent inside a margin.
engine::RecyclingScrollList* List(Transform* parent, const char* name, bool horizontal, float margin) {
    SceneObject* view = UIChild(parent, name, {});
    // The offsets are the lower left and upper right insets, hence the opposite signs: a margin of
    // 10 inside the 820 by 720 list panel leaves a view of 800 by 700.
    UIStretch(view->GetTransform(), {margin, margin}, {-margin, -margin});
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    // Exactly one of the two directions is on.
    list->SetHorizontal(horizontal);
    list->SetVertical(!horizontal);
    SceneObject* content = UIChild(view->GetTransform(), "Content", {});
    list->SetContent(content->GetTransform());
    return list;
}

// Bundle text ids of the fixed captions. Caption turns them into words while the template is being
// built, so the built labels hold plain strings and not ids.
constexpr int kTEXT_TITLE = 347002;
constexpr int kTEXT_NORMAL_TAB = 347005;
constexpr int kTEXT_CHARACTER_TAB = 347006;
constexpr int kTEXT_CLAIM_ALL = 347007;
constexpr int kTEXT_REMOVE_ALL = 347008;
constexpr int kTEXT_NO_MAIL = 347011;
constexpr int kTEXT_NO_CONTENT = 347012;
constexpr int kTEXT_REWARDS = 347014;

// Builds the whole screen in one pass: header, tabs, list on the left, chosen mail on the right.
// Texts that depend on the mails (count, title, sender, date, message, confirm) are created empty
// and only handed to the Mail. Positions are fixed numbers that fit each other, so moving one
// panel means checking its neighbours: the tabs end at 150 + 90 = 240 from the top and the list
// panel starts at 260.
void BuildMail(SceneObject& root, Mail& mail) {
    UIStretch(root.GetTransform());
    Transform* r = root.GetTransform();
    UIFill(UIChild(r, "BG", {}), {0.2f, 0.22f, 0.27f, 1}, true);
    Tappable(r, "Back", {0, 1}, {150, 100}, {30, -24}, Call(mail, [](Mail& m) { m.OnTouchBack(); }), "<");
    Label(r, "Title", {0, 1}, {600, 100}, {210, -24}, 52, Align::Left, Caption(kTEXT_TITLE))->SetColor(UIPalette::kPAPER);
    Tappable(r, "Home", {1, 1}, {150, 100}, {-30, -24}, Call(mail, [](Mail& m) { m.OnTouchHome(); }), "H");

    mail.m_ToggleOfNormal = Tab(r, "NormalTab", {40, -150}, kTEXT_NORMAL_TAB, Call(mail, [](Mail& m) { m.OnTouchNormalMailToggle(); }));
    mail.m_ToggleOfCharacter =
        Tab(r, "CharacterTab", {360, -150}, kTEXT_CHARACTER_TAB, Call(mail, [](Mail& m) { m.OnTouchCharacterMailToggle(); }));

    // Left: the list, its count and the two bulk actions.
    SceneObject* listPanel = UIPinned(r, "ListPanel", {0, 1}, {820, 720}, {40, -260});
    Transform* lp = listPanel->GetTransform();
    auto* listBG = listPanel->AddComponent<engine::Image>();
    listBG->SetColor(UIPalette::kPANEL_LIGHT);
    listBG->SetRaycastTarget(false);
    // The panel backgrounds take no touches themselves; the screen keeps them as fields.
    mail.m_ImageOfListBG = listBG;
    // The view is 800 wide and a row 790, so the rows fit beside the margin. A change of the row
    // size in BuildMailListSlot has to be weighed against this.
    engine::RecyclingScrollList* mails = List(lp, "MailList", false, 10);
    mails->SetSpacing({0, 10});
    mail.m_ScrollOfMail = mails;
    // A template path, not an object. It is the same path that RegisterMailTemplates registers the
    // row under, so the two must keep using GetPath for the same type.
    mail.m_ObjectOfMailSlot = PrefabPaths::GetPath<MailListSlot>();
    mail.m_ObjectOfNonMailList = Label(lp, "NonMailList", {0.5f, 0.5f}, {700, 100}, {0, 0}, 36, Align::Center, Caption(kTEXT_NO_MAIL))->GetSceneObject();
    mail.m_ObjectOfScrollbar = Mark(lp, "Scrollbar", {1, 1}, {10, 700}, {-2, -10}, {0.5f, 0.5f, 0.55f, 1});
    mail.m_TextOfMailCount = Label(r, "Count", {0, 0}, {360, 64}, {40, 20}, 34);
    mail.m_TextOfMailCount->SetColor(UIPalette::kPAPER);
    // Next to the count, which ends at 40 + 360 = 400. This button covers 400 to 620 and the next
    // one 640 to 860, in line with the right edge of the list panel.
    SceneObject* rewardAll =
        Tappable(r, "RewardAll", {0, 0}, {220, 70}, {400, 16}, Call(mail, [](Mail& m) { m.OnTouchRewardAll(); }), Caption(kTEXT_CLAIM_ALL));
    SceneObject* removeAll =
        Tappable(r, "RemoveAll", {0, 0}, {220, 70}, {640, 16}, Call(mail, [](Mail& m) { m.OnTouchRemoveAll(); }), Caption(kTEXT_REMOVE_ALL));
    // The two bulk buttons are kept as a list so that the screen can handle them together.
    mail.m_ListOfNonMailObject = {engine::Ref<SceneObject>(rewardAll), engine::Ref<SceneObject>(removeAll)};

    // Right: the selected mail.
    SceneObject* contentPanel = UIPinned(r, "ContentPanel", {1, 1}, {1400, 830}, {-40, -150});
    Transform* cp = contentPanel->GetTransform();
    auto* contentBG = contentPanel->AddComponent<engine::Image>();
    contentBG->SetColor(UIPalette::kPAPER);
    contentBG->SetRaycastTarget(false);
    mail.m_ImageOfContentBG = contentBG;
    mail.m_ObjectOfNonMailContent =
        Label(cp, "NonMailContent", {0.5f, 0.5f}, {900, 100}, {0, 0}, 36, Align::Center, Caption(kTEXT_NO_CONTENT))->GetSceneObject();
    mail.m_TextOfTitle = Label(cp, "Title", {0, 1}, {1100, 70}, {40, -30}, 44);
    mail.m_TextOfSender = Label(cp, "Sender", {0, 1}, {800, 50}, {40, -112}, 30);
    mail.m_TextOfDate = Label(cp, "Date", {1, 1}, {400, 50}, {-40, -112}, 30, Align::Right);
    mail.m_TextOfMessage = Label(cp, "Message", {0, 1}, {1320, 300}, {40, -185}, 32, Align::TopLeft);
    SceneObject* lock = Tappable(cp, "Lock", {1, 1}, {90, 76}, {-40, -24}, Call(mail, [](Mail& m) { m.OnTouchLock(); }));
    // The button itself and its two marks are separate fields. The marks share one size and place,
    // so the one that is active stands for the lock state.
    mail.m_ObjectOfLock = lock;
    mail.m_ObjectOfLockOn = Mark(lock->GetTransform(), "On", {0.5f, 0.5f}, {52, 52}, {0, 0}, UIPalette::kBLUE);
    mail.m_ObjectOfLockOff = Mark(lock->GetTransform(), "Off", {0.5f, 0.5f}, {52, 52}, {0, 0}, UIPalette::kPANEL_LIGHT);

    SceneObject* rewardArea = UIPinned(cp, "Reward", {0, 0}, {1320, 210}, {40, 150});
    rewardArea->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL_LIGHT);
    Label(rewardArea->GetTransform(), "Label", {0, 1}, {400, 44}, {16, -6}, 28, Align::Left, Caption(kTEXT_REWARDS));
    SceneObject* rewardView = UIPinned(rewardArea->GetTransform(), "RewardList", {0, 0}, {1300, 150}, {10, 6});
    auto* rewards = rewardView->AddComponent<engine::RecyclingScrollList>();
    rewards->SetHorizontal(true);
    rewards->SetVertical(false);
    // Cells of 150 with a gap of 10 in a view of 1300 give eight whole rewards: 8 * 150 + 7 * 10 =
    // 1270, while a ninth would need 1430. The rest is reached by scrolling sideways.
    rewards->SetCellSize({150, 150});
    rewards->SetSpacing({10, 0});
    rewards->SetContent(UIChild(rewardView->GetTransform(), "Content", {})->GetTransform());
    mail.m_ScrollOfReward = rewards;
    mail.m_ObjectOfRewardSlot = PrefabPaths::GetPath<RewardItem>();
    // The field holds the whole area with its caption, so hiding it takes the reward list away
    // too.
    mail.m_ObjectOfReward = rewardArea;

    SceneObject* confirm = Tappable(cp, "Confirm", {0.5f, 0}, {380, 96}, {0, 28}, Call(mail, [](Mail& m) { m.OnTouchConfirm(); }));
    // Tappable gives every button the paper colour, so the confirm button is repainted afterwards.
    confirm->GetComponent<engine::Image>()->SetColor(UIPalette::kBLUE);
    // Made by hand and not through a caption because the screen needs the text object to change
    // its words.
    mail.m_TextOfConfirm = Label(confirm->GetTransform(), "Text", {0.5f, 0.5f}, {360, 76}, {0, 0}, 38, Align::Center);
    mail.m_TextOfConfirm->SetColor(UIPalette::kPAPER);
    mail.m_ObjectOfConfirm = confirm;
}

// Builds one row, 790 by 130. The three icon groups share the same place at the left edge, and
// MailListSlot::UpdateUI leaves exactly one of them active. The creation order matters for what
// overlaps: the selection tint comes before the icons and texts, the read cover after everything.
void BuildMailListSlot(SceneObject& root, MailListSlot& slot) {
    Transform* r = root.GetTransform();
    r->SetSizeDelta({790, 130});
    root.AddComponent<engine::Image>()->SetColor(UIPalette::kPAPER);
    engine::Ref<MailListSlot> self(&slot);
    // The listener sits on the row's root, so the whole row is the touch area. It goes through a
    // Ref because the slot may be gone by the time of a touch.
    root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (MailListSlot* s = self.Get()) s->OnTouch();
    });
    SceneObject* select = UIChild(r, "Select", {});
    UIFill(select, {0.27f, 0.45f, 0.78f, 0.35f});
    // Starts hidden, since UpdateUI does not touch the selection and a fresh row would otherwise
    // look chosen until UpdateSelect ran.
    select->SetActive(false);
    slot.m_ObjectOfSelect = select;

    SceneObject* normal = UIPinned(r, "NormalIcon", {0, 0.5f}, {104, 104}, {14, 0});
    slot.m_ObjectOfNormalIcon = normal;
    slot.m_ObjectOfNormalUnread = Mark(normal->GetTransform(), "Unread", {0.5f, 0.5f}, {92, 68}, {0, 0}, {0.95f, 0.8f, 0.35f, 1});
    slot.m_ObjectOfNormalRead = Mark(normal->GetTransform(), "Read", {0.5f, 0.5f}, {92, 68}, {0, 0}, {0.75f, 0.75f, 0.75f, 1});

    SceneObject* item = UIPinned(r, "ItemIcon", {0, 0.5f}, {104, 104}, {14, 0});
    slot.m_ObjectOfItemIcon = item;
    // Needs the RewardItem template to be registered. If it cannot be loaded or made, m_RewardItem
    // stays empty and UpdateUI skips filling the icon; the rest of the row works as usual.
    if (auto tmpl = engine::Resources::Load(PrefabPaths::GetPath<RewardItem>()))
        if (RewardItem* icon = engine::Instantiate<RewardItem>(*tmpl, item->GetTransform())) {
            icon->SetScale(0.9f);
            slot.m_RewardItem = icon;
        }

    SceneObject* character = UIPinned(r, "CharacterIcon", {0, 0.5f}, {104, 104}, {14, 0});
    slot.m_ObjectOfCharacterIcon = character;
    // Covers the whole 104 by 104 icon, with touches off so that they reach the row's button.
    auto* face = UIChild(character->GetTransform(), "Face", {104, 104})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    slot.m_ImageOfCharacter = face;
    slot.m_ObjectOfGiftOn = Mark(character->GetTransform(), "GiftOn", {1, 0}, {34, 34}, {4, -4}, {0.95f, 0.55f, 0.2f, 1});
    slot.m_ObjectOfGiftOff = Mark(character->GetTransform(), "GiftOff", {1, 0}, {34, 34}, {4, -4}, {0.7f, 0.7f, 0.7f, 1});

    // Texts start at 136, clear of the icons that end at 14 + 104 = 118. On the lower line the
    // sender ends at 136 + 380 = 516 and the date begins at 790 - 18 - 250 = 522, so neither can
    // grow without the other giving way.
    slot.m_TextOfTitle = Label(r, "Title", {0, 1}, {520, 54}, {136, -14}, 34);
    slot.m_TextOfSender = Label(r, "Sender", {0, 0}, {380, 44}, {136, 14}, 26);
    slot.m_TextOfDate = Label(r, "Date", {1, 0}, {250, 44}, {-18, 14}, 26, Align::Right);
    // Covers 704 to 738 across the row and the red dot 754 to 782, so a locked mail that waits can
    // show both.
    slot.m_ObjectOfLock = Mark(r, "Lock", {1, 1}, {34, 34}, {-52, -16}, {0.4f, 0.4f, 0.45f, 1});
    slot.m_ObjectOfRedDot = Mark(r, "RedDot", {1, 1}, {28, 28}, {-8, -8}, UIPalette::kRED);
    SceneObject* cover = UIChild(r, "ReadCover", {});
    UIFill(cover, {0, 0, 0, 0.25f});
    cover->SetActive(false);
    slot.m_ObjectOfReadCover = cover;
}
} // namespace

// The reward icon comes first because rows create one while they are built.
void RegisterMailTemplates() {
    RewardItem::RegisterTemplate();
    RegisterScreenTemplate<Mail>(kTAG::UICanvas, std::function<void(SceneObject&, Mail&)>(BuildMail));
    const std::string& slotPath = PrefabPaths::GetPath<MailListSlot>();
    // Makes a repeated call harmless for the row: the path is registered only if it has no
    // template yet.
    if (!engine::Resources::HasTemplate(slotPath))
        engine::Resources::RegisterTemplate(slotPath, [](SceneObject& root) {
            // The root must be a rect before the builder runs, as the builder starts by setting
            // its size.
            root.GetTransform()->SetIsRect(true);
            BuildMailListSlot(root, *root.AddComponent<MailListSlot>());
        });
}
