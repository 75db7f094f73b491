#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/story/UIBaseStory.h"
#include "engine/animation/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brackwen::StoryMode {

// The talk box: the speaker's name, the line typed unit by unit, the speaker's
// small face, the step's box command, the line's voice and the letters' jitter.
class Script : public UIBaseStory {
public:
    BRACKWEN_CLASS_NAME("StoryMode.Script")
    enum class kTWEEN_WAY { In = 0, Out = 1 };

    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfScript;
    // Values of the template.
    bool m_IsEndTypingDelay = false;
    float m_TypingDelay = 0.025f;
    float m_TypingEndDelay = 1;
    float m_WobbleForce = 1;
    engine::Ref<engine::SceneObject> m_FaceRoot;
    engine::Ref<engine::Image> m_FaceImage;
    int m_FaceMaxWidth = 0;
    float m_DefaultDuration = 1;
    // The fades ease out-sine whatever this says.
    engine::kEASE m_TweenEase = engine::kEASE::OutSine;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationTyping = "Script_Typing";
    // Set by the director while it replays earlier steps: no voice then.
    bool m_IsSilent = false;

    // Units queued for the current line; 0 for a held or hidden line.
    int TypingLength() const { return m_TypingLength; }
    const std::deque<std::string>& TextQueue() const { return m_TextQueue; }
    bool HasPendingWriteScript() const { return static_cast<bool>(m_WriteScript); }

    void Initialization() override;
    void Show() override;
    // Completes the line first.
    void Hide() override;
    std::type_index DirectionEnumType() const override { return typeid(ScriptData::kBOX_EFFECT); }
    int DirectionIntValue(const StoryData& firstRow) const override { return static_cast<int>(firstRow.Script.BoxEffect); }
    void PlayDirection(const std::vector<StoryData>& storyList) override;
    void MakeInitialState() override;
    // Shows the whole line at once.
    void FinishDirection() override;
    // Fills the tag map: each tag under its start position.
    void RemoveRichTextTag(const std::string& text);
    // The line into typing units: a rich-text tag is one unit, any other character one.
    void SplitText(const std::string& text);

    void SetScript(const std::string& text);
    float GetDurarionOrDefault() const { return m_DefaultDuration; }
    engine::TweenPtr DOFade(kTWEEN_WAY way);
    void UpdateFace();

protected:
    void Update() override;

private:
    engine::Routine UpdateScript();
    void ShakeLetters();
    std::string ShownName() const;

    std::function<void()> m_WriteScript;
    std::optional<ScriptData> m_Data;
    std::deque<std::string> m_TextQueue;
    std::map<size_t, std::string> m_DictOfRichTextTag;
    int m_TypingLength = 0;
};

} // namespace Brackwen::StoryMode
