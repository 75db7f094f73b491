/*
 * Joins a skeleton graphic, a touch surface and two body zones into one tappable figure.
 * Initialize hands over the bubble and UpdateCharacter the character; clicks then reach Speech
 * through OnTouch, and Update adds the idle line. The Ref fields are looked up again on use,
 * because the objects behind them can go while a tween or routine waits.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/lobby/LobbyCharacterBoundingBox.h"
#include "client/lobby/LobbyCharacterSpeechBubble.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

// One character standing in the lobby: it answers taps with lines from the
// character line table and speaks an idle line when the lobby sits untouched.
class LobbyCharacterSpine : public SBehaviour, public engine::IPointerClickHandler {
public:
    // An X position that holds only for this pair, so the same Index can stand elsewhere when
    // Count changes.
    struct StandingPosition {
        int Index = 0;
        int Count = 0;
        float PosX = 0;
    };
    using kCHAR_TEXT_TYPE = CharacterTextData::kCHAR_TEXT_TYPE;

    // Its raycast flag is the interactable state itself; without this graphic IsInteractable is
    // false and taps are ignored.
    engine::Ref<engine::Graphic> m_InteractableGraphic;
    engine::Ref<engine::spine::SkeletonGraphic> m_Skeleton;
    engine::Ref<engine::spine::SkeletonRenderTexture> m_SkeletonRenderTeture;
    engine::Ref<LobbyCharacterBoundingBox> m_BoundingChest;
    engine::Ref<LobbyCharacterBoundingBox> m_BoundingLowerBody;
    std::vector<StandingPosition> m_StandingPositions;
    engine::Ref<LobbyCharacterSpeechBubble> m_SpeechBubble;
    // In unscaled seconds, so slowing or pausing the game clock does not stretch the idle wait.
    float m_LastInteraction = 0;
    bool IsNeedLeavingTrigger = false;

    void Initialize(LobbyCharacterSpeechBubble* bubble);
    void UpdateCharacter(int characterIndex, std::shared_ptr<const engine::spine::SkeletonData> data);
    // A tap at a screen point; without one (the lobby's greeting) it is a plain touch.
    void OnTouch(std::optional<engine::Vector2> screenPoint = std::nullopt);
    void OnPointerClick(engine::PointerEventData& eventData) override { OnTouch(eventData.Position); }
    void Speech(kCHAR_TEXT_TYPE type, bool isFigureTapped = false);
    void DOFade(float alpha);
    float GetStandingPositionX(int index, int count) const;

    bool IsInteractable() const;
    void SetIsInteractable(bool value);
    // Null when the skeleton is unset or gone, so callers have to check.
    engine::spine::SkeletonGraphic* Graphic() const { return m_Skeleton.Get(); }
    engine::Transform* RectTransform() { return CacheTransform(); }
    int CharacterIndex() const { return m_CharacterIndex; }

    void Hide() override;
    void DisposeObject() override;

protected:
    void Update() override;

private:
    bool HasData() const;
    void PlayIdle(int face, bool preventTrackTime);
    engine::Routine FitRect();
    engine::Routine BackIdleAnimation(int face, float duration);
    engine::Routine WaitForSpeechEnd(float seconds);
    void StopFaceRoutines();

    int m_CharacterIndex = 0;
    engine::TweenPtr m_FadeTween;
    // Hide asks this handle and the next whether a line is still playing; a routine that runs to
    // its end resets its own.
    engine::RoutineHandle m_WaitForSpeechEnd;
    engine::RoutineHandle m_BackIdleAnimtion;
};
