/*
 * Shows the characters of one story step. The layer takes a list of records, pops a pooled slot
 * for each, and the slot loads its pictures, places them and starts the record's effect. A slot's
 * m_IsProgress is the link between the two: the layer's WaitSlots routine looks at it every frame
 * and runs the end callback once no slot is busy. FinishDirection is the short way there, stopping
 * the routines and putting the end state in place at once. Slots go back to the pool through
 * DisposeSlots.
 */
#include "client/story/vn/UIBaseCharacter.h"

#include <algorithm>

#include "client/foundation/content/SpriteManager.h"
#include "client/foundation/core/EnumExtension.h"
#include "client/foundation/ui/PoolManager.h"
#include "engine/scene/Resources.h"

namespace Brackwen::VN {

// ---- slot -------------------------------------------------------------------------------------

const VNCharacterPosition* UIBaseCharacterSlot::Find(const std::vector<VNCharacterPosition>& list, int code) {
    // The first entry with the code wins, so a duplicate further down has no effect. The pointer
    // returned points into the list and is good only while that list is unchanged.
    for (const VNCharacterPosition& entry : list)
        if (entry.CODE == code) return &entry;
    return nullptr;
}

// Callers append the file name directly, so m_BundlePath has to end in a slash, as the default
// does.
std::string UIBaseCharacterSlot::Folder() const { return VNTools::FormatPath(m_BundlePath, std::to_string(m_Data.INDEX)); }

// The type is ignored here and matters only to overrides. Prefix "body_" with code 3 gives
// "body_3".
std::string UIBaseCharacterSlot::GetImageFileName(kIMAGE_TYPE, const std::string& prefix, int code) const {
    return prefix + std::to_string(code);
}

std::shared_ptr<engine::Sprite> UIBaseCharacterSlot::GetResource(kIMAGE_TYPE type, const std::string& path, int code) {
    return VNTools::LoadSprite(GetBundleName(type, code), path);
}

bool UIBaseCharacterSlot::IsDefinefEffect(const VNCharacterData& data) const { return EnumExtension::IsDefined(data.EFFECT); }

// The INDEX of the character, not the number of the part, goes to GetResource as the code. A
// failed load switches the image off, which is why the success path has to switch it on again.
// Alpha returns to 1 because an earlier fade-out may have left it at 0, and the native size is
// taken after the sprite is set since it comes from that sprite.
void UIBaseCharacterSlot::UpdateTexture(engine::Image* image, kIMAGE_TYPE type, const std::string& fileName) {
    if (!image) return;
    std::shared_ptr<engine::Sprite> sprite = GetResource(type, Folder() + fileName, m_Data.INDEX);
    if (!sprite) {
        SpriteManager::Instance()->SetEmptySprite(image);
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(std::move(sprite));
    image->SetAlpha(1);
    image->SetNativeSize();
}

// The order matters. m_Data is stored first because the part updates read it and not the argument.
// Show comes before UpdateEffect, which starts a routine only on an object active in the
// hierarchy. UpdateEffect comes last and either ends the progress or leaves that to the routine.
void UIBaseCharacterSlot::UpdateUI(const VNCharacterData& data, int depth) {
    m_IsProgress = true;
    m_Data = data;
    UpdateBody();
    UpdateFace();
    UpdateEyes();
    UpdateMouth();
    UpdateCostume();
    Show();
    UpdatePosition();
    UpdateEffect();
}

void UIBaseCharacterSlot::UpdateBody() {
    engine::Image* body = m_ImageOfBody.Get();
    if (!body) return;
    const std::string file = GetImageFileName(kIMAGE_TYPE::Body, m_ImageBodyName, m_Data.BODY);
    // The name carries no character index, so body_1 of one character equals body_1 of another.
    // The check therefore relies on the layer calling ReleaseTexture before UpdateUI. A match also
    // skips the pivot and the position.
    if (body->GetSprite() && body->GetSprite()->Name() == file) return;
    UpdateTexture(body, kIMAGE_TYPE::Body, file);
    engine::Transform* t = body->GetSceneObject()->GetTransform();
    // The pivot goes first, since the local position places the pivot point. With the default top
    // pivot a zoom grows the body downwards and to both sides.
    t->SetPivot(m_Pivot);
    const VNCharacterPosition* entry = Find(m_ListOfBodyPosition, m_Data.INDEX);
    const engine::Vector2 p = entry ? entry->POS : engine::Vector2{};
    t->SetLocalPosition({p.x, p.y, 0});
}

// On false the argument is left untouched, so callers must test the result before using the
// position.
bool UIBaseCharacterSlot::TryGetFacePosition(engine::Vector2& position) const {
    const VNCharacterPosition* entry = Find(m_ListOfFacePosition, m_Data.INDEX);
    if (entry) position = entry->POS;
    return entry != nullptr;
}

void UIBaseCharacterSlot::UpdateFace() {
    engine::Image* face = m_ImageOfFace.Get();
    if (!face) return;
    engine::Vector2 position;
    if (!TryGetFacePosition(position)) {
        face->GetSceneObject()->GetTransform()->SetLocalPosition({0, 0, 0});
        return;
    }
    // The offset goes on the canvas group's transform, while the face image itself is put at the
    // origin further down.
    if (engine::CanvasGroup* group = m_FaceCanvasGroup.Get()) group->GetSceneObject()->GetTransform()->SetLocalPosition({position.x, position.y, 0});
    const std::string file = GetImageFileName(kIMAGE_TYPE::Face, m_ImageFaceName, m_Data.FACE);
    std::shared_ptr<engine::Sprite> sprite = GetResource(kIMAGE_TYPE::Face, Folder() + file, m_Data.INDEX);
    if (sprite) {
        face->SetEnabled(true);
        face->SetSprite(std::move(sprite));
        face->SetAlpha(1);
        face->SetNativeSize();
        face->GetSceneObject()->GetTransform()->SetLocalPosition({0, 0, 0});
    } else if (m_Data.FACE == 0) {
        UpdateBody();
    }
}

// Pictures are numbered from 1 in list order, so element 0 loads eyes_1. m_IsEyesImg tells that
// this pass ran to its end, not that every picture was found.
void UIBaseCharacterSlot::UpdateEyes() {
    m_IsEyesImg = false;
    if (!m_IsEyesDirection || m_ImageOfEyes.empty()) return;
    for (size_t i = 0; i < m_ImageOfEyes.size(); ++i) {
        engine::Image* eye = m_ImageOfEyes[i].Get();
        if (!eye) continue;
        const std::string file = GetImageFileName(kIMAGE_TYPE::Eyes, m_ImageEyesName, static_cast<int>(i + 1));
        if (eye->GetSprite() && eye->GetSprite()->Name() == file) continue;
        UpdateTexture(eye, kIMAGE_TYPE::Eyes, file);
    }
    m_IsEyesImg = true;
    if (const VNCharacterPosition* entry = Find(m_ListOfEyesPosition, m_Data.INDEX))
        if (engine::Transform* root = m_RootOfEyes.Get()) root->SetLocalPosition({entry->POS.x, entry->POS.y, 0});
}

void UIBaseCharacterSlot::UpdateMouth() {
    // A set MOUTH means no moving mouth: the flag goes false and the pictures stay as they are.
    m_IsActiveMouth = !m_Data.MOUTH;
    if (m_Data.MOUTH || !m_IsMouthDirection || m_ImageOfMouth.empty()) return;
    for (size_t i = 0; i < m_ImageOfMouth.size(); ++i)
        UpdateTexture(m_ImageOfMouth[i].Get(), kIMAGE_TYPE::Mouth,
                      GetImageFileName(kIMAGE_TYPE::Mouth, m_ImageMouthName, static_cast<int>(i + 1)));
    if (const VNCharacterPosition* entry = Find(m_ListOfMouthPosition, m_Data.INDEX))
        if (engine::Transform* root = m_RootOfMouth.Get()) root->SetLocalPosition({entry->POS.x, entry->POS.y, 0});
}

// The record's POSITION is used as a code in the template's list. Without an entry the slot stays
// where it is.
void UIBaseCharacterSlot::UpdatePosition() {
    if (const VNCharacterPosition* entry = Find(m_ListOfPosition, static_cast<int>(m_Data.POSITION)))
        CacheTransform()->SetLocalPosition({entry->POS.x, entry->POS.y, 0});
}

void UIBaseCharacterSlot::SetBodyAndFaceAlpha(float alpha) {
    if (engine::Image* body = m_ImageOfBody.Get()) body->SetAlpha(alpha);
    if (engine::Image* face = m_ImageOfFace.Get()) face->SetAlpha(alpha);
}

void UIBaseCharacterSlot::SetBodyScale(float x, float y, float z) {
    if (engine::Image* body = m_ImageOfBody.Get()) body->GetSceneObject()->GetTransform()->SetLocalScale({x, y, z});
}

void UIBaseCharacterSlot::UpdateEffect() {
    // An effect still running would go on writing alpha or scale alongside the new one.
    StopEffect();
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
    case kEFFECT::FadeIn:
    case kEFFECT::ZoomIn:
    case kEFFECT::ZoomOut:
        // When the object is inactive no routine starts, and control falls through to clear
        // m_IsProgress, so the layer's wait isn't held up.
        if (GetSceneObject()->ActiveInHierarchy()) {
            m_Coroutine = StartRoutine(Play(m_Data.EFFECT));
            return;
        }
        break;
    default:
        break;
    }
    m_IsProgress = false;
}

engine::Routine UIBaseCharacterSlot::Play(kEFFECT effect) {
    // A DURATION of 0 stands for the template's m_Duration.
    const float d = m_Data.DURATION == 0 ? m_Duration : m_Data.DURATION;
    const float z = m_ZoomInScale;
    switch (effect) {
    case kEFFECT::FadeOut:
        co_await UIBaseVNLayer::Lerp(d, [this](float t) { SetBodyAndFaceAlpha(1 - t); });
        break;
    case kEFFECT::FadeIn:
        // UpdateTexture leaves the alpha at 1, so it is set to 0 before the first wait to keep the
        // full picture from showing ahead of the fade.
        SetBodyAndFaceAlpha(0);
        co_await UIBaseVNLayer::Lerp(d, [this](float t) { SetBodyAndFaceAlpha(t); });
        break;
    case kEFFECT::ZoomIn:
        // With the default scale of 1.5, t = 0.5 gives 1.25.
        co_await UIBaseVNLayer::Lerp(d, [this, z](float t) { SetBodyScale(engine::Lerp(1, z, t), engine::Lerp(1, z, t), 1); });
        break;
    case kEFFECT::ZoomOut:
        // The body is scaled throughout, as the zoom-in and the finish do.
        co_await UIBaseVNLayer::Lerp(d, [this, z](float t) { SetBodyScale(engine::Lerp(z, 1, t), engine::Lerp(z, 1, t), 1); });
        break;
    default:
        break;
    }
    // The routine drops its own handle at the end, so a later StopEffect finds nothing to stop.
    m_Coroutine = nullptr;
    m_IsProgress = false;
}

// The member is emptied before StopRoutine is called. m_IsProgress is not touched here, so each
// caller has to settle it.
void UIBaseCharacterSlot::StopEffect() {
    engine::RoutineHandle routine = std::move(m_Coroutine);
    m_Coroutine = nullptr;
    if (routine) StopRoutine(routine);
}

void UIBaseCharacterSlot::FinishDirection() {
    StopEffect();
    engine::Image* body = m_ImageOfBody.Get();
    switch (m_Data.EFFECT) {
    case kEFFECT::FadeOut:
        SetBodyAndFaceAlpha(0);
        break;
    case kEFFECT::FadeIn:
        SetBodyAndFaceAlpha(1);
        break;
    case kEFFECT::ZoomIn:
        if (body) body->GetSceneObject()->GetTransform()->SetPivot(kPIVOT_TOP);
        SetBodyScale(m_ZoomInScale, m_ZoomInScale, 1);
        break;
    case kEFFECT::ZoomOut:
        if (body) body->GetSceneObject()->GetTransform()->SetPivot(kPIVOT_TOP);
        SetBodyScale(1, 1, 1);
        break;
    default:
        break;
    }
    m_IsProgress = false;
    // Cleared last because the switch above reads EFFECT. From here on Data() returns a default
    // record.
    m_Data = VNCharacterData{};
}

void UIBaseCharacterSlot::ReleaseTexture() {
    SpriteManager* sprites = SpriteManager::Instance();
    if (engine::Image* body = m_ImageOfBody.Get()) sprites->SetEmptySprite(body);
    if (engine::Image* face = m_ImageOfFace.Get()) sprites->SetEmptySprite(face);
    for (auto& eye : m_ImageOfEyes)
        if (eye) sprites->SetEmptySprite(eye.Get());
    for (auto& mouth : m_ImageOfMouth)
        if (mouth) sprites->SetEmptySprite(mouth.Get());
}

void UIBaseCharacterSlot::DisposeObject() {
    // Stopped before the slot is given back, or the routine could go on changing a slot that
    // another step has popped.
    StopEffect();
    SpriteManager* sprites = SpriteManager::Instance();
    if (engine::Image* body = m_ImageOfBody.Get()) sprites->SetEmptySprite(body);
    for (auto& eye : m_ImageOfEyes)
        if (eye) sprites->SetEmptySprite(eye.Get());
    for (auto& mouth : m_ImageOfMouth)
        if (mouth) sprites->SetEmptySprite(mouth.Get());
    m_Data = VNCharacterData{};
    m_IsProgress = false;
    // HasInstance is asked first, so Instance is not called when there is no pool manager. Without
    // a pool for this type the slot is only hidden.
    if (PoolManager::HasInstance() && PoolManager::Instance()->HasKey<UIBaseCharacterSlot>())
        PoolManager::Instance()->Push<UIBaseCharacterSlot>({this});
    else
        Hide();
}

engine::Color UIBaseCharacterSlot::GetCombineColor(engine::Color main, engine::Color append) {
    if (main.a == 0) return append;
    if (append.a == 0) return main;
    const float t = engine::Clamp01(append.a);
    engine::Color out = engine::Color::Lerp(main, append, t);
    out.a = engine::Lerp(main.a, append.a, t);
    if (out.a != 0) out.a = 1;
    return out;
}

engine::RgbaImage UIBaseCharacterSlot::CombineTextures(const engine::RgbaImage& bodyTexture, const engine::RgbaImage& faceTexture,
                                                       int facePosX, int facePosY) {
    // Starting from a copy keeps the body's pixels wherever the face doesn't reach, and is also
    // the result when either image is invalid.
    engine::RgbaImage out = bodyTexture;
    if (!bodyTexture.IsValid() || !faceTexture.IsValid()) return out;
    const int left = (bodyTexture.Width - faceTexture.Width) / 2 + facePosX;
    // Rows run downwards while the position's y runs up, hence the minus. A 100x200 body with a
    // 40x60 face at (5, 30) gives left 35 and top 40.
    const int top = (bodyTexture.Height - faceTexture.Height) / 2 - facePosY;
    auto read = [](const engine::RgbaImage& image, int x, int y) {
        // Four bytes a pixel, row by row. The cast makes the product size_t, so large images don't
        // overflow an int.
        const size_t at = (static_cast<size_t>(y) * image.Width + x) * 4;
        return engine::Color{image.Rgba[at] / 255.0f, image.Rgba[at + 1] / 255.0f, image.Rgba[at + 2] / 255.0f, image.Rgba[at + 3] / 255.0f};
    };
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < faceTexture.Height; ++y) {
        const int by = top + y;
        // Face pixels beyond the body's edge are dropped, which keeps the indices below within the
        // buffer.
        if (by < 0 || by >= bodyTexture.Height) continue;
        for (int x = 0; x < faceTexture.Width; ++x) {
            const int bx = left + x;
            if (bx < 0 || bx >= bodyTexture.Width) continue;
            const engine::Color c = GetCombineColor(read(bodyTexture, bx, by), read(faceTexture, x, y));
            const size_t at = (static_cast<size_t>(by) * out.Width + bx) * 4;
            out.Rgba[at] = byte(c.r);
            out.Rgba[at + 1] = byte(c.g);
            out.Rgba[at + 2] = byte(c.b);
            out.Rgba[at + 3] = byte(c.a);
        }
    }
    return out;
}

