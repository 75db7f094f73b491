/*
 * Builds the smaller pieces of the battle HUD: icons, health bars, floating numbers, order slots,
 * the tooltip, character slots, skill buttons and skill-point pips. Some builders are registered
 * under a path to be loaded as templates, while others are called with a parent and return the
 * finished component. Both kinds create the child objects, store them in the component's fields
 * and, where the piece moves, add clips to a player on its root. Curves find their targets by
 * child name, so renaming a child means changing the curve's path too. The icon templates must be
 * registered before the builders that load them run.
 */
#include "client/battle/BattleHudTemplates.h"

#include <algorithm>
#include <cmath>

#include "client/battle/UIBattleHudBuff.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudDamage.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/services/render/GrayscaleControl.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace {

using engine::AnimationCurve;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// These paths are spelled out here, whereas the other templates take theirs from a class constant
// or the path table. The common and the boss health bar have separate paths but share one builder.
constexpr const char* kDAMAGE_PATH = "Prefabs/InGame/BattleHud/BattleHudDamage";
constexpr const char* kHP_BAR_PATH = "Prefabs/InGame/BattleHud/BattleHudHpBar";
constexpr const char* kBOSS_PATH = "Prefabs/InGame/BattleHud/BossMonsterInformation";

using templatebricks::Node;

// Pictures ignore raycasts unless the caller asks otherwise, so an icon or frame drawn over a
// touch area does not swallow its taps.
engine::Image* AddImage(Transform* parent, const char* name, Vector2 size, bool raycast = false) {
    engine::Image* image = Node(parent, name, size)->AddComponent<engine::Image>();
    image->SetRaycastTarget(raycast);
    return image;
}

// The fill is a fraction of the width: 1 shows the whole bar, 0.25 a quarter of it and 0 nothing.
// Changing a gauge therefore needs no change of size.
engine::Image* AddFill(Transform* parent, const char* name, Vector2 size, float fill) {
    engine::Image* image = AddImage(parent, name, size);
    image->SetType(engine::kIMAGE_TYPE::Filled);
    image->SetFillMethod(engine::kFILL_METHOD::Horizontal);
    image->SetFillAmount(fill);
    return image;
}

// The default box, 30 high, gives a font size of 24. Fractions are dropped, so a box 16 high gives
// 12 and not 12.8.
engine::Text* AddText(Transform* parent, const char* name, Vector2 size = {100, 30}) {
    engine::Text* text = Node(parent, name, size)->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    // A label's letters take most of its box's height, never more than the default size.
    text->SetFontSize(std::min(36.0f, std::floor(size.y * 0.8f)));
    return text;
}

using templatebricks::Hidden;

// A touch area: a transparent raycast image carrying the press button.
template <typename T = TouchEventButton>
T* AddTouch(Transform* parent, const char* name, Vector2 size) {
    // The image is there for the hit test although nothing of it is seen. It is created directly
    // because AddImage would switch its raycasts off and the button would get no touches.
    SceneObject* area = Node(parent, name, size);
    area->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    return area->AddComponent<T>();
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, engine::kWRAP_MODE wrap = engine::kWRAP_MODE::Default) {
    return engine::AnimationClip::Create(name, length, wrap);
}

// A clip holding each path shown or hidden for its whole length.
std::shared_ptr<engine::AnimationClip> ShowClip(const char* name, float length, std::initializer_list<std::pair<const char*, bool>> faces,
                                                engine::kWRAP_MODE wrap = engine::kWRAP_MODE::Default) {
    // A listed path gets a flat curve of 1 when shown and 0 when hidden. A path left out has no
    // curve, so the clip leaves that object in whatever state it had.
    auto clip = Clip(name, length, wrap);
    for (const auto& [path, shown] : faces) clip->SetCurve(path, "m_IsActive", AnimationCurve::Constant(0, length, shown ? 1.0f : 0.0f));
    return clip;
}

// The alpha runs in a straight line, so a fade from 0 to 1 stands at 0.5 halfway through. The
// animated object needs a component that holds an alpha, here a canvas group.
std::shared_ptr<engine::AnimationClip> FadeClip(const char* name, float length, const char* path, float from, float to) {
    auto clip = Clip(name, length);
    clip->SetCurve(path, "m_Alpha", AnimationCurve::Linear(0, from, length, to));
    return clip;
}

