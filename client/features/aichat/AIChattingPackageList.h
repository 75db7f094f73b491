#pragma once
#include <array>
#include <optional>
#include <string>

#include "client/data/player/PlayerTypes.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

class ShopData;

// The AI chat screen's fold-out strip of three chat ticket products: each opens
// the shop's buy popup; the first shows its purchase limit and a sold-out cover.
class AIChattingPackageList : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AIChattingPackageList")
    static constexpr int kAVAILABLE_TEXT = 333006;
    static constexpr const char* kSOLD_OUT_CAPTION = "#666666";

    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::Animation> m_Package1Animation;
    engine::Ref<engine::Animation> m_Package2Animation;
    engine::Ref<engine::Animation> m_Package3Animation;
    std::string m_Open = "AIChatting_PackageList_Open";
    std::string m_Close = "AIChatting_PackageList_Close";
    std::string m_PackageListAnim = "Button_AIChatting_PackageList";
    std::string m_PackageAnim = "Button_AIChatting_Package";
    engine::Ref<engine::SceneObject> m_PeriodLabelRoot;
    engine::Ref<engine::Text> m_PeriodLabel;
    engine::Ref<engine::Text> m_PeriodLabelAvailable;
    engine::Ref<engine::SceneObject> m_SpritePackageBlack;
    engine::Ref<engine::SceneObject> m_BlackBG;
    engine::Ref<engine::Text> m_PackageText;
    const ShopData* m_Package1Data = nullptr;
    const ShopData* m_Package2Data = nullptr;
    const ShopData* m_Package3Data = nullptr;
    int m_Package1Index = 5000;
    int m_Package2Index = 5100;
    int m_Package3Index = 5200;

    // The period text of a reset type; 0 for a value outside the enumeration.
    static int PeriodText(kRESET_TYPE type);

    void UpdateUI();
    void OnTouchButton();
    void OnEndPackageListAnim();
    void OnTouchPackage1() { TouchPackage(m_Package1Animation, m_Package1Index); }
    void OnTouchPackage2() { TouchPackage(m_Package2Animation, m_Package2Index); }
    void OnTouchPackage3() { TouchPackage(m_Package3Animation, m_Package3Index); }
    void DisposeObject() override {}

    bool IsClose() const { return m_IsClose; }
    bool IsSoldOut() const;

protected:
    void Awake() override;

private:
    void TouchPackage(const engine::Ref<engine::Animation>& button, int index);
    void SetSoldOut(bool soldOut);

    bool m_IsClose = false;
    // The caption's colour as the template set it, given back when purchases remain.
    std::optional<engine::Color> m_CaptionColour;
};
