/*
 * Registers the battle's object templates under their resource paths and the builder of the
 * in-game scene under its scene name. Each builder receives an empty root, or for the scene
 * nothing but the scene itself, and fills it with children, components and links between them. The
 * ultimates and cut-ins also load a timeline from the pack, using the template's own path plus an
 * extension. The scene builder creates the cameras, anchors and canvases first, because the
 * managers made at its end are handed them or find them by tag.
 */
#include "client/battle/BattleTemplates.h"

#include "client/battle/BattleHudTemplates.h"
#include "client/battle/BattlePopupTemplates.h"

#include <string>

#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/InGameInputManager.h"
#include "client/battle/InGameManager.h"
#include "client/battle/Projectile.h"
#include "client/battle/SkillHitClips.h"
#include "client/battle/SpineAnimationUltCutIn.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudDamage.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UIGuidingSkillCutIn.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/SceneKind.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Log.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

// The layer of the canvases that render through the UI camera.
constexpr int kUI_LAYER = 5;

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.GetTransform());
}

// The socket child stays active, while the target marker starts hidden and has to be switched on
// by whoever selects the unit.
void BuildUnit(engine::SceneObject& root) {
    UnitBase* unit = root.AddComponent<UnitBase>();
    unit->m_Soket = Child(root, "Soket");
    engine::SceneObject* target = Child(root, "Target");
    target->SetActive(false);
    unit->m_Target = target;
}

void BuildUnitSpine(engine::SceneObject& root) {
    root.AddComponent<engine::spine::SkeletonAnimation>();
    root.AddComponent<engine::spine::SkeletonRenderTexture>();
    root.AddComponent<engine::BoxCollider2D>();
    root.AddComponent<engine::Renderer>();
    UnitSpineModel* model = root.AddComponent<UnitSpineModel>();
    UISpineCharacter* picture = root.AddComponent<UISpineCharacter>();
    // The model and its picture sit on the same object and point at each other, so both components
    // must exist before either link is set.
    picture->m_UnitSpineModel = model;
    model->m_UISpineCharacter = picture;
}

// One builder serves both kinds of effect. A one-shot effect destroys its own object when the
// particles stop; a looping one has no stop action set and stays until something else removes it.
void BuildEffect(engine::SceneObject& root, bool loop) {
    engine::ParticleSystem* particles = root.AddComponent<engine::ParticleSystem>();
    particles->SetDuration(kEFFECT_LENGTH);
    particles->SetStartLifetime(kEFFECT_LENGTH);
    particles->SetLoop(loop);
    if (!loop) particles->SetStopAction(engine::kPARTICLE_STOP_ACTION::Destroy);
}

// For esper 7 this gives "Character/Esper/7/Effect/FX_UltimateSkill_7". The same string is the
// template's key and, with ".playable" added, the timeline's path, so a change here moves both.
std::string UltimatePath(int esper) {
    const std::string number = std::to_string(esper);
    return "Character/Esper/" + number + "/Effect/FX_UltimateSkill_" + number;
}

// The timeline is read from the pack beside the object; without it the director has nothing to play.
void BuildUltimate(engine::SceneObject& root, int esper) {
    engine::PlayableDirector* director = root.AddComponent<engine::PlayableDirector>();
    auto timeline = ResourcesLoad::LoadObject<engine::TimelineAsset>(kBUNDLE::Character, UltimatePath(esper), ".playable");
    if (!timeline) engine::Log::Error("[BattleTemplates] no ultimate timeline " + UltimatePath(esper) + ".playable");
    director->SetPlayableAsset(timeline);
    // The ultimate does not start by itself: the code that creates the object has to play the
    // director. If the timeline failed to load, the object is still built and only the log tells
    // of it.
    director->SetPlayOnAwake(false);
    director->SetExtrapolationMode(engine::kDIRECTOR_WRAP_MODE::None);
}