// ---- Buff icon ----------------------------------------------------------------------

void BuildBuffIcon(SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({40, 40});
    UIBattleHudBuff* icon = root.AddComponent<UIBattleHudBuff>();
    Transform* t = root.GetTransform();
    // The buff and debuff looks are built alike and lie in the same place, with the buff look
    // active at first. Switching the kind means setting both objects, and the icon, count and
    // button to use are those of the look shown.
    SceneObject* look = Node(t, "Buff", {40, 40});
    icon->m_buffObj = look;
    icon->m_buffIconImage = AddImage(look->GetTransform(), "Icon", {36, 36});
    icon->m_buffCount = AddText(look->GetTransform(), "Count", {20, 20});
    icon->BtnOnTouchBuff = AddTouch(look->GetTransform(), "Touch", {40, 40});
    SceneObject* debuff = Hidden(Node(t, "DeBuff", {40, 40}));
    icon->m_deBuffObj = debuff;
    icon->m_debuffIconImage = AddImage(debuff->GetTransform(), "Icon", {36, 36});
    icon->m_debuffCount = AddText(debuff->GetTransform(), "Count", {20, 20});
    icon->BtnOnTouchdBuff = AddTouch(debuff->GetTransform(), "Touch", {40, 40});
    // Shown by its host once it carries a buff.
    root.SetActive(false);
}

// A row of buff icons, with the template's sample icon hidden in it.
SceneObject* BuildBuffRow(Transform* parent, const char* name, Vector2 position) {
    SceneObject* row = Hidden(Node(parent, name, {200, 40}, position));
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(4);
    // If the icon template cannot be loaded the row is still returned, just without its sample.
    // This is why the icon's path has to be registered before a character slot is built.
    if (auto icon = engine::Resources::Load(UIBattleHudBuff::kTEMPLATE_PATH))
        engine::Instantiate(*icon, row->GetTransform())->SetName("BattleHudBuff");
    return row;
}

// ---- Weakness icon ---------------------------------------------------------------------

void BuildWeakType(SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({32, 32});
    UIBattleHudWeakType* weak = root.AddComponent<UIBattleHudWeakType>();
    Transform* t = root.GetTransform();
    // The off look is the starting state. Each look has its own element picture, so a change of
    // element has to reach both images.
    SceneObject* on = Hidden(Node(t, "WeaknessOn", {32, 32}));
    weak->m_EnemyWeaknessOn = on;
    weak->m_EnemyImageWeaknessOn = AddImage(on->GetTransform(), "Element", {28, 28});
    engine::Image* glow = AddImage(on->GetTransform(), "Glow", {32, 32});
    glow->SetMaterial(std::make_shared<engine::Material>("UI_Glow"));
    weak->m_buffIconSprite = glow;
    SceneObject* off = Node(t, "WeaknessOff", {32, 32});
    weak->m_EnemyWeaknessOff = off;
    weak->m_EnemyImageWeaknessOff = AddImage(off->GetTransform(), "Element", {28, 28});
    weak->m_buffIconOffSprite = AddImage(off->GetTransform(), "Frame", {32, 32});
    engine::Animation* clips = root.AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    auto blink = Clip(UIBattleHudWeakType::kCLIP_ON, kWEAK_TYPE_CLIP_LENGTH, engine::kWRAP_MODE::Loop);
    // The curve widens the lit look from 1 to 1.1 times its width, and since the clip loops, the
    // next pass starts at 1 again. The path has to match the name of the child created above.
    blink->SetCurve("WeaknessOn", "m_LocalScale.x", AnimationCurve::EaseInOut(0, 1, kWEAK_TYPE_CLIP_LENGTH, 1.1f));
    clips->AddClip(blink);
    weak->m_Animation = clips;
}

// ---- HP bars ------------------------------------------------------------------------------

