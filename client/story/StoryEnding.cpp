/*
 * Awake registers the action through which the show clip's end raises OnEndPoint, the same event a
 * tap raises.
 */
#include "client/story/StoryEnding.h"

#include "client/foundation/ui/AnimationExtension.h"

namespace Brackwen::StoryMode {

void StoryEnding::Awake() { RegisterAction(kEND_SHOW_ACTION, [this] { OnEndShowAnimation(); }); }

void StoryEnding::Show() {
    SUI::Show();
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        animation->Stop();
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    }
}

void StoryEnding::OnTouch() {
    // Stopped first, so the clip does not run on to its end action and raise OnEndPoint again.
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Stop();
    OnEndPoint.Invoke();
}

void StoryEnding::OnEndShowAnimation() { OnEndPoint.Invoke(); }

} // namespace Brackwen::StoryMode
