/*
 * Runs the talk box for a story step: the box command first, then the name and the typed line.
 * PlayDirection cuts the line into units in m_TextQueue and builds a sequence for the command;
 * when that completes, the function kept in m_WriteScript writes the name and starts UpdateScript.
 * That routine moves units from the queue into the shown text and ends in FinishDirection, which
 * can also be called early to put the remaining units in at once. If the box is inactive when the
 * sequence completes, m_WriteScript stays pending and Show runs it.
 */
#include "client/story/Script.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "client/app/SettingManager.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryModeButtons.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Regex.h"

namespace Brackwen::StoryMode {

namespace {
const platform::Regex& TagOpen() {
    // Matches from "<" to the next ">" unless a slash follows the "<", so "< b >" in plain text
    // counts as a tag too, while a "<" with no ">" after it does not.
    static const platform::Regex kREGEX_TAG_OPEN(R"(<(?!/)\s*[^>]*>)", true);
    return kREGEX_TAG_OPEN;
}
const platform::Regex& TagClose() {
    static const platform::Regex kREGEX_TAG_CLOSE(R"(</[^>\s]*>)");
    return kREGEX_TAG_CLOSE;
}
constexpr const char* kTAB = "<tab>";
constexpr const char* kTAB_INDENT = "<line-indent=1em></line-indent>";

bool HasSettingsRecord() { return engine::Preferences::HasKey(SettingManager::kPREFERENCE_KEY); }
} // namespace

void Script::Initialization() {
    UIBaseStory::Initialization();
    MakeInitialState();
}

void Script::MakeInitialState() {
    if (engine::SceneObject* face = m_FaceRoot.Get()) face->SetActive(false);
    if (engine::Text* name = m_TextOfName.Get()) name->SetText("");
    SetScript("");
    m_TextQueue.clear();
}

void Script::SetScript(const std::string& text) {
    if (engine::Text* line = m_TextOfScript.Get()) line->SetText(text);
}

std::string Script::ShownName() const {
    const engine::Text* name = m_TextOfName.Get();
    return name ? name->GetText() : std::string();
}

void Script::Show() {
    UIBaseStory::Show();
    // Starts a line that could not be typed while the box was inactive.
    if (m_WriteScript) m_WriteScript();
}

void Script::Hide() {
    FinishDirection();
    UIBaseStory::Hide();
}

// ---- Typing units ------------------------------------------------------------------------

void Script::RemoveRichTextTag(const std::string& text) {
    m_DictOfRichTextTag.clear();
    for (const platform::RegexMatch& match : TagOpen().Matches(text))
        m_DictOfRichTextTag[match.Position] = match.Value == kTAB ? std::string(kTAB_INDENT) : match.Value;
    for (const platform::RegexMatch& match : TagClose().Matches(text)) m_DictOfRichTextTag[match.Position] = match.Value;
}

// A tag goes in whole, because a half-typed one would show as plain text. "a<b>é</b>" gives four
// units: "a", "<b>", "é" and "</b>".
void Script::SplitText(const std::string& text) {
    m_TextQueue.clear();
    if (text.empty()) return;
    RemoveRichTextTag(text);
    // The written length of each tag, to step over it.
    std::map<size_t, size_t> written;
    // Taken from the source text, since a replaced tag differs in length: "<tab>" covers 5
    // characters there, while its replacement has 31.
    for (const platform::RegexMatch& match : TagOpen().Matches(text)) written[match.Position] = match.Length;
    for (const platform::RegexMatch& match : TagClose().Matches(text)) written[match.Position] = match.Length;
    size_t i = 0;
    while (i < text.size()) {
        if (auto tag = m_DictOfRichTextTag.find(i); tag != m_DictOfRichTextTag.end()) {
            m_TextQueue.push_back(tag->second);
            // At least 1, so the loop moves on in any case.
            i += std::max<size_t>(written[i], 1);
            continue;
        }
        // One character: a whole UTF-8 sequence.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xEA shifted right by 4 is 0xE, so 3 bytes. A byte that
        // cannot lead a sequence is taken alone.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text must not carry the index past it.
        length = std::min(length, text.size() - i);
        m_TextQueue.push_back(text.substr(i, length));
        i += length;
    }
}

// ---- A step ------------------------------------------------------------------------------

void Script::PlayDirection(const std::vector<StoryData>& storyList) {
    if (storyList.empty()) return;
    // Completes a step that is still running, end callback included, before its data is replaced.
    FinishDirection();
    const StoryData& first = storyList.front();
    m_Data = first.Script;
    // Until settings have been saved the line is typed at normal speed.
    m_Data->Speed = HasSettingsRecord() ? SettingManager::Settings()->ScriptSpeedFloat : 1;
    const ScriptData::kBOX_EFFECT command = m_Data->BoxEffect;
    using kBOX = ScriptData::kBOX_EFFECT;

    // A held script adds no units, so the text on screen stays and the typing routine ends without
    // writing.
    if (!first.HoldingScript()) {
        SplitText(m_Data->Script());
        m_TypingLength = static_cast<int>(m_TextQueue.size());
    }
    if (first.HoldingScript() || command == kBOX::ScriptHide || command == kBOX::FadeOut || command == kBOX::HideAllUI) {
        m_TypingLength = 0;
    } else if (!m_TextQueue.empty() && !m_IsSilent) {
        const int voice = TextManager::Instance()->GetStorySoundID(m_Data->Script_Index);
        const ::SoundData* row = voice != 0 ? TableManager::Instance()->GetSoundData(voice) : nullptr;
        // The voice plays only if the row names a Korean asset.
        if (row && !row->GetVoiceAsset(engine::kSYSTEM_LANGUAGE::Korean).empty()) SoundManager::Instance()->PlayCV(voice);
    }
    UpdateFace();

    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    engine::CanvasGroup* box = m_RootCanvasGroup.Get();
    switch (command) {
    case kBOX::FadeOut: sequence->Append(DOFade(kTWEEN_WAY::Out)->SetEase(engine::kEASE::OutSine)); break;
    case kBOX::FadeIn: sequence->Append(DOFade(kTWEEN_WAY::In)->SetEase(engine::kEASE::OutSine)); break;
    case kBOX::ScriptHide:
        if (box) box->SetAlpha(0);
        break;
    case kBOX::HideAllUI:
        if (box) box->SetAlpha(0);
        UIInstanceManager::Instance()->Notify<StoryModeButtons>(StoryModeButtons::kNOTIFY::HideButtons);
        break;
    case kBOX::ScriptShow:
        if (box) box->SetAlpha(1);
        break;
    }
    // A fading-out box keeps its old line visible during the fade. The name is blanked just for a
    // new speaker, so an unchanged one does not flicker.
    if (command != kBOX::FadeOut && !first.HoldingScript()) {
        SetScript(" ");
        SetScript("");
        if (m_Data->Name() != ShownName())
            if (engine::Text* name = m_TextOfName.Get()) name->SetText(" ");
    }
    if (command != kBOX::HideAllUI) UIInstanceManager::Instance()->Notify<StoryModeButtons>(StoryModeButtons::kNOTIFY::ShowButtons);

    engine::Ref<Script> self(this);
    m_WriteScript = [self] {
        Script* script = self.Get();
        // Returns without clearing the function, which leaves it pending for Show.
        if (!script || !script->CacheGameObject()->ActiveInHierarchy()) return;
        // Cleared before typing starts, so the line is typed once whether Show or the end of the
        // sequence gets here first. Clearing destroys the captured reference, so the code below
        // may use only the local pointer.
        script->m_WriteScript = nullptr;
        if (engine::Text* name = script->m_TextOfName.Get()) name->SetText(script->m_Data ? script->m_Data->Name() : std::string());
        script->SetCoroutine(script->StartRoutine(script->UpdateScript()));
    };
    sequence->OnComplete([self] {
        if (Script* script = self.Get(); script && script->m_WriteScript) script->m_WriteScript();
    });
    m_Sequence = sequence;
    sequence->Play();
    m_IsEnableDirection = true;
}

void Script::FinishDirection() {
    // Makes a second call harmless, such as Hide after the line has already finished.
    if (!m_IsEnableDirection) return;
    StopTweenAndCoroutine();
    std::string line = m_TextOfScript ? m_TextOfScript->GetText() : std::string();
    // Typed units are in the text already and the others are still queued: stopped after "Hel",
    // "Hello" gets "l" and "o" from here.
    for (const std::string& unit : m_TextQueue) line += unit;
    m_TextQueue.clear();
    SetScript(line);
    // Must be false before the end callback runs, so that a callback which starts the next step or
    // hides the box does not finish this one twice.
    m_IsEnableDirection = false;
    StopTweenAndCoroutine();
    ExeEndCallback();
}

engine::TweenPtr Script::DOFade(kTWEEN_WAY way) {
    engine::CanvasGroup* box = m_RootCanvasGroup.Get();
    // Without a box an empty interval takes the place of the fade, so the step keeps its timing.
    if (!box) return engine::TweenEngine::CreateSequence()->AppendInterval(m_DefaultDuration);
    const bool out = way == kTWEEN_WAY::Out;
    box->SetAlpha(out ? 1 : 0);
    return engine::DOFade(box, out ? 0 : 1, m_DefaultDuration);
}

void Script::UpdateFace() {
    const int chip = m_Data ? m_Data->Face_Chip : 0;
    engine::SceneObject* root = m_FaceRoot.Get();
    if (root) root->SetActive(chip != 0);
    engine::Image* image = m_FaceImage.Get();
    if (chip == 0 || !image) return;
    if (const ActorData* actor = TableManager::Instance()->GetActorData(chip)) ResourcesLoad::UpdateCharacterSmallFace(image, actor->IMAGE_PATH());
    // Back to the picture's own size first, because the scaling below works from it and not from
    // the last face's size.
    image->SetNativeSize();
    engine::Transform* t = image->GetSceneObject()->GetTransform();
    const engine::Vector2 native = t->SizeDelta();
    if (m_FaceMaxWidth > 0 && native.x > 0)
        t->SetSizeDelta({static_cast<float>(m_FaceMaxWidth), std::floor(native.y * static_cast<float>(m_FaceMaxWidth) / native.x)});
}

// ---- Typing ------------------------------------------------------------------------------

engine::Routine Script::UpdateScript() {
    std::string builder;
    // A speed of 0 would keep the timer from ever reaching the delay.
    const float speed = !m_Data || m_Data->Speed == 0 ? 1 : m_Data->Speed;
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        animation->Stop(m_AnimationTyping);
        animation->Play(m_AnimationTyping);
    }
    while (!m_TextQueue.empty()) {
        float timer = 0;
        // Time is scaled by the speed: a delay of 0.025 at speed 2 passes in 0.0125 seconds. The
        // rest of a frame is not carried over, so at most one unit appears per frame; a delay of 0
        // writes the whole line without waiting.
        while (timer < m_TypingDelay) {
            co_await engine::NextFrame();
            timer += engine::Time::DeltaTime() * speed;
        }
        // MakeInitialState can empty the queue during the wait, and taking the front of an empty
        // queue is undefined.
        if (m_TextQueue.empty()) break;
        builder += m_TextQueue.front();
        m_TextQueue.pop_front();
        SetScript(builder);
    }
    builder.clear();
    if (m_IsEndTypingDelay) co_await engine::WaitSeconds(m_TypingEndDelay);
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->Stop();
    // This routine is the watcher: it must not stop itself.
    ClearCoroutine();
    // The queue is empty by now, so this leaves the text as typed and reports the end of the step.
    FinishDirection();
}