void BuildHpBar(SceneObject& root, bool boss) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta(boss ? Vector2{600, 60} : Vector2{160, 24});
    // Gives the bar an alpha of its own for the show and hide clips below to work on.
    root.AddComponent<engine::CanvasGroup>();
    UIBattleHudHpBar* bar = root.AddComponent<UIBattleHudHpBar>();
    bar->isBoss = boss;
    SceneObject* image = Node(t, "BarImage", t->SizeDelta());
    bar->m_UIBattleHudBarImage = image;
    const Vector2 fill = boss ? Vector2{580, 20} : Vector2{150, 12};
    // The order of creation is the order of drawing, with later fills on top. With fills of 1, 0.7
    // and 0.5 the future bar covers the first half, the current bar shows from 0.5 to 0.7 and the
    // pre-damage bar from 0.7 to the end. Swapping these blocks would hide the shorter bars behind
    // the longer.
    bar->preDamageHealthBar = AddFill(image->GetTransform(), "PreDamageHp", fill, 1);
    bar->preDamageHealthBar->SetColor(bar->preDamageColor);
    bar->currentHealthBar = AddFill(image->GetTransform(), "CurrentHp", fill, 1);
    bar->currentHealthBar->SetColor(bar->blinkColor);
    bar->futureHealthBar = AddFill(image->GetTransform(), "FutureHp", fill, 1);
    // Read after the colour has been set, so it holds the colour the bar was given here and not
    // the image's default.
    bar->originalColor = bar->currentHealthBar->GetColor();
    // On a common bar both text fields stay empty, so code that handles the two kinds has to test
    // them before writing a name or a percentage.
    if (boss) {
        bar->textName = AddText(t, "Name", {300, 30});
        bar->textNameHP = AddText(t, "HpPercent", {100, 30});
    }
    SceneObject* weakRow = Node(t, "Weakness", {160, 32}, {0, -30});
    weakRow->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(2);
    bar->m_weakTypeObj = weakRow;
    bar->m_weaknessRoot = weakRow->GetTransform();
    // The row starts without icons. The bar keeps the template to copy from, and the load depends
    // on the weakness icon having been registered.
    bar->m_BattleHudWeakTypeObj = engine::Resources::Load(UIBattleHudWeakType::kTEMPLATE_PATH);
    bar->m_buffObj = Hidden(Node(t, "Buff", {200, 40}, {0, 30}));
    bar->m_buffObj->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(4);
    bar->m_BattleHudBuff = engine::Resources::Load(UIBattleHudBuff::kTEMPLATE_PATH);
    engine::Animation* clips = root.AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    // The two fades mirror each other and share a length, so the hide clip starts at the alpha
    // where the show clip ends.
    clips->AddClip(FadeClip(UIBattleHudHpBar::kCLIP_SHOW, kHP_BAR_CLIP_LENGTH, "", 0, 1));
    clips->AddClip(FadeClip(UIBattleHudHpBar::kCLIP_HIDE, kHP_BAR_CLIP_LENGTH, "", 1, 0));
    bar->anim = clips;
}

// ---- Floating number ------------------------------------------------------------------------

