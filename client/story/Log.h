#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "client/story/StoryData.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

namespace Brackwen::StoryMode {

// One backlog entry: the speaker's name and mark and the line, its height
// fitted to the line's number of text lines.
class LogSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryMode.LogSlot")
    engine::Ref<engine::Image> m_MikeIcon;
    engine::Ref<engine::Transform> m_ThisRectTransform;
    // Extra height of the entry; a template value.
    float m_SlotSizeOffset = 0;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfScript;

    const std::optional<ScriptData>& Data() const { return m_Data; }
    // The size is recomputed only when the line's text changes.
    void UpdateUI(const ScriptData& scriptData);
    void UpdateSlotSize();

private:
    std::optional<ScriptData> m_Data;
};

// The backlog: the lines shown so far in the current story, newest last.
class Log : public SUI {
public:
    BRACKWEN_CLASS_NAME("StoryMode.Log")
    engine::Ref<engine::RecyclingScrollList> m_ScrollRect;
    std::shared_ptr<const engine::Template> m_ScrollSlotOrigin;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow = "Log_Show";

    bool IsOpened() const { return m_IsOpened; }
    const std::vector<ScriptData>& LogDatas() const { return m_LogDatas; }

    void Initialization() override;
    void Open();
    void Close();
    void OnEscapeEvent() override { Close(); }
    // A line without text is never added.
    void AddLogData(const ScriptData& scriptData);
    void ClearLogData();

private:
    engine::Routine ScrollLastElement();

    std::vector<ScriptData> m_LogDatas;
    engine::RoutineHandle m_ScrollLastElement;
    bool m_IsOpened = false;
};

} // namespace Brackwen::StoryMode