// ---- layer ------------------------------------------------------------------------------------

void UIBaseCharacter::Initialization() {
    UIBaseVNLayer::Initialization();
    PoolManager* pools = PoolManager::Instance();
    // The pool is keyed by the slot type and shared, so it is created only if nobody has done so
    // yet.
    if (!pools->HasKey<UIBaseCharacterSlot>()) pools->Create<UIBaseCharacterSlot>(engine::Resources::Load(m_PathOfCharacterPrefab), 1);
}

void UIBaseCharacter::DisposeSlots() {
    std::vector<engine::Ref<UIBaseCharacterSlot>> slots = std::move(m_List);
    m_List.clear();
    for (auto& slot : slots)
        if (slot) slot->DisposeObject();
    // Comes after the disposals, since pictures the slots still hold would count as used.
    engine::Resources::UnloadUnusedAssets();
}

void UIBaseCharacter::DisposeObject() {
    // Must come before the slots go: WaitSlots would take the empty list for a finished step and
    // run the end callback.
    StopVNCoroutine();
    DisposeSlots();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseCharacter::Hide() {
    UIBaseVNLayer::Hide();
    DisposeSlots();
}

void UIBaseCharacter::UpdateUI(const std::vector<VNCharacterData>& data, int nameCode, std::function<void()> endCallback) {
    UpdateEndCallback(std::move(endCallback));
    if (data.empty()) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    StopVNCoroutine();
    DisposeSlots();
    Show();
    int depth = 1;
    for (const VNCharacterData& record : data) {
        auto* slot = PoolManager::Instance()->Pop<UIBaseCharacterSlot>(CacheTransform());
        // A record without a slot is skipped and doesn't use up a depth.
        if (!slot) continue;
        slot->ReleaseTexture();
        slot->UpdateUI(record, SortingOrder + depth);
        m_List.emplace_back(slot);
        ++depth;
    }
    m_Coroutine = StartRoutine(WaitSlots());
}

engine::Routine UIBaseCharacter::WaitSlots() {
    for (;;) {
        int running = 0;
        for (auto& slot : m_List)
            if (slot && slot->IsProgress()) ++running;
        if (running == 0) break;
        co_await engine::NextFrame();
    }
    // The handle and the direction flag are cleared before the callback, because the callback may
    // start the next step through UpdateUI, which sets both anew.
    m_Coroutine = nullptr;
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseCharacter::FinishDirection() {
    // Outside a running step there is nothing to finish, and this test keeps the end callback from
    // running a second time.
    if (!m_IsEnableDirection) return;
    StopVNCoroutine();
    for (auto& slot : m_List)
        if (slot) slot->FinishDirection();
    SetEnableDirection(false);
    ExecuteEndCallback();
}

} // namespace Brackwen::VN