void BuildFloatingNumber(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({200, 60});
    UIBattleHudDamage* number = root.AddComponent<UIBattleHudDamage>();
    // The faces do not start alike: Weak and Critical are hidden, while Normal and Miss are
    // active. Code that shows a number has to set all of them and cannot count on the starting
    // state.
    number->m_Weakge = Hidden(Node(t, "Weak", {80, 24}, {0, 30}));
    SceneObject* normal = Node(t, "Normal", {200, 60});
    number->m_Nomal = normal;
    number->m_NormalDamage = AddText(normal->GetTransform(), "Damage", {200, 60});
    SceneObject* miss = Node(t, "Miss", {200, 60});
    number->m_Miss = miss;
    number->m_MissDamage = AddText(miss->GetTransform(), "Damage", {200, 60});
    SceneObject* critical = Hidden(Node(t, "Critical", {200, 60}));
    number->m_Critical = critical;
    number->m_CriticalDamage = AddText(critical->GetTransform(), "Damage", {200, 60});
    // Joins the names of two labels with pointers to the fields that receive them, so that one
    // loop can build the four pairs. The first entry, for example, creates Hp and HpText and
    // stores them in m_Hp and m_HpText.
    struct Pair {
        const char* sign;
        const char* amount;
        engine::Ref<engine::Text> UIBattleHudDamage::*signField;
        engine::Ref<engine::Text> UIBattleHudDamage::*amountField;
    };
    for (const Pair& pair : {Pair{"Hp", "HpText", &UIBattleHudDamage::m_Hp, &UIBattleHudDamage::m_HpText},
                             Pair{"MinusHp", "MinusHpText", &UIBattleHudDamage::m_MinusHp, &UIBattleHudDamage::m_MinusHpText},
                             Pair{"Bp", "BpText", &UIBattleHudDamage::m_Bp, &UIBattleHudDamage::m_BpText},
                             Pair{"MinusBp", "MinusBpText", &UIBattleHudDamage::m_MinusBp, &UIBattleHudDamage::m_MinusBpText}}) {
        engine::Text* sign = AddText(t, pair.sign, {30, 60});
        sign->GetSceneObject()->SetActive(false);
        number->*pair.signField = sign;
        // The amount is a child of its sign, so hiding the sign above hides the whole pair and
        // showing the sign brings both back.
        engine::Text* amount = AddText(sign->GetTransform(), pair.amount, {170, 60});
        number->*pair.amountField = amount;
    }
}

// ---- Order slot -----------------------------------------------------------------------------

void BuildOrderSlot(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({kORDER_SLOT_WIDTH, kORDER_SLOT_HEIGHT});
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    root.AddComponent<engine::CanvasGroup>();
    UIBattleHudOrderSlot* slot = root.AddComponent<UIBattleHudOrderSlot>();
    // The visible parts hang on a body of their own. The order list places the root while the
    // clips slide the body, so the slide does not disturb the slot's place in the list.
    SceneObject* body = Node(t, "Body", {kORDER_SLOT_WIDTH, kORDER_SLOT_HEIGHT});
    Transform* b = body->GetTransform();
    SceneObject* background = Node(b, "Background", {77, 56});
    background->AddComponent<engine::Image>()->SetRaycastTarget(false);
    slot->m_OrderSlotBg = background->AddComponent<UIGradient>();
    slot->m_DoubleMask = AddImage(b, "DoubleMask", {70, 52});
    // The character lies inside the mask and the face inside the character, so moving or hiding an
    // outer picture carries the inner ones along.
    slot->m_TextureCharacter = AddImage(slot->m_DoubleMask->GetTransform(), "Character", {70, 52});
    slot->m_OrderSlotFace = AddImage(slot->m_TextureCharacter->GetTransform(), "Face", {70, 52});
    slot->m_SpriteInnerLine = AddImage(b, "InnerLine", {77, 56});
    slot->m_CurrentOrder = Hidden(Node(b, "CurrentOrder", {93, 66}));
    slot->PlayerTargetIocn = Hidden(Node(b, "PlayerTarget", {20, 20}));
    slot->EnemyTargetIocn = Hidden(Node(b, "EnemyTarget", {20, 20}));
    engine::Animation* clips = root.AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    // Slides the body from 12 to the right back to its place, slowing toward the end. The current
    // and reorder clips share this motion and differ in name, which lets the slot play them for
    // different events.
    auto settle = [](const char* name) {
        auto clip = Clip(name, kORDER_SLOT_CLIP_LENGTH);
        clip->SetCurve("Body", "m_AnchoredPosition.x", AnimationCurve::EaseInOut(0, 12, kORDER_SLOT_CLIP_LENGTH, 0));
        return clip;
    };
    clips->AddClip(settle(UIBattleHudOrderSlot::kCLIP_CURRENT));
    clips->AddClip(settle(UIBattleHudOrderSlot::kCLIP_REORDER));
    // Removal and death use the same fade and the same length; they stay separate clips because
    // the slot plays them by name.
    clips->AddClip(FadeClip(UIBattleHudOrderSlot::kCLIP_REMOVE, kORDER_SLOT_DEAD_CLIP_LENGTH, "", 1, 0));
    clips->AddClip(FadeClip(UIBattleHudOrderSlot::kCLIP_DEAD, kORDER_SLOT_DEAD_CLIP_LENGTH, "", 1, 0));
    slot->m_Animation = clips;
}

