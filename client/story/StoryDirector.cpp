/*
 * Plays a story one step at a time on a set of screen layers. ShowNextDirection() takes each
 * request to advance: it first cuts short what is still running, and only a request that finds
 * nothing running moves on. ShowDirection() brings the layers up to the target step and starts
 * DoDirection(), which sorts the layers into buckets by order and plays one bucket after another.
 * The bucket map and the current bucket are shared with the skipping methods, which can empty them
 * while the routine waits. m_Alive holds the steps whose timed advance may still fire.
 */
#include "client/story/StoryDirector.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <utility>

#include "client/app/SettingManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/story/Background.h"
#include "client/story/Character.h"
#include "client/story/Cutscene.h"
#include "client/story/ScreenEffect.h"
#include "client/story/FloatingText.h"
#include "client/story/Log.h"
#include "client/story/Script.h"
#include "client/story/Select.h"
#include "client/story/StoryModeButtons.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"

namespace {
// The smallest step number of a story (its steps need not start at 1); the table is not empty.
int FirstStepNumber(const StoryManager::StepTable& steps) {
    // Scans the whole table instead of trusting its order: steps 5, 3 and 9 give 3.
    int first = steps.begin()->first;
    for (const auto& entry : steps) first = std::min(first, entry.first);
    return first;
}
} // namespace

using Brackwen::StoryMode::Background;
using Brackwen::StoryMode::FloatingText;
using Brackwen::StoryMode::Log;
using Brackwen::StoryMode::Script;
using Brackwen::StoryMode::Select;
using Brackwen::StoryMode::ScriptData;
using Brackwen::StoryMode::UIBaseStory;

// ---- Set-up ------------------------------------------------------------------------------

void StoryDirector::Initialize() {
    // The factor stays 1 when the config row is missing or has no values.
    m_StoryBGMAdjust = 1;
    if (const ConfigData* row = TableManager::Instance()->GetConfigData("Sound_Bgm_Volume"); row && !row->ConfigValue.empty())
        m_StoryBGMAdjust = 1 + row->ConfigValue.front().Value / 100;
    // Each layer is created only while its reference is empty, so a second call keeps the existing
    // ones.
    if (!m_Script) m_Script = PrefabCreator::CreateBundleSUI<Script>();
    if (!m_Select) m_Select = PrefabCreator::CreateBundleSUI<Select>();
    if (!m_Background) m_Background = PrefabCreator::CreateBundleSUI<Background>();
    if (!m_Character) m_Character = PrefabCreator::CreateBundleSUI<Brackwen::StoryMode::Character>();
    if (!m_ScreenEffect) m_ScreenEffect = PrefabCreator::CreateBundleSUI<Brackwen::StoryMode::ScreenEffect>();
    if (!m_CutScene) m_CutScene = PrefabCreator::CreateBundleSUI<Brackwen::StoryMode::Cutscene>();
    if (!m_FloatingText) m_FloatingText = PrefabCreator::CreateBundleSUI<FloatingText>();
    if (auto* buttons = UIInstanceManager::Instance()->GetObject<Brackwen::StoryMode::StoryModeButtons>()) {
        // The listener goes through a Ref and checks it on each call, because the button can
        // outlive this director.
        engine::Ref<StoryDirector> self(this);
        buttons->AddOnAuto(this, [self](bool isOn) {
            if (StoryDirector* director = self.Get()) director->OnChangedAutoMode(isOn);
        });
    }
}

// Stores the table and resets the position, but shows no step; ShowDirection() does that. The end
// callback is held until the last step is passed.
void StoryDirector::StartDirection(const StepTable& storyDatas, std::function<void()> storyEndCallback) {
    m_Index = 0;
    m_LastProcessDirectionFrame = -1;
    m_DictOfStoryDatas = storyDatas;
    m_EndStoryCallback = std::move(storyEndCallback);
    if (!m_Log) {
        m_Log = PrefabCreator::CreateBundleSUI<Log>();
        if (Log* log = m_Log.Get()) {
            log->Show();
            log->Close();
        }
    }
}

