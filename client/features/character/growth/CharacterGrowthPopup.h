#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UserEsperData;

// The esper level-up result: levels and the five stats before and after.
class CharacterGrowthEsperLevelUp : public SBehaviour {
public:
    static constexpr int kEFFECT_SOUND = 1000;
    engine::Ref<engine::Text> m_BeforLevel, m_AfterLevel;
    engine::Ref<engine::Text> m_BeforHP, m_AfterHP, m_BeforMNT, m_AfterMNT, m_BeforATK, m_AfterATK, m_BeforDEF, m_AfterDEF,
        m_BeforSPD, m_AfterSPD;
    // `before` and `after` are levels; the record holds the level after.
    void UpdateUI(int before, int after, const UserEsperData& esper);
};

// The esper promotion result: level caps, stats and stars of the step before and
// the step reached, and the guiding story a step unlocks.
class CharacterGrowthEsperPromotion : public SBehaviour {
public:
    static constexpr int kEFFECT_SOUND = 1001;
    static constexpr int kACTIVE_ALPHA = 255;
    static constexpr int kDISABLE_ALPHA = 76;
    engine::Ref<engine::Text> m_BeforLevel, m_AfterLevel;
    engine::Ref<engine::Text> m_BeforHP, m_AfterHP, m_BeforMNT, m_AfterMNT, m_BeforATK, m_AfterATK, m_BeforDEF, m_AfterDEF,
        m_BeforSPD, m_AfterSPD;
    std::vector<engine::Ref<engine::Image>> m_BeforeStars, m_AfterStars;
    engine::Ref<engine::Text> m_GuidingStory;
    // The promoted record.
    void UpdateUI(const UserEsperData& esper);
    static void SetStars(const std::vector<engine::Ref<engine::Image>>& stars, int activeCount);
};

// The memory imprint result, drawn from the record before the step: the step,
// the stats and the four skill caps before and after it.
class CharacterGrowthEsperLimitBreak : public SBehaviour {
public:
    static constexpr int kEFFECT_SOUND = 1005;
    engine::Ref<engine::Text> m_BeforLevel, m_AfterLevel;
    engine::Ref<engine::Text> m_BeforHP, m_AfterHP, m_BeforMNT, m_AfterMNT, m_BeforATK, m_AfterATK, m_BeforDEF, m_AfterDEF,
        m_BeforSPD, m_AfterSPD;
    engine::Ref<engine::Text> m_BeforeSkil1, m_BeforeSkil2, m_BeforeSkil3, m_BeforeSkil4;
    engine::Ref<engine::Text> m_AfterSkil1, m_AfterSkil2, m_AfterSkil3, m_AfterSkil4;
    void UpdateUI(const UserEsperData& esper);
};

class UserGuideData;

// The guide level-up result: levels and HP, ATK, DEF before and after.
class CharacterGrowthGuideLevelUp : public SBehaviour {
public:
    static constexpr int kEFFECT_SOUND = 1000;
    engine::Ref<engine::Text> m_BeforLevel, m_AfterLevel;
    engine::Ref<engine::Text> m_BeforHP, m_AfterHP, m_BeforATK, m_AfterATK, m_BeforDEF, m_AfterDEF;
    void UpdateUI(int before, int after, const UserGuideData& guide);
};

// The guide promotion result: the cap raised, stats and stars of both steps.
class CharacterGrowthGuidePromotion : public SBehaviour {
public:
    static constexpr int kEFFECT_SOUND = 1001;
    engine::Ref<engine::Text> m_BeforLevel, m_AfterLevel;
    engine::Ref<engine::Text> m_BeforHP, m_AfterHP, m_BeforATK, m_AfterATK, m_BeforDEF, m_AfterDEF;
    std::vector<engine::Ref<engine::Image>> m_BeforeStars, m_AfterStars;
    void UpdateUI(const UserGuideData& guide);
};

