#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AIChatting;

// One line the player wrote, with the portrait of the character the player
// speaks as and the fail button of a message left unanswered.
class AIChattingBubble_Sender : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AIChattingBubble_Sender")
    static constexpr int kRETRY_MESSAGE = 361018;
    static constexpr int kRETRY_TITLE = 361017;
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/AIChatting/AIChattingBubble_Sender";

    engine::Ref<engine::Text> m_MessageText;
    engine::Ref<engine::Image> m_SenderIcon;
    engine::Ref<engine::Button> m_FailButton;
    engine::Ref<AIChatting> m_Owner;
    int m_MessageIndex = -1;
    engine::Ref<engine::Transform> m_Root;
    engine::Ref<engine::Transform> m_MessageArea;
    engine::Ref<engine::Transform> m_FirstBubble;
    float m_ExtraTop = 15;
    float m_ExtraBottom = 10;
    bool m_PendingResize = false;

    void UpdateUI(const std::string& message, int senderIndex);
    void SetFail(bool on);
    bool IsFailShown() const;
    void InitOwner(AIChatting* owner, int messageIndex);
    int MessageIndex() const { return m_MessageIndex; }
    void SetMessageIndex(int index) { m_MessageIndex = index; }
    std::string GetMessage() const;
    void OnTouchFailButton();
    // Resizes now when active, else once enabled; the resize itself waits a frame
    // so that the text has been laid out.
    void ScheduleResize();
    void DisposeObject() override;

protected:
    void OnEnable() override;

private:
    engine::Routine ResizeRoutine();
};

// A group of consecutive partner lines: the first in the first bubble, each
// further one in a copy of the follow-up template. In its typing state it is the
// bubble shown while an answer is awaited.
class AIChattingBubble_Receiver : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AIChattingBubble_Receiver")
    static constexpr const char* kTYPING = "AIChatting_TypingMotion";
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/AIChatting/AIChattingBubble_Receiver";
    static constexpr const char* kFOLLOW_UP_PATH = "Prefabs/AIChatting/AIChattingBubble_FollowUp";

    engine::Ref<engine::Text> m_MessageText;
    engine::Ref<engine::Text> m_MessageText2;
    engine::Ref<engine::Image> m_SenderIcon;
    engine::Ref<engine::SceneObject> m_FirstTyping;
    engine::Ref<engine::Animation> m_Aniamtion;
    engine::Ref<engine::SceneObject> m_FirstBubble;
    engine::Ref<engine::SceneObject> m_Bubble;
    engine::Ref<engine::Transform> m_FollowUpsRoot;
    engine::Ref<engine::SceneObject> m_FollowUpTemplate;
    // What the copies are built from: the hidden template child's own builder.
    std::shared_ptr<const engine::Template> m_FollowUpPrefab;
    int m_SenderIndex = 0;
    bool m_HasFirst = false;

    void SetTyping(bool on, int senderIndex);
    void BeginGroup(int senderIndex);
    void SetFirstLine(const std::string& message);
    void AddLine(const std::string& message);
    void EnsureSenderIcon(int senderIndex);
    void ClearFollowUps();
    void UpdateUI(const std::string& message, int senderIndex, bool isFirst = true);
    // The follow-up copies under the root (neither the template nor the first bubble).
    int FollowUpCount() const;
};

// An action line, shown without portrait.
class AIChattingBubble_Act : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AIChattingBubble_Act")
    static constexpr const char* kTEMPLATE_PATH = "Prefabs/AIChatting/AIChattingBubble_Act";

    engine::Ref<engine::Text> m_MessageText;

    void UpdateUI(const std::string& message);
    void DisposeObject() override;
};

// The portrait of a chat character: a guide's chat face, anyone else's list face.
void SetAIChattingPortrait(engine::Image* image, int characterIndex);
