/*
 * Shows one guiding story in a popup whose scene stays behind a black veil until it is ready.
 * UpdateUI fills the texts and then either places the illustration prefab at once or prepares the
 * skeleton and leaves the rest to the PlayGuidingSpine coroutine; both paths end in FadeVeil.
 * Meanwhile Update scrolls the film strips through the materials that Initialization collected.
 * DisposeObject undoes the tween, the coroutine, the skeleton and the render features before the
 * base class cleans up.
 */
#include "client/features/gacha/GachaGuidingStoryPreview.h"

#include <cmath>

#include "client/data/tables/ConfigData.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/render/URPManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Mask.h"
#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryCharacterIllust.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

namespace {
// Shader vector holding a texture's scale in x and y and its offset in z and w.
constexpr const char* kFLIM_OFFSET = "_MainTex_ST";
}

void GachaGuidingStoryPreview::Initialization() {
    SUI::Initialization();
    IsEscapeEvent = true;
    // Emptied first, so that a repeated call doesn't list a strip's material twice.
    m_FlimMaterials.clear();
    for (const auto& ref : m_Flims)
        if (engine::Image* flim = ref.Get()) m_FlimMaterials.push_back(flim->GetMaterialInstance());
    // The veil starts opaque and hides the scene while it is loaded and fitted; FadeVeil takes it
    // away.
    if (engine::Image* veil = m_Veil.Get()) veil->SetColor({0, 0, 0, 1});
}

void GachaGuidingStoryPreview::UpdateUI(int esperIndex, int sceneNumber, const ActorSideStory::AscendPairSideStory& guidingData) {
    TextManager* texts = TextManager::Instance();
    // The scene number counts from 1 and is shown in the title as it is; the strip passes its
    // picture index plus 1.
    if (engine::Text* title = m_TitleText.Get())
        title->SetText(texts->GetBundleTextFormating(kTEXT_TITLE, {sceneNumber, texts->GetBundleText(guidingData.SideStoryDesc)}));
    if (engine::Text* summary = m_SummaryText.Get()) summary->SetText(texts->GetBundleText(guidingData.SideStoryInfoDesc));
    engine::spine::SkeletonGraphic* spine = m_GuidingSpine.Get();
    // The first scene has no skeletal animation here: it uses the esper's illustration prefab, so
    // the skeleton object is switched off.
    if (sceneNumber <= 1) {
        if (spine) spine->GetSceneObject()->SetActive(false);
        engine::SceneObject* root = m_GuidingIllustRoot.Get();
        const std::string name = platform::Format(ResourcesLoad::NAME_PREFAB_STORY_CHARACTER_ILLUST, {std::to_string(esperIndex), 1});
        const auto prefab = ResourcesLoad::LoadObject<engine::Template>(
            kBUNDLE::Prefabs, std::string(ResourcesLoad::PATH_PREFAB_STORY_CHARACTER_ILLUST) + "/" + name, ".prefab");
        // A missing prefab or root gives no copy. The illustration is then left out, but the veil
        // still fades and the popup stays usable.
        engine::SceneObject* copy = prefab && root ? engine::Instantiate(*prefab, root->GetTransform()) : nullptr;
        if (auto* illust = copy ? copy->GetComponent<Brackwen::StoryMode::StoryCharacterIllust>() : nullptr) {
            illust->PlayGuidingAnimation(Brackwen::StoryMode::CharacterData{});
            illust->StartRoutine(illust->SetSkeletonFullScreen());
            copy->SetActive(true);
        }
        FadeVeil();
        return;
    }
    // The scene number is padded to two digits in the key, so scene 3 looks up
    // "Gacha_SideStory_03". With no such row the animation name stays empty and PlayGuidingSpine
    // sets no animation.
    const ConfigData* config = TableManager::Instance()->GetConfigData(platform::Format(kCONFIG_ANIMATION, {sceneNumber}));
    if (!spine) return;
    spine->GetSceneObject()->SetActive(true);
    spine->SetSkeletonDataAsset(ResourcesLoad::LoadSpineGuidingStory(esperIndex, sceneNumber));
    // Has to follow the new data asset, since the skeleton is rebuilt from whichever asset is set
    // at this moment.
    spine->Initialize(true);
    // A routine still waiting from an earlier call would otherwise set its own animation on the
    // new skeleton and clear the new handle.
    if (m_PlayGuidingSpine) StopRoutine(m_PlayGuidingSpine);
    m_PlayGuidingSpine = StartRoutine(PlayGuidingSpine(config ? config->StringValue : std::string()));
}

