#pragma once
#include <deque>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "client/story/vn/UIBaseVNLayer.h"
#include "engine/ui/Text.h"

namespace Brackwen::VN {

// A talk-box position set in the dialogue layer's template, by talk-box type.
struct VNScriptPosition {
    int TYPE = 0;
    engine::Vector2 POS;
};

// Types a line into the talk box unit by unit; a rich-text tag is one unit,
// so the label never holds half a tag.
class UIBaseScript : public UIBaseVNLayer {
public:
    // Values of the layer's template.
    float m_TypingEndDelay = 0.25f;
    float m_TypingDelay = 0.025f;
    engine::Ref<engine::SceneObject> m_RootOfTalkBox;
    engine::Ref<engine::SceneObject> m_RootOfName;
    engine::Ref<engine::Text> m_LabelOfName;
    engine::Ref<engine::Text> m_LabelOfTalkBoxScript;
    engine::Ref<engine::Text> m_LabelOfNoneTalkBoxScript;
    std::vector<VNScriptPosition> m_ListOfPosition;

    static const std::regex& kREGEX_TAG_OPEN();
    static const std::regex& kREGEX_TAG_CLOSE();

    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void FinishDirection() override;
    virtual void UpdateUI(const VNScriptData& data, bool isSkip, std::function<void()> endCallback);
    virtual void UpdateName();
    virtual void UpdateTalkBox();
    virtual void UpdateTorso(int faceChip) {}
    // The line to type; a derived layer supplies it.
    virtual std::string GetText() { return std::string(); }
    virtual void SplitTextBegin(const std::string& text);
    // A derived layer may queue units itself at `index` (and move it); it then sets `isEnqueue`.
    virtual void SplitTextWhile(int& index, const std::string& text, bool& isEnqueue) { isEnqueue = false; }
    virtual engine::Text* GetLabelWithType();

    void UpdateLabel(const std::string& text);
    void SplitText(const std::string& text);
    bool GetIsScriptDirection() const { return m_IsScriptDirection; }
    const std::deque<std::string>& TextQueue() const { return m_TextQueue; }
    const VNScriptData& Data() const { return m_Data; }

protected:
    engine::Routine Typing();

    std::deque<std::string> m_TextQueue;
    std::map<int, std::string> m_DictOfRichTextTag;
    VNScriptData m_Data;
    bool m_IsScriptDirection = false;
    bool m_IsEndTypingDelay = false;
};

// The chatting counterpart of the dialogue: it only marks a line as running
// until it is finished.
class UIBaseChatting : public UIBaseVNLayer {
public:
    using UIBaseVNLayer::UpdateUI;
    void FinishDirection() override;
    virtual void UpdateUI(const VNScriptData& data, std::function<void()> endCallback);
};

} // namespace Brackwen::VN
