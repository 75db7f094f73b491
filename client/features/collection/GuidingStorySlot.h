#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RedDotManualComponent;

// One episode card of an esper's guiding-story screen, with an open and a
// locked look; pooled.
class GuidingStorySlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GuidingStorySlot")
    static constexpr int kTEXT_EPISODE_NUMBER = 330228;
    static constexpr int kTEXT_UNLOCK_CONDITION = 312004;
    struct Data {
        // The episode's 1-based position in the esper's side-story row: also the promotion that opens it.
        int Index = 0;
        const ActorSideStory::AscendPairSideStory* Entry = nullptr;
    };

    engine::Ref<engine::SceneObject> m_ObjectOfOpen;
    engine::Ref<engine::Image> m_ImageOfOpenIllust;
    engine::Ref<engine::Image> m_ImageOfOpenTeam;
    engine::Ref<engine::Image> m_ImageOfOpenFaceChip;
    engine::Ref<engine::Text> m_TextOfOpenEpisodeNumber;
    engine::Ref<engine::Text> m_TextOfOpenEpisodeTitle;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::Text> m_UnlockCondition;
    engine::Ref<engine::Image> m_ImageOfLockIllust;
    engine::Ref<engine::Image> m_ImageOfLockTeam;
    engine::Ref<engine::Image> m_ImageOfLockFaceChip;
    engine::Ref<engine::Text> m_TextOfLockEpisodeNumber;
    engine::Ref<engine::Text> m_TextOfLockEpisodeTitle;
    std::vector<engine::Ref<RedDotManualComponent>> m_RedDot;
    // The select look scales the card up, the deselect look back; values of the template.
    float m_SelectScale = 1.06f;
    float m_SelectSeconds = 0.15f;
    Data m_Data;

    const Data& GetData() const { return m_Data; }
    void UpdateUI(int actorIndex, const Data& data, bool isOpen);
    void UpdateSelect(bool isOn);
    bool IsSelected() const { return m_IsSelected; }
    bool IsOpen() const { return m_IsOpen; }
    void UpdateGuidingIllust(engine::Image* image, int actorIndex, int episodeNumber) const;
    void SetOnTouchCallback(std::function<void(const Data&)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::function<void(const Data&)> m_Callback;
    engine::TweenerPtr m_TweenOfSelect;
    engine::TweenerPtr m_TweenOfDeSelect;
    bool m_IsOpen = false;
    bool m_IsSelected = false;
};
