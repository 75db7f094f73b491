/*
 * Builds the battle HUD's object tree in code and registers the builder under the path at which
 * the HUD's type is looked up. The HUD component is added to the root first; each area is then
 * created beneath it and its parts are stored in the component's fields, so that the HUD can reach
 * them without a search by name. Character slots, skill buttons, the order list, the challenge
 * panel and the skill points come from shared builders. The clip player has to be stored in the
 * HUD before the skill points are built, because their builder adds clips to it.
 */
#include "client/battle/BattleHudSkillPointTemplate.h"

#include <algorithm>
#include <cmath>
#include "client/battle/BattleHudTemplates.h"

#include "client/battle/BattleTemplates.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/BattlePopupTemplates.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UIBattleHudPause.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitSpineModel.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

using templatebricks::Hidden;

// Raycasts are off so that a label does not take a tap meant for the control under it. The font
// size follows the box's height: a box 20 high gives 16, while one 60 high would give 48 and is
// held to 36.
engine::Text* AddText(Transform* parent, const char* name, Vector2 size, Vector2 position = {}) {
    engine::Text* text = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    // A label's letters take most of its box's height, never more than the default size.
    text->SetFontSize(std::min(36.0f, std::floor(size.y * 0.8f)));
    return text;
}

// A HUD picture with its clips and speech bubble; hidden until the HUD shows it.
SceneObject* BuildPicture(Transform* parent, const char* name, bool isEsper, Vector2 position) {
    SceneObject* picture = Hidden(UIChild(parent, name, {400, 600}, position));
    UISpineCharacterAnim* anim = picture->AddComponent<UISpineCharacterAnim>();
    engine::Animation* clips = picture->AddComponent<engine::Animation>();
    clips->AddClip(engine::AnimationClip::Create("UI_Battle_SpeechBubble_Show", kBUBBLE_CLIP_LENGTH));
    clips->AddClip(engine::AnimationClip::Create("UI_Battle_SpeechBubble_Hide", kBUBBLE_CLIP_LENGTH));
    // The two kinds of picture differ in the name of their hide clip alone; the length is shared.
    // Code that hides a picture has to play the name that belongs to its kind.
    clips->AddClip(engine::AnimationClip::Create(isEsper ? "UI_BattleEsper_Hide" : "UI_BattleGuide_Hide",
                                                 kPICTURE_HIDE_CLIP_LENGTH));
    anim->anim = clips;
    // The bubble is hidden apart from the picture, so showing the picture does not bring up an
    // empty bubble, while hiding the picture takes an open bubble with it.
    SceneObject* bubble = Hidden(UIChild(picture->GetTransform(), "SpeechBubble", {300, 80}, {0, 250}));
    anim->SpeechBubble = bubble;
    anim->m_SpeechBubbleText = AddText(bubble->GetTransform(), "Text", {280, 60});
    SceneObject* model = SceneObject::Create("Spine", picture->GetTransform());
    // The large character is a world skeleton drawn into the picture's texture.
    model->AddComponent<engine::spine::SkeletonAnimation>();
    // The character component sits on the picture itself and points to the model on the child. The
    // HUD builder relies on this when it fetches the component from the returned object.
    UISpineCharacter* character = picture->AddComponent<UISpineCharacter>();
    character->m_UnitSpineModel = model->AddComponent<UnitSpineModel>();
    anim->uiSpineCharacter = character;
    return picture;
}

// A two-faced toggle of the option row: a tap runs `tap`, the faces show its state.
void BuildToggle(Transform* parent, const char* name, Vector2 position, std::function<void()> tap,
                 engine::Ref<SceneObject>& on, engine::Ref<SceneObject>& off) {
    // Both faces are written to the caller's references, which are fields of the HUD. The toggle
    // starts in its off state, with On hidden and Off left active; a tap runs the callback and
    // does not swap the faces here.
    SceneObject* button = UIButtonChild(parent, name, {90, 90}, position, std::move(tap));
    on = Hidden(UIChild(button->GetTransform(), "On", {90, 90}));
    off = UIChild(button->GetTransform(), "Off", {90, 90});
}