// The name is taken by value because the coroutine goes on after a frame, when the caller's
// temporary string is gone. A reference would dangle by then.
engine::Routine GachaGuidingStoryPreview::PlayGuidingSpine(std::string animationName) {
    co_await engine::NextFrame();
    // Looked up only after the wait, as the skeleton may have gone or become invalid in that
    // frame.
    if (engine::spine::SkeletonGraphic* spine = m_GuidingSpine.Get(); spine && spine->IsValid()) {
        spine->MatchRectTransformWithBounds();
        SpineAnimationExtension::MakeFullScreenImmediately(*spine, engine::Camera::Main());
        const bool censored = Constants::IsCensored();
        // Both calls get the flag itself rather than running only when censored, so the slots are
        // set explicitly in either case.
        SpineAnimationExtension::SetSilhouette(SpineAnimationExtension::SilhouetteSlots(*spine->Skeleton()), censored);
        SpineAnimationExtension::SetCutscene(SpineAnimationExtension::CutsceneSlots(*spine->Skeleton()), censored);
        if (censored) {
            if (SkeletonGraphicMosaic* mosaic = m_GuidingSpineMosaic.Get()) mosaic->StopMosaic();
            // An empty animation on track 0 takes the place of the scene's animation, so the
            // censored scene doesn't play it.
            if (engine::spine::AnimationState* state = spine->AnimationState()) state->SetEmptyAnimation(0, 0);
        } else {
            URPManager::Instance()->UpdateGuidingMosaicRenderFeatureUI();
            if (engine::spine::AnimationState* state = spine->AnimationState(); state && !animationName.empty())
                state->SetAnimation(0, animationName, true);
        }
    }
    // Outside the validity check on purpose: a skeleton that failed to load must not leave the
    // popup black.
    FadeVeil();
    // The handle covers only the preparation. IsPlayingGuidingSpine turns false here even though
    // the animation goes on looping.
    m_PlayGuidingSpine = nullptr;
}

void GachaGuidingStoryPreview::FadeVeil() {
    engine::Image* veil = m_Veil.Get();
    if (!veil) return;
    // Ends an earlier fade first, so that two tweens don't write the same veil's alpha.
    engine::TweenEngine::Kill(veil);
    engine::DOFade(veil, 0, kVEIL_SECONDS)->SetEase(engine::kEASE::OutExpo);
}

engine::Vector2 GachaGuidingStoryPreview::FlimOffset() const {
    if (m_FlimMaterials.empty() || !m_FlimMaterials.front()) return {};
    // Reading the first strip is enough, because Update writes one and the same vector to every
    // material.
    const engine::Vector4 st = m_FlimMaterials.front()->GetVector(kFLIM_OFFSET);
    return {st.z, st.w};
}

void GachaGuidingStoryPreview::Update() {
    if (m_FlimMaterials.empty()) return;
    const engine::Vector2 moved = FlimOffset() + m_FlimScrollSpeed * engine::Time::DeltaTime();
    // The remainder keeps the offset within one texture width however long the popup is open:
    // 0.999 plus 0.05 * 0.04 makes 1.001 and is stored as 0.001. A negative speed gives offsets
    // between -1 and 0. The scale is written as 1 each time, replacing any other tiling.
    const engine::Vector4 st{1, 1, std::fmod(moved.x, 1.0f), std::fmod(moved.y, 1.0f)};
    for (const auto& material : m_FlimMaterials)
        if (material) material->SetVector(kFLIM_OFFSET, st);
}

void GachaGuidingStoryPreview::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<GachaGuidingStoryPreview>(); }

void GachaGuidingStoryPreview::DisposeObject() {
    // The tween holds the veil as its target and has to end before the popup's objects go.
    if (engine::Image* veil = m_Veil.Get()) engine::TweenEngine::Kill(veil);
    if (SkeletonGraphicMosaic* mosaic = m_GuidingSpineMosaic.Get()) mosaic->DisposeObject();
    // The mosaic features are held by URPManager and not by the popup, so they have to be switched
    // off here or they could stay on after it closes. The check avoids asking for the manager when
    // it is already gone.
    if (URPManager::HasInstance()) {
        URPManager::Instance()->SetActiveRenderFeatureUI(URPManager::kMOSAIC, false);
        URPManager::Instance()->SetActiveRenderFeatureUI(URPManager::kMOSAIC_RENDER_FEATURE, false);
    }
    if (m_PlayGuidingSpine) StopRoutine(m_PlayGuidingSpine);
    m_PlayGuidingSpine = nullptr;
    if (engine::spine::SkeletonGraphic* spine = m_GuidingSpine.Get()) {
        // The animation state refers to the skeleton's data, so it is cleared before the asset is
        // let go.
        spine->ClearState();
        spine->SetSkeletonDataAsset(nullptr);
    }
    SUI::DisposeObject();
}

