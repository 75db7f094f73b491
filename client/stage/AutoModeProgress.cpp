/*
 * Drives the sweep screen from its opening state to its removal. UpdatePopup picks the picture,
 * zeroes the gauges and starts PlayBanner, which after a delay sets off the banner texts, the
 * narration column and the gauge tweens. The main gauge stops at 99, and Notify ties the closing
 * to that gauge's sequence, holding the request in m_CompleteCallback while no sequence exists
 * yet. Complete and OnEscapeEvent then lead to the screen's destruction. Tween callbacks can run
 * after their object is gone, so they hold an engine::Ref and test it before use.
 */
#include "client/stage/AutoModeProgress.h"

#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

// ---- Gauges -------------------------------------------------------------------

void AutoModeProgressGauage::PlayManually(float fillAmount, int gauage) {
    if (engine::Image* fill = m_Gauage.Get()) fill->SetFillAmount(fillAmount);
    if (engine::Text* number = m_GauageValue.Get()) number->SetText(std::to_string(gauage));
}

float AutoModeProgressGauage::Fill() const { return m_Gauage ? m_Gauage->FillAmount() : 0; }

// Reads the count back from the label itself, so the text has to start with a plain integer. An
// empty, non-numeric or out-of-range text counts as 0, because std::stoi's exceptions end here.
int AutoModeProgressGauage::Number() const {
    const std::string text = m_GauageValue ? m_GauageValue->GetText() : "";
    try {
        return text.empty() ? 0 : std::stoi(text);
    } catch (...) {
        return 0;
    }
}

void AutoModeProgressGauage::PlayGauage(float fillAmount, int gauage) {
    engine::Ref<AutoModeProgressGauage> self(this);
    m_Sequence = engine::TweenEngine::CreateSequence();
    m_Sequence->AppendInterval(m_TweenInterval);
    // Resets the display at once, so the gauge stands at 0 during the interval and both tweens,
    // which read their start through the getters, begin from there.
    PlayManually(0, 0);
    m_Sequence->Append(engine::TweenEngine::To<float>(
                           [self] { return self ? self->Fill() : 0.0f; },
                           [self](float value) {
                               if (self && self->m_Gauage) self->m_Gauage->SetFillAmount(value);
                           },
                           fillAmount, m_TweenDuration)
                           ->SetEase(m_TweenEase));
    // Join runs the count alongside the fill rather than after it. With the default times both end
    // 0.2 + 1.0 = 1.2 seconds after the start.
    m_Sequence->Join(engine::TweenEngine::To<int>(
                         [self] { return self ? self->Number() : 0; },
                         [self](int value) {
                             if (self && self->m_GauageValue) self->m_GauageValue->SetText(std::to_string(value));
                         },
                         gauage, m_TweenDuration)
                         ->SetEase(m_TweenEase));
    m_Sequence->SetLink(GetSceneObject());
}

// ---- Banner texts -------------------------------------------------------------------

void AutoModeProgressTextScroll::StartScroll() {
    // Ends a scroll already running, since two routines would both move the same target.
    StopScroll();
    m_Routine = StartRoutine(Scroll());
}

void AutoModeProgressTextScroll::StopScroll() {
    if (m_Routine) StopRoutine(m_Routine);
    m_Routine.reset();
    // Stopping the routine doesn't stop the step it has already launched, so the tween is killed
    // separately.
    if (m_Tween) m_Tween->Kill();
    m_Tween.reset();
}

engine::Routine AutoModeProgressTextScroll::Scroll() {
    co_await engine::WaitSeconds(m_ScrollInterval);
    for (;;) {
        engine::Transform* target = m_ScrollTarget.Get();
        if (!target || !target->GetSceneObject()->ActiveInHierarchy()) break;
        const float y = target->LocalPosition().y + m_ScrollStep;
        m_Tween = engine::DOLocalMoveY(target, y, m_ScrollDuration);
        m_Tween->SetEase(m_ScrollEase);
        m_Tween->SetLink(target->GetSceneObject());
        // With the defaults, a text at y 0 climbs to 60 and then 120, which meets the end. Once
        // that step has finished it is put at -60, and the next step brings it back to 0.
        if (y >= m_ScrollEnd) {
            // The callback holds its own reference and a copy of the restart height, so it needs
            // nothing from this component when it fires.
            engine::Ref<engine::Transform> moved(target);
            const float restart = m_ScrollRestart;
            m_Tween->OnComplete([moved, restart] {
                if (engine::Transform* t = moved.Get()) {
                    engine::Vector3 at = t->LocalPosition();
                    at.y = restart;
                    t->SetLocalPosition(at);
                }
            });
        }
        // Waits out the step as well as the pause, so the next pass reads a settled position,
        // after any jump back to the restart height.
        co_await engine::WaitSeconds(m_ScrollDuration + m_ScrollInterval);
    }
}

