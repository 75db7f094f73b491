/*
 * Plays an episode as a chain of steps found by their INDEX. Play, MoveToNext, Skip and
 * PlayFollowing settle which step comes next, then pass one record to UpdateData, which sends it
 * through the layer stages, each going on from the callback of the one before. Update notes a
 * press and LateUpdate turns its release into either the end of a running stage or the next step.
 * m_State, m_Index and m_EscapeType are shared by all of these. The layers and the episode lists
 * have to be set before Play.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/vn/UIBaseBackground.h"
#include "client/story/vn/UIBaseCharacter.h"
#include "client/story/vn/UIBaseIllust.h"
#include "client/story/vn/UIBaseScreenEffect.h"
#include "client/story/vn/UIBaseScript.h"
#include "client/story/vn/UIBaseSelect.h"
#include "client/story/vn/UIBaseVNLayer.h"
#include "client/story/vn/VNData.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Brackwen::VN {

// Steps through an episode and hands each step to its layers, one stage
// after another. A concrete manager names itself as `TClass`, supplies the
// episode, the options, the regions and the layers, plays music and sound and
// ends the episode.
template <typename TClass>
class VNScriptManager : public SingletonGameObject<TClass> {
    using Base = SingletonGameObject<TClass>;

public:
    // Talk is the common story and SelectTalk the inside of a picked branch. Select begins with a
    // step that offers a choice and stops both taps and automatic play until MoveToSelect goes on.
    // Branch steps carry a SCRIPT.SELECT_TYPE other than 0; steps with 0 are common to all
    // branches.
    enum class kSTATE { None = 0, Talk = 1, Select = 2, SelectTalk = 3 };
    enum class kSCRIPT_TYPE { None = 0, Script = 1, Chatting = 2 };
    enum class kNOTIFY { UseAssetBundle = 0, UseResourcesFolder = 1 };
    // A DURATION of exactly -1 in a step is replaced by kDEFAULT_DURATION while automatic play is
    // on; otherwise the layer receives it unchanged.
    static constexpr float kLIMITED_DURATION = -1.0f;
    static constexpr float kDEFAULT_DURATION = 1.0f;
    // A press dragged this far sideways is no tap.
    static constexpr float kDRAG_DISTANCE = 10.0f;

    // Steps are looked up by INDEX, not by place in the list, so the order of the rows does not
    // matter unless two share an INDEX; then the first one is used.
    std::vector<VNStoryData> m_ListOfStoryData;
    std::vector<VNSelectData> m_ListOfSelectData;
    std::vector<VNInferenceData> m_ListOfInferenceData;
    // A layer that was not created leaves its reference empty. The stages test for that and pass
    // straight on, so an episode can run with some of the layers.
    engine::Ref<UIBaseBackground> m_Background;
    engine::Ref<UIBaseCharacter> m_Character;
    engine::Ref<UIBaseScreenEffect> m_ScreenEffect;
    engine::Ref<UIBaseIllust> m_Illust;
    engine::Ref<UIBaseVNDebug> m_Debug;
    engine::Ref<UIBaseSelect> m_Select;
    engine::Ref<UIBaseScript> m_Script;
    engine::Ref<UIBaseChatting> m_Chatting;
    engine::Ref<UIBaseInference> m_Inference;
    engine::Ref<UIBaseReward> m_Reward;

    // ---- set-up ----

    template <typename T>
    void OnBackgroundEvent(const std::string& path) { CreateLayer<T>(path, m_Background, true); }
    template <typename T>
    void OnCharacterEvent(const std::string& path) { CreateLayer<T>(path, m_Character, true); }
    template <typename T>
    void OnScreenEffectEvent(const std::string& path) { CreateLayer<T>(path, m_ScreenEffect, true); }
    template <typename T>
    void OnIllustEvent(const std::string& path) { CreateLayer<T>(path, m_Illust, true); }
    template <typename T>
    void OnScriptEvent(const std::string& path) { CreateLayer<T>(path, m_Script, true); }
    template <typename T>
    void OnChattingEvent(const std::string& path) { CreateLayer<T>(path, m_Chatting, true); }
    template <typename T>
    void OnRewardEvent(const std::string& path) { CreateLayer<T>(path, m_Reward, true); }
    template <typename T>
    void OnSelectEvent(const std::string& path, std::vector<VNSelectData> list) {
        // The options are stored even when the layer could not be created, because
        // GetLastSelectIndex and PlayFollowing read them without it.
        CreateLayer<T>(path, m_Select, true);
        m_ListOfSelectData.clear();
        m_ListOfSelectData = std::move(list);
    }
    template <typename T>
    void OnInferenceEvent(const std::string& path, std::vector<VNInferenceData> list) {
        CreateLayer<T>(path, m_Inference, true);
        m_ListOfInferenceData.clear();
        m_ListOfInferenceData = std::move(list);
    }
    template <typename T>
    void OnDebug(const std::string& path) { CreateLayer<T>(path, m_Debug, false); }

    void SetEpisodeData(std::vector<VNStoryData> list) { m_ListOfStoryData = std::move(list); }
    void SetSelectData(std::vector<VNSelectData> list) { m_ListOfSelectData = std::move(list); }

    // The resource path is static in VNTools, so the change reaches every sprite and video loaded
    // through it, not just those of this manager.
    void Notify(kNOTIFY notice) {
        if (notice == kNOTIFY::UseAssetBundle) VNTools::SetResourcePath(VNTools::kRESOURCE_PATH::AseetBundle);
        else if (notice == kNOTIFY::UseResourcesFolder) VNTools::SetResourcePath(VNTools::kRESOURCE_PATH::ResourcesFolder);
    }

    // ---- properties and queries ----

    kAUTO Auto() const { return m_Auto; }
    void SetAuto(kAUTO value) {
        m_Auto = value;
        OnChangedAuto();
    }
    bool Vibration() const { return m_Vibration; }
    void SetVibration(bool value) { m_Vibration = value; }
    kSTATE State() const { return m_State; }
    kESCAPE EscapeType() const { return m_EscapeType; }
    kSCRIPT_TYPE ScriptType() const { return m_ScriptType; }
    int SelectType() const { return m_SelectType; }

    // Hands out a copy, which stays valid when the episode list is replaced. On failure `data` is
    // emptied, not left as it was.
    bool TryGetStoryData(int index, std::optional<VNStoryData>& data) const {
        const VNStoryData* found = Find(index);
        data = found ? std::optional<VNStoryData>(*found) : std::nullopt;
        return found != nullptr;
    }
    int GetCurrentIndex() const { return m_Index; }
    bool IsPlay() const { return m_State != kSTATE::None; }
    bool GetIsScriptDirection() const {
        const UIBaseScript* script = m_Script.Get();
        return script && script->GetIsScriptDirection();
    }
    // The text comes from the virtual GetText below, which returns an empty string unless a
    // concrete manager overrides it.
    std::string GetText(int index) {
        const VNStoryData* found = Find(index);
        return found ? GetText(found->SCRIPT) : std::string();
    }
    // The step at which the option with that identity was offered; 0 when none.
    int GetLastSelectIndex(int selectIndex) const {
        // Goes from the option to its group and from the group to the first step offering it. If
        // option 12 is in group 3 and step 8 has SELECT.GROUP_CODE 3, the result is 8.
        auto option = std::find_if(m_ListOfSelectData.begin(), m_ListOfSelectData.end(),
                                   [&](const VNSelectData& o) { return o.SELECT_INDEX == selectIndex; });
        if (option == m_ListOfSelectData.end()) return 0;
        for (const VNStoryData& step : m_ListOfStoryData)
            if (step.SELECT.GROUP_CODE == option->GROUP_CODE) return step.INDEX;
        return 0;
    }

    // ---- play ----

    virtual void Play(kSCRIPT_TYPE type) {
        ResetInputAxes();
        // Has to be cleared before MoveToNext: an ending left from an earlier episode would make
        // OnEscape refuse the first step.
        m_EscapeType = kESCAPE::None;
        m_Index = 0;
        m_State = kSTATE::Talk;
        m_ScriptType = type;
        // Episodes start at INDEX 1; 0 means that no step has been reached. OnPlay runs after the
        // first step has been handed to the layers.
        MoveToNext(1, false);
        OnPlay();
    }

    bool MoveToNext(bool isSkip) { return MoveToNext(m_Index + 1, isSkip); }

    // Returns false when the step already shown carries an ending or when no step has the wanted
    // index. In the first case m_Index does not move; in the second it has already moved.
    // LateUpdate takes false as the end of automatic play or of the episode.
    virtual bool MoveToNext(int nextIndex, bool isSkip) {
        if (OnEscape()) return false;
        const int previous = m_Index;
        m_Index = nextIndex;
        const VNStoryData* step = Find(m_Index);
        if (!step) return false;
        if (m_State == kSTATE::SelectTalk) {
            // The branch is read from the step being left. A type of 0 there means the choice was
            // made on a common step, so the branch entered is that of the new step.
            const VNStoryData* before = Find(previous);
            m_SelectType = before ? before->SCRIPT.SELECT_TYPE : 0;
            if (m_SelectType == 0) {
                m_SelectType = step->SCRIPT.SELECT_TYPE;
            } else if (step->SCRIPT.SELECT_TYPE != m_SelectType) {
                // The next row belongs to another branch or to the common story. With steps 6 and
                // 7 of type 1, 8 and 9 of type 2 and 10 of type 0, moving on from 7 finds 8,
                // passes 9 and stops at 10, where the state returns to Talk.
                while (step->SCRIPT.SELECT_TYPE != 0) {
                    step = Find(++m_Index);
                    if (!step) return false;
                }
                m_SelectType = 0;
                m_State = kSTATE::Talk;
            }
        }
        m_EscapeType = step->ESCAPE;
        UpdateData(*step, isSkip);
        return true;
    }

    virtual bool MoveToSelect(int currentIndex, int nextIndex) {
        // Set before MoveToNext is called, since that method compares branch types in this state
        // alone. It also leaves Select, so taps work again.
        m_State = kSTATE::SelectTalk;
        const VNStoryData* current = Find(currentIndex);
        const VNStoryData* next = Find(nextIndex);
        if (!current || !next) return false;
        // Applies to a choice made inside a branch whose option leads to a different type: the
        // target moves forward to the next common step. A choice on a common step, type 0, goes to
        // the option's step directly.
        if (current->SCRIPT.SELECT_TYPE != 0 && current->SCRIPT.SELECT_TYPE != next->SCRIPT.SELECT_TYPE) {
            while (next->SCRIPT.SELECT_TYPE != 0) {
                next = Find(++nextIndex);
                if (!next) return false;
            }
            m_SelectType = 0;
            m_State = kSTATE::Talk;
        }
        return MoveToNext(nextIndex, false);
    }

    // Runs ahead silently and shows one accumulated step at the end. Outside a branch it stops at
    // a step with a choice, an inference, a reward or an ending. From step 3, with 4 and 5 plain
    // and a choice on 6, it shows step 6 with the latest music and background found in 4 to 6.
    virtual void Skip() {
        if (m_State == kSTATE::Select) return;
        const int last = LastIndex();
        if (m_Index >= last) return;
        const VNStoryData* current = Find(m_Index);
        // A step that ends the episode or still asks something of the player cannot be skipped
        // away from.
        if (!current || current->ESCAPE != kESCAPE::None || current->INFERENCE.GROUP_CODE != 0 || !current->REWARD.IsEmpty()) return;
        const int beginType = current->SCRIPT.SELECT_TYPE;
        VNStoryData accumulated = VNStoryData::Empty();
        bool goOn = true;
        while (goOn && m_EscapeType == kESCAPE::None) {
            const VNStoryData* step = Find(++m_Index);
            if (!step) break;
            m_EscapeType = step->ESCAPE;
            if (m_State == kSTATE::Talk) {
                // The step is accumulated before the stop is tested, so the step that stops the
                // run is also the one shown.
                const bool accumulatedOk = CheckFollowingData(*step, accumulated, true);
                if (step->INFERENCE.GROUP_CODE != 0 || !step->REWARD.IsEmpty() || step->SELECT.GROUP_CODE != 0 || !accumulatedOk) break;
            } else if (m_State == kSTATE::SelectTalk) {
                CheckFollowingData(*step, accumulated, true);
                const VNStoryData* looked = step;
                bool found = true;
                bool common = false;
                bool accumulatedOk = true;
                while (m_EscapeType == kESCAPE::None) {
                    const VNStoryData* walk = Find(++m_Index);
                    if (!walk) {
                        found = false;
                        break;
                    }
                    looked = walk;
                    m_EscapeType = walk->ESCAPE;
                    const int type = walk->SCRIPT.SELECT_TYPE;
                    // Rows of branches the player did not take are passed over. Rows of the branch
                    // the skip began in and common rows, type 0, are accumulated.
                    if (type != 0 && type != beginType) continue;
                    accumulatedOk = CheckFollowingData(*walk, accumulated, true);
                    if (type == 0) {
                        common = true;
                        break;
                    }
                    if (!accumulatedOk) break;
                }
                if (!found || looked->SELECT.GROUP_CODE != 0) break;
                m_State = kSTATE::Talk;
                // The run goes on in the common story only when the walk reached a common step. A
                // walk ended by an ending stops here.
                goOn = common && accumulatedOk;
            } else {
                break;
            }
        }
        // Walking off the end leaves m_Index one past the last step; it is pulled back so that the
        // index names an existing step.
        m_Index = std::min(m_Index, last);
        // UpdateData leaves out the sound effect when told it is a skip, so the last one gathered
        // is played here, once.
        PlayEffect(accumulated.SOUND);
        if (accumulated.VIB != 0 && m_Vibration) UtilManager::Vibrator();
        UpdateData(accumulated, true);
    }

    // Resumes at `index` with the options picked so far: the steps up to it
    // (along the picked branches) are accumulated into the one shown.
    virtual void PlayFollowing(int index, const std::vector<int>* selectedGroups, kSCRIPT_TYPE type) {
        m_EscapeType = kESCAPE::None;
        m_Index = index;
        m_ScriptType = type;
        const VNStoryData* target = Find(index);
        // With no such step the index returns to 0 and nothing is shown, but OnPlay still runs.
        if (!target) {
            m_Index = 0;
            OnPlay();
            return;
        }
        // Taken from the step resumed at, so that the next MoveToNext knows whether it may have to
        // leave a branch.
        m_State = target->SCRIPT.SELECT_TYPE != 0 ? kSTATE::SelectTalk : kSTATE::Talk;
        VNStoryData accumulated = VNStoryData::Empty();
        // Replays from the first step because music and background persist: the one to show may
        // have been set many steps earlier. Gaps in the numbering are passed over.
        for (int i = 1; i <= m_Index; ++i) {
            const VNStoryData* step = Find(i);
            if (!step) continue;
            m_EscapeType = step->ESCAPE;
            CheckFollowingData(*step, accumulated, false);
            if (!selectedGroups || step->SELECT.GROUP_CODE == 0) continue;
            const int group = step->SELECT.GROUP_CODE;
            // `i` moves into the branch below, while further options of the same group still have
            // to be compared with the step of the choice.
            const int choice = i;
            for (const VNSelectData& option : m_ListOfSelectData) {
                if (option.GROUP_CODE != group) continue;
                if (std::find(selectedGroups->begin(), selectedGroups->end(), option.SELECT_INDEX) == selectedGroups->end()) continue;
                // A branch must start after its choice, or the replay would come back to the choice for ever.
                if (option.BUTTON_INDEX <= choice) {
                    engine::Log::Warning("story: option " + std::to_string(option.SELECT_INDEX) + " of choice group " + std::to_string(group) +
                                         " starts its branch at step " + std::to_string(option.BUTTON_INDEX) +
                                         ", not after its choice at step " + std::to_string(choice) + "; it is left out");
                    continue;
                }
                i = option.BUTTON_INDEX;
                const VNStoryData* start = Find(i);
                const int branch = start ? start->SCRIPT.SELECT_TYPE : 0;
                for (++i; i <= m_Index && m_EscapeType == kESCAPE::None; ++i) {
                    const VNStoryData* walk = Find(i);
                    if (!walk) continue;
                    const int walkType = walk->SCRIPT.SELECT_TYPE;
                    // Steps of other branches are ignored. The first common step is still
                    // accumulated, then ends the walk, and the outer loop goes on behind it.
                    if (walkType != branch && walkType != 0) continue;
                    m_EscapeType = walk->ESCAPE;
                    CheckFollowingData(*walk, accumulated, false);
                    if (walkType == 0) break;
                }
            }
        }
        UpdateData(accumulated, false);
        OnPlay();
    }

    // Choice, inference and reward layers count here although FinishDirection does not end them,
    // so neither a tap nor automatic play moves on while one of them is directing.
    virtual bool IsEnableDirection() {
        auto directing = [](const auto& layer) { return layer && layer->IsEnableDirection(); };
        return directing(m_Background) || directing(m_ScreenEffect) || directing(m_Character) || directing(m_Illust) ||
               directing(m_Select) || directing(m_Script) || directing(m_Chatting) || directing(m_Inference) || directing(m_Reward);
    }

    // Ends one stage: true when the text stage (the last one a tap ends) was reached.
    virtual bool FinishDirection() {
        auto directing = [](const auto& layer) { return layer && layer->IsEnableDirection(); };
        if (directing(m_Background)) {
            m_Background->FinishDirection();
            return false;
        }
        // No return here: the screen effect runs beside the later stages, so the same tap ends it
        // and goes on to the stage it accompanies.
        if (directing(m_ScreenEffect)) m_ScreenEffect->FinishDirection();
        if (directing(m_Character)) {
            m_Character->FinishDirection();
            return false;
        }
        if (directing(m_Illust)) {
            m_Illust->FinishDirection();
            return false;
        }
        if (directing(m_Script)) m_Script->FinishDirection();
        if (directing(m_Chatting)) m_Chatting->FinishDirection();
        return true;
    }

    // ---- clean-up ----

    void DisposeState() {
        SetAuto(kAUTO::None);
        m_Index = 0;
        m_State = kSTATE::None;
        m_SelectType = 0;
    }

    void DisposeObject() override {
        DisposeState();
        if (UIInstanceManager::HasInstance()) {
            UIInstanceManager* screens = UIInstanceManager::Instance();
            auto destroy = [screens](auto& layer) {
                // The reference is typed as the base layer, while the screens are registered by
                // concrete type, so the key is taken from the live object.
                if (auto* live = layer.Get()) screens->Destroy(std::type_index(typeid(*live)));
                layer.Reset();
            };
            destroy(m_Background);
            destroy(m_Character);
            destroy(m_ScreenEffect);
            destroy(m_Illust);
            destroy(m_Debug);
            destroy(m_Select);
            destroy(m_Script);
            destroy(m_Chatting);
            destroy(m_Inference);
            destroy(m_Reward);
        }
        m_ListOfStoryData.clear();
        m_ListOfSelectData.clear();
        m_ListOfInferenceData.clear();
        Base::DisposeObject();
    }

    void Hide() override {
        auto hide = [](auto& layer) {
            if (layer) layer->Hide();
        };
        hide(m_Background);
        hide(m_Character);
        hide(m_ScreenEffect);
        hide(m_Illust);
        hide(m_Debug);
        hide(m_Select);
        hide(m_Script);
        hide(m_Chatting);
        hide(m_Inference);
        hide(m_Reward);
    }

    // Clears what belongs to a single step. The background stays up, so the next step can follow
    // without an empty screen.
    virtual void HideUI() {
        if (m_Character) m_Character->Hide();
        if (m_Illust) m_Illust->Hide();
        if (m_Script) m_Script->Hide();
        if (m_Chatting) m_Chatting->Hide();
    }

protected:
    virtual void UpdateApplicationFocus(bool active) = 0;
    virtual void FinishEpisode(kESCAPE escapeType, bool giveUp) = 0;
    // Called for every step shown, also with an empty BGM, so an implementation has to accept a
    // step that names no music.
    virtual void PlayBGM(const VNSoundData& sound) = 0;
    virtual void PlayEffect(const VNSoundData& sound) = 0;
    // Runs first in UpdateData, while the layers still show the step before.
    virtual void UpdateToNext() = 0;

    // Shows a step: music, sound and vibration, then background, debug,
    // screen effect (not waited for), characters, illustrations and text, each
    // stage starting when the one before reports its end.
    virtual void UpdateData(VNStoryData data, bool isSkip) {
        // `data` is a copy of the row. The stage callbacks share it and keep it alive, so a list
        // replaced in the meantime does not affect a step in progress.
        UpdateToNext();
        PlayBGM(data.SOUND);
        if (!isSkip) {
            PlayEffect(data.SOUND);
            if (data.VIB != 0 && m_Vibration) UtilManager::Vibrator();
        }
        HideUI();
        // Set before the first stage starts, so taps are ignored during the whole choice step and
        // cannot carry the story past its options.
        if (data.SELECT.GROUP_CODE != 0) m_State = kSTATE::Select;
        // Automatic play changes durations in this copy only, never in the episode.
        auto step = std::make_shared<VNStoryData>(std::move(data));
        StageBackground(step, isSkip);
    }

    // Reached once the text stage has reported its end. Choice, inference and reward are tested
    // separately, so one step may open more than one of them.
    virtual void UpdateAfterScript(const VNStoryData& data) {
        if (m_Select && data.SELECT.GROUP_CODE != 0 && !m_ListOfSelectData.empty()) {
            std::vector<VNSelectData> options;
            for (const VNSelectData& option : m_ListOfSelectData)
                if (option.GROUP_CODE == data.SELECT.GROUP_CODE) options.push_back(option);
            m_Select->UpdateUI(options, data.SELECT.TIME_LIMIT);
        }
        if (m_Inference && data.INFERENCE.GROUP_CODE != 0 && !m_ListOfInferenceData.empty()) {
            std::vector<VNInferenceData> regions;
            for (const VNInferenceData& region : m_ListOfInferenceData)
                if (region.GROUP_CODE == data.INFERENCE.GROUP_CODE) regions.push_back(region);
            m_Inference->UpdateUI(data.INFERENCE.IMAGE_NAME, regions);
        }
        if (m_Reward && !data.REWARD.IsEmpty()) m_Reward->UpdateUI(data.REWARD);
    }

    // Copies into `dst` what a later step changes: the latest music, sound
    // effect and background, and the contents of the step.
    virtual bool CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip) {
        if (!src.SOUND.BGM.empty()) dst.SOUND.BGM = src.SOUND.BGM;
        if (!src.SOUND.SFX.empty()) dst.SOUND.SFX = src.SOUND.SFX;
        // The background is replaced as a whole, and only by a row that names an image. A row with
        // an effect but no image leaves the earlier image and its effect in place.
        if (!src.BG.IMAGE_NAME.empty()) dst.BG = src.BG;
        dst.INDEX = src.INDEX;
        dst.ILLUST = src.ILLUST;
        dst.SCRIPT = src.SCRIPT;
        dst.SCREEN_EFFECT = src.SCREEN_EFFECT;
        dst.SELECT = src.SELECT;
        dst.CHARACTER = src.CHARACTER;
        dst.INFERENCE = src.INFERENCE;
        dst.REWARD = src.REWARD;
        // An override that returns false makes Skip stop at that step. ESCAPE is not copied; the
        // callers track it in m_EscapeType.
        return true;
    }

    // Asked at the press, at the release and before an automatic move. Returning true holds back
    // all three.
    virtual bool OnTouchIgnore() { return false; }
    virtual bool OnEscape() { return m_EscapeType != kESCAPE::None; }
    // Dropping the branch type loses nothing: in SelectTalk, MoveToNext works it out again from
    // the steps.
    virtual void OnPlay() { m_SelectType = 0; }
    virtual void OnChangedAuto() {}
    virtual std::string GetText(const VNScriptData& data) { return std::string(); }

    void OnApplicationFocus(bool focus) override { UpdateApplicationFocus(focus); }

    void Update() override {
        if (!IsTouchState() || m_Auto != kAUTO::None) return;
        if (engine::Time::FrameCount() == m_InputResetFrame) return;
        if (engine::Input::GetMouseButtonDown(0) && !OnTouchIgnore()) {
            m_IsTouch = true;
            const engine::Vector2 p = engine::Input::MousePosition();
            m_PrevTouchPos = {p.x, p.y, 0};
        }
    }

    void LateUpdate() override {
        if (!IsTouchState()) return;
        if (m_Auto != kAUTO::None) {
            // Automatic play waits until no layer is directing. When there is no further step it
            // switches itself off and leaves the ending of the episode to a tap.
            if (!OnTouchIgnore() && !IsEnableDirection() && !MoveToNext(m_Index + 1, false)) SetAuto(kAUTO::None);
        }
        if (!m_IsTouch) return;
        if (engine::Input::GetMouseButton(0)) {
            // Only sideways movement counts. After a press at x 200, moving to 209 is still a tap
            // and 210 is not, even if the pointer comes back before release.
            if (std::fabs(engine::Input::MousePosition().x - m_PrevTouchPos.x) >= kDRAG_DISTANCE) m_IsTouch = false;
            return;
        }
        if (!engine::Input::GetMouseButtonUp(0)) return;
        m_IsTouch = false;
        if (OnTouchIgnore()) return;
        // One tap does one thing: it ends what is running or, if nothing is, moves on. A step with
        // an ending refuses to move, so FinishEpisode receives that step's ESCAPE.
        if (IsEnableDirection()) FinishDirection();
        else if (!MoveToNext(m_Index + 1, false)) FinishEpisode(m_EscapeType, false);
    }

    // The pointer leads into m_ListOfStoryData and is valid only until that list is replaced or
    // cleared.
    const VNStoryData* Find(int index) const {
        for (const VNStoryData& step : m_ListOfStoryData)
            if (step.INDEX == index) return &step;
        return nullptr;
    }
    // The highest INDEX, wherever it stands in the list; 0 for an empty episode.
    int LastIndex() const {
        int last = 0;
        for (const VNStoryData& step : m_ListOfStoryData) last = std::max(last, step.INDEX);
        return last;
    }

    // The ending of the step last reached. Any value but None blocks MoveToNext.
    kESCAPE m_EscapeType = kESCAPE::None;
    int m_Index = 0;
    kSTATE m_State = kSTATE::None;
    kSCRIPT_TYPE m_ScriptType = kSCRIPT_TYPE::None;
    kAUTO m_Auto = kAUTO::None;
    bool m_IsTouch = false;
    bool m_Vibration = true;
    engine::Vector3 m_PrevTouchPos;
    int m_SelectType = 0;

private:
    using Step = std::shared_ptr<VNStoryData>;

    bool IsTouchState() const { return m_State == kSTATE::Talk || m_State == kSTATE::SelectTalk; }

    // The engine keeps no input axes to reset: a press tracked so far is
    // dropped, and one going down in the frame the episode starts is no tap.
    void ResetInputAxes() {
        m_IsTouch = false;
        m_InputResetFrame = engine::Time::FrameCount();
    }

    template <typename T, typename TLayer>
    void CreateLayer(const std::string& path, engine::Ref<TLayer>& field, bool hide) {
        // `T` is the concrete layer and has to derive from `TLayer`. On failure the field keeps
        // what it held before.
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Create<T>(path);
        T* layer = screens->GetObject<T>();
        if (!layer) {
            engine::Log::Warning("no layer template " + path);
            return;
        }
        field = static_cast<TLayer*>(layer);
        if (!hide) return;
        layer->Hide();
        // A layer not yet used must not count as directing, or it would hold up the first tap and
        // automatic play.
        layer->SetEnableDirection(false);
    }

    // A stage's end callback: the next stage, unless the manager is gone.
    std::function<void()> Next(void (VNScriptManager::*stage)(const Step&, bool), const Step& step, bool isSkip) {
        // A layer may call back long after this call. The reference is checked at that time, and
        // the captured step keeps its data alive.
        engine::Ref<TClass> self(static_cast<TClass*>(this));
        return [self, stage, step, isSkip] {
            if (TClass* live = self.Get()) (static_cast<VNScriptManager*>(live)->*stage)(step, isSkip);
        };
    }

    void StageBackground(const Step& step, bool isSkip) {
        if (!m_Background) return StageDebug(step, isSkip);
        // m_Auto is read as each stage starts, so switching it in the middle of a step affects the
        // stages still to come.
        if (m_Auto != kAUTO::None && step->BG.DURATION == kLIMITED_DURATION) step->BG.DURATION = kDEFAULT_DURATION;
        m_Background->UpdateUI(step->BG, Next(&VNScriptManager::StageDebug, step, isSkip));
    }
    void StageDebug(const Step& step, bool isSkip) {
        if (!m_Debug) return StageScreenEffect(step, isSkip);
        m_Debug->UpdateUI(*step, LastIndex(), Next(&VNScriptManager::StageScreenEffect, step, isSkip));
    }
    void StageScreenEffect(const Step& step, bool isSkip) {
        if (m_ScreenEffect) {
            if (m_Auto != kAUTO::None && step->SCREEN_EFFECT.DURATION == kLIMITED_DURATION) step->SCREEN_EFFECT.DURATION = kDEFAULT_DURATION;
            // No callback is passed, so the characters start at once beside the effect.
            m_ScreenEffect->UpdateUI(step->SCREEN_EFFECT);
        }
        StageCharacter(step, isSkip);
    }
    void StageCharacter(const Step& step, bool isSkip) {
        if (!m_Character) return StageIllust(step, isSkip);
        m_Character->UpdateUI(step->CHARACTER, step->SCRIPT.NAME_CODE, Next(&VNScriptManager::StageIllust, step, isSkip));
    }
    void StageIllust(const Step& step, bool isSkip) {
        if (!m_Illust) return StageText(step, isSkip);
        if (m_Auto != kAUTO::None)
            for (VNIllustData& illust : step->ILLUST)
                if (illust.DURATION == kLIMITED_DURATION) illust.DURATION = kDEFAULT_DURATION;
        m_Illust->UpdateUI(step->ILLUST, Next(&VNScriptManager::StageText, step, isSkip));
    }
    void StageText(const Step& step, bool isSkip) {
        switch (m_ScriptType) {
        case kSCRIPT_TYPE::Chatting:
            if (!m_Chatting) return StageAfterScript(step, isSkip);
            m_Chatting->UpdateUI(step->SCRIPT, Next(&VNScriptManager::StageAfterScript, step, isSkip));
            return;
        case kSCRIPT_TYPE::Script:
            if (!m_Script) return StageAfterScript(step, isSkip);
            m_Script->UpdateUI(step->SCRIPT, isSkip, Next(&VNScriptManager::StageAfterScript, step, isSkip));
            return;
        default:
            // With script type None the chain ends here, and UpdateAfterScript is not reached.
            return;
        }
    }
    void StageAfterScript(const Step& step, bool isSkip) { UpdateAfterScript(*step); }

    int64_t m_InputResetFrame = -1;
};

} // namespace Brackwen::VN
