/*
 * Sends a typed or picked line to a chat script and turns what comes back into an answer text and
 * a list of choices. A send fills a ProcessRequest and starts a PendingRun, whose mutex is where
 * the worker thread and the frame loop meet; Update polls that run, drops it and hands the output
 * on. AIChatPopup passes the line as process input, and its choices become buttons that send again
 * when clicked. FileScriptChat exchanges two files with the script instead and only logs the
 * choices. In both classes a set m_Pending means busy, so a second send is refused until Update
 * has cleared it.
 */
#include "client/tools/AIChatPopup.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

// A script run on a thread of its own; the owner looks at it once a frame.
struct AIChatPopup::PendingRun {
    std::mutex Mutex;
    // Result holds nothing useful until Done is true; both are read and written under Mutex.
    bool Done = false;
    platform::ProcessResult Result;

    static std::shared_ptr<PendingRun> Start(platform::ProcessRequest request) {
        auto run = std::make_shared<PendingRun>();
        // The thread is detached and holds its own share of the run, so a popup destroyed in
        // mid-run neither waits for the script nor leaves the thread writing to freed memory.
        std::thread([run, request = std::move(request)] {
            // Runs before the lock is taken; holding Mutex here would make Take, and with it the
            // frame, wait for the whole script.
            platform::ProcessResult result = platform::RunProcess(request);
            std::lock_guard lock(run->Mutex);
            run->Result = std::move(result);
            run->Done = true;
        }).detach();
        return run;
    }
    // Hands the result over once: it is moved out while Done stays true, so a second call would
    // return true with a moved-from result. Both Update methods therefore reset m_Pending right
    // after a successful Take.
    bool Take(platform::ProcessResult& out) {
        std::lock_guard lock(Mutex);
        if (!Done) return false;
        out = std::move(Result);
        return true;
    }
};

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(space);
    // Text of blanks alone has no first character to keep, and npos must not reach substr as a
    // start.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Trims straight double and single quotes and the curly double quotes from both ends.
std::string TrimQuotes(std::string text) {
    static const std::string kMARKS[] = {"\"", "'", "\u201C", "\u201D"};
    // Repeats until a pass removes nothing, because marks can be nested: '"Go"' loses its single
    // quotes in the first pass and its double quotes in the second.
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (const std::string& mark : kMARKS) {
            if (text.starts_with(mark)) {
                text.erase(0, mark.size());
                trimmed = true;
            }
            if (text.size() >= mark.size() && text.ends_with(mark)) {
                text.erase(text.size() - mark.size());
                trimmed = true;
            }
        }
    }
    return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since it would match at
    // every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

void LogRunFailure(const platform::ProcessResult& result) {
    if (!result.Started) engine::Log::Warning("[PyErr] the chat script did not start: " + result.StartError);
    else if (result.TimedOut) engine::Log::Warning("[PyErr] the chat script ran past its time limit and was stopped");
}

} // namespace

// Splits a response into the answer before the first separator and the choices between it and the
// second one, or the end if there is no second. Text behind a second separator is ignored. Without
// a separator the whole text is the answer, untrimmed and with no choices.
ChatScriptAnswer AIChatPopup::ParseResponse(const std::string& response) {
    const std::string text = ReplaceAll(response, "\r\n", "\n");
    const std::string separator = kCHOICE_SEPARATOR;
    const size_t at = text.find(separator);
    if (at == std::string::npos) return {text, {}};
    ChatScriptAnswer parsed;
    parsed.Answer = Trim(text.substr(0, at));
    const size_t blockStart = at + separator.size();
    const size_t blockEnd = text.find(separator, blockStart);
    const std::string block = text.substr(blockStart, blockEnd == std::string::npos ? std::string::npos : blockEnd - blockStart);

    static const std::regex kQUOTED("\"([^\"]+)\"");
    bool quoted = false;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), kQUOTED); it != std::sregex_iterator(); ++it) {
        quoted = true;
        const std::string choice = Trim((*it)[1].str());
        if (!choice.empty()) parsed.Choices.push_back(choice);
    }
    if (quoted) return parsed;
    static const std::regex kNUMBER("^[0-9]+\\.\\s*");
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.empty()) continue;
        // The number goes first so that the quotes stand at the ends: 2. 'Wait' becomes 'Wait' and
        // then Wait. A line with only a number ends up empty and is dropped.
        line = TrimQuotes(std::regex_replace(line, kNUMBER, ""));
        if (!line.empty()) parsed.Choices.push_back(line);
    }
    return parsed;
}

void AIChatPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<AIChatPopup>();
}

void AIChatPopup::OnSendButton() {
    SendToPython(InputField ? InputField->GetText() : std::string());
    if (InputField) InputField->SetText("");
}

void AIChatPopup::OnChoiceSelected(const std::string& choiceText) {
    // The choice goes through the input field so that a click takes the same path as a typed line.
    if (InputField) InputField->SetText(choiceText);
    OnSendButton();
}