void GachaGuidingStoryPreview::RegisterTemplate() {
    RegisterScreenTemplate<GachaGuidingStoryPreview>(kTAG::PopupCanvas, [](engine::SceneObject& root, GachaGuidingStoryPreview& popup) {
        using engine::Vector2;
        using Align = engine::kTEXT_ALIGNMENT;
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.07f, 1});
        // The scene between two film strips, its title and summary below.
        auto flim = [&](const char* name, Vector2 corner) {
            // Width 0 with anchors from 0 to 1 makes the strip as wide as the popup, 90 high;
            // corner.y picks the upper or the lower edge.
            engine::SceneObject* strip = UIPinned(rect, name, corner, {0, 90}, {0, 0});
            strip->GetTransform()->SetAnchorMin({0, corner.y});
            strip->GetTransform()->SetAnchorMax({1, corner.y});
            auto* image = strip->AddComponent<engine::Image>();
            image->SetColor({0.2f, 0.2f, 0.22f, 1});
            image->SetRaycastTarget(false);
            image->SetMaterial(std::make_shared<engine::Material>("UI/Default", name));
            popup.m_Flims.emplace_back(image);
        };
        flim("FlimTop", UIAnchor::kTOP);
        flim("FlimBottom", UIAnchor::kBOTTOM);
        // Starts 90 below the top, right under the upper film strip, and the mask cuts off what an
        // illustration or skeleton draws beyond the stage.
        engine::SceneObject* stage = UIPinned(rect, "Scene", UIAnchor::kTOP, {1920, 700}, {0, -90});
        stage->AddComponent<engine::RectMask2D>();
        engine::SceneObject* illust = UIChild(stage->GetTransform(), "IllustRoot", {1920, 700});
        popup.m_GuidingIllustRoot = illust;
        engine::SceneObject* spine = UIChild(stage->GetTransform(), "GuidingSpine", {1200, 700});
        popup.m_GuidingSpine = spine->AddComponent<engine::spine::SkeletonGraphic>();
        engine::SceneObject* mosaic = UIChild(spine->GetTransform(), "Mosaic", {1200, 700});
        popup.m_GuidingSpineMosaic = mosaic->AddComponent<SkeletonGraphicMosaic>();
        // Stays off until UpdateUI gets a scene number above 1.
        spine->SetActive(false);
        auto label = [&](const char* name, Vector2 at, Vector2 size, float fontSize) {
            auto* text = UIPinned(rect, name, UIAnchor::kBOTTOM, size, at)->AddComponent<engine::Text>();
            UITextStyle(text, fontSize, Align::Center, true);
            text->SetColor({0.95f, 0.94f, 0.91f, 1});
            text->SetRaycastTarget(false);
            return text;
        };
        popup.m_TitleText = label("Title", {0, 190}, {1600, 70}, 44);
        popup.m_SummaryText = label("Summary", {0, 110}, {1600, 70}, 30);
        engine::Ref<GachaGuidingStoryPreview> self(&popup);
        engine::SceneObject* back = UIButtonChild(rect, "Back", {140, 100}, {}, [self] {
            if (auto* p = self.Get()) p->OnTouchBack();
        });
        UIPlace(back, UIAnchor::kTOP_LEFT, {140, 100}, {30, -110});
        auto* caption = UIChild(back->GetTransform(), "Label", {120, 80})->AddComponent<engine::Text>();
        UITextStyle(caption, 48, Align::Center, false);
        caption->SetColor({0.12f, 0.12f, 0.16f, 1});
        caption->SetText("<");
        // Added last so that it draws over everything else. It takes no raycasts, so Back can be
        // pressed while the veil is still up.
        engine::SceneObject* veil = UIChild(rect, "Veil", {});
        UIStretch(veil->GetTransform());
        popup.m_Veil = veil->AddComponent<engine::Image>();
        popup.m_Veil->SetRaycastTarget(false);
    });
}