// ---- Narration --------------------------------------------------------------------

std::vector<std::vector<SweepScriptData>> AutoModeProgress::BuildScripts() {
    struct Group {
        const char* key;
        int subject;
        SweepScriptData::TYPE type;
        bool named;
    };
    using S = SweepScriptData;
    // Each row names a config entry, whose values 1 and 2 are the first and last text id of the
    // group. The subject bits decide in NameOf whose name is put in, and `named` gives the line a
    // speaker label.
    const Group groups[] = {
        {"SweepNarration_Character", S::Esper | S::Guide, S::TYPE::Narration, false},
        {"SweepNarration_Esper", S::Esper, S::TYPE::Narration, false},
        {"SweepNarration_Guide", S::Guide, S::TYPE::Narration, false},
        {"SweepNarration_Monster", S::Enemy, S::TYPE::Narration, false},
        {"SweepScript", S::Esper | S::Guide, S::TYPE::Speech, true},
    };
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    std::vector<std::vector<SweepScriptData>> scripts;
    for (const Group& group : groups) {
        std::vector<SweepScriptData> lines;
        const int first = tables->GetConfigDataValue<int>(group.key, 1);
        const int last = tables->GetConfigDataValue<int>(group.key, 2);
        // The range includes its last id: 100 to 102 gives up to three lines. A first id of 0
        // means that the group has no texts, and a last id below the first also gives none.
        for (int id = first; first != 0 && id <= last; ++id) {
            std::string text = texts->GetBundleText(id);
            if (text.empty()) continue;
            lines.push_back({std::move(text), group.named ? texts->GetBundleText(1) : "", group.type, group.subject});
        }
        // A group without a line would break the uniform pick of a group.
        if (!lines.empty()) scripts.push_back(std::move(lines));
    }
    return scripts;
}

// Picking the group first makes lines of small groups more frequent: with one group of 2 lines and
// one of 10, a line has a chance of 1/4 in the first and 1/20 in the second. The result points
// into `scripts`, so it is valid only while that container is unchanged. Using the size as the
// upper bound relies on the integer Range leaving that bound out.
const SweepScriptData* AutoModeProgress::ChooseScript(const std::vector<std::vector<SweepScriptData>>& scripts) {
    if (scripts.empty()) return nullptr;
    const auto& group = scripts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(scripts.size())))];
    if (group.empty()) return nullptr;
    return &group[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
}

// The gap depends on both neighbours. Speech after speech sits tight at 1.5, a change of kind
// opens 19.12 or 17.0 depending on its direction, and narration after narration gets 3.33.
float AutoModeProgress::GetSlotSpace(const SweepScriptData* shown, const SweepScriptData& next) {
    if (!shown) return 0;
    const bool nextSpeech = next.ScriptType == SweepScriptData::TYPE::Speech;
    if (shown->ScriptType == SweepScriptData::TYPE::Speech) return nextSpeech ? 1.5f : 19.12f;
    return nextSpeech ? 17.0f : 3.33f;
}

std::string AutoModeProgress::FillScript(const SweepScriptData& data, const std::string& name, const std::string& colorFormat) {
    std::string text = data.Script.find("{0}") != std::string::npos ? platform::Format(data.Script, {name}) : data.Script;
    // Runs while the name is still plain text; after colouring, a closing tag would stand between
    // the name and whatever follows it.
    text = Josa::ReplaceJosa(text);
    // An empty name has to leave here: find would match it at every position without moving `at`
    // forward, and the loop below would never end.
    if (name.empty()) return text;
    const std::string coloured = platform::Format(colorFormat, {name});
    std::string out;
    for (size_t at = 0;;) {
        const size_t found = text.find(name, at);
        if (found == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, found - at) + coloured;
        // Continues behind the plain name in the source text, so the inserted coloured copy is
        // never searched again.
        at = found + name.size();
    }
    return out;
}

// Has to run before PlayScroll: without the scripts built here, AddScript finds nothing to choose
// and adds no line.
void AutoModeProgressScriptScroll::Initialize(int stageSeqIndex) {
    m_StageSeqIndex = stageSeqIndex;
    m_Scripts = AutoModeProgress::BuildScripts();
    const engine::Transform* root = m_ScrollRoot.Get();
    const engine::Transform* view = root ? root->Parent() : nullptr;
    // The first line enters just below the visible area.
    m_NextSlotPosY = view ? -view->GetRect().height : 0;
}