std::vector<UIBaseStory*> StoryDirector::GetAllUI() {
    // The list is built once, from the layers present at the first call, so Initialize() has to
    // come first: a layer created later would not be added. Its order is also the order in which
    // layers of one bucket are played.
    if (!m_IsStoryUIsBuilt) {
        m_IsStoryUIsBuilt = true;
        for (UIBaseStory* layer : {m_Background.Get(), static_cast<UIBaseStory*>(m_Script.Get()), m_Character.Get(), m_ScreenEffect.Get(),
                                   m_CutScene.Get(), m_FloatingText.Get()})
            if (layer) m_StoryUIs.emplace_back(layer);
    }
    std::vector<UIBaseStory*> layers;
    layers.reserve(m_StoryUIs.size());
    for (const auto& ref : m_StoryUIs)
        if (UIBaseStory* layer = ref.Get()) layers.push_back(layer);
    return layers;
}

std::vector<SUI*> StoryDirector::GetAllViewModeUI() const {
    std::vector<SUI*> screens;
    if (Script* script = m_Script.Get()) screens.push_back(script);
    if (SUI* select = m_Select.Get()) screens.push_back(select);
    return screens;
}

// ---- Queries -------------------------------------------------------------------------------

const std::vector<StoryDirector::StoryData>* StoryDirector::Rows(int index) const {
    // The pointer leads into the stored table, which StartDirection() replaces. That is why
    // DoDirection() and the skipping methods copy the rows before they call layers. A step with an
    // empty row list counts as missing, so front() is valid on any result.
    auto it = m_DictOfStoryDatas.find(index);
    return it == m_DictOfStoryDatas.end() || it->second.empty() ? nullptr : &it->second;
}

bool StoryDirector::IsEnableDirection(const std::vector<engine::Ref<UIBaseStory>>* storyUIs) {
    auto directing = [](UIBaseStory* layer) {
        if (!layer || !layer->IsEnableDirection()) return false;
        // A layer with this interface counts as busy only while it asks to be waited for, so its
        // effect can run on without holding up the step.
        const auto* optional = dynamic_cast<const Brackwen::StoryMode::INoWaitingForDirectionEnd*>(layer);
        return !optional || optional->IsWaitingForEnd();
    };
    // A null list means every layer, whereas an empty list always yields false. Callers without a
    // current bucket must therefore pass null.
    if (storyUIs) return std::ranges::any_of(*storyUIs, [&](const auto& ref) { return directing(ref.Get()); });
    return std::ranges::any_of(GetAllUI(), directing);
}

// A next index equal to the current one marks the end of the story.
bool StoryDirector::IsArriveLastIndex() const { return StoryManager::Instance()->NextIndex(m_Index) == m_Index; }

bool StoryDirector::IsSelectPoint() const {
    const auto* rows = Rows(m_Index);
    return rows && rows->front().IsSelectPoint();
}

bool StoryDirector::IsEnableSelect() const {
    const Select* select = m_Select.Get();
    return select && select->IsEnableSelect();
}

bool StoryDirector::IsOpenLog() const {
    const Log* log = m_Log.Get();
    return log && log->IsOpened();
}

bool StoryDirector::IsAutoMode() const { return StoryManager::Instance()->IsEnabledAuto(); }

bool StoryDirector::IsViewMode() const { return StoryManager::Instance()->IsEnabledView(); }

// Runs the listener at once when nothing is playing. Otherwise it is kept until a step without a
// choice has played its buckets; reaching the end of the story drops those left.
void StoryDirector::AddOnEndIndex(std::function<void()> listener) {
    if (!listener) return;
    if (IsEnableDirection()) m_OnEndIndex.push_back(std::move(listener));
    else listener();
}

// ---- Advancing -----------------------------------------------------------------------------

