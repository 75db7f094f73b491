#pragma once
#include <memory>
#include <string>

#include "engine/tween/TweenEngine.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class SpriteRenderer;
class Text;
class Transform;

// Tweens of engine objects. Each takes the object as its target: the tween dies
// with it (never touching it once destroyed) and TweenEngine::Kill(object)
// finds it. A null object gives a tween that is already killed.

// Transforms.
TweenerPtr DOMove(Transform* t, Vector3 to, float duration, bool snapping = false);
TweenerPtr DOMoveX(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOMoveY(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOMoveZ(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOLocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
TweenerPtr DOLocalMoveX(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOLocalMoveY(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOLocalMoveZ(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOScale(Transform* t, Vector3 to, float duration);
TweenerPtr DOScale(Transform* t, float to, float duration);
TweenerPtr DOScaleX(Transform* t, float to, float duration);
TweenerPtr DOScaleY(Transform* t, float to, float duration);
TweenerPtr DOScaleZ(Transform* t, float to, float duration);
// Euler angles in degrees, each axis the short way round.
TweenerPtr DORotate(Transform* t, Vector3 to, float duration);
TweenerPtr DOLocalRotate(Transform* t, Vector3 to, float duration);
// Shakes and punches of the local position, scale and rotation. A single
// strength shakes x and y only.
TweenerPtr DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                           bool snapping = false, bool fadeOut = true);
TweenerPtr DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                           bool snapping = false, bool fadeOut = true);
TweenerPtr DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
TweenerPtr DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true);
TweenerPtr DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                           bool snapping = false);
TweenerPtr DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenerPtr DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
SequencePtr DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration, bool snapping = false);
SequencePtr DOLocalJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration,
                        bool snapping = false);

// Rect transforms.
TweenerPtr DOAnchorPos(Transform* t, Vector2 to, float duration, bool snapping = false);
TweenerPtr DOAnchorPosX(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOAnchorPosY(Transform* t, float to, float duration, bool snapping = false);
TweenerPtr DOSizeDelta(Transform* t, Vector2 to, float duration, bool snapping = false);
TweenerPtr DOShakeAnchorPos(Transform* t, float duration, float strength = 100, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
TweenerPtr DOShakeAnchorPos(Transform* t, float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                            bool snapping = false, bool fadeOut = true);
TweenerPtr DOPunchAnchorPos(Transform* t, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1,
                            bool snapping = false);
SequencePtr DOJumpAnchorPos(Transform* t, Vector2 to, float jumpPower, int numJumps, float duration,
                            bool snapping = false);

// Graphics (images, texts), canvas groups and sprites.
TweenerPtr DOFade(Graphic* g, float to, float duration);
TweenerPtr DOColor(Graphic* g, Color to, float duration);
TweenerPtr DOFade(CanvasGroup* group, float to, float duration);
TweenerPtr DOFade(SpriteRenderer* sprite, float to, float duration);
TweenerPtr DOColor(SpriteRenderer* sprite, Color to, float duration);
TweenerPtr DOFillAmount(Image* image, float to, float duration);
TweenerPtr DOFontSize(Text* text, float to, float duration);
// Counts from one integer to another, writing each step as the text
// (thousands separated by commas when asked).
TweenerPtr DOCounter(Text* text, int from, int to, float duration, bool addThousandsSeparator = true);

// A float property of a material ("_Progress"). The tween holds the material
// weakly and stops touching it once it is released; link it to the object that
// uses it to have it killed with that object.
TweenerPtr DOFloat(const std::shared_ptr<Material>& material, float to, const std::string& property, float duration);

} // namespace engine