void AutoModeProgressScriptScroll::PlayScroll() { m_Routine = StartRoutine(Scroll()); }

engine::Routine AutoModeProgressScriptScroll::Scroll() {
    while (GetSceneObject()->ActiveInHierarchy()) {
        AddScript();
        co_await engine::NextFrame();
        // The pause outlasts the scroll tween, 1.2 against 0.4 seconds by default. AddScript
        // starts from the root's current position, so a line added in mid-scroll would lose the
        // rest of the previous movement.
        co_await engine::WaitSeconds(m_ScrollDuration + m_ScrollInterval);
    }
}

// Draws a random name on each call, so a caller that needs the same name twice has to keep the
// result. An empty return means that no name was found, and FillScript then leaves the text
// uncoloured.
std::string AutoModeProgressScriptScroll::NameOf(const SweepScriptData& data, std::string& colorFormat) const {
    TextManager* texts = TextManager::Instance();
    colorFormat = AutoModeProgress::kCOLOR_FORMAT_PLAYABLE;
    const auto esper = [&]() -> std::string {
        const auto& user = DataManager::Instance()->UserData();
        if (!user || !user->esperList || user->esperList->empty()) return "";
        auto it = user->esperList->begin();
        // The list is keyed by the id used for the name's text, so the random entry is reached by
        // stepping an iterator from the start.
        std::advance(it, engine::Random::Range(0, static_cast<int>(user->esperList->size())));
        return texts->GetBundleText(it->first);
    };
    const auto guide = [&]() -> std::string {
        const std::vector<int> guides = DataManager::Instance()->GetGuideIndexAll();
        if (guides.empty()) return "";
        const GuideData* row = TableManager::Instance()->GetGuideData(guides[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(guides.size())))]);
        // A guide row's Index_DESC keys the character row that holds its name.
        return row ? texts->GetBundleText(row->NAME_INDEX()) : "";
    };
    if (data.IsSubject(SweepScriptData::Enemy)) {
        colorFormat = AutoModeProgress::kCOLOR_FORMAT_ENEMY;
        const std::optional<int> actor = TableManager::Instance()->GetStageRandomEnemy(m_StageSeqIndex);
        return actor ? texts->GetBundleText(*actor) : "";
    }
    // The combined case has to be tested first. IsSubject asks for all the given bits, so a line
    // with 2 | 4 = 6 would also pass the plain Esper test and never get a guide's name.
    if (data.IsSubject(SweepScriptData::Esper | SweepScriptData::Guide)) return engine::Random::Range(0.0f, 1.0f) > 0.5f ? guide() : esper();
    if (data.IsSubject(SweepScriptData::Esper)) return esper();
    if (data.IsSubject(SweepScriptData::Guide)) return guide();
    colorFormat = "{0}";
    return "";
}

