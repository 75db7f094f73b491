/*
 * Types a line of dialogue into a label and reports its end. UpdateUI asks GetText for the line,
 * SplitText cuts it into units in m_TextQueue, and Typing moves them to the label over the
 * following frames. FinishDirection stops that routine and appends whatever is still queued, so
 * the label ends up with the same text either way. The end callback runs once per line, from
 * whichever path finishes first. The chatting layer has no routine and ends only through
 * FinishDirection.
 */
#include "client/story/vn/UIBaseScript.h"

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/core/Time.h"

namespace Brackwen::VN {

namespace {
// The length of the UTF-8 sequence starting with this byte (1 for a stray byte).
int SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Lead bytes 0xF8 to 0xFF end up here and count as 1, as do the continuation bytes 0x80 to
    // 0xBF further down.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
} // namespace

const std::regex& UIBaseScript::kREGEX_TAG_OPEN() {
    // Takes everything from a '<' not followed by '/' up to the next '>', so plain text such as "<
    // b >" also becomes one unit. The pattern is compiled once, on first use.
    static const std::regex pattern("<(?!/)\\s*[^>]*>", std::regex::icase | std::regex::ECMAScript);
    return pattern;
}

const std::regex& UIBaseScript::kREGEX_TAG_CLOSE() {
    // Allows no whitespace: "</b >" matches neither pattern and is typed character by character.
    static const std::regex pattern("</[^>\\s]*>", std::regex::icase | std::regex::ECMAScript);
    return pattern;
}

void UIBaseScript::DisposeObject() {
    StopVNCoroutine();
    m_Data = VNScriptData{};
    UIOrderManager::Instance()->UnRegisterSUI(this);
}

engine::Text* UIBaseScript::GetLabelWithType() {
    return m_Data.TYPE == VNScriptData::kTYPE::NoneTalkBox ? m_LabelOfNoneTalkBoxScript.Get() : m_LabelOfTalkBoxScript.Get();
}

void UIBaseScript::UpdateLabel(const std::string& text) {
    if (engine::Text* label = GetLabelWithType()) label->SetText(text);
}

void UIBaseScript::UpdateUI(const VNScriptData& data, bool isSkip, std::function<void()> endCallback) {
    // Stored before GetText is called, which takes no arguments, so an override can read the step
    // from m_Data.
    m_Data = data;
    const std::string text = GetText();
    UpdateEndCallback(std::move(endCallback));
    // An empty line starts no routine, so the callback has to run here for the caller to go on.
    if (text.empty()) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    Show();
    SplitText(text);
    UpdateName();
    UpdateTalkBox();
    UpdateTorso(m_Data.FACE_CHIP);
    StopVNCoroutine();
    m_Coroutine = StartRoutine(Typing());
}

void UIBaseScript::SplitTextBegin(const std::string& text) {
    m_DictOfRichTextTag.clear();
    // Keys are byte offsets, the same as the index in SplitText. The two patterns cannot match at
    // one offset, since the first refuses a '/' after '<'.
    for (const std::regex* pattern : {&kREGEX_TAG_OPEN(), &kREGEX_TAG_CLOSE()})
        for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it)
            m_DictOfRichTextTag.emplace(static_cast<int>(it->position()), it->str());
}

// "<b>Hi</b>" has tags at offsets 0 and 5 and gives four units: "<b>", "H", "i" and "</b>".
void UIBaseScript::SplitText(const std::string& text) {
    m_TextQueue.clear();
    SplitTextBegin(text);
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        bool isEnqueue = false;
        SplitTextWhile(i, text, isEnqueue);
        // A hook that queued units must leave the index on the last byte it used, because the loop
        // still adds 1.
        if (isEnqueue || i >= length) continue;
        if (auto tag = m_DictOfRichTextTag.find(i); tag != m_DictOfRichTextTag.end()) {
            m_TextQueue.push_back(tag->second);
            i += static_cast<int>(tag->second.size()) - 1;
            continue;
        }
        // A sequence cut off by the end of the text is shortened to the bytes that remain.
        const int unit = std::min(SequenceLength(static_cast<unsigned char>(text[i])), length - i);
        m_TextQueue.push_back(text.substr(i, unit));
        i += unit - 1;
    }
}

