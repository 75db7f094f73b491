#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/LoadingTables.h"
#include "client/ui/tips/TipWidgets.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The tips of one topic, page by page, over the screen that asked for them.
class TipPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("TipPopup")

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_DetailText;
    engine::Ref<TipImage> m_TipImage;
    std::shared_ptr<const engine::Template> m_PageIndicatorPrefab;
    engine::Ref<engine::Transform> m_PageIndicatorParent;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    std::string m_ContentChange;
    engine::Ref<engine::Animation> m_NextButtonAnimation;
    engine::Ref<engine::Animation> m_PrevButtonAnimation;
    std::string m_ButtonPageClip = "Button_Tip_Page";

    // `listGroupDesc` names the topic by its text id, as the tip rows do; every row of
    // it is a page. A topic without rows shows an empty page.
    void Show(int listGroupDesc, int startPage);
    using SUI::Show;
    void OnClickNextPage();
    void OnClickPrevPage();
    // Closes this popup and opens the browser on the same topic and page.
    void OnClickOpenFullPopup();
    void OnClickClose() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void PlayAnimation(const std::string& anim, std::function<void()> callback);
    void OnEndAnimation();

    int ListGroupDesc() const { return m_CurrentListGroupDesc; }
    int Page() const { return m_CurrentPage; }
    int PageCount() const { return static_cast<int>(m_PagedTips.size()); }
    const TipListData* CurrentTip() const;
    int IndicatorCount() const { return static_cast<int>(m_PageIndicators.size()); }
    engine::Toggle* Indicator(int i) const;

    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    void PreparePages(int listGroupDesc);
    void ShowCurrentPageText();
    void UpdateTipImageByCurrentTip();
    void RebuildIndicators(int count);
    void UpdateIndicators();
    engine::Routine PageButtonFlow(engine::Animation* button, bool next);
    engine::Routine DestroyLater();

    std::vector<std::vector<const TipListData*>> m_PagedTips;
    int m_CurrentPage = 0;
    int m_CurrentListGroupDesc = -1;
    std::vector<engine::Ref<engine::Toggle>> m_PageIndicators;
    bool m_IsTransitioning = false;
    bool m_Closing = false;
    engine::RoutineHandle m_DestroyRoutine;
    std::function<void()> m_OnEndAnimation;
};
