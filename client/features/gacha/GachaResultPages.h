#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

class ActorData;
class GuideData;
class RewardItem;
class UIGradient;

namespace engine {
class Animation;
class CanvasGroup;
class Graphic;
class Image;
class SceneObject;
class Text;
} // namespace engine

// Where an esper's art stands on its result page and which photo layout it
// takes. Read once from the built-in "GachaResultEsperSettings" file.
class GachaResultEsperSettings {
public:
    struct SettingData {
        int EsperIndex = 0;
        int Number = 0;
        engine::Vector2 StandingPosition;
    };
    static constexpr int kLIST_COUNT = 5;
    static constexpr const char* kRESOURCE_NAME = "GachaResultEsperSettings";

    // Lists 1 to 5 searched in order; the first match gives its list's number
    // and its own position; no match gives the default as stored.
    static SettingData GetSettingData(int esperIndex);
    // Replaces the loaded settings (tests, and a reload after the resources change).
    static void SetInstance(std::shared_ptr<GachaResultEsperSettings> settings);

    SettingData m_DefaultData;
    std::vector<SettingData> m_TypeDatas[kLIST_COUNT];

private:
    static std::shared_ptr<GachaResultEsperSettings>& m_Instance();
    static std::shared_ptr<GachaResultEsperSettings> Load();
};

// The photo strip of an esper's result page: photos of its gacha art on
// backgrounds of its element's colours, its ultimate's icon and its title.
class GachaResultEsperPhotos : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaResultEsperPhotos")
    struct PhotoSlot {
        int Number = 0;
        engine::Ref<engine::Image> Image;
        engine::Ref<UIGradient> Background;
    };

    void UpdatePhotos(const ActorData& esperData);

    std::vector<PhotoSlot> m_Photos;
    std::vector<engine::Ref<engine::Graphic>> m_ElementalGraphics;
    engine::Ref<engine::Image> m_SkillIcon;
    engine::Ref<engine::Text> m_CharacterIPText;

protected:
    bool WantsUpdate() const override { return false; }
};

// An item that came with a drawn character, shown when the page's clip ends.
class GachaToastPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GachaToastPopup")
    static constexpr int kTEXT_MAX_UP = 348027;
    static constexpr int kTEXT_ITEM = 348028;

    void UpdateToast(const ViewRewardItem::SimpleItem& item);
    void Show() override;

    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::Text> m_ItemName;
    engine::Ref<engine::Text> m_ItemClass;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow;

protected:
    bool WantsUpdate() const override { return false; }
};

// An intro played before an esper's page: its element, or its gacha line.
// Its clip's end (or the next button) runs the one-shot handlers and hides it.
class GachaResultIntro : public SBehaviour {
public:
    static constexpr const char* kANIMATION_END = "OnAnimationEnd";
    engine::Event<> OnAnimationEnded;

    void OnAnimationEnd();
    void OnTouchNext() { OnAnimationEnd(); }
    void OnTouchSkip();

    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationName;

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
    void PlayClip();
};

class GachaEsperType : public GachaResultIntro {
public:
    BRACKWEN_CLASS_NAME("GachaEsperType")
    void UpdateUI(kELEMENTAL elemental);

    engine::Ref<UIGradient> m_TypeGradient;
    engine::Ref<UIGradient> m_FrameGradient;
    engine::Ref<UIGradient> m_IconGradient;
    engine::Ref<engine::Image> m_Icon;
    kELEMENTAL Elemental() const { return m_Elemental; }

private:
    kELEMENTAL m_Elemental = kELEMENTAL::None;
};

class GachaEsperScript : public GachaResultIntro {
public:
    BRACKWEN_CLASS_NAME("GachaEsperScript")
    static constexpr int kTEXT_TYPE_GACHA_SCRIPT = 21;
    void UpdateUI(const ViewRewardItem& gachaData);

    engine::Ref<engine::Text> m_ScriptText;
};

// What both character pages share: the skip button's fade, the clip's events,
// the toasts and the next button that jumps a running clip to its end.
class GachaResultPage : public SUI {
public:
    static constexpr float kSKIP_FADE_SECONDS = 1;
    static constexpr int kSOUND_R = 11015;
    static constexpr int kSOUND_SR = 11016;
    static constexpr int kSOUND_SSR_TEAM_BASE = 11002;
    static constexpr int kSOUND_SSR_COMMON = 11003;
    static constexpr int kSOUND_NEW = 11019;

    void Initialization() override;
    void OnTouchSkip();
    void OnAnimationEnd();
    void OnPlaySSRSound();
    void OnNewTag();
    void OnFlareParticle();