// The number appears twice, as folder and as suffix: esper 7 gives
// "Character/Esper/7/Effect/FX_UltCutIn_7".
std::string CutInPath(int esper) {
    const std::string number = std::to_string(esper);
    return "Character/Esper/" + number + "/Effect/FX_UltCutIn_" + number;
}

// A one-shot object that lasts its timeline's length.
void RemoveAfter(engine::SceneObject& root, float seconds) {
    // The particle system serves as a timer here. It does not loop, and its stop action destroys
    // the root together with its children, so the cut-in needs no code of its own to clean up.
    engine::ParticleSystem* lifetime = root.AddComponent<engine::ParticleSystem>();
    lifetime->SetDuration(seconds);
    lifetime->SetStartLifetime(seconds);
    lifetime->SetLoop(false);
    lifetime->SetStopAction(engine::kPARTICLE_STOP_ACTION::Destroy);
}

// The HUD cut-in of an ultimate: the esper's large character on a UI skeleton, played by the
// cut-in clip of the timeline beside the object.
void BuildUltCutIn(engine::SceneObject& root, int esper) {
    root.GetTransform()->SetIsRect(true);
    engine::SceneObject* picture = Child(root, "CutIn");
    picture->GetTransform()->SetIsRect(true);
    engine::spine::SkeletonGraphic* graphic = picture->AddComponent<engine::spine::SkeletonGraphic>();
    // Without skeleton data the graphic stays empty, but the director and the lifetime are still
    // set up, so the object runs its course and goes away as usual.
    if (auto data = ResourcesLoad::LoadSpineCharacterLD(true, esper)) {
        graphic->SetSkeletonDataAsset(data);
        graphic->Initialize(true);
    }
    engine::PlayableDirector* director = root.AddComponent<engine::PlayableDirector>();
    auto timeline = ResourcesLoad::LoadObject<engine::TimelineAsset>(kBUNDLE::Character, CutInPath(esper), ".playable");
    if (!timeline) engine::Log::Error("[BattleTemplates] no cut-in timeline " + CutInPath(esper) + ".playable");
    // The timeline is an asset and can't point at an object built here, so the graphic is bound
    // under a key the cut-in's track looks up. The key must match on both sides, or the clip has
    // no skeleton to drive.
    director->SetReferenceValue(kCUT_IN_SKELETON_REFERENCE, graphic);
    director->SetPlayableAsset(timeline);
    director->SetExtrapolationMode(engine::kDIRECTOR_WRAP_MODE::None);
    // Unlike the ultimate itself, the cut-in plays as soon as it wakes, so nobody has to start it.
    director->SetPlayOnAwake(true);
    // A missing timeline has no length to ask for, so the fixed effect length stands in and the
    // object still gets removed.
    RemoveAfter(root, timeline ? static_cast<float>(timeline->Duration()) : kEFFECT_LENGTH);
}

// The guiding cut-in: one track per guide's cutscene row, two pictures of the guide.
void BuildGuidingCutIn(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    UIGuidingSkillCutInTimeline* cutIn = root.AddComponent<UIGuidingSkillCutInTimeline>();
    // Makes a named child with a rect and an image, and returns the image so that it can go
    // straight into the cut-in's field.
    auto picture = [&root](const char* name) {
        engine::SceneObject* image = Child(root, name);
        image->GetTransform()->SetIsRect(true);
        return image->AddComponent<engine::Image>();
    };
    cutIn->m_ChargingImage1 = picture("ChargingImage1");
    cutIn->m_ChargingImage2 = picture("ChargingImage2");
    engine::PlayableDirector* director = root.AddComponent<engine::PlayableDirector>();
    // This is the same folder and name under which the template is registered below, so the two
    // must be built from the same constants.
    const std::string path = std::string(UIGuidingSkillCutInTimeline::kEFFECT_FOLDER) + "/" + UIGuidingSkillCutInTimeline::kEFFECT_NAME;
    auto timeline = ResourcesLoad::LoadObject<engine::TimelineAsset>(kBUNDLE::Effect, path, ".playable");
    if (!timeline) engine::Log::Error("[BattleTemplates] no guiding cut-in timeline " + path + ".playable");
    director->SetPlayableAsset(timeline);
    // The director waits for a Play call, which is why the cut-in keeps it in CutInTimeline. No
    // lifetime is attached here, so the object does not remove itself when the timeline ends.
    director->SetPlayOnAwake(false);
    cutIn->CutInTimeline = director;
}

