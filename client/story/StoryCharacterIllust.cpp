/*
 * Presents a story character as a flat image with switchable parts, and answers the skeleton calls
 * for scale, colour, pivot and size from that image, its graphics and its root object.
 * PlayGuidingAnimation applies a row, chooses between the normal and the prevented image and, in
 * the mosaic edition, gathers the cover quads that LateUpdate then checks. SetSkeletonFullScreen
 * is a routine that finishes a frame after it starts, so it looks at the image again before using
 * it.
 */
#include "client/story/StoryCharacterIllust.h"

#include <algorithm>
#include <cmath>

#include "client/foundation/core/Constants.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/render/URPManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/story/SkeletonMosaic.h"

namespace {
// The mosaic cover belongs to the QPX store edition only.
constexpr bool kMOSAIC_EDITION = Constants::StorePlatform() == kSTORE_PLATFORM::QPX;
} // namespace

namespace Brackwen::StoryMode {
BRACKWEN_EDITION_BEGIN

std::vector<StoryCharacterIllust::Parts> StoryCharacterIllust::SerializedParts() const {
    std::vector<Parts> parts;
    // Entries without a root are left out, as there is nothing to switch for them.
    for (const IllustParts& entry : m_Parts)
        if (entry.Root) parts.push_back(entry.Parts);
    return parts;
}

void StoryCharacterIllust::SetActiveParts(bool isActive, const std::vector<Parts>& activeParts) {
    // Parts that are not listed keep their present state.
    for (const IllustParts& entry : m_Parts)
        if (std::find(activeParts.begin(), activeParts.end(), entry.Parts) != activeParts.end()) entry.SetActive(isActive);
}

void StoryCharacterIllust::PlayGuidingAnimation(const CharacterData& r) {
    for (const IllustParts& entry : m_Parts) {
        switch (entry.Parts) {
        case Parts::A: entry.SetActive(r.PartsValueA); break;
        case Parts::B: entry.SetActive(r.PartsValueB); break;
        case Parts::C: entry.SetActive(r.PartsValueC); break;
        case Parts::D: entry.SetActive(r.PartsValueD); break;
        }
    }
    engine::Image* illust = m_Illust.Get();
    engine::Image* prevented = m_IllustPrevented.Get();
    // Returns before the render features and the quads are touched; the parts above have already
    // been switched.
    if (Constants::IsCensored()) {
        if (prevented) prevented->SetEnabled(true);
        if (illust) illust->SetEnabled(false);
        return;
    }
    if (prevented) prevented->SetEnabled(false);
    if (illust) illust->SetEnabled(true);
    // The UI renderer's mosaic features draw over the cover areas in the QPX edition; everywhere else they stay off.
    if (URPManager::HasInstance()) {
        URPManager::Instance()->SetActiveRenderFeatureUI(URPManager::kMOSAIC, kMOSAIC_EDITION);
        URPManager::Instance()->SetActiveRenderFeatureUI(URPManager::kMOSAIC_RENDER_FEATURE, kMOSAIC_EDITION);
    }
    if (kMOSAIC_EDITION && !m_MosaicSlots) {
        // Every cover area below the slot, hidden ones too; each is covered as a part of this picture.
        std::vector<engine::Ref<MosaicSlot>>& gathered = m_MosaicSlots.emplace();
        for (MosaicSlot* slot : CacheGameObject()->GetComponentsInChildren<MosaicSlot>(true)) {
            slot->Parent = this;
            gathered.emplace_back(slot);
        }
    }
}

// The cover checks in LateUpdate are the one thing here that needs a call each frame.
bool StoryCharacterIllust::WantsUpdate() const { return kMOSAIC_EDITION; }

void StoryCharacterIllust::LateUpdate() {
    if (!m_MosaicSlots) return;
    // These quads are not started on a skeleton here, so their cover check is driven from this
    // loop and not by a skeleton's update event.
    for (const engine::Ref<MosaicSlot>& ref : *m_MosaicSlots)
        if (MosaicSlot* slot = ref.Get()) slot->CheckSlotCovered();
}

void StoryCharacterIllust::SetSkeletonScale(float scale) {
    if (engine::SceneObject* root = m_SkeletonRootObject.Get()) root->GetTransform()->SetLocalScale({scale, scale, scale});
}

float StoryCharacterIllust::GetSkeletonScale() const {
    engine::SceneObject* root = m_SkeletonRootObject.Get();
    // One axis is enough because SetSkeletonScale writes the same value to all three; without a
    // root the scale reads as 1.
    return root ? root->GetTransform()->LocalScale().z : 1;
}

engine::Routine StoryCharacterIllust::SetSkeletonFullScreen() {
    // Held as a Ref because the image may be destroyed during the frame's wait; it is tested again
    // afterwards.
    engine::Ref<engine::Image> illust = m_Illust;
    if (!illust) co_return;
    illust->SetNativeSize();
    const auto& sprite = illust->GetSprite();
    const engine::Vector2 size = sprite ? engine::Vector2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())}
                                        : engine::Vector2{};
    engine::Ref<engine::Canvas> canvas;
    if (CanvasManager::HasInstance()) {
        canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvasStoryBackward);
        if (!canvas) canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas);
    }
    const float k = canvas ? canvas->GetTransform()->LocalScale().z : 1;
    const engine::Vector2 pivot = illust->GetTransform()->Pivot();
    co_await engine::NextFrame();
    if (!illust) co_return;
    engine::Transform* t = illust->GetTransform();
    if (canvas && canvas->RenderMode() == engine::kRENDER_MODE::ScreenSpaceCamera && canvas->WorldCamera()) {
        SpineAnimationExtension::MakeFullScreen(*t, {size.x * k, size.y * k}, pivot, 1, canvas->WorldCamera());
    } else if (canvas && size.x > 0 && size.y > 0) {
        // A canvas drawn over the screen has no camera view to cover: the picture covers the canvas itself.
        const engine::Vector2 view = canvas->GetTransform()->SizeDelta();
        // The larger ratio makes the picture cover both sides: a 1000 by 1500 sprite on a 1920 by
        // 1080 canvas gives 1.92 and 0.72, so 1.92 is used.
        float s = std::max(view.x / size.x, view.y / size.y);
        // Rounds up to a thousandth, 1.2341 becoming 1.235, because rounding down could leave a
        // thin gap at the edge.
        s = std::ceil(s * 1000) / 1000;
        t->SetLocalScale({s, s, s});
        // Makes up for a pivot away from the middle: pivot 0, width 1000 and scale 1.92 give an
        // offset of -960, half the scaled width.
        t->SetAnchoredPosition({(0.5f - pivot.x) * -size.x * s, (0.5f - pivot.y) * -size.y * s});
    }
    if (engine::BoxCollider2D* box = Box.Get()) box->SetSize(t->SizeDelta());
}