void BuildHudScreen(SceneObject& root) {
    Transform* t = root.GetTransform();
    t->SetIsRect(true);
    // Anchors at opposite corners tie the root to its parent's rectangle, so the HUD follows the
    // parent's size instead of having one of its own.
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    UIBattleHud* hud = root.AddComponent<UIBattleHud>();
    // The option buttons capture this reference and test it before use, so a tap does nothing once
    // the reference is empty.
    engine::Ref<UIBattleHud> self = hud;
    // Hidden until the battle camera shows the HUD.
    engine::CanvasGroup* group = root.AddComponent<engine::CanvasGroup>();
    // The root stays active while unseen, so its components exist and can be reached. Alpha alone
    // would leave the invisible buttons open to input, hence the second switch.
    group->SetAlpha(0);
    group->SetInteractable(false);
    hud->m_CanvasGroup = group;

    engine::Animation* animation = root.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    // These clips carry a name and a length but no curves, so playing one marks out time without
    // moving anything. Clips that belong together, such as the bubble's show and hide, share one
    // length.
    for (auto [clip, length] : {std::pair{UIBattleHud::kSTART_CLIP, kBATTLE_START_CLIP_LENGTH},
                                std::pair{UIBattleHud::kTURN_POPUP_CLIP, kTURN_POPUP_CLIP_LENGTH},
                                std::pair{UIBattleHud::kWAVE_TURN_POPUP_CLIP, kWAVE_TURN_POPUP_CLIP_LENGTH},
                                std::pair{UIBattleHud::kTURN_CHANGE_CLIP, kTURN_CHANGE_CLIP_LENGTH},
                                std::pair{UIBattleHud::kBOSS_ALARM_CLIP, kBOSS_ALARM_CLIP_LENGTH},
                                std::pair{UIBattleHud::kWAVE_CHANGE_CLIP, kWAVE_CHANGE_CLIP_LENGTH},
                                std::pair{UIBattleHud::kBOSS_HP_CLIP, kBOSS_HP_CLIP_LENGTH},
                                std::pair{UIBattleHud::kBUBBLE_SHOW_CLIP, kBUBBLE_CLIP_LENGTH},
                                std::pair{UIBattleHud::kBUBBLE_HIDE_CLIP, kBUBBLE_CLIP_LENGTH},
                                std::pair{UIBattleHud::kAUTO_CLICK_CLIP, kOPTION_CLIP_LENGTH},
                                std::pair{UIBattleHud::kAUTO_CLIP, kOPTION_CLIP_LENGTH},
                                std::pair{UIBattleHud::kSPEED_CLICK_CLIP, kOPTION_CLIP_LENGTH},
                                std::pair{UIBattleHud::kSPEED_CLIP, kOPTION_CLIP_LENGTH},
                                std::pair{UIBattleHud::kPAUSE_CLIP, kPAUSE_BUTTON_CLIP_LENGTH}})
        animation->AddClip(engine::AnimationClip::Create(clip, length));
    // Must come before the skill-point area is built: that builder adds its preview clips through
    // this field and skips them if it is empty.
    hud->m_Animation = animation;

    // The side look: the frame's switch and the tinted edges.
    SceneObject* frame = UIChild(t, "SideFrame", {0, 0});
    hud->targetColorSwitchRenderer = frame->AddComponent<engine::Renderer>();
    // The list keeps this order, the top edge at index 0 and the bottom edge at index 1.
    for (const char* edge : {"TopEdge", "BottomEdge"})
        hud->targetColorRenderer.push_back(UIChild(frame->GetTransform(), edge, {1920, 20})->AddComponent<engine::Renderer>());
    hud->m_PlayerObj = Hidden(UIChild(t, "PlayerSide", {400, 60}, {-700, 480}));
    hud->m_EnemyObj = Hidden(UIChild(t, "EnemySide", {400, 60}, {700, 480}));

    // The round counter; its icon shows in challenge battles.
    SceneObject* turn = UIChild(t, "BattleHudTurn", {160, 60}, {0, 480});
    hud->m_BattleHudTurnCanvasGroup = turn->AddComponent<engine::CanvasGroup>();
    hud->m_BattleHudTurnIconObj = Hidden(UIChild(turn->GetTransform(), "TurnIcon", {40, 40}, {-60, 0}));
    hud->m_BattleHudTurnText = AddText(turn->GetTransform(), "TurnText", {80, 50});
    hud->text = AddText(turn->GetTransform(), "Label", {80, 20}, {0, -30});

    // The banners.
    hud->m_BattleHudStart = Hidden(UIChild(t, "BattleHudStart", {1200, 300}));
    // The wave and turn lines stand 40 above and 40 below the toast's centre. They are its
    // children, so one switch on the toast shows or hides both.
    SceneObject* toast = Hidden(UIChild(t, "TurnWaveToast", {800, 200}));
    hud->m_TurnWaveToast = toast;
    hud->m_WaveText = AddText(toast->GetTransform(), "WaveText", {600, 80}, {0, 40});
    hud->m_TurnText = AddText(toast->GetTransform(), "TurnText", {600, 80}, {0, -40});
    hud->m_BossMonsterAlarm = Hidden(UIChild(t, "BossMonsterAlarm", {1920, 300}));
    hud->m_BossMonsterParticleObj = Hidden(UIChild(t, "BossMonsterParticle", {1920, 300}));

    // The standing pictures.
    SceneObject* guide = BuildPicture(t, "GuideCharacter", false, {-300, 0});
    hud->m_GuideCharacter = guide;
    hud->m_UISpineGuideCharacter = guide->GetComponent<UISpineCharacter>();
    SceneObject* esper = BuildPicture(t, "EsperCharacter", true, {-600, 0});
    hud->m_EsperCharacter = esper;
    hud->m_UISpineCharacter = esper->GetComponent<UISpineCharacter>();
    // As a child of the hidden picture, the burst is seen only while both it and the picture are
    // active.
    hud->m_EsperCharacterBurst = Hidden(UIChild(esper->GetTransform(), "Burst", {400, 600}));

    hud->m_Order = BuildBattleHudOrder(t, "Order");

    SceneObject* row = UIChild(t, "PlayerCharacterSlot", {900, 140}, {-400, -400});
    hud->PlayerCharacterSlot = row;
    engine::HorizontalLayoutGroup* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    hud->m_HorizontalLayoutGroup = layout;
    // The slots get no position here, since the row's layout group places them 10 apart. A slot's
    // index in the list equals the number in its name.
    for (int i = 0; i < kHUD_SLOT_COUNT; ++i) {
        hud->m_BattleHudCharacter.push_back(BuildBattleHudCharacterSlot(row->GetTransform(), "CharacterSlot_" + std::to_string(i)));
    }

    UIBattleHudChallenge* challenge = BuildBattleHudChallenge(t, "Challenge");
    hud->m_Challenge = challenge->GetSceneObject();
    hud->m_UIBattleHudChallenge = challenge;

    SceneObject* buttons = UIChild(t, "SkillButtons", {560, 140}, {500, -400});
    buttons->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    hud->m_BattleHudAtkBtnCanvasGroup = buttons->AddComponent<engine::CanvasGroup>();
    // The last of the four, index 3, is built as the ultimate button. Four buttons 120 wide with
    // three gaps of 10 take 510 of the row's 560.
    for (int i = 0; i < 4; ++i)
        hud->m_BattleHudAtkBtn.push_back(BuildBattleHudSkillButton(buttons->GetTransform(), "SkillButton_" + std::to_string(i), i == 3));

    SceneObject* points = UIChild(t, "SkillPoint", {220, 40}, {500, -300});
    hud->m_SkillPointRoot = points->GetTransform();
    BuildBattleHudSkillPoints(*hud, points->GetTransform());
    hud->m_CurrentSkillPointText = AddText(points->GetTransform(), "CurrentSkillPoint", {40, 40}, {130, 0});

    // This marker and the acting marker below share one place and size, so they would overlap if
    // both were shown at once.
    hud->m_SkillSelectObj = Hidden(UIChild(t, "SkillSelect", {560, 40}, {500, -250}));
    hud->m_ActingObj = Hidden(UIChild(t, "Acting", {560, 40}, {500, -250}));
    hud->m_HeartbeatObj = Hidden(UIChild(t, "Heartbeat", {100, 100}, {0, 400}));

    SceneObject* bubble = Hidden(UIChild(t, "Bubble", {600, 140}, {0, 250}));
    hud->m_BubbleObject = bubble;
    SceneObject* portrait = UIChild(bubble->GetTransform(), "Portrait", {120, 120}, {-230, 0});
    hud->m_BubbleCharacterObject = portrait;
    engine::Image* face = UIChild(portrait->GetTransform(), "Face", {110, 110})->AddComponent<engine::Image>();
    face->SetRaycastTarget(false);
    hud->m_BubbleCharacterImage = face;
    // The text spans x -160 to 280 around its centre at 60, which leaves 10 between it and the
    // portrait, whose right edge is at -170.
    hud->m_BubbleText = AddText(bubble->GetTransform(), "Text", {440, 120}, {60, 0});

    // The option row: auto, double speed and pause.
    SceneObject* options = UIChild(t, "RootOption", {320, 100}, {760, 480});
    hud->m_RootOption = options;
    Transform* o = options->GetTransform();
    // Buttons 90 wide at -110, 0 and 110 leave gaps of 20. Pause has no state to show, so it is a
    // plain button without the two faces.
    BuildToggle(o, "AutoButton", {-110, 0}, [self] { if (self) self->OnTouchAuto(); }, hud->autoBtn_On, hud->autoBtn_Off);
    BuildToggle(o, "SpeedButton", {0, 0}, [self] { if (self) self->OnTouchSpeed(); }, hud->speedBtn_On, hud->speedBtn_Off);
    UIButtonChild(o, "PauseButton", {90, 90}, {110, 0}, [self] { if (self) self->OnTouchPause(); });
}

} // namespace

// Has to run before the HUD is loaded by its path, since this call is what ties that path to the
// builder.
void RegisterBattleHudScreenTemplate() {
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<UIBattleHud>(), BuildHudScreen);
}
