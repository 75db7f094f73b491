/*
 * Builds the gacha's start screen and scales its background so that no edge shows while it drifts.
 * The template fills in the two transforms and the drift range that Initialization reads, so it
 * has to run first.
 */
#include "client/features/gacha/GachaStart.h"

#include <algorithm>
#include <cmath>

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
// How far past its size the background must grow on one axis: 0 while it covers the drift.
float Overflow(float background, float self, float drift) {
    if (drift == 0 || background <= 0) return 0;
    const float difference = background - self - std::abs(drift);
    if (difference >= 0) return 0;
    // The result is a whole scale factor, not a margin: a background of 1600 on a screen of 1600
    // with a drift of 40 is 40 short, which gives 40 / 1600 + 1 = 1.025, or 1640 wide.
    return std::abs(difference) / background + 1;
}
} // namespace

float GachaStart::CoverScale(engine::Vector2 background, engine::Vector2 self, engine::Vector2 maxMovement) {
    if (background.x <= 0 || background.y <= 0) return 1;
    const float x = std::max(Overflow(background.x, self.x, maxMovement.x), self.x / background.x);
    const float y = std::max(Overflow(background.y, self.y, maxMovement.y), self.y / background.y);
    // The needier axis decides for both, so the picture keeps its proportions, and the 1 keeps it
    // from shrinking.
    return std::max({x, y, 1.0f});
}

void GachaStart::Initialization() {
    SUI::Initialization();
    RegisterAction(kANIMATION_END, [this] { OnAnimationEnd(); });
    engine::Transform* background = m_BackgroundTransform.Get();
    engine::Transform* self = m_SelfRectTransform.Get();
    if (!background || !self) return;
    const engine::Rect own = self->GetRect(), back = background->GetRect();
    const float scale = CoverScale({back.width, back.height}, {own.width, own.height}, m_BackgroundMaxMovement);
    background->SetLocalScale({scale, scale, 1});
}

void GachaStart::OnTouchSkip() { UIInstanceManager::Instance()->Destroy<GachaStart>(); }

void GachaStart::RegisterTemplate() {
    RegisterScreenTemplate<GachaStart>(kTAG::PopupCanvas, [](engine::SceneObject& root, GachaStart& start) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        start.m_SelfRectTransform = rect;
        engine::SceneObject* background = UIChild(rect, "Background", {1600, 760});
        background->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.14f, 1});
        start.m_BackgroundTransform = background->GetTransform();
        // On a 1560 x 720 screen the background has 0 to spare across (1600 - 1560 - 40) and 20
        // down (760 - 720 - 20), so its scale stays 1.
        start.m_BackgroundMaxMovement = {40, 20};
        engine::Ref<GachaStart> self(&start);
        engine::SceneObject* skip = UIButtonChild(rect, "Skip", {160, 60}, {}, [self] {
            if (GachaStart* s = self.Get()) s->OnTouchSkip();
        });
        UIPlace(skip, UIAnchor::kTOP_RIGHT, {160, 60}, {-20, -20});
    });
}