// ---- Skill tooltip --------------------------------------------------------------------------

void BuildToolTip(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({420, 240});
    UIToolTip* tip = root.AddComponent<UIToolTip>();
    tip->ParentCanvasTag = kTAG::PopupCanvas;
    tip->textName = AddText(t, "Name", {380, 40});
    tip->textType = AddText(t, "Type", {380, 30});
    tip->textInfo = AddText(t, "Info", {380, 120});
    tip->lineObj = Node(t, "Line", {380, 2});
    // Hidden at first, so a skill without buffs shows no empty row. The icons are to be copied
    // from the template kept below, which has to be registered by then.
    tip->m_buffObj = Hidden(Node(t, "Buff", {380, 40}));
    tip->m_buffObj->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(4);
    tip->m_BattleHudBuff = engine::Resources::Load(UIBattleHudBuff::kTEMPLATE_PATH);
}

} // namespace

// Builds one character's slot under the parent and returns its component. The order of creation
// matters, because later children lie over earlier ones and so receive a tap first: the ultimate
// button has to come after the slot's touch area. Pictures and labels created later do not get in
// the way, since their raycasts are off.
UIBattleHudCharacterSlot* BuildBattleHudCharacterSlot(Transform* parent, const std::string& name) {
    SceneObject* root = UIChild(parent, name.c_str(), {180, 120});
    Transform* t = root->GetTransform();
    root->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    UIBattleHudCharacterSlot* slot = root->AddComponent<UIBattleHudCharacterSlot>();
    slot->m_Current = Hidden(Node(t, "Current", {180, 120}));
    slot->m_CurrentRectTransform = slot->m_Current->GetTransform();
    slot->m_Target = Hidden(Node(t, "Target", {60, 60}, {0, 70}));
    engine::Image* face = AddImage(t, "Face", {120, 90});
    slot->m_CurrentCharacter = face;
    // The control sits on the same object as the face image, and its material is made for this
    // slot alone, so slots built by separate calls do not share one.
    slot->m_GrayscaleControl = face->GetSceneObject()->AddComponent<GrayscaleControl>();
    slot->m_GrayscaleControl->grayscaleMaterial = std::make_shared<engine::Material>("UI_Grayscale");
    slot->m_ElementalImage = AddImage(t, "Element", {32, 32}, false);
    // The two numbers side by side above their bars, the bars along the slot's foot.
    slot->m_HpImage = AddFill(t, "Hp", {160, 8}, 1);
    slot->m_HpImageTransform = slot->m_HpImage->GetTransform();
    // The HP bar, 8 high at -44, covers -48 to -40, and the BP bar, 6 high at -53, covers -56 to
    // -50. That leaves 2 between them and 4 to the slot's foot at -60.
    slot->m_HpImageTransform->SetAnchoredPosition({0, -44});
    slot->TextHpGauge = AddText(t, "HpText", {80, 16});
    slot->TextHpGauge->GetTransform()->SetAnchoredPosition({-40, -30});
    slot->m_BpImage = AddFill(t, "Bp", {160, 6}, 1);
    slot->m_BpImageRectTransform = slot->m_BpImage->GetTransform();
    slot->m_BpImageRectTransform->SetAnchoredPosition({0, -53});
    slot->TextBpGauge = AddText(t, "BpText", {80, 16});
    slot->TextBpGauge->GetTransform()->SetAnchoredPosition({40, -30});
    slot->m_Burst = Hidden(Node(t, "Burst", {60, 30}));
    SceneObject* charging = Node(t, "Charging", {64, 64}, {70, 40});
    slot->m_Charging = charging;
    slot->m_ChargingIcon = AddImage(charging->GetTransform(), "Icon", {56, 56});
    // This gauge starts empty, while the full-charge gauge below starts full, as the two objects
    // stand for the two states of the ultimate.
    slot->m_ChargingImage = AddFill(charging->GetTransform(), "Gauge", {64, 64}, 0);
    slot->m_ChargingImage->SetMaterial(std::make_shared<engine::Material>("UI_UltimateCharge"));
    // The full-charge button lies over the slot's touch area, so that a tap on it arms the ultimate.
    slot->BtnOnTouch = AddTouch(t, "Touch", {180, 100});
    SceneObject* full = Node(t, "FullCharge", {64, 64}, {-8, 0});
    slot->m_FullCharge = full;
    slot->m_FullChargeIcon = AddImage(full->GetTransform(), "Icon", {56, 56});
    slot->m_FullChargeImage = AddFill(full->GetTransform(), "Gauge", {64, 64}, 1);
    SceneObject* ultimate = Node(full->GetTransform(), "UltimateButton", {64, 64});
    ultimate->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    slot->ulChargingSkillButton = ultimate->AddComponent<engine::Button>();
    // The button starts locked, so the ultimate cannot be armed through it until other code makes
    // it interactable.
    slot->ulChargingSkillButton->SetInteractable(false);
    slot->m_EffectLine = AddImage(t, "EffectLine", {180, 4});
    slot->m_SpriteLine = AddImage(t, "SpriteLine", {180, 4});
    slot->m_CurrentTurnParticle = Hidden(Node(t, "CurrentTurnParticle"));
    SceneObject* effects = Node(t, "Elemental");
    // Elements count from 1 but the lists from 0, so the effects of element n are at index n - 1:
    // Effect_1 is entry 0. The four lists are filled together, so one index fits them all.
    for (int element = 1; element <= kELEMENT_COUNT; ++element) {
        const std::string n = std::to_string(element);
        slot->m_ElementalEffectList.push_back(Hidden(Node(effects->GetTransform(), ("Effect_" + n).c_str())));
        slot->m_BGParticle.push_back(Hidden(Node(effects->GetTransform(), ("BG_" + n).c_str())));
        slot->m_AuraParticle.push_back(Hidden(Node(effects->GetTransform(), ("Aura_" + n).c_str())));
        slot->m_OutlineParticle.push_back(Hidden(Node(effects->GetTransform(), ("Outline_" + n).c_str())));
    }
    slot->m_buffObj = BuildBuffRow(t, "Buff", {0, -70});
    engine::Animation* clips = root->AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    // Width and height follow the same curve, which keeps the face's proportions. The current clip
    // ends at 1.1, where the waiting clip begins, so playing one after the other makes no jump.
    auto scale = [](const char* clipName, float from, float to) {
        auto clip = Clip(clipName, kCHARACTER_SLOT_CLIP_LENGTH);
        clip->SetCurve("Face", "m_LocalScale.x", AnimationCurve::EaseInOut(0, from, kCHARACTER_SLOT_CLIP_LENGTH, to));
        clip->SetCurve("Face", "m_LocalScale.y", AnimationCurve::EaseInOut(0, from, kCHARACTER_SLOT_CLIP_LENGTH, to));
        return clip;
    };
    clips->AddClip(scale(UIBattleHudCharacterSlot::kCLIP_CURRENT, 1, 1.1f));
    clips->AddClip(scale(UIBattleHudCharacterSlot::kCLIP_WAITING, 1.1f, 1));
    auto hit = Clip(UIBattleHudCharacterSlot::kCLIP_HIT, kCHARACTER_SLOT_CLIP_LENGTH);
    // Shakes the face 6 to the left at 0.1 s, 6 to the right at 0.2 s and back to 0 at the end.
    // The clip length has to stay above 0.2 for the keys to remain in order of time.
    hit->SetCurve("Face", "m_AnchoredPosition.x", AnimationCurve({{0, 0}, {0.1f, -6}, {0.2f, 6}, {kCHARACTER_SLOT_CLIP_LENGTH, 0}}));
    clips->AddClip(hit);
    slot->m_Animation = clips;
    return slot;
}