void UIBaseScript::UpdateName() {
    engine::SceneObject* plate = m_RootOfName.Get();
    // Code 0 means a line without a speaker, so the name plate is hidden.
    if (m_Data.NAME_CODE == 0) {
        if (plate) plate->SetActive(false);
        return;
    }
    if (plate) plate->SetActive(true);
    TextManager* texts = TextManager::Instance();
    const std::string name = VNTools::ResourcePath() == VNTools::kRESOURCE_PATH::ResourcesFolder ? texts->GetLocalText(m_Data.NAME_CODE)
                                                                                              : texts->GetBundleText(m_Data.NAME_CODE);
    if (engine::Text* label = m_LabelOfName.Get()) label->SetText(name);
}

void UIBaseScript::UpdateTalkBox() {
    engine::SceneObject* box = m_RootOfTalkBox.Get();
    engine::Text* free = m_LabelOfNoneTalkBoxScript.Get();
    if (m_Data.TYPE == VNScriptData::kTYPE::NoneTalkBox) {
        if (box) box->SetActive(false);
        if (free) free->SetEnabled(true);
        return;
    }
    engine::Vector2 position;
    // The first entry of the type wins; without one the box goes to the default position.
    for (const VNScriptPosition& entry : m_ListOfPosition)
        if (entry.TYPE == static_cast<int>(m_Data.TYPE)) {
            position = entry.POS;
            break;
        }
    if (box) {
        box->GetTransform()->SetLocalPosition({position.x, position.y, 0});
        box->SetActive(true);
    }
    if (free) free->SetEnabled(false);
}

engine::Routine UIBaseScript::Typing() {
    std::string builder;
    UpdateLabel(std::string());
    m_IsScriptDirection = true;
    float clock = 0;
    const float speed = m_Data.SPEED == 0 ? 1 : m_Data.SPEED;
    while (!m_TextQueue.empty()) {
        co_await engine::NextFrame();
        clock += engine::Time::DeltaTime() * speed;
        // Types at most one unit per frame and carries the surplus over. With a delay of 0.025 and
        // frames of 0.02 s, the first unit comes on the second frame, 0.015 stays, and the next
        // unit comes on the third.
        if (clock >= m_TypingDelay) {
            builder += m_TextQueue.front();
            m_TextQueue.pop_front();
            UpdateLabel(builder);
            clock -= m_TypingDelay;
        }
    }
    builder.clear();
    // The text is complete from here on, though the layer keeps directing through the optional
    // pause.
    m_IsScriptDirection = false;
    if (m_IsEndTypingDelay) co_await engine::WaitSeconds(m_TypingEndDelay);
    SetEnableDirection(false);
    // Cleared before the callback, which may call UpdateUI for the next line; clearing later would
    // lose that line's handle.
    m_Coroutine = nullptr;
    ExecuteEndCallback();
}

void UIBaseScript::FinishDirection() {
    // An AUTO line cannot be cut short; it ends through Typing alone.
    if (!m_IsEnableDirection || m_Data.AUTO) return;
    StopVNCoroutine();
    engine::Text* label = GetLabelWithType();
    std::string text = label ? label->GetText() : std::string();
    // The label holds what was typed and the queue the rest: "<b>H" plus "i" and "</b>" gives the
    // full line.
    for (const std::string& unit : m_TextQueue) text += unit;
    m_TextQueue.clear();
    UpdateLabel(text);
    m_IsScriptDirection = false;
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseChatting::UpdateUI(const VNScriptData& data, std::function<void()> endCallback) {
    UpdateEndCallback(std::move(endCallback));
    SetEnableDirection(true);
    Show();
}

void UIBaseChatting::FinishDirection() {
    if (!m_IsEnableDirection) return;
    SetEnableDirection(false);
    ExecuteEndCallback();
}

} // namespace Brackwen::VN