    bool IsAnimationEnd() const { return m_IsAnimationEnd; }
    const std::string& CurrentAnimationName() const { return m_CurrentAnimationName; }
    const ViewRewardItem& Result() const { return m_GachaData; }
    // The sound an SSR of the team plays: its own for teams 2 to 6, else the common one.
    static int SSRSound(kTEAM_TYPE team);

    engine::Ref<engine::CanvasGroup> m_SkipButton;
    engine::Ref<engine::SceneObject> m_NewLabel;
    std::vector<engine::Ref<engine::SceneObject>> m_FlareParticle;
    std::vector<engine::Ref<GachaToastPopup>> m_RewardToasts;
    engine::Ref<engine::Image> m_TeamLogo;
    engine::Ref<engine::Image> m_TeamBackground;

protected:
    void StartSkipButton(bool firstResult);
    void SetFlare(bool on);
    void HideToasts();
    // Jumps the clip to its end and runs the flare, sound and new-tag events
    // still ahead of where it was; other events are left out.
    void JumpToEnd(engine::Animation* animation, bool runEvents);
    virtual kGRADE Grade() const = 0;
    virtual kTEAM_TYPE Team() const = 0;

    bool m_IsAnimationEnd = false;
    std::string m_CurrentAnimationName;
    ViewRewardItem m_GachaData;
    engine::TweenerPtr m_SkipFade;
};

class GachaResultEsper : public GachaResultPage {
public:
    BRACKWEN_CLASS_NAME("GachaResultEsper")
    struct GradeNumAnimation {
        int Num = 0;
        kGRADE Grade = kGRADE::None;
        std::string AnimationName;
    };
    struct GradeImage {
        kGRADE Grade = kGRADE::None;
        engine::Ref<engine::SceneObject> Root;
    };
    struct NumByPhotos {
        int Num = 0;
        engine::Ref<GachaResultEsperPhotos> Photos;
    };
    struct ElementalIcon {
        kELEMENTAL Elemental = kELEMENTAL::None;
        engine::Ref<engine::SceneObject> Object;
    };

    static void RegisterTemplate();

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(const ViewRewardItem& gachaData, bool firstResult);
    void Show() override;
    void Hide() override;
    void OnTouchNext();
    void ShowRoot();

    int LayoutNumber() const { return m_LayoutNumber; }
    const ActorData* EsperData() const { return m_EsperData; }

    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<GachaEsperScript> m_EsperScript;
    engine::Ref<GachaEsperType> m_EsperType;
    engine::Ref<engine::Image> m_EsperStanding;
    engine::Ref<engine::Image> m_EsperStandingAdditive;
    engine::Ref<engine::Text> m_EsperName;
    engine::Ref<engine::Text> m_EsperNameUppercase;
    std::vector<NumByPhotos> m_Photos;
    std::vector<engine::Ref<engine::Graphic>> m_ElementalGraphics;
    std::vector<ElementalIcon> m_ElementalIcons;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::vector<GradeNumAnimation> m_AnimationNames;
    std::vector<GradeImage> m_GradeImages;

protected:
    kGRADE Grade() const override;
    kTEAM_TYPE Team() const override;

private:
    const ActorData* m_EsperData = nullptr;
    int m_LayoutNumber = 0;
};

class GachaResultGuide : public GachaResultPage {
public:
    BRACKWEN_CLASS_NAME("GachaResultGuide")
    struct AnimationNameGrade {
        kGRADE Grade = kGRADE::None;
        std::string Name;
    };
    static constexpr const char* kCOLOR_SSR = "#F2BB44";
    static constexpr const char* kCOLOR_SR = "#944CDB";
    static constexpr const char* kCOLOR_OTHER = "#45ACF2";

    static void RegisterTemplate();

    using SUI::UpdateUI;
    void UpdateUI(const ViewRewardItem& gachaData, bool firstResult);
    void Show() override;
    void Hide() override;
    void OnTouchNext();

    const ::GuideData* Guide() const { return m_GuideData; }

    engine::Ref<engine::Image> m_GuideCard;
    engine::Ref<engine::Text> m_GuideName;
    engine::Ref<engine::Text> m_GuideNameUpperCase;
    engine::Ref<engine::Text> m_GuideSubtitle;
    engine::Ref<engine::Text> m_GuideIPText;
    engine::Ref<engine::Animation> m_Animation;
    std::vector<AnimationNameGrade> m_AnimationNames;
    std::vector<engine::Ref<engine::Graphic>> m_GradeGraphics;
    std::vector<engine::Ref<engine::SceneObject>> m_GradeRoots;

protected:
    kGRADE Grade() const override;
    kTEAM_TYPE Team() const override;

private:
    const ::GuideData* m_GuideData = nullptr;
};