// Builds a skill button with three faces stacked in one place, of which code or a clip shows one
// at a time. Both kinds get all three faces, so the fields for them are filled either way; the
// flag decides which face receives the main skill icon and whether the element particles are
// built.
UIBattleHudSkillButton* BuildBattleHudSkillButton(Transform* parent, const std::string& name, bool isUltimate) {
    SceneObject* root = UIChild(parent, name.c_str(), {120, 120});
    Transform* t = root->GetTransform();
    root->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    UIBattleHudSkillButton* button = root->AddComponent<UIBattleHudSkillButton>();
    button->isUltimateSkill = isUltimate;
    // The icon and the cost are passed as pointers because a face may lack them, and null leaves
    // that part out. The element and the touch area are references, since each face has both.
    auto face = [t](const char* faceName, engine::Ref<engine::Image>* skill, engine::Ref<engine::Image>& element,
                    engine::Ref<engine::Text>* cost, engine::Ref<TouchEventButton>& touch) {
        SceneObject* obj = Hidden(Node(t, faceName, {120, 120}));
        if (skill) *skill = AddImage(obj->GetTransform(), "SkillIcon", {100, 100});
        element = AddImage(obj->GetTransform(), "Element", {30, 30});
        if (cost) *cost = AddText(obj->GetTransform(), "Point", {40, 30});
        touch = AddTouch(obj->GetTransform(), "Touch", {120, 120});
        return obj;
    };
    button->BtnOn = face("BtnOn", &button->ImageSkillBtnOn, button->ImageElementBtnOn, &button->TextPointOn, button->BtnOnTouch);
    button->BtnOff = face("BtnOff", &button->ImageSkillBtnOff, button->ImageElementBtnOff, &button->TextPointOff, button->BtnOffTouch);
    button->BtnUltimate = face("BtnUltimate", nullptr, button->ImageElementBtnUltimate, nullptr, button->BtnUltimateTouch);
    // On an ultimate button the field for the lit icon is pointed at a picture on the ultimate
    // face, so code that sets the icon through it reaches the face in use. That picture is added
    // after the touch area but ignores raycasts, so taps still arrive. An ordinary button starts
    // on its off face, an ultimate one with all three faces hidden.
    if (isUltimate) button->ImageSkillBtnOn = AddImage(button->BtnUltimate->GetTransform(), "SkillIcon", {100, 100});
    else button->BtnOff->SetActive(true);
    button->DisableObj = Hidden(Node(t, "Disable", {120, 120}));
    button->EffectObj = Hidden(Node(t, "Effect", {140, 140}));
    // On an ordinary button the particle list stays empty, so check its size before indexing. On
    // an ultimate button element n is at index n - 1.
    if (isUltimate) {
        SceneObject* particles = Node(t, "UltimateParticle");
        for (int element = 1; element <= kELEMENT_COUNT; ++element)
            button->m_UltimateParticle.push_back(Hidden(Node(particles->GetTransform(), ("Particle_" + std::to_string(element)).c_str())));
    }
    engine::Animation* clips = root->AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    clips->AddClip(ShowClip(UIBattleHudSkillButton::kCLIP_SKILL_ON, kSKILL_BUTTON_CLIP_LENGTH, {{"BtnOn", true}, {"BtnOff", false}}));
    // Loops for as long as the skill is selected and shows the effect as well. The on and off
    // clips have no curve for Effect, so playing them does not switch it.
    clips->AddClip(ShowClip(UIBattleHudSkillButton::kCLIP_CURRENT_SKILL, kCURRENT_SKILL_CLIP_LENGTH,
                            {{"BtnOn", true}, {"BtnOff", false}, {"Effect", true}}, engine::kWRAP_MODE::Loop));
    clips->AddClip(ShowClip(UIBattleHudSkillButton::kCLIP_SKILL_OFF, kSKILL_BUTTON_CLIP_LENGTH, {{"BtnOn", false}, {"BtnOff", true}}));
    button->m_Animation = clips;
    return button;
}

