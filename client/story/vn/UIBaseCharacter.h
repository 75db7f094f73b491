#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/story/vn/UIBaseVNLayer.h"
#include "engine/assets/PngCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"


namespace Brackwen::VN {

// A position set in a slot's template, by code.
struct VNCharacterPosition {
    int CODE = 0;
    engine::Vector2 POS;
};

// One character of a step, built from body, face, eye and mouth pictures.
class UIBaseCharacterSlot : public SBehaviour {
public:
    using kEFFECT = VNCharacterData::kEFFECT;
    enum class kIMAGE_TYPE { Body = 0, Face = 1, Eyes = 2, Mouth = 3 };
    static inline const engine::Vector2 kPIVOT_TOP{0.5f, 1};

    // Values of the slot's template.
    std::string m_BundleName = "Character";
    std::string m_BundlePath = "Textures/Character/Char_{0}/";
    std::string m_ImageBodyName = "body_";
    std::string m_ImageFaceName = "face_";
    std::string m_ImageEyesName = "eyes_";
    std::string m_ImageMouthName = "mouth_";
    float m_Duration = 1;
    float m_ZoomInScale = 1.5f;
    engine::Ref<engine::Image> m_ImageOfBody;
    engine::Ref<engine::Image> m_ImageOfFace;
    engine::Ref<engine::CanvasGroup> m_FaceCanvasGroup;
    engine::Ref<engine::Transform> m_RootOfEyes;
    std::vector<engine::Ref<engine::Image>> m_ImageOfEyes;
    engine::Ref<engine::Transform> m_RootOfMouth;
    std::vector<engine::Ref<engine::Image>> m_ImageOfMouth;
    std::vector<VNCharacterPosition> m_ListOfPosition;
    std::vector<VNCharacterPosition> m_ListOfBodyPosition;
    std::vector<VNCharacterPosition> m_ListOfFacePosition;
    std::vector<VNCharacterPosition> m_ListOfEyesPosition;
    std::vector<VNCharacterPosition> m_ListOfMouthPosition;
    engine::Vector2 m_Pivot = kPIVOT_TOP;
    bool m_IsEyesDirection = true;
    bool m_IsMouthDirection = true;

    void DisposeObject() override;
    virtual void UpdateUI(const VNCharacterData& data, int depth);
    virtual void UpdateCostume() {}
    virtual void UpdateBody();
    virtual void UpdateFace();
    virtual void UpdateEyes();
    virtual void UpdateMouth();
    virtual void UpdatePosition();
    virtual void UpdateEffect();
    virtual void FinishDirection();
    virtual bool TryGetFacePosition(engine::Vector2& position) const;
    virtual void ReleaseTexture();
    virtual std::string GetImageFileName(kIMAGE_TYPE type, const std::string& prefix, int code) const;
    virtual std::string GetBundleName(kIMAGE_TYPE type, int code) const { return m_BundleName; }
    virtual std::shared_ptr<engine::Sprite> GetResource(kIMAGE_TYPE type, const std::string& path, int code);

    bool IsProgress() const { return m_IsProgress; }
    bool IsDefinefEffect(const VNCharacterData& data) const;
    const VNCharacterData& Data() const { return m_Data; }
    bool IsEyesImg() const { return m_IsEyesImg; }
    bool IsActiveMouth() const { return m_IsActiveMouth; }

    // The body's pixels with the face's blended over them, of the body's size:
    // the face is centred on the body, then moved by the position (y up).
    static engine::RgbaImage CombineTextures(const engine::RgbaImage& bodyTexture, const engine::RgbaImage& faceTexture, int facePosX,
                                             int facePosY);
    static engine::Color GetCombineColor(engine::Color main, engine::Color append);

protected:
    VNCharacterData m_Data;
    bool m_IsProgress = false;
    bool m_IsEyesImg = false;
    bool m_IsActiveMouth = false;
    engine::RoutineHandle m_Coroutine;

private:
    std::string Folder() const;
    // Sets the picture; a missing one leaves the empty sprite and the image off.
    void UpdateTexture(engine::Image* image, kIMAGE_TYPE type, const std::string& fileName);
    static const VNCharacterPosition* Find(const std::vector<VNCharacterPosition>& list, int code);
    void SetBodyAndFaceAlpha(float alpha);
    void SetBodyScale(float x, float y, float z);
    void StopEffect();
    engine::Routine Play(kEFFECT effect);
};

// The characters of a step, one pooled slot each, in record order.
class UIBaseCharacter : public UIBaseVNLayer {
public:
    // The slot template, set in the layer's template.
    std::string m_PathOfCharacterPrefab;

    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void Hide() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void UpdateUI(const std::vector<VNCharacterData>& data, int nameCode, std::function<void()> endCallback);

    const std::vector<engine::Ref<UIBaseCharacterSlot>>& Slots() const { return m_List; }

protected:
    void DisposeSlots();
    engine::Routine WaitSlots();

    std::vector<engine::Ref<UIBaseCharacterSlot>> m_List;
};

} // namespace Brackwen::VN
