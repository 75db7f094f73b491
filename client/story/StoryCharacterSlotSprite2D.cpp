/*
 * Shows a story character as a still picture, answering the slot's skeleton calls with a sprite
 * renderer. PlayStandingSpine picks the picture by character index, and colour and alpha share the
 * sprite's one colour value. UpdateUI runs the base update first and then restarts the template's
 * emotions from the stored record. DisposeObject clears the look and returns the slot to its pool.
 */
#include "client/story/StoryCharacterSlotSprite2D.h"

#include "client/data/tables/CharacterProfileTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "engine/core/Log.h"

namespace Brackwen::StoryMode {

int StoryCharacterSlotSprite2D::SortingOrder() const {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    return sprite ? sprite->SortingOrder() : 0;
}

void StoryCharacterSlotSprite2D::SetSortingOrder(int value) {
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) sprite->SetSortingOrder(value);
}

// The emotion root goes unused because the effects belong to the slot's own template. The
// one-argument update comes first, so m_Data is current when its emotion is read. Stopping before
// playing ends the last step's emotion even when the new record names none.
void StoryCharacterSlotSprite2D::UpdateUI(const std::vector<CharacterData>& directionDatas, engine::Transform* /*emotionRoot*/) {
    UpdateUI(directionDatas);
    CharacterEmotionSet* set = m_EmotionSet.Get();
    if (!set) return;
    set->Stop();
    if (!m_Data.Emotion.empty()) set->Play(m_Data.Emotion);
}

void StoryCharacterSlotSprite2D::PlayStandingSpine(int index) {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    if (!sprite) return;
    // The leading :: names the table row type, not the story record of the same name that the slot
    // works with.
    const ::CharacterData* row = TableManager::Instance()->GetCharacterData(index);
    if (!row) {
        engine::Log::Warning("story: no character " + std::to_string(index) + " for a standing picture");
        // Clearing the sprite keeps an unknown index from leaving the previous character's picture
        // on screen.
        sprite->SetSprite(nullptr);
        return;
    }
    sprite->SetSprite(ResourcesLoad::GetCharacterStanding(row->Type, index));
}

// The canvas factors are multiplied in as in StoryCharacterSlot2D, and GetSkeletonScale returns
// the product. A scale of 1 at canvas scale 0.5 and 100 pixels per unit is stored as 50.
void StoryCharacterSlotSprite2D::SetSkeletonScale(float scale) {
    const float s = scale * Character::CanvasScale() * Character::CanvasPPU();
    if (engine::SceneObject* root = m_SkeletonRootObject.Get()) root->GetTransform()->SetLocalScale({s, s, s});
}

float StoryCharacterSlotSprite2D::GetSkeletonScale() const {
    engine::SceneObject* root = m_SkeletonRootObject.Get();
    return root ? root->GetTransform()->LocalScale().z : 1;
}

// A still picture needs no fitting, so the routine ends as soon as it runs.
engine::Routine StoryCharacterSlotSprite2D::SetSkeletonFullScreen() { co_return; }

engine::Color StoryCharacterSlotSprite2D::GetSkeletonColor() const {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    return sprite ? sprite->GetColor() : engine::Color::White();
}

// Replaces the alpha along with the tint, since GetSkeletonAlpha reads it from this same colour. A
// caller changing only the tint has to pass the current alpha on.
void StoryCharacterSlotSprite2D::SetSkeletonColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) sprite->SetColor(color);
}

// Reads the colour back and changes its alpha alone, so a fade keeps the tint.
void StoryCharacterSlotSprite2D::SetSkeletonAlpha(float alpha) {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    if (!sprite) return;
    engine::Color c = sprite->GetColor();
    c.a = alpha;
    sprite->SetColor(c);
}

engine::Vector2 StoryCharacterSlotSprite2D::GetSkeletonPivot() const {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    if (!sprite || !sprite->GetSprite()) return {0.5f, 0.5f};
    return {sprite->GetSprite()->PivotX(), sprite->GetSprite()->PivotY()};
}

// The sprite's own width and height, with no pixels-per-unit factor, unlike the mesh size in
// StoryCharacterSlot2D. No picture gives a zero size.
engine::Vector2 StoryCharacterSlotSprite2D::GetSkeletonSize() const {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    if (!sprite || !sprite->GetSprite()) return {};
    return {static_cast<float>(sprite->GetSprite()->Width()), static_cast<float>(sprite->GetSprite()->Height())};
}

engine::Transform* StoryCharacterSlotSprite2D::GetSkeletonTransform() const {
    engine::SpriteRenderer* sprite = m_Sprite.Get();
    return sprite ? sprite->GetTransform() : nullptr;
}

float StoryCharacterSlotSprite2D::SlotScaling() const { return Character::CanvasScale(); }

// White also ends any fade, because the alpha is part of the colour. The push to the pool stays
// last, after the sprite and the base are reset.
void StoryCharacterSlotSprite2D::DisposeObject() {
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) {
        sprite->SetSortingOrder(0);
        sprite->SetColor(engine::Color::White());
        sprite->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    StoryCharacterSlot::DisposeObject();
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<StoryCharacterSlotSprite2D>()) Pooling::Instance()->Push(this);
    else Hide();
}

} // namespace Brackwen::StoryMode
