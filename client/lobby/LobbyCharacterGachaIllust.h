#pragma once
#include "client/data/tables/CharacterProfileTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/PrettySizeMaker.h"
#include "client/lobby/LobbyCharacterSpeechBubble.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Brackwen::Lobby {

// The lobby's one illustration character: an esper's gacha picture that
// answers touches and says an idle line, in the lobby's speech bubble.
class LobbyCharacterGachaIllust : public SBehaviour {
public:
    engine::Ref<engine::Image> m_Illust;
    engine::Ref<PrettySizeMaker> m_IllustPrettier;
    engine::Ref<engine::Graphic> m_SpeechArea;
    engine::Ref<LobbyCharacterSpeechBubble> m_SpeechBubble;
    float m_LastInteraction = 0;
    bool IsNeedLeavingTrigger = false;

    void Initialize(LobbyCharacterSpeechBubble* speechBubble);
    void UpdateCharacter(int characterIndex);
    void DOFade(float alpha);
    void OnTouch();
    void Speech(CharacterTextData::kCHAR_TEXT_TYPE textType);
    bool IsInteractable() const;
    void SetIsInteractable(bool value);
    int CharacterIndex() const { return m_CharacterIndex; }

protected:
    void Update() override;

private:
    int m_CharacterIndex = 0;
    engine::TweenPtr m_FadeTween;
};

} // namespace Brackwen::Lobby
