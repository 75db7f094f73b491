/*
 * Fills the full-screen picture for either a character or a guide, then closes it with an
 * animation. Each UpdateUI overload switches on its own objects and switches off the other's, so
 * one instance can show either kind. Closing runs through OnEscapeEvent, which tells the viewer
 * beneath, plays the hide clip and leaves the destruction to OnHideAnimationEnd.
 */
#include "client/features/collection/CollectionCharacterCutScene.h"

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
using sceneobjects::SetActive;
} // namespace

void CollectionCharacterCutScene::Initialization() {
    SUI::Initialization();
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void CollectionCharacterCutScene::UpdateUI(const CharacterData* data) {
    if (!data) return;
    SetActive(m_ObjectOfGuideRoot, true);
    SetActive(m_ObjectOfEsperCutScene, true);
    SetActive(m_ObjectOfGuidingCutScene, false);
    engine::Image* image = m_ImageOfEsperCutScene.Get();
    ResourcesLoad::UpdateGachaIllust(image, data->Index);
    // An image left without a sprite after the load gets the empty one.
    if (image && !image->GetSprite()) ResourcesLoad::SetEmptySprite(image);
    if (engine::Animation* animation = m_RootAnimation.Get())
        animation->PlayAndSample(data->Type == CharacterData::kTYPE::Guide ? m_AnimationNameGuideShow : m_AnimationNameEsperShow);
    // Comes after the sprite is set. The limit is the maximum screen height less the margin: a
    // height of 1080 would give 1060.
    ResourcesLoad::UpdateMaxSize(image, static_cast<int>(Constants::kSCREEN_SIZE_MAX.y) - kMARGIN_SIZE, ResourcesLoad::kRECT::Vertical);
}

void CollectionCharacterCutScene::UpdateUI(const GuideData* data) {
    if (!data) return;
    SetActive(m_ObjectOfGuideRoot, false);
    SetActive(m_ObjectOfEsperCutScene, false);
    SetActive(m_ObjectOfGuidingCutScene, true);
    engine::Image* image = m_ImageOfGuidingCutScene.Get();
    ResourcesLoad::UpdateGuidingSkillTexture(image, data->Bundle);
    if (image && image->GetSprite()) image->SetNativeSize();
}

void CollectionCharacterCutScene::OnEscapeEvent() {
    // A second press while the hide clip plays must not notify the viewer or play the sound again.
    if (m_IsClosing) return;
    m_IsClosing = true;
    UIInstanceManager::Instance()->Notify<CollectionCharacter>(CollectionCharacter::kNOTIFY::PlayProfileEntryAnimation);
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    engine::Animation* animation = m_RootAnimation.Get();
    // With no player, or a clip that does not start, no end of animation can be waited for, so the
    // screen is destroyed at once.
    if (!animation || !animation->PlayAndSample(m_AnimationNameHide)) OnHideAnimationEnd();
}

void CollectionCharacterCutScene::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<CollectionCharacterCutScene>(); }