engine::Color StoryCharacterIllust::GetSkeletonColor() const {
    // The first graphic still present speaks for all of them; with none the answer is white, so
    // the alpha reads as 1.
    for (const auto& ref : m_Graphics)
        if (engine::Graphic* g = ref.Get()) return g->GetColor();
    return engine::Color::White();
}

void StoryCharacterIllust::SetSkeletonColor(engine::Color color) {
    for (const auto& ref : m_Graphics)
        if (engine::Graphic* g = ref.Get()) g->SetColor(color);
}

float StoryCharacterIllust::GetSkeletonAlpha() const { return GetSkeletonColor().a; }

void StoryCharacterIllust::SetSkeletonAlpha(float alpha) {
    // Fades have no effect in a censored build: the graphics keep the alpha they have.
    if (Constants::IsCensored()) return;
    for (const auto& ref : m_Graphics)
        if (engine::Graphic* g = ref.Get()) {
            // Each graphic's own colour is read back, so a fade keeps differing tints.
            engine::Color c = g->GetColor();
            c.a = alpha;
            g->SetColor(c);
        }
}

engine::Vector2 StoryCharacterIllust::GetSkeletonPivot() const {
    engine::Image* illust = m_Illust.Get();
    return illust ? illust->GetTransform()->Pivot() : engine::Vector2{0.5f, 0.5f};
}

engine::Vector2 StoryCharacterIllust::GetSkeletonSize() const {
    engine::Image* illust = m_Illust.Get();
    return illust ? illust->GetTransform()->SizeDelta() : engine::Vector2{};
}

engine::Transform* StoryCharacterIllust::GetSkeletonTransform() const {
    engine::Image* illust = m_Illust.Get();
    return illust ? illust->GetTransform() : nullptr;
}

void StoryCharacterIllust::DisposeObject() {
    // Taken out of the member before the kill, so anything that runs because of it finds no
    // sequence here.
    if (engine::SequencePtr sequence = std::exchange(m_Sequence, nullptr)) sequence->Kill();
    m_MosaicSlots.reset();
    // The manager hands out plain pointers that other pictures' quads walk through in
    // CheckSlotCovered, so this one must leave the list before it is destroyed.
    if (StoryMosaicCoverManager::HasInstance()) StoryMosaicCoverManager::Instance()->Unregister(this);
    engine::Object::Destroy(CacheGameObject());
}

BRACKWEN_EDITION_END
} // namespace Brackwen::StoryMode