// The skill cameras of the battle scene, switched by the camera manager.
void BuildCameraRig(CameraManager& cameras, engine::Transform* centre) {
    // Close-ups have priority 20 and group cameras 30, so a group camera wins when both kinds are
    // active. They all start inactive, and switching an object on is what brings its camera into
    // play.
    engine::SceneObject* rig = engine::SceneObject::Create("SkillCameras");
    auto closeUp = [&](const char* name) {
        engine::SceneObject* camera = Child(*rig, name);
        camera->AddComponent<engine::VirtualCamera>()->SetPriority(20);
        camera->SetActive(false);
        return camera;
    };
    cameras.playerTargetCamera = closeUp("PlayerTargetCamera");
    cameras.enemyTargetCamera = closeUp("EnemyTargetCamera");
    engine::SceneObject* mid = Child(*rig, "MidTarget");
    cameras.midTarget = mid;
    // The two anchors have to exist before the group cameras are made, because the lambda below
    // adds the enemy anchor as a member.
    cameras.player = Child(*rig, "Player")->GetTransform();
    cameras.enemy = Child(*rig, "Enemy")->GetTransform();
    // The caster's side and the target: a group camera looks at both.
    auto groupCamera = [&](const char* name) {
        engine::SceneObject* group = Child(*rig, name);
        engine::TargetGroup* members = group->AddComponent<engine::TargetGroup>();
        // The centre and the enemy anchor go in with equal numbers, so neither outweighs the
        // other. Both groups start with these same two members.
        members->AddMember(centre, 1, 1);
        members->AddMember(cameras.enemy.Get(), 1, 1);
        engine::VirtualCamera* camera = group->AddComponent<engine::VirtualCamera>();
        camera->SetPriority(30);
        // The camera shares an object with its group and looks at that object's own transform, so
        // it follows the point the group works out and not a single unit.
        camera->SetLookAt(group->GetTransform());
        group->SetActive(false);
        return group;
    };
    cameras.TargetGroup1 = groupCamera("TargetGroup1");
    cameras.TargetGroup2 = groupCamera("TargetGroup2");
    engine::SceneObject* wide = Child(*rig, "MultipleTarget");
    wide->SetActive(false);
    cameras.multipleTarget = wide;
    engine::SceneObject* plane = Child(*rig, "BlackPlane");
    plane->AddComponent<engine::Renderer>();
    plane->SetActive(false);
    cameras.blackPlane = plane;
    // Filled last, since it copies the player and enemy anchors assigned above.
    cameras.TargetCameras = {cameras.player, cameras.enemy};
}

// All battle maps share this builder, so they differ only in the path they are registered under.
void BuildMap(engine::SceneObject& root) { Child(root, "Background"); }

