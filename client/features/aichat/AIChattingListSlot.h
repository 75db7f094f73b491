#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class AIChatting;

// One chat group of the AI chat screen's list: the pair's names and portraits, the
// last message and the pair level; its toggle selects the group on the screen.
class AIChattingListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AIChattingListSlot")
    static constexpr int kLOCK_TOAST = 361013;
    static constexpr int kMESSAGE_BYTES = 40;

    engine::Ref<engine::Text> m_NamesText;
    engine::Ref<engine::Text> m_ContentsText;
    engine::Ref<engine::Text> m_PairLevelText;
    engine::Ref<engine::Image> m_EsperIcon;
    engine::Ref<engine::Image> m_GuideIcon;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::SceneObject> m_Lock;
    engine::Ref<engine::Animation> m_ListAnimation;
    std::string m_ListToggleOn = "Button_AIChatting_ListSlot_Toggle_On";
    std::string m_ListToggleOff = "Button_AIChatting_ListSlot_Toggle_Off";
    engine::Ref<engine::Image> m_Select;
    engine::Ref<engine::Image> m_Background;

    int GroupId() const { return m_GroupId; }
    const std::vector<int>& NameKeys() const { return m_NameKeys; }
    bool IsLock() const { return m_IsLock; }

    // `names` may be null: the key list then stays empty.
    void Bind(AIChatting* owner, int groupId, const std::vector<int>* names, const std::string& lastMessage, int level);
    void SetPairLevel(int level);
    void SetLastMessage(const std::string& lastMessage);
    void ToggleOnAnimation();
    void ToggleOffAnimation();
    // Switches the toggle (its listeners run) only when the state differs.
    void SetOn(bool on);
    void DisableSelect();
    bool IsOn() const;

    // The message whole when its UTF-8 form holds at most `maxBytes`; otherwise the
    // code points before the one that crosses the limit and "…". A code point
    // outside the basic plane counts 6 bytes (two lone halves of 3), and a broken
    // byte 3 (its replacement character); the cut never splits a code point.
    static std::string CutMessage(std::string_view message, int maxBytes = kMESSAGE_BYTES);

private:
    int m_GroupId = 0;
    std::vector<int> m_NameKeys;
    bool m_IsLock = false;
};