// Appends one line at the bottom and scrolls the column up by that line's height plus the gap
// below it. Because m_NextSlotPosY drops by the same amount, the following line again starts just
// outside the visible area.
void AutoModeProgressScriptScroll::AddScript() {
    engine::Transform* root = m_ScrollRoot.Get();
    if (!root) return;
    if (!m_NextScriptData) {
        const SweepScriptData* first = AutoModeProgress::ChooseScript(m_Scripts);
        if (!first) return;
        m_NextScriptData = *first;
    }
    const SweepScriptData line = *m_NextScriptData;
    // The following line is drawn ahead of time because the gap below this one depends on its
    // kind. `line` is a copy, so replacing m_NextScriptData doesn't touch it.
    const SweepScriptData* next = AutoModeProgress::ChooseScript(m_Scripts);
    m_NextScriptData = next ? std::optional<SweepScriptData>(*next) : std::nullopt;

    const bool speech = line.ScriptType == SweepScriptData::TYPE::Speech;
    float height = speech ? m_SpeechHeight : m_NormalHeight;
    engine::SceneObject* slot = engine::SceneObject::CreateUI(speech ? "ScriptSpeech" : "ScriptNormal", root);
    engine::Transform* t = slot->GetTransform();
    // Anchored to both sides of the top edge, a width delta of 0 means the full width of the root.
    // The pivot at the top lets a speech slot grow downwards later without shifting its upper
    // edge.
    t->SetAnchorMin({0, 1});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 1});
    t->SetSizeDelta({0, height});
    t->SetAnchoredPosition({0, m_NextSlotPosY});
    std::string colorFormat;
    const std::string name = NameOf(line, colorFormat);
    const auto label = [&](const char* objectName, float top, float size, const std::string& text) -> engine::Text* {
        engine::SceneObject* o = engine::SceneObject::CreateUI(objectName, t);
        engine::Transform* lt = o->GetTransform();
        lt->SetAnchorMin({0, 1});
        lt->SetAnchorMax({1, 1});
        lt->SetPivot({0.5f, 1});
        // The box is 8 higher than the font size. The speaker's name, placed at 6 with size 30,
        // thus ends at 6 + 38 = 44, where the speech text begins.
        lt->SetSizeDelta({0, size + 8});
        lt->SetAnchoredPosition({0, -top});
        auto* label = o->AddComponent<engine::Text>();
        label->SetFontSize(size);
        label->SetColor({1, 1, 1, 1});
        label->SetText(text);
        label->SetRaycastTarget(false);
        return label;
    };
    if (speech) {
        // The separator sits above the first of consecutive speech lines only.
        if (!m_PrevScriptData || m_PrevScriptData->ScriptType != SweepScriptData::TYPE::Speech) {
            engine::SceneObject* top = engine::SceneObject::CreateUI("TopLine", t);
            top->GetTransform()->SetAnchorMin({0, 1});
            top->GetTransform()->SetAnchorMax({1, 1});
            top->GetTransform()->SetSizeDelta({0, 2});
            top->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.5f});
        }
        label("ScriptName", 6, 30, line.Name);
        engine::Text* text = label("ScriptText", 44, 34, AutoModeProgress::FillScript(line, name, colorFormat));
        // A speech grows with its wrapped text: the text's box takes the height its lines need at the
        // slot's width, and the slot keeps its base height over a box of one short line.
        const float width = root->GetRect().width;
        const float textHeight = text->GetPreferredValues(text->GetText(), width).y;
        engine::Transform* box = text->GetSceneObject()->GetTransform();
        box->SetSizeDelta({box->SizeDelta().x, textHeight});
        // A text box 68 high, for example, gives 83.01 + (68 - 15.51) + 2.5 = 138. `height` has to
        // be updated along with the slot, since the scroll distance below is computed from it.
        height = AutoModeProgress::SpeechSlotHeight(m_SpeechHeight, textHeight);
        t->SetSizeDelta({0, height});
    } else {
        label("ScriptText", 6, 34, AutoModeProgress::FillScript(line, name, colorFormat));
    }
    m_ScriptSlots.emplace_back(slot);
    // Counts the slot just added, so the 33rd line removes the oldest one. The reference is erased
    // even if its object is already gone, which keeps the loop finite.
    while (m_ScriptSlots.size() > kMAX_SCRIPT_SLOTS) {
        if (engine::SceneObject* old = m_ScriptSlots.front().Get()) engine::Object::Destroy(old);
        m_ScriptSlots.erase(m_ScriptSlots.begin());
    }
    const float space = m_NextScriptData ? AutoModeProgress::GetSlotSpace(&line, *m_NextScriptData) : 0;
    m_PrevScriptData = line;
    // A narration line of 56 followed by another one moves both the next position and the root by
    // 56 + 3.33 = 59.33.
    m_NextSlotPosY -= space + height;
    engine::Ref<engine::Transform> scrolled(root);
    const engine::Vector2 from = root->AnchoredPosition();
    const engine::Vector2 to{from.x, from.y + height + space};
    engine::TweenEngine::To<float>(
        [scrolled] { return scrolled ? scrolled->AnchoredPosition().y : 0.0f; },
        [scrolled, x = from.x](float y) {
            if (scrolled) scrolled->SetAnchoredPosition({x, y});
        },
        to.y, m_ScrollDuration)
        ->SetEase(engine::kEASE::OutSine)
        ->SetLink(GetSceneObject());
}

// ---- The screen -----------------------------------------------------------------

void AutoModeProgress::Initialization() {
    SUI::Initialization();
    UpdateUI(false, true);
}

// Keeps the stage pointer without owning it. With a null stage the picture falls back to the
// default enemy and the narration stays empty, while the gauges and banners still run.
void AutoModeProgress::UpdatePopup(const StageSeqData* stageSeqData) {
    m_SeqData = stageSeqData;
    UpdateRandomEnemy();
    for (const auto* list : {&m_RoundGauages, &m_StickGauages})
        for (const auto& gauge : *list)
            if (gauge) gauge->PlayManually(0, 0);
    if (m_ProgressGauage) m_ProgressGauage->PlayManually(0, 0);
    if (m_LeftSideScroll && m_SeqData) m_LeftSideScroll->Initialize(m_SeqData->Index);
    m_Banner = StartRoutine(PlayBanner());
}