// The battle scene: the two sides' anchors with four positions each, the
// centre, the canvases and cameras, then the managers that look for them.
void BuildInGameScene(engine::Scene&) {
    engine::SceneObject* mainCamera = engine::SceneObject::Create("Main Camera");
    mainCamera->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
    mainCamera->AddComponent<engine::Camera>();
    mainCamera->GetTransform()->SetLocalPosition({0, 0, -10});
    // The UI camera draws only the in-game canvas's layer: the world is the main camera's.
    engine::SceneObject* uiCameraObject = engine::SceneObject::Create("UICamera");
    uiCameraObject->SetLayer(kUI_LAYER);
    engine::Camera* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    // A higher depth draws this camera after the main one, and clearing only depth keeps the world
    // picture beneath it. The mask 1 << 5 is 32, which lets through layer 5 alone.
    uiCamera->SetDepth(1);
    uiCamera->SetCullingMask(1 << kUI_LAYER);
    uiCamera->SetClearFlags(engine::kCAMERA_CLEAR_FLAGS::Depth);

    std::vector<engine::Vector3> teamPos, enemyPos;
    engine::SceneObject* team = engine::SceneObject::Create("TeamPos");
    engine::SceneObject* enemy = engine::SceneObject::Create("EnemyPos");
    for (int i = 0; i < kSIDE_POSITION_COUNT; ++i) {
        // With four positions the team stands at x -6, -4.5, -3 and -1.5 and the enemy at 2, 3.5,
        // 5 and 6.5. Index 0 is thus the team's rearmost place but the enemy's foremost one.
        const engine::Vector3 left(-6.0f + 1.5f * i, -1, 0), right(2.0f + 1.5f * i, -1, 0);
        Child(*team, "Pos_" + std::to_string(i))->GetTransform()->SetLocalPosition(left);
        Child(*enemy, "Pos_" + std::to_string(i))->GetTransform()->SetLocalPosition(right);
        // Each position is kept twice, as a named anchor object and in a list that goes to
        // GameInfoBase further down. Both come from the same value, so they can't drift apart.
        teamPos.push_back(left);
        enemyPos.push_back(right);
    }
    engine::SceneObject* centre = engine::SceneObject::Create("Center");

    engine::SceneObject* inGameCanvas = engine::SceneObject::Create("InGameCanvas");
    inGameCanvas->GetTransform()->SetIsRect(true);
    // The layer must match the UI camera's culling mask, or the canvas would not be drawn by the
    // camera it renders through.
    inGameCanvas->SetLayer(kUI_LAYER);
    // Bars, numbers and marks over the units are placed through the UI camera, so the canvas renders through it.
    engine::Canvas* inGame = inGameCanvas->AddComponent<engine::Canvas>();
    inGame->SetRenderMode(engine::kRENDER_MODE::ScreenSpaceCamera);
    inGame->SetWorldCamera(uiCamera);
    engine::SceneObject* uiCanvas = engine::SceneObject::Create("UICanvas");
    // The tag text comes from the same enum value that is passed to the canvas manager below, so
    // the lookup by tag matches.
    uiCanvas->SetTag(EnumToString(kTAG::UICanvas));
    uiCanvas->GetTransform()->SetIsRect(true);
    uiCanvas->AddComponent<engine::Canvas>();
    engine::SceneObject* popupCanvas = engine::SceneObject::Create("PopupCanvas");
    popupCanvas->SetTag(EnumToString(kTAG::PopupCanvas));
    popupCanvas->GetTransform()->SetIsRect(true);
    // Sorting order 10 puts popups above the HUD canvas, which keeps its default order.
    popupCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    // Taps reach the battle's screens through the canvases' raycasters.
    for (engine::SceneObject* canvas : {uiCanvas, popupCanvas}) canvas->AddComponent<engine::GraphicRaycaster>();
    // An event system may already be live, for instance one kept from an earlier scene, and a
    // second one would compete with it for input.
    if (!engine::EventSystem::Current()) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    engine::SceneObject* vcam = engine::SceneObject::Create("CM vcam1");
    engine::PlayableDirector* director = vcam->AddComponent<engine::PlayableDirector>();
    auto timeline = std::make_shared<engine::TimelineAsset>("Battle_Camera");
    timeline->AddTrack("Battle_Start_Up", "Cinemachine");
    timeline->AddTrack("Battle_Normal", "Cinemachine");
    // The two tracks are given names but no clips, so there is nothing to derive a length from and
    // it is set outright.
    timeline->SetFixedDuration(kCAMERA_TIMELINE_LENGTH);
    director->SetPlayableAsset(timeline);
    director->SetPlayOnAwake(false);

    engine::SceneObject::Create("InGameManager")->AddComponent<InGameManager>();
    GameInfoBase* info = engine::SceneObject::Create("GameInfoBase")->AddComponent<GameInfoBase>();
    // The lists arrive after AddComponent has returned, so nothing that runs inside that call can
    // read the positions yet.
    info->TeamPos = teamPos;
    info->EnemyPos = enemyPos;
    // The battle's camera switches reach its canvases by tag.
    CanvasManager::Instance()->Initilaization({kTAG::UICanvas, kTAG::PopupCanvas});
    // By now the tagged canvases, the camera director and the centre all exist. The director is
    // handed over first, then the rig fills the manager's remaining camera fields.
    CameraManager* cameras = CameraManager::Instance();
    cameras->CMVcam1 = director;
    BuildCameraRig(*cameras, centre->GetTransform());
    engine::SceneObject::Create("InGameInputManager")->AddComponent<InGameInputManager>();
    StageInfoManager::Instance();
    engine::SceneObject::Create("StageMapManager")->AddComponent<StageMapManager>();
}

} // namespace