void StoryDirector::ShowNextDirection() {
    const int64_t frame = engine::Time::FrameCount();
    // Requests need two frames between them: after one handled at frame 100, frame 101 is ignored
    // and 102 accepted. This keeps one tap that arrives twice from both finishing a step and
    // leaving it.
    if (std::llabs(frame - m_LastProcessDirectionFrame) < 2) return;
    m_LastProcessDirectionFrame = frame;
    // Set from ShowDirection() until the end of the frame in which the step starts, while the new
    // step is still being set up.
    if (m_IsWaitingForPlayDirection) return;
    // A request that cut something short is used up here, so the player sees the finished step
    // before the next one.
    if (TryFinishDirection()) return;
    // While a choice is open, only picking an entry leads on.
    if (IsEnableSelect()) return;
    if (IsArriveLastIndex()) {
        if (Log* log = m_Log.Get()) log->ClearLogData();
        m_OnEndIndex.clear();
        // The callback is taken out before it runs, so it fires once and may itself start another
        // story without its new callback being wiped.
        if (std::function<void()> callback = std::exchange(m_EndStoryCallback, nullptr)) callback();
        return;
    }
    // Withdraws the timed advance of the step being left; its routine may still be waiting and
    // would otherwise skip the next step.
    m_Alive.erase(m_Index);
    ShowDirection(StoryManager::Instance()->NextIndex(m_Index));
}

void StoryDirector::ShowDirection(int index) {
    if (!StoryManager::HasInstance() || !StoryManager::Instance()->IsPlayingStory()) return;
    ReleaseSelect();
    // Has to run while m_Index still names the old step, since the catch-up starts from there and
    // DoDirection() overwrites it.
    SyncDirection(index);
    // Set before the routine starts, because DoDirection() clears it, even for a step without
    // rows.
    m_IsWaitingForPlayDirection = true;
    m_DirectionRoutine = StartRoutine(DoDirection(index));
}

void StoryDirector::SyncDirection(int target) {
    // Nothing is replayed for the direct successor, nor when leaving a choice, where the target is
    // a jump into a branch.
    if (target == StoryManager::Instance()->NextIndex(m_Index) || IsSelectPoint()) return;
    const std::vector<UIBaseStory*> layers = GetAllUI();
    // Layers cannot be wound back, so going back replays from the start: from step 8 to 5 in a
    // story of steps 1 to 9, steps 1 to 4 are played and finished.
    if (target < m_Index) {
        // From the story's first step, whatever its number.
        m_Index = m_DictOfStoryDatas.empty() ? 1 : FirstStepNumber(m_DictOfStoryDatas);
        if (const auto* first = Rows(m_Index); first && !first->front().HoldingScript())
            if (Script* script = m_Script.Get()) script->MakeInitialState();
        for (UIBaseStory* layer : layers) layer->FinishDirection();
    }
    Script* script = m_Script.Get();
    // Covers just the replay; no return lies between here and the line that resets it, and one
    // added there would leave the flag set.
    if (script) script->m_IsSilent = true;
    // The story's own step numbers between, in order: they may lie far apart.
    std::vector<int> between;
    // Includes the current step and leaves out the target, which DoDirection() plays: from 3 to 10
    // with steps 3, 4, 7 and 10 this collects 3, 4 and 7.
    for (const auto& [number, rows] : m_DictOfStoryDatas)
        if (number >= m_Index && number < target) between.push_back(number);
    std::sort(between.begin(), between.end());
    for (int k : between) {
        const auto* rows = Rows(k);
        if (!rows) continue;
        for (UIBaseStory* layer : layers) {
            // Each layer is finished right after it plays, which leaves it in the step's end state
            // without spending time on the effect.
            layer->PlayDirection(*rows);
            layer->FinishDirection();
        }
    }
    if (script) script->m_IsSilent = false;
}

void StoryDirector::ReleaseSelect() {
    if (Select* select = m_Select.Get()) {
        select->Hide();
        select->DisposeObject();
    }
}

// An empty m_CurrentDirections is the sign that no bucket is in play, so both members must change
// together. DoDirection() uses that sign to tell whether a tap has already cleared its bucket.
void StoryDirector::RemoveBucket(int order) {
    m_DirectionStoryUIs.erase(order);
    m_CurrentDirections.clear();
}

