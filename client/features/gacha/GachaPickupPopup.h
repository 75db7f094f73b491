#pragma once
#include <string>

#include "client/data/tables/GachaTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class GachaGuidingStory;
class GachaPickupLabel;

// The advert of a pick-up banner, opened on arrival in the lobby: its picture,
// time left, featured esper and guide, the esper's guiding-story strip, a block
// for the rest of the day and the way to the banner. The back key does not
// close it; its buttons and the banner's end do, once.
class GachaPickupPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaPickupPopup")
    static constexpr const char* kEVENT_HIDE_END = "OnHideAnimationEnd";

    engine::Ref<engine::Text> m_PickupTitle;
    engine::Ref<engine::Text> m_PickupSubtitle;
    engine::Ref<engine::Image> m_PickupMainImage;
    engine::Ref<engine::Text> m_PickupRestTime;
    engine::Ref<GachaGuidingStory> m_GuidingStory;
    engine::Ref<engine::Toggle> m_ToggleBlockToday;
    engine::Ref<GachaPickupLabel> m_EsperLabel;
    engine::Ref<GachaPickupLabel> m_GuideLabel;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow = "GachaPickupPopup_Show";
    std::string m_AnimationNameHide = "GachaPickupPopup_Hide";

    void Initialization() override;
    void UpdatePopup(const GachaPopupData& data);
    void OnTouchMoveGacha();
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();

    int GachaPopupIndex() const { return m_GachaPopupIndex; }
    const GachaData* Data() const { return m_GachaData; }
    bool IsEscaped() const { return m_IsEscaped; }

    static void RegisterTemplate();

protected:
    void FixedUpdate() override;

private:
    int m_GachaPopupIndex = 0;
    const GachaData* m_GachaData = nullptr;
    bool m_IsEscaped = false;
};