UIBattleHudSkillPointSlot* BuildBattleHudSkillPointSlot(Transform* parent, const std::string& name) {
    SceneObject* root = UIChild(parent, name.c_str(), {30, 30});
    Transform* t = root->GetTransform();
    UIBattleHudSkillPointSlot* pip = root->AddComponent<UIBattleHudSkillPointSlot>();
    pip->RootTransform = t;
    // The pip starts unlit, with On hidden and Off active. The two are separate objects, and a
    // change of state has to set both.
    pip->m_ObjectOfOn = Hidden(Node(t, "On", {30, 30}));
    pip->m_ObjectOfOn->AddComponent<engine::Image>()->SetRaycastTarget(false);
    pip->m_ObjectOfOff = Node(t, "Off", {30, 30});
    pip->m_ObjectOfDebuff = Hidden(Node(t, "Debuff", {30, 30}));
    engine::Animation* clips = root->AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    // From the look at the clip's first frame to the other one.
    auto turn = [](const char* clipName, bool litAtStart) {
        // The two curves are opposites at both ends: with litAtStart true, On goes from 1 to 0
        // while Off goes from 0 to 1. The gain clips start unlit and the use clips start lit, so
        // the pip ends in the state that follows from the gain or the use.
        auto clip = Clip(clipName, kSKILL_POINT_CLIP_LENGTH);
        const float from = litAtStart ? 1.0f : 0.0f;
        clip->SetCurve("On", "m_IsActive", AnimationCurve({{0, from}, {kSKILL_POINT_CLIP_LENGTH, 1 - from}}));
        clip->SetCurve("Off", "m_IsActive", AnimationCurve({{0, 1 - from}, {kSKILL_POINT_CLIP_LENGTH, from}}));
        return clip;
    };
    clips->AddClip(turn(UIBattleHudSkillPointSlot::kCLIP_GAIN_CHECK, false));
    clips->AddClip(turn(UIBattleHudSkillPointSlot::kCLIP_USE_CHECK, true));
    clips->AddClip(turn(UIBattleHudSkillPointSlot::kCLIP_GAIN, false));
    clips->AddClip(turn(UIBattleHudSkillPointSlot::kCLIP_USE, true));
    pip->m_Animation = clips;
    return pip;
}