// Ends what is running and plays out the remaining buckets in one call. With bucket 0 running and
// 1 and 2 waiting, 0 is finished, 1 and 2 are played and finished, and the emptied map ends the
// loop in DoDirection(). Returns true if anything was cut short.
bool StoryDirector::TryFinishDirection() {
    const bool noBucket = m_CurrentDirections.empty();
    bool result = IsEnableDirection(noBucket ? nullptr : &m_CurrentDirections);
    if (result && noBucket) {
        for (UIBaseStory* layer : GetAllUI())
            if (layer->IsEnableDirection()) layer->FinishDirection();
    } else if (result) {
        // Iterates over a copy, so the loop stays valid if finishing a layer changes the current
        // bucket.
        const auto bucket = m_CurrentDirections;
        for (const auto& ref : bucket)
            if (UIBaseStory* layer = ref.Get()) layer->FinishDirection();
    }
    // The bucket in play has been played: its layers may have ended this frame,
    // before the step routine saw it, and must not play the step again.
    if (!noBucket) RemoveBucket(m_CurrentDirectionOrder);
    if (const auto* found = Rows(m_Index)) {
        const std::vector<StoryData> rows = *found;
        while (!m_DirectionStoryUIs.empty()) {
            auto it = m_DirectionStoryUIs.begin();
            m_CurrentDirectionOrder = it->first;
            m_CurrentDirections = it->second;
            const auto bucket = m_CurrentDirections;
            for (const auto& ref : bucket) {
                UIBaseStory* layer = ref.Get();
                if (!layer) continue;
                layer->PlayDirection(rows);
                // A layer with nothing to show leaves the result alone, so a request that meets
                // only idle layers still moves on to the next step.
                if (layer->IsEnableDirection()) {
                    layer->FinishDirection();
                    result = true;
                }
            }
            RemoveBucket(m_CurrentDirectionOrder);
        }
    }
    return result;
}

// Unlike TryFinishDirection(), this also cancels the step's timed advance and finishes every layer
// still in a bucket, busy or not.
void StoryDirector::ForceSkipCurrentDirection() {
    m_Alive.erase(m_Index);
    const auto current = m_CurrentDirections;
    for (const auto& ref : current)
        if (UIBaseStory* layer = ref.Get()) layer->FinishDirection();
    if (!m_CurrentDirections.empty()) RemoveBucket(m_CurrentDirectionOrder);
    if (const auto* found = Rows(m_Index)) {
        const std::vector<StoryData> rows = *found;
        for (const auto& [order, bucket] : std::map(m_DirectionStoryUIs))
            for (const auto& ref : bucket) {
                UIBaseStory* layer = ref.Get();
                if (!layer) continue;
                // A layer already running is not restarted, just finished.
                if (!layer->IsEnableDirection()) layer->PlayDirection(rows);
                layer->FinishDirection();
            }
    }
    m_DirectionStoryUIs.clear();
    m_CurrentDirections.clear();
    // Must follow the clearing above: the routine is stepped at once and finds no buckets left,
    // instead of noticing on a later frame.
    if (m_DirectionRoutine && m_DirectionRoutine->IsRunning()) m_DirectionRoutine->StepNow();
}

// ---- The step routine ----------------------------------------------------------------------

void StoryDirector::PlaySounds(const std::vector<StoryData>& rows) const {
    SoundManager* sound = SoundManager::Instance();
    // Fades the previous step's one-shot sounds before new ones start, so the new ones are not
    // caught by it. Loops carry on across steps until a row stops them.
    sound->StopAllStoryEffectWithFade(SoundManager::kSTORY_SFX::Once, kSOUND_FADE_SECONDS);
    for (const StoryData& row : rows)
        for (const auto& command : row.Sound) {
            if (command.Sfx != 0) sound->PlayStoryEffect(command.Sfx, true, false);
            if (command.SfxLoop > 0) sound->PlayStoryEffect(command.SfxLoop, true, true);
            else if (command.SfxLoop < 0) sound->StopStoryEffectWithFade(-command.SfxLoop, kSOUND_FADE_SECONDS);
            // Tested before the nonzero check, which would otherwise take -1 for a music id.
            if (command.Bgm == -1) sound->StopBGMWithFade(kSOUND_FADE_SECONDS);
            else if (command.Bgm != 0) sound->PlayBGMWithFade(command.Bgm, true, m_StoryBGMAdjust, kBGM_FADE_IN_SECONDS);
        }
}

