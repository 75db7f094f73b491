/*
 * Declares a closable overlay with one UpdateUI for characters and one for guides; both the back
 * button and the escape event lead to the same closing path.
 */
#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"

// Forward declarations are enough here because the header only passes pointers to these types; the
// source file includes the full tables.
struct CharacterData;
class GuideData;

// A character's gacha illustration, or a guide's guiding-skill picture, over the viewer.
class CollectionCharacterCutScene : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterCutScene")
    static constexpr int kMARGIN_SIZE = 20;
    static constexpr int kSOUND_CLOSE = 7;

    engine::Ref<engine::SceneObject> m_ObjectOfEsperCutScene;
    engine::Ref<engine::Image> m_ImageOfEsperCutScene;
    engine::Ref<engine::SceneObject> m_ObjectOfGuidingCutScene;
    engine::Ref<engine::Image> m_ImageOfGuidingCutScene;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideRoot;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameEsperShow;
    std::string m_AnimationNameGuideShow;
    std::string m_AnimationNameHide;

    void Initialization() override;
    void UpdateUI(const CharacterData* data);
    void UpdateUI(const GuideData* data);
    using SUI::UpdateUI;
    void OnTouchBack() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();

private:
    // Set on the first escape and not reset, so an instance closes once.
    bool m_IsClosing = false;
};
