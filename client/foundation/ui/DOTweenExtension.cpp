/*
 * Maps an ease to its time-reversed partner and can set the result on a tween. Mirroring twice
 * gives back the first ease, so a new pair needs a case in both directions.
 */
#include "client/foundation/ui/DOTweenExtension.h"

engine::kEASE DOTweenExtension::InverseEase(engine::kEASE ease) {
    using engine::kEASE;
    // The partner is the curve turned about its centre: at a quarter of the time InQuad has
    // reached 0.0625, while OutQuad has reached 1 - 0.75 * 0.75 = 0.4375.
    switch (ease) {
    case kEASE::InSine: return kEASE::OutSine;
    case kEASE::OutSine: return kEASE::InSine;
    case kEASE::InQuad: return kEASE::OutQuad;
    case kEASE::OutQuad: return kEASE::InQuad;
    case kEASE::InCubic: return kEASE::OutCubic;
    case kEASE::OutCubic: return kEASE::InCubic;
    case kEASE::InQuart: return kEASE::OutQuart;
    case kEASE::OutQuart: return kEASE::InQuart;
    case kEASE::InQuint: return kEASE::OutQuint;
    case kEASE::OutQuint: return kEASE::InQuint;
    case kEASE::InExpo: return kEASE::OutExpo;
    case kEASE::OutExpo: return kEASE::InExpo;
    case kEASE::InCirc: return kEASE::OutCirc;
    case kEASE::OutCirc: return kEASE::InCirc;
    case kEASE::InElastic: return kEASE::OutElastic;
    case kEASE::OutElastic: return kEASE::InElastic;
    case kEASE::InBack: return kEASE::OutBack;
    case kEASE::OutBack: return kEASE::InBack;
    case kEASE::InBounce: return kEASE::OutBounce;
    case kEASE::OutBounce: return kEASE::InBounce;
    default: return ease;
    }
}

engine::TweenPtr DOTweenExtension::SetEaseInverse(const engine::TweenPtr& tween, engine::kEASE ease) {
    // A null tween is passed through, so calls can be chained on the result.
    if (tween) tween->SetEase(InverseEase(ease));
    return tween;
}