// The guide limit-break result: the steps, their icons and the pair skills' descriptions.
class CharacterGrowthGuideLimitBreak : public SBehaviour {
public:
    static constexpr int kEFFECT_SOUND = 1007;
    engine::Ref<engine::Text> m_BeforeOverlap, m_AfterOverlap, m_Desc;
    engine::Ref<engine::Image> m_BeforeOverlapImage, m_AfterOverlapImage;
    void UpdateUI(const UserGuideData& beforeData, const UserGuideData& data);
};

// The result of every growth action: one page per kind, its clip, a touch that
// skips the clip and a second one that closes.
class CharacterGrowthPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterGrowthPopup")
    enum class kTYPE { EsperLevelUp = 0, EsperPromotion = 1, EsperMemoryImprint = 2, GuideLevelUp = 3, GuidePromotion = 4, GuideOverlap = 5 };
    enum class kANIMATION {
        UI_EsperLevelUPPopup = 0, UI_EsperPromotionPopup = 1, UI_EsperMemoryImprintPopup = 2,
        UI_GuideLevelUPPopup = 3, UI_GuidePromotionPopup = 4, UI_GuideOverlapPopup = 5
    };
    static constexpr const char* kEVENT_VFX = "AnimEventPlayVFX";
    static constexpr const char* kEVENT_END = "OnEndAnimation";

    engine::Ref<CharacterGrowthEsperLevelUp> m_EsperLevelUp;
    engine::Ref<CharacterGrowthEsperPromotion> m_EsperPromotion;
    engine::Ref<CharacterGrowthEsperLimitBreak> m_EsperMemoryImprint;
    engine::Ref<CharacterGrowthGuideLevelUp> m_GuideLevelUp;
    engine::Ref<CharacterGrowthGuidePromotion> m_GuidePromotion;
    engine::Ref<CharacterGrowthGuideLimitBreak> m_GuideOverlap;
    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::SceneObject> m_ObjectOfEsperLevelUpVFX, m_ObjectOfGuideLevelUpVFX, m_ObjectOfPromotionVFX, m_ObjectOfLimitBreakVFX;
    std::function<void()> m_OnAnimationEnd;
    std::function<void()> m_OnClosed;

    static void RegisterTemplate();

    // The esper kinds; `index` is the esper's table id, its record read now.
    void UpdateUI(kTYPE type, int before, int after, int index);
    // Esper memory imprint from a copy taken before the request; `after` the level now.
    void UpdateUI(kTYPE type, const UserEsperData& beforeData, int after);
    // Guide level-up and promotion; the guide read now by its unique id.
    void UpdateUI(kTYPE type, int before, int after, const std::string& uniqueID);
    // Guide limit break: a copy taken before the request, the record read now.
    void UpdateUI(kTYPE type, const UserGuideData& beforeData, const std::string& uniqueID);
    using SUI::UpdateUI;
    void PlayAnimation(kANIMATION anim, std::function<void()> callback);
    void OnEndAnimation();
    void AnimEventPlayVFX();
    void OnClickWholePopup();
    void ToggleAllVFX(bool isActive);
    void SetClosedCallback(std::function<void()> callback) { m_OnClosed = std::move(callback); }
    void OnEscapeEvent() override {}

    kANIMATION CurrentAnim() const { return m_CurrentAnim; }
    bool AnimEnded() const { return m_AnimEnded; }

protected:
    void Awake() override;

private:
    engine::SceneObject* EffectOf(kANIMATION anim) const;
    kANIMATION m_CurrentAnim = kANIMATION::UI_EsperLevelUPPopup;
    bool m_AnimEnded = false;
};

BRACKWEN_ENUM_NAMES(CharacterGrowthPopup::kANIMATION, UI_EsperLevelUPPopup, UI_EsperPromotionPopup, UI_EsperMemoryImprintPopup,
                    UI_GuideLevelUPPopup, UI_GuidePromotionPopup, UI_GuideOverlapPopup)
