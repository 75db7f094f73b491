/*
 * Shows a character's illustration, fades it in or out and lets it speak through the lobby's
 * bubble. UpdateCharacter picks the picture and starts the fade, which also decides whether
 * touches are accepted. Lines are drawn at random from the current character's rows, either on a
 * touch or after a quiet spell. Initialize supplies the bubble and arms that idle line.
 */
#include "client/lobby/LobbyCharacterGachaIllust.h"

#include "client/data/tables/CharacterProfileTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyPointerActivity.h"
#include "client/lobby/LobbyUI.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"

namespace Brackwen::Lobby {

namespace {
constexpr float kFADE_SECONDS = 0.5f;
} // namespace

void LobbyCharacterGachaIllust::Initialize(LobbyCharacterSpeechBubble* speechBubble) {
    m_SpeechBubble = speechBubble;
    // Idle time is counted from here, so the first idle line waits a full period.
    m_LastInteraction = static_cast<float>(engine::Time::UnscaledTime());
    IsNeedLeavingTrigger = true;
}

// The speech area's raycast flag is the only record of this state, so without an area the
// character cannot be touched and says no idle line.
bool LobbyCharacterGachaIllust::IsInteractable() const {
    const auto* area = m_SpeechArea.Get();
    return area && area->RaycastTarget();
}

void LobbyCharacterGachaIllust::SetIsInteractable(bool value) {
    if (auto* area = m_SpeechArea.Get()) area->SetRaycastTarget(value);
}

void LobbyCharacterGachaIllust::UpdateCharacter(int characterIndex) {
    // The new character must not appear with the previous one's line; showing the same character
    // again leaves the bubble alone.
    if (characterIndex != m_CharacterIndex)
        if (auto* bubble = m_SpeechBubble.Get()) bubble->SetHideState();
    m_CharacterIndex = characterIndex;
    engine::Image* image = m_Illust.Get();
    ResourcesLoad::UpdateGachaBestCut(image, characterIndex);
    // The sprite is read back to learn whether the character has a picture at all.
    if (!image || !image->GetSprite()) {
        DOFade(0);
        return;
    }
    if (auto* prettier = m_IllustPrettier.Get()) prettier->MakePrettySize();
    DOFade(1);
}

void LobbyCharacterGachaIllust::DOFade(float alpha) {
    // Ends the earlier fade, so two tweens do not pull on one alpha and an old fade-out does not
    // go on to hide a picture that is fading in.
    if (m_FadeTween) m_FadeTween->Kill();
    m_FadeTween = nullptr;
    // The tween's callbacks hold their own reference and test it each time, since the image may be
    // gone while the tween runs.
    engine::Ref<engine::Image> image = m_Illust;
    if (image.Get())
        m_FadeTween = engine::TweenEngine::ToAlpha([image] { return image.Get() ? image->GetColor() : engine::Color::White(); },
                                                   [image](engine::Color c) {
                                                       if (auto* i = image.Get()) i->SetColor(c);
                                                   },
                                                   alpha, kFADE_SECONDS);
    if (m_FadeTween) m_FadeTween->SetEase(engine::kEASE::OutExpo);
    if (alpha != 0) {
        CacheGameObject()->SetActive(true);
        SetIsInteractable(true);
        return;
    }
    // Touches stop at once, but the object stays active until the tween completes, because
    // deactivating it now would cut the fade off. Without a tween there is no completion to wait
    // for.
    SetIsInteractable(false);
    if (!m_FadeTween) {
        CacheGameObject()->SetActive(false);
        return;
    }
    engine::Ref<LobbyCharacterGachaIllust> self(this);
    m_FadeTween->OnComplete([self] {
        if (auto* s = self.Get()) s->CacheGameObject()->SetActive(false);
    });
}

void LobbyCharacterGachaIllust::OnTouch() {
    if (IsInteractable()) Speech(CharacterTextData::kCHAR_TEXT_TYPE::LobbyTouch);
}

void LobbyCharacterGachaIllust::Speech(CharacterTextData::kCHAR_TEXT_TYPE textType) {
    const std::vector<CharacterTextData>* rows = TableManager::Instance()->GetCharacterTextDatas(m_CharacterIndex, textType);
    if (!rows || rows->empty()) return;
    // Relies on Range leaving out its upper bound: three rows give index 0, 1 or 2.
    const CharacterTextData& row = (*rows)[engine::Random::Range(0, static_cast<int>(rows->size()))];
    // A row without a matching text means silence; no other row is drawn in its place.
    if (row.MatchingText.empty()) return;
    TextManager* texts = TextManager::Instance();
    if (auto* bubble = m_SpeechBubble.Get())
        bubble->UpdateText(texts->GetBundleText(row.CharacterGroup), texts->GetBundleText(row.MatchingText[0].Text));
}

void LobbyCharacterGachaIllust::Update() {
    if (!IsInteractable() || !UIOrderManager::Instance()->IsTopSUI<LobbyUI>()) return;
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    if (IsPointerUIActivityThisFrame()) {
        m_LastInteraction = now;
        return;
    }
    const ConfigData* config = nullptr;
    if (IsNeedLeavingTrigger && now - m_LastInteraction >= TableManager::Instance()->LobbyBubbleSpeechLeaving(config)) {
        // Limits the idle line to one until the flag is set again. Pointer activity only restarts
        // the clock: with a period of 30 and a last touch at 100, the line comes on the first
        // frame at 130 or later.
        IsNeedLeavingTrigger = false;
        Speech(CharacterTextData::kCHAR_TEXT_TYPE::LobbyPeriod);
    }
}

} // namespace Brackwen::Lobby
