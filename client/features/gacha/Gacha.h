#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/gacha/GachaSceneActivation.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class GachaBackIllust;
class GachaBannerList;
class GachaGuidingStory;
class GachaOtherPickupEsper;
class GachaProgressBar;

namespace engine {
class Animation;
class EventSystem;
} // namespace engine

// The gacha screen: the banner tabs, the featured characters of the selected
// banner, its pity bar, remaining time and costs, and the one-draw and
// ten-draw buttons. A draw is checked here (cost, ticket purchase, pity
// question), decided by the server, shown by the camera scene and ends on the
// result screen.
class Gacha : public SUI {
public:
    BRACKWEN_CLASS_NAME("Gacha")
    using Action = std::function<void()>;

    enum class kNOTIFY { UpdateGachaTab = 0, ShowCharacterPreview = 1, ShowGachaResult = 2 };
    static constexpr int kGACHA_ONCE = 1;
    static constexpr int kGACHA_10TH = 10;
    static constexpr int kSOUND_GACHA_BGM = 150000;
    static constexpr float kBGM_FADE = 1;
    static constexpr float kPREVIEW_HIDE_DELAY = 1;

    struct LimitedPickupSet {
        engine::Ref<GachaBackIllust> PickupIllust;
        GachaData::kTYPE PickupType{};
    };
    struct RegularPickupSet {
        engine::Ref<GachaBackIllust> PickupIllust;
        std::string PrefabName;
    };

    engine::Event<> OnClose;

    static void RegisterTemplate();

    void UpdateBanners(int selectBanner);
    void UpdateGachaTab(const GachaData* gachaData);
    void UpdateSubPickups(const std::vector<const UserCharacterData*>& subs);
    // The remaining-time text for a close time (epoch ms of Korean time); empty once passed.
    static std::string GetGachaRestTime(int64_t endTime);
    void ProcessGacha(int repeat, Action gachaProcessCallback);
    void ReqGacha(int repeat, Action gachaProcessCallback);
    void GachaAppEvent(int count) const;
    static void SetAudioListener(bool isActive);

    void OnTouchGachaOnce() { ProcessGacha(kGACHA_ONCE, nullptr); }
    void OnTouchGacha10th() { ProcessGacha(kGACHA_10TH, nullptr); }
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchHome();
    void OnTouchShop();
    void OnTouchDetailInformation();
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";
    void OnHideAnimationEnd() { Hide(); }

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;

    int SelectedBanner() const { return m_SelectedBanner; }
    int BannerUpdates() const { return m_BannerUpdates; }
    const GachaData* CurrentGachaData() const { return m_GachaData; }
    const std::vector<ViewRewardItem>& LastResult() const { return m_GachaResult; }
    // Whether a draw holds the scene's input off.
    bool IsInputHeld() const { return m_HeldInput.Get() != nullptr; }

    // Parts of the screen, set by its template.
    engine::Ref<GachaBannerList> m_GachaBannerList;
    engine::Ref<GachaProgressBar> m_GachaProgress;
    engine::Ref<GachaGuidingStory> m_GachaGuidingStory;
    engine::Ref<engine::SceneObject> m_BlankInteraction;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;
    engine::Ref<engine::Text> m_GachaRestTime;
    engine::Ref<engine::SceneObject> m_GachaRestTimeRoot;
    engine::Ref<engine::Text> m_GachaType;
    engine::Ref<engine::Text> m_GachaTitle;
    engine::Ref<engine::SceneObject> m_SubEsperPickupRoot;
    engine::Ref<engine::Text> m_SubEsperPickupTitle;
    engine::Ref<engine::Text> m_SubEsperPickupDesc;
    engine::Ref<engine::Image> m_SubEsperPickupGrade;
    std::vector<engine::Ref<GachaOtherPickupEsper>> m_SubEsperPickups;
    engine::Ref<engine::SceneObject> m_SubGuidePickupRoot;
    engine::Ref<engine::Text> m_SubGuidePickupTitle;
    engine::Ref<engine::Text> m_SubGuidePickupDesc;
    engine::Ref<engine::Image> m_SubGuidePickupGrade;
    // The guide cards: a guide's banner picture each.
    std::vector<engine::Ref<engine::Image>> m_SubGuidePickups;
    std::vector<LimitedPickupSet> m_MainPickupSets;
    std::vector<RegularPickupSet> m_RegularPickupSets;
    std::vector<engine::Ref<engine::Image>> m_TicketImages;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    std::vector<int> m_LimitedAssetIndexes;
    std::vector<int> m_RegularAssetIndexes;

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void UpdateRestTime(int64_t endTime);
    void UpdateCompletely();
    void OpenResult();
    void ShowCharacterPreview(const class GachaPickupLabel* label);
    void ReleaseInput();
    void HoldInput();
    engine::Routine DelayHiding();
    void OnPresentationReady();

    int m_SelectedBanner = -1;
    int m_BannerUpdates = 0;
    const GachaData* m_GachaData = nullptr;
    const UserCharacterData* m_MainPickup = nullptr;
    std::vector<const UserCharacterData*> m_SubPickup;
    std::vector<ViewRewardItem> m_GachaResult;
    engine::RoutineHandle m_DelayHidingRoutine;
    // The input the running draw switched off, until the draw ends.
    engine::Ref<engine::EventSystem> m_HeldInput;
};