engine::Routine StoryDirector::DoDirection(int index) {
    m_Index = index;
    const auto* found = Rows(index);
    if (!found) {
        // Without this, a step with no rows would leave ShowNextDirection() ignoring every later
        // request.
        m_IsWaitingForPlayDirection = false;
        co_return;
    }
    const int serial = ++m_DirectionSerial;
    m_IsPlayingDODirectionRoutine = true;
    m_Alive.insert(index);
    // The routine lives across many frames, so it keeps its own rows; "first" refers into this
    // copy.
    const std::vector<StoryData> rows = *found;
    const StoryData& first = rows.front();

    // A story that opens on a hidden box hides it before anything else shows.
    const bool isFirstStep = index == FirstStepNumber(m_DictOfStoryDatas);
    // Any row of the step can ask for this. The script layer still gets the step again in its own
    // bucket.
    if (isFirstStep && std::ranges::any_of(rows, [](const StoryData& row) {
            return row.Script.BoxEffect == ScriptData::kBOX_EFFECT::ScriptHide || row.Script.BoxEffect == ScriptData::kBOX_EFFECT::HideAllUI;
        }))
        if (Script* script = m_Script.Get()) script->PlayDirection(rows);

    m_DirectionStoryUIs.clear();
    m_CurrentDirections.clear();
    // Only the first row decides the order. Layers with equal orders share a bucket and start
    // together; the others wait for the buckets before them.
    for (UIBaseStory* layer : GetAllUI()) m_DirectionStoryUIs[layer->GetDirectionOrder(first)].emplace_back(layer);

    // The choice is filled in here but shown only after all buckets have ended.
    if (first.IsSelectPoint())
        if (Select* select = m_Select.Get()) select->UpdateUI(StoryManager::Instance()->GetSelectDatas(first.Select.Group_Index));
    if (Log* log = m_Log.Get()) log->AddLogData(first.Script);

    PlaySounds(rows);
    SoundManager::Instance()->StopCV();

    // Requests stay blocked for the rest of this frame, so the input that opened the step cannot
    // also finish it.
    co_await engine::EndOfFrame();
    m_IsWaitingForPlayDirection = false;

    while (!m_DirectionStoryUIs.empty()) {
        // Looked up afresh on each pass, because a skip during the wait below can empty the map.
        auto it = m_DirectionStoryUIs.begin();
        m_CurrentDirectionOrder = it->first;
        m_CurrentDirections = it->second;
        const auto bucket = m_CurrentDirections;
        for (const auto& ref : bucket)
            if (UIBaseStory* layer = ref.Get()) layer->PlayDirection(rows);
        while (IsEnableDirection(&m_CurrentDirections)) co_await engine::NextFrame();
        // A tap may have finished this bucket and played the rest already.
        if (!m_CurrentDirections.empty()) RemoveBucket(m_CurrentDirectionOrder);
    }

    if (first.IsSelectPoint()) {
        if (Select* select = m_Select.Get()) {
            select->Show();
            engine::Ref<StoryDirector> self(this);
            select->AddOnSelect(this, [self](int next) {
                StoryDirector* director = self.Get();
                if (!director) return;
                director->ReleaseSelect();
                director->ShowDirection(next);
            });
        }
    } else {
        // The list is taken out first, so a listener that registers another one does not disturb
        // the loop.
        std::vector<std::function<void()>> listeners = std::exchange(m_OnEndIndex, {});
        for (auto& listener : listeners) listener();
    }

    // A step with its own AutoTouch time advances after that many seconds even when automatic mode
    // is off; 1.5 waits 1.5 seconds. Other steps advance by themselves only in automatic mode.
    if (first.AutoTouch == 0) {
        if (IsAutoMode()) co_await AutoModeRoutine(index);
    } else if (m_Alive.contains(index)) {
        co_await WaitForAutoProcess(index, nullptr);
        co_await engine::WaitSeconds(first.AutoTouch);
        // Checked again after the wait, since the log or view mode may have been opened meanwhile.
        co_await WaitForAutoProcess(index, nullptr);
        if (SoundManager::Instance()->IsPlayingCV()) {
            while (SoundManager::Instance()->IsPlayingCV()) co_await engine::NextFrame();
            // A voice that outlasts the wait is heard to its end, followed by a short gap.
            if (m_Alive.contains(index)) co_await engine::WaitSeconds(kCV_INTERVAL);
        }
        // The player may have moved on during the waits, and advancing then would skip a step.
        if (m_Alive.contains(index)) ShowNextDirection();
    }
    // A newer step can start while this routine still waits. If this one has serial 4 and the next
    // already took 5, the flag stays set for 5.
    if (serial == m_DirectionSerial) m_IsPlayingDODirectionRoutine = false;
}