UIBattleHudOrder* BuildBattleHudOrder(Transform* parent, const std::string& name) {
    // The list is tall enough for nine slots at the fixed spacing, and the inner list takes over
    // the same size.
    SceneObject* root = UIChild(parent, name.c_str(), {kORDER_SLOT_WIDTH, 9 * UIBattleHudOrder::kSLOT_SPACING});
    UIBattleHudOrder* order = root->AddComponent<UIBattleHudOrder>();
    order->m_OrderCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    SceneObject* list = Node(root->GetTransform(), "CurrentOrder", root->GetTransform()->SizeDelta());
    order->m_CurrentOrder = list->GetTransform();
    engine::VerticalLayoutGroup* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    // The constant measures from one slot's top to the next, while the layout group wants the gap
    // between them, so the slot's height is taken off. With a spacing of 70 and a height of 60,
    // say, the gap would be 10.
    layout->SetSpacing(UIBattleHudOrder::kSLOT_SPACING - kORDER_SLOT_HEIGHT);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // While disabled the group does not place the slots, which leaves their positions to the
    // order's own code. Left enabled, it would set them again whenever the layout is rebuilt.
    layout->SetEnabled(false);
    order->m_LayoutGroup = layout;
    order->m_OrderSlot = engine::Resources::Load(UIBattleHudOrderSlot::kTEMPLATE_PATH);
    return order;
}

// Has to run before any of these templates is loaded, and before the character slots and the order
// list are built, since those load templates themselves.
void RegisterBattleHudTemplates() {
    // The icons first: the other templates copy them.
    engine::Resources::RegisterTemplate(UIBattleHudBuff::kTEMPLATE_PATH, BuildBuffIcon);
    engine::Resources::RegisterTemplate(UIBattleHudWeakType::kTEMPLATE_PATH, BuildWeakType);
    engine::Resources::RegisterTemplate(UIBattleHudOrderSlot::kTEMPLATE_PATH, BuildOrderSlot);
    engine::Resources::RegisterTemplate(kDAMAGE_PATH, BuildFloatingNumber);
    // The template callback takes the root alone, so a small lambda supplies the flag that tells
    // the common bar from the boss bar.
    engine::Resources::RegisterTemplate(kHP_BAR_PATH, [](SceneObject& root) { BuildHpBar(root, false); });
    engine::Resources::RegisterTemplate(kBOSS_PATH, [](SceneObject& root) { BuildHpBar(root, true); });
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<UIToolTip>(), BuildToolTip);
}
