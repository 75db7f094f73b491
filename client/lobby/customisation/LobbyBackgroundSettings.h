/*
 * Declares two tabs of the lobby settings on the common LobbySetting base, one for backgrounds and
 * one for music, together with the slot type that fills each list. A slot type exposes one static
 * selection event instead of one per instance, so a listener hears all slots of that type and
 * receives the chosen table row, not the slot. Slots refer to their rows through plain const
 * pointers, while scene parts and the tabs' slot lists are held as engine::Ref.
 */
#pragma once
#include <vector>

#include "client/data/tables/BookTables.h"
#include "client/foundation/core/ClassName.h"
#include "client/lobby/customisation/LobbySetting.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// A forward declaration is enough, because this header handles SoundData through pointers only.
class SoundData;

namespace Brackwen::Lobby {

// One background of the background tab's list.
class ChangeBackgroundSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("Lobby.ChangeBackgroundSlot")
    static engine::Event<const BookData*>& OnSelectSlot();

    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Image> m_SlotImage;
    engine::Ref<engine::Toggle> SelectToggle;
    engine::Ref<engine::SceneObject> m_Applicated;
    // Null until a row is assigned, so a fresh slot has no background to report.
    const BookData* m_BackgroundData = nullptr;
    int Index = 0;

    void UpdateSlot(int index, const BookData* data);
    void UpdateApplyState();
    void OnToggleSlot(bool isOn);
    bool IsOn() const;
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }
};

// The background tab: a fixed background or any of one group at random,
// among the opened ones that suit the characters shown.
class LobbyBackgroundSetting : public LobbySetting {
public:
    // Ties a group to its toggle, so the pairing does not depend on the order of m_Tabs.
    struct Tab {
        BookData::LOBBY_BACKGROUND_GROUP Group = BookData::LOBBY_BACKGROUND_GROUP::None;
        engine::Ref<engine::Toggle> Toggle;
    };

    std::vector<Tab> m_Tabs;
    BookData::LOBBY_BACKGROUND_GROUP m_CurrentGroup = BookData::LOBBY_BACKGROUND_GROUP::None;
    std::vector<engine::Ref<ChangeBackgroundSlot>> m_Slots;

    void UpdateApplyState() override;
    void Close() override;
    void OnTab(bool isOn) override;
    void OnToggleRandom(bool isRandom) override;
    void OnTouchApply() override;
    void DisposeObject() override;

    void OnPanelStoryTab(bool isOn);
    void OnPanelBattleTab(bool isOn);
    void OnPanelEtcTab(bool isOn);
    void UpdatePanel(BookData::LOBBY_BACKGROUND_GROUP group);
    // Takes the same payload as ChangeBackgroundSlot::OnSelectSlot: the row, without the slot that
    // raised it.
    void OnSlotSelect(const BookData* data);
    void SelectNothingToggle();
    void UnsubscribeEvents();
    // Hands out raw pointers for a pass over the list; m_Slots keeps the refs, so the result
    // should not be stored.
    std::vector<ChangeBackgroundSlot*> Slots() const;

    // The opened backgrounds of the group that suit the working copy's mode and character.
    static std::vector<const BookData*> OfferedBackgrounds(BookData::LOBBY_BACKGROUND_GROUP group);

private:
    void ReturnSlots();
};

// One track of the music tab's list, with its playback display.
class ChangeBGMSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("Lobby.ChangeBGMSlot")
    static engine::Event<const SoundData*>& OnSelectSlot();

    engine::Ref<engine::SceneObject> m_RootApplied;
    engine::Ref<engine::Image> m_JacketImage;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_PlayTime;
    engine::Ref<engine::Text> m_PlayTimeEnd;
    engine::Ref<engine::Slider> m_PlayTimeSlider;
    engine::Ref<engine::Animation> m_SoundPlayingAnimation;
    engine::Ref<engine::SceneObject> m_SoundPlayingAnimationRoot;
    engine::Ref<engine::SceneObject> m_SoundPauseRoot;
    engine::Ref<engine::Toggle> SelectToggle;
    const SoundData* m_Data = nullptr;
    // Starts at zero, so a ratio of playback to length has no meaning until a length is set.
    float m_PlayLength = 0;

    // A method here, whereas ChangeBackgroundSlot stores its index as a field.
    int Index() const;
    void UpdateSlot(const SoundData* data);
    void UpdateSlotState();
    void SetPlayState();
    void SetStopState();
    void UpdateTime(float playback);
    void UpdateTime(float playback, float playLength);
    void UpdateApplyState();
    void OnToggleSlot(bool isOn);
    void StopTimeRoutine();
    bool IsOn() const;
    // Derived from the routine's handle, so there is no separate flag to keep in step. A null
    // handle, as before the first start, counts as not playing.
    bool IsPlaying() const { return m_UpdateTimeRoutine && m_UpdateTimeRoutine->IsRunning(); }
    void DisposeObject() override;

    // Minutes and seconds, both in two digits.
    static std::string FormatTime(float seconds);

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine UpdateTimeRoutine();
    // Has to be kept while the routine runs, because IsPlaying reads the playback state from it.
    engine::RoutineHandle m_UpdateTimeRoutine;
};

// The music tab: a fixed lobby track or a random one; a choice plays at once.
class LobbyBGMSetting : public LobbySetting {
public:
    engine::Ref<engine::SceneObject> m_CDRoot;
    engine::Ref<engine::Image> m_CDCoverImage;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_CDShowAnimationName;
    std::string m_CDHideAnimationName;
    engine::Ref<engine::Animation> m_CDChangeAnimation;
    engine::Ref<engine::Animation> m_CDRotationAnimation;
    std::vector<engine::Ref<ChangeBGMSlot>> m_Slots;

    void UpdateApplyState() override;
    void Close() override;
    void OnTab(bool isOn) override;
    void OnToggleRandom(bool isRandom) override;
    void OnTouchApply() override;
    void DisposeObject() override;

    void UpdatePanel();
    void OnSlotSelect(const SoundData* data);
    void OnBGMChanged();
    void UnsubscribeEvents();
    std::vector<ChangeBGMSlot*> Slots() const;

private:
    void ReturnSlots();
    void ShowCover(int index);
};

} // namespace Brackwen::Lobby
