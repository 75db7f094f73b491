/*
 * Fills the title card with a stage's texts and starts its begin animation. Awake binds
 * PlayParticle to an action name, so that the animation started by Show can trigger the particles
 * at its own moment. Setting the texts does not show the card; that takes a separate call to Show.
 */
#include "client/story/StoryTitle.h"

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/text/TextManager.h"

namespace Brackwen::StoryMode {

void StoryTitle::Awake() { RegisterAction(kPLAY_PARTICLE_ACTION, [this] { PlayParticle(); }); }

void StoryTitle::UpdateTitle(const StageSeqData& stageSeqData) {
    TextManager* texts = TextManager::Instance();
    const StageChapterGroupData* group = TableManager::Instance()->GetStageGroupDataBySequenceIndex(stageSeqData.Index);
    // Without a group the subtitle stays empty, and the overload below then hides the chapter
    // line. A StageMainGroup of 3 gives "Chapter 3".
    const std::string subTitle = group ? texts->GetBundleTextFormating(kTEXT_CHAPTER, {group->StageMainGroup}) : std::string();
    UpdateTitle(texts->GetBundleText(stageSeqData.Index_DESC), subTitle);
}

void StoryTitle::UpdateTitle(const std::string& title, const std::string& subTitle) {
    if (engine::Text* text = m_StoryTitle.Get()) text->SetText(title);
    engine::Text* chapter = m_ChapterTitle.Get();
    if (!chapter) return;
    chapter->GetSceneObject()->SetActive(!subTitle.empty());
    chapter->SetText(subTitle);
}

void StoryTitle::Show() {
    SBehaviour::Show();
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        animation->Stop();
        AnimationExtension::PlayNaturally(*animation, m_BeginAnimation);
    }
    // Each Show drops any scale, offset or size the card had before.
    engine::Transform* t = CacheTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetAnchoredPosition({0, 0});
    t->SetLocalPosition({0, 0, 0});
    t->SetSizeDelta({0, 0});
}

void StoryTitle::PlayParticle() {
    engine::ParticleSystem* particle = m_RootParticle.Get();
    if (!particle) return;
    particle->GetSceneObject()->SetActive(true);
    particle->Play();
}

} // namespace Brackwen::StoryMode