// ---- Automatic mode ------------------------------------------------------------------------

engine::Routine StoryDirector::WaitForAutoProcess(int index, std::function<bool()> condition) {
    auto needed = [this, index, condition] {
        return m_Alive.contains(index) && (!condition || condition()) && (IsViewMode() || IsOpenLog() || IsSelectPoint());
    };
    // Returns with no delay when nothing holds the story. After a real hold the delay below gives
    // the player a moment before it moves on.
    if (!needed()) co_return;
    while (needed()) co_await engine::NextFrame();
    co_await engine::WaitSeconds(m_AutoModeDelay);
}

engine::Routine StoryDirector::AutoModeRoutine(int index) {
    if (!m_Alive.contains(index)) co_return;
    const Script* script = m_Script.Get();
    // Reading time grows with the text: 0.05 seconds per unit and a length of 40 add 2 seconds to
    // the page delay.
    const float typing = m_AutoModeDelayPerTyping * static_cast<float>(script ? script->TypingLength() : 0);
    m_AutoModeDelay = engine::Preferences::HasKey(SettingManager::kPREFERENCE_KEY) ? SettingManager::Settings()->PageDelayFloat
                                                                                 : kDEFAULT_AUTO_MODE_DELAY;
    // Passed as a condition so that turning automatic mode off ends the hold rather than keeping
    // the routine polling.
    auto autoOn = [this] { return IsAutoMode(); };
    co_await WaitForAutoProcess(index, autoOn);
    co_await engine::WaitSeconds(m_AutoModeDelay + typing);
    co_await WaitForAutoProcess(index, autoOn);
    if (SoundManager::Instance()->IsPlayingCV()) {
        while (SoundManager::Instance()->IsPlayingCV()) co_await engine::NextFrame();
        if (m_Alive.contains(index) && IsAutoMode()) co_await engine::WaitSeconds(kCV_INTERVAL);
    }
    // Both checks are repeated because the step or the mode may have changed during any of the
    // waits.
    if (m_Alive.contains(index) && IsAutoMode()) ShowNextDirection();
    m_AutoModeRoutine = nullptr;
}

void StoryDirector::OnChangedAutoMode(bool isEnable) {
    // While the step routine runs it checks the mode itself, and a second countdown started here
    // could advance twice.
    if (m_IsPlayingDODirectionRoutine) return;
    if (isEnable) {
        m_AutoModeRoutine = StartRoutine(AutoModeRoutine(m_Index));
    } else if (m_AutoModeRoutine) {
        // Stops the countdown outright, so switching off and on again starts a full one instead of
        // leaving two running.
        StopRoutine(m_AutoModeRoutine);
        m_AutoModeRoutine = nullptr;
    }
}
