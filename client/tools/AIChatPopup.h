#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/ProcessRunner.h"

// Developer prototypes of a generated-text chat that talk to a chat script on
// the developer's machine instead of the game server. The script runs off the
// main thread under a time limit; its answer is shown on a later frame.

// The answer shown to the player and the choices proposed after "--- 선택지 ---".
struct ChatScriptAnswer {
    std::string Answer;
    std::vector<std::string> Choices;
};

class AIChatPopup : public SUI {
public:
    static constexpr const char* kCHOICE_SEPARATOR = "--- 선택지 ---";
    static constexpr int kMAX_CHOICES = 3;

    engine::Ref<engine::InputField> InputField;
    engine::Ref<engine::Text> ResponseText;
    std::string pythonPath;
    std::string scriptPath;
    engine::Ref<engine::SceneObject> TypeInput;
    engine::Ref<engine::SceneObject> ChoiceInput;
    std::vector<engine::Ref<engine::Button>> ChoiceButtons;
    std::vector<engine::Ref<engine::Text>> ChoiceLabels;
    int m_TimeLimitMilliseconds = 60'000;

    void OnEscapeEvent() override;
    void OnSendButton();
    void OnChoiceSelected(const std::string& choiceText);
    // Runs the script once with the line on its standard input; false while a
    // run is still going (one line at a time).
    bool SendToPython(const std::string& userInput);
    void ParseAndUpdateUI(const std::string& response);
    void UpdateChoiceButtons(const std::vector<std::string>& choices);
    void OnTouchTypeButton();
    void OnTouchChoiceButton();
    void OnTouchBack();
    void OnTouchHome();
    bool IsWaiting() const { return static_cast<bool>(m_Pending); }

    static ChatScriptAnswer ParseResponse(const std::string& response);

    struct PendingRun;

protected:
    void Update() override;

private:
    std::shared_ptr<PendingRun> m_Pending;
};

// The file-based prototype: the line goes through the input file and the
// answer comes back in the output file.
class FileScriptChat : public SBehaviour {
public:
    static constexpr const char* kNO_ANSWER = "[에러] 응답 파일이 없습니다.";

    engine::Ref<engine::InputField> InputField;
    engine::Ref<engine::Text> ResponseText;
    std::string pythonPath;
    std::string scriptPath;
    std::string inputTxt;
    std::string outputTxt;
    int m_TimeLimitMilliseconds = 60'000;

    // False while a run is still going.
    bool OnSendButton();
    bool IsWaiting() const { return static_cast<bool>(m_Pending); }

protected:
    void Update() override;

private:
    void ShowAnswer();
    std::shared_ptr<AIChatPopup::PendingRun> m_Pending;
};