void Script::Update() { ShakeLetters(); }

void Script::ShakeLetters() {
    engine::Text* line = m_TextOfScript.Get();
    if (!m_Data || !m_Data->Is_MsgEffect || !line) return;
    // The mesh is rebuilt from the text each time, so offsets start from the laid-out letters
    // instead of adding up frame by frame.
    line->ForceMeshUpdate();
    engine::TextInfo& info = line->GetTextInfoMutable();
    bool changed = false;
    for (const engine::TextCharacterInfo& character : info.CharacterInfo) {
        if (!character.IsVisible || character.MaterialReferenceIndex < 0 ||
            character.MaterialReferenceIndex >= static_cast<int>(info.MeshInfo.size()))
            continue;
        auto& vertices = info.MeshInfo[character.MaterialReferenceIndex].Vertices;
        // A letter needs four vertices in a row: index 4 uses 4 to 7, so the mesh must hold at
        // least 8.
        if (character.VertexIndex < 0 || character.VertexIndex + 3 >= static_cast<int>(vertices.size())) continue;
        // A point inside the unit circle, from the engine's generator so that seeded runs repeat.
        const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
        // The square root spreads the points evenly over the disc; without it they would crowd at
        // the centre. A random value of 0.25 gives half of m_WobbleForce.
        const float radius = std::sqrt(engine::Random::Value()) * m_WobbleForce;
        const float dx = std::cos(angle) * radius;
        const float dy = std::sin(angle) * radius;
        // All four corners get the same offset, so the letter moves without being distorted.
        for (int v = 0; v < 4; ++v) {
            vertices[character.VertexIndex + v].x += dx;
            vertices[character.VertexIndex + v].y += dy;
        }
        changed = true;
    }
    if (changed) line->UpdateVertexData();
}

} // namespace Brackwen::StoryMode