// Call this before anything creates battle objects by path or loads the in-game scene. It also
// pulls in the HUD, popup and result templates, so a caller needs no separate calls for them.
void RegisterBattleTemplates() {
    engine::Resources::RegisterTemplateAssetLoader();
    engine::Resources::RegisterTemplate(CharacterManager::kUNIT_TEMPLATE, BuildUnit);
    engine::Resources::RegisterTemplate(CharacterManager::kUNIT_SPINE_TEMPLATE, BuildUnitSpine);
    RegisterBattleHudTemplates();
    RegisterBattlePopupTemplates();
    RegisterBattleHudScreenTemplate();
    RegisterBattleResultTemplates();
    for (const char* effect : kHIT_EFFECTS)
        engine::Resources::RegisterTemplate(effect, [](engine::SceneObject& root) { BuildEffect(root, false); });
    // Buff effects loop where hit effects play once, so whoever attaches a buff effect also has to
    // take it away.
    for (const char* effect : kBUFF_EFFECTS)
        engine::Resources::RegisterTemplate(effect, [](engine::SceneObject& root) { BuildEffect(root, true); });
    SkillHitClips::Register();
    SpineAnimationUltCutIn::RegisterTrackKind();
    for (int esper : kULTIMATE_ESPERS) {
        // The esper number is captured by value because the builder outlives this loop; a
        // reference to the loop variable would be dangling by the time it runs.
        engine::Resources::RegisterTemplate(UltimatePath(esper), [esper](engine::SceneObject& root) { BuildUltimate(root, esper); });
        engine::Resources::RegisterTemplate(CutInPath(esper), [esper](engine::SceneObject& root) { BuildUltCutIn(root, esper); });
    }
    engine::Resources::RegisterTemplate(std::string(UIGuidingSkillCutInTimeline::kEFFECT_FOLDER) + "/" +
                                            UIGuidingSkillCutInTimeline::kEFFECT_NAME,
                                        BuildGuidingCutIn);
    // The map's bare name is joined to the folder here, so an entry in the list must not carry a
    // path of its own.
    for (const char* map : kBATTLE_MAPS) engine::Resources::RegisterTemplate(std::string("Prefabs/InGameMap/") + map, BuildMap);
    // The scene is registered only if its name is still free, so an earlier registration stays in
    // force. The enum's number serves as the scene's index.
    if (!engine::SceneManager::IsRegistered(EnumToString(kSCENE::InGame)))
        engine::SceneManager::RegisterScene(EnumToString(kSCENE::InGame), static_cast<int>(kSCENE::InGame), BuildInGameScene);
}

// Registers the scene alone, with no templates and without checking whether the name is taken,
// unlike the guarded call in RegisterBattleTemplates.
void RegisterBattleScene() {
    engine::SceneManager::RegisterScene(EnumToString(kSCENE::InGame), static_cast<int>(kSCENE::InGame), BuildInGameScene);
}