bool AIChatPopup::SendToPython(const std::string& userInput) {
    if (m_Pending) {
        engine::Log::Warning("the chat script is still answering the last line");
        return false;
    }
    platform::ProcessRequest request;
    request.Program = pythonPath;
    // One argument, never a command line: a path with blanks needs no quotes.
    request.Arguments = {scriptPath};
    request.Input = userInput;
    request.TimeLimitMilliseconds = m_TimeLimitMilliseconds;
    m_Pending = PendingRun::Start(std::move(request));
    return true;
}

void AIChatPopup::Update() {
    platform::ProcessResult result;
    if (!m_Pending || !m_Pending->Take(result)) return;
    // Cleared before the answer is shown, so IsWaiting is false by then and a new line can be
    // sent.
    m_Pending.reset();
    LogRunFailure(result);
    if (!result.Error.empty()) engine::Log::Warning("[PyErr] " + result.Error);
    // Reached after a failed run as well; an empty output blanks the answer text and hides the
    // choice buttons.
    ParseAndUpdateUI(result.Output);
}

void AIChatPopup::ParseAndUpdateUI(const std::string& response) {
    const ChatScriptAnswer parsed = ParseResponse(response);
    if (ResponseText) ResponseText->SetText(parsed.Answer);
    UpdateChoiceButtons(parsed.Choices);
}

void AIChatPopup::UpdateChoiceButtons(const std::vector<std::string>& choices) {
    // A choice needs a button and a label and must fall within kMAX_CHOICES. With 5 buttons, 4
    // labels and 2 choices n is 3: buttons 0 and 1 are shown, and the loop over all buttons hides
    // 2 to 4.
    const size_t n = std::min({static_cast<size_t>(kMAX_CHOICES), ChoiceButtons.size(), ChoiceLabels.size()});
    for (size_t i = 0; i < ChoiceButtons.size(); ++i) {
        engine::Button* button = ChoiceButtons[i].Get();
        if (!button) continue;
        const std::string choice = i < n && i < choices.size() ? Trim(choices[i]) : std::string();
        if (choice.empty()) {
            button->GetSceneObject()->SetActive(false);
            continue;
        }
        button->GetSceneObject()->SetActive(true);
        if (ChoiceLabels[i]) ChoiceLabels[i]->SetText(choice);
        // Without this a reused button would also send the choices it held for earlier answers.
        button->OnClick().RemoveAllListeners();
        // The text is captured by value because the list of choices is gone by the time of the
        // click.
        button->OnClick().AddListener(this, [this, choice] { OnChoiceSelected(choice); });
    }
}

void AIChatPopup::OnTouchTypeButton() {
    if (TypeInput) TypeInput->SetActive(true);
    if (ChoiceInput) ChoiceInput->SetActive(false);
}

void AIChatPopup::OnTouchChoiceButton() {
    if (TypeInput) TypeInput->SetActive(false);
    if (ChoiceInput) ChoiceInput->SetActive(true);
}

void AIChatPopup::OnTouchBack() { OnEscapeEvent(); }

void AIChatPopup::OnTouchHome() {
    // This popup is given up for destruction here, so nothing after it touches a member.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

bool FileScriptChat::OnSendButton() {
    if (m_Pending) {
        engine::Log::Warning("the chat script is still answering the last line");
        return false;
    }
    {
        // The inner block closes the file, which flushes it, before the script is started to read
        // it.
        std::ofstream input(inputTxt, std::ios::binary | std::ios::trunc);
        input << (InputField ? InputField->GetText() : std::string());
        if (!input) {
            engine::Log::Warning("cannot write the chat line to " + inputTxt);
            return false;
        }
    }
    // An answer left from an earlier run must not pass for this one's.
    std::error_code ec;
    // With an error code a missing file, the usual case on a first run, is no error and nothing
    // throws.
    std::filesystem::remove(outputTxt, ec);
    platform::ProcessRequest request;
    request.Program = pythonPath;
    request.Arguments = {scriptPath, inputTxt, outputTxt};
    request.TimeLimitMilliseconds = m_TimeLimitMilliseconds;
    m_Pending = AIChatPopup::PendingRun::Start(std::move(request));
    return true;
}

void FileScriptChat::Update() {
    platform::ProcessResult result;
    if (!m_Pending || !m_Pending->Take(result)) return;
    m_Pending.reset();
    LogRunFailure(result);
    // Also called after a failed run; as the old output file was removed before the start, a
    // script that wrote none leads to kNO_ANSWER.
    ShowAnswer();
}

void FileScriptChat::ShowAnswer() {
    std::string answer = kNO_ANSWER;
    std::ifstream output(outputTxt, std::ios::binary);
    if (output) {
        std::stringstream text;
        // An empty file only sets the fail bit of the string stream; str() is then empty and an
        // empty answer is shown, not kNO_ANSWER.
        text << output.rdbuf();
        answer = text.str();
        const std::string separator = AIChatPopup::kCHOICE_SEPARATOR;
        if (const size_t at = answer.find(separator); at != std::string::npos) {
            std::istringstream lines(Trim(answer.substr(at + separator.size())));
            for (std::string line; std::getline(lines, line);)
                if (!Trim(line).empty()) engine::Log::Info(line);
            answer = Trim(answer.substr(0, at));
        }
    }
    if (ResponseText) ResponseText->SetText(answer);
}
