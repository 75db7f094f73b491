#pragma once
#include "client/story/CharacterEmotion.h"
#include "client/story/StoryCharacterSlot.h"
#include "engine/ui/SpriteRenderer.h"

namespace Brackwen::StoryMode {

// A character's standing picture drawn by a sprite renderer in the world, with
// the emotion effects built into its template. Pooled.
class StoryCharacterSlotSprite2D : public StoryCharacterSlot, public IStoryCharacterSortingOrder {
public:
    BRACKWEN_CLASS_NAME("StoryMode.StoryCharacterSlotSprite2D")

    // Values of the template.
    engine::Ref<engine::SpriteRenderer> m_Sprite;
    engine::Ref<CharacterEmotionSet> m_EmotionSet;

    int SortingOrder() const override;
    void SetSortingOrder(int value) override;

    void DisposeObject() override;
    // The base update, then the set's emotions: all stopped, the record's played.
    void UpdateUI(const std::vector<CharacterData>& directionDatas, engine::Transform* emotionRoot) override;
    using StoryCharacterSlot::UpdateUI;
    engine::Vector3 BoneWorldPosition(const std::string&) const override { return {}; }
    void PlayLDAnimation(int, const std::string&) override {}
    void PlayGuidingAnimation(const CharacterData&) override {}
    // "Character/{Esper|Guide|Others}/{index}/LD/LD_{index}" by the character's kind; nothing for an unknown character.
    void PlayStandingSpine(int index) override;
    void SetSkeletonScale(float scale) override;
    float GetSkeletonScale() const override;
    engine::Routine SetSkeletonFullScreen() override;
    void SetSkeletonTimeScale(float) override {}
    void SetSkeletonDataAsset(std::shared_ptr<const engine::spine::SkeletonData>) override {}
    engine::Color GetSkeletonColor() const override;
    void SetSkeletonColor(engine::Color color) override;
    float GetSkeletonAlpha() const override { return GetSkeletonColor().a; }
    void SetSkeletonAlpha(float alpha) override;
    engine::Vector2 GetSkeletonPivot() const override;
    engine::Vector2 GetSkeletonSize() const override;
    engine::Transform* GetSkeletonTransform() const override;
    void CopyOtherCharacterSlot(StoryCharacterSlot*) override {}
    float SlotScaling() const override;
};

} // namespace Brackwen::StoryMode