void AutoModeProgress::UpdateRandomEnemy() {
    const std::optional<int> actor = m_SeqData ? TableManager::Instance()->GetStageRandomEnemy(m_SeqData->Index) : std::nullopt;
    m_EnemyActor = actor.value_or(0);
    std::shared_ptr<engine::spine::SkeletonData> skeleton = m_EnemyActor != 0 ? ResourcesLoad::LoadSpineCharacterLD(false, m_EnemyActor) : nullptr;
    // Covers both a stage without an enemy and a skeleton that fails to load. m_EnemyActor is
    // changed too, so that EnemyActor() reports the actor whose skeleton was requested last.
    if (!skeleton) {
        m_EnemyActor = kFALLBACK_ENEMY;
        skeleton = ResourcesLoad::LoadSpineCharacterLD(false, kFALLBACK_ENEMY);
    }
    engine::spine::SkeletonGraphic* image = m_EnemyImage.Get();
    if (!image) return;
    image->SetSkeletonDataAsset(skeleton);
    image->Initialize(true);
}

engine::Routine AutoModeProgress::PlayBanner() {
    co_await engine::WaitSeconds(m_BannerTweenDelay);
    for (const auto& tween : m_BannerTweenDelayedTweens)
        if (tween) tween->CreateAndPlayVOID();
    for (const auto& banner : m_LeftBottomScrolls)
        if (banner) banner->StartScroll();
    if (m_LeftSideScroll) m_LeftSideScroll->PlayScroll();
    for (const auto& gauge : m_RoundGauages) {
        // One draw feeds both displays: 42 fills the gauge to 0.42 and counts to 42.
        const int r = engine::Random::Range(15, 80);
        if (gauge) gauge->PlayGauage(r / 100.0f, r);
    }
    for (const auto& gauge : m_StickGauages) {
        const int r = engine::Random::Range(30, 100);
        if (gauge) gauge->PlayGauage(r / 100.0f, r);
    }
    if (!m_ProgressGauage) co_return;
    // Stops one short of full; the last percent is left to Complete, once the sweep has been
    // reported as done.
    m_ProgressGauage->PlayGauage(0.99f, 99);
    // A completion that arrived during the delay is attached here and closes the screen when the
    // gauge ends, by default 0.5 + 0.2 + 1.0 = 1.7 seconds after UpdatePopup. The exchange empties
    // the stored callback, so it is handed over once.
    if (m_CompleteCallback) m_ProgressGauage->Sequence()->OnComplete(std::exchange(m_CompleteCallback, nullptr));
}

void AutoModeProgress::Notify(const std::any& notice) {
    // The pointer form of any_cast yields null for a notice of another type instead of throwing,
    // so foreign notices are ignored.
    const auto* value = std::any_cast<kNOTIFY>(&notice);
    if (!value || *value != kNOTIFY::SweepCompleted) return;
    engine::Ref<AutoModeProgress> self(this);
    auto complete = [self] {
        if (AutoModeProgress* screen = self.Get()) screen->Complete();
    };
    // Without a main gauge there is nothing to wait for. With one, a missing sequence means that
    // PlayBanner is still in its delay, a finished or inactive one would no longer fire
    // OnComplete, and a running one is allowed to end first.
    const engine::SequencePtr sequence = m_ProgressGauage ? m_ProgressGauage->Sequence() : nullptr;
    if (!m_ProgressGauage) complete();
    else if (!sequence) m_CompleteCallback = complete;
    else if (sequence->IsComplete() || !sequence->IsActive()) complete();
    else sequence->OnComplete(complete);
}

void AutoModeProgress::DisposeObject() {
    for (const auto& banner : m_LeftBottomScrolls)
        if (banner) banner->StopScroll();
    SUI::DisposeObject();
}

void AutoModeProgress::Complete() {
    if (m_ProgressGauage) m_ProgressGauage->PlayManually(1.0f, 100);
    OnEscapeEvent();
}

void AutoModeProgress::OnEscapeEvent() {
    // Closing can be asked for more than once, for instance by an escape followed by the sweep's
    // completion. The flag keeps the listeners and the end tween from running again.
    if (m_Escaped) return;
    m_Escaped = true;
    engine::Ref<AutoModeProgress> self(this);
    const auto destroy = [] { UIInstanceManager::Instance()->Destroy<AutoModeProgress>(); };
    engine::SequencePtr end = m_EndTween ? m_EndTween->CreateAndPlay() : nullptr;
    // Listeners are called while the screen still exists, as they receive a pointer to it, and are
    // dropped right afterwards.
    OnEscaped.Invoke(this);
    OnEscaped.Clear();
    // Lets input through to what lies beneath while the end animation is still playing.
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) group->SetBlocksRaycasts(false);
    if (end) end->OnComplete(destroy);
    else destroy();
}
