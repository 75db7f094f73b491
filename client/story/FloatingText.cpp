/*
 * Shows the step's caption: a step without rows leaves the object as it was, an empty caption
 * hides it, and any other text replaces the old one once the object is shown.
 */
#include "client/story/FloatingText.h"

namespace Brackwen::StoryMode {

void FloatingText::PlayDirection(const std::vector<StoryData>& storyList) {
    if (storyList.empty()) return;
    const std::string& caption = storyList.front().BgName.Script();
    if (caption.empty()) {
        Hide();
        return;
    }
    Show();
    if (engine::Text* text = m_ScriptText.Get()) text->SetText(caption);
}

void FloatingText::MakeInitialState() {
    if (engine::Text* text = m_ScriptText.Get()) text->SetText("");
}

void FloatingText::DisposeObject() {
    MakeInitialState();
    UIBaseStory::DisposeObject();
}

} // namespace Brackwen::StoryMode
