#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterInformationUpgradeMaterialSlot;
class UIGradient;
class UserEntityData;
class UserEsperData;
class UserGuideData;

// A promotion star of the preview: open or closed, glowing for the steps the preview adds.
class CharacterPreviewStarSlot : public SBehaviour {
public:
    enum class kSTATE { Open = 0, Preview = 1, NoneOpen = 2 };
    static constexpr std::uint8_t kOPEN_STAR = 255;
    static constexpr std::uint8_t kCLOSE_STAR = 60;
    engine::Ref<UIGradient> m_GradientOfGlow;
    engine::Ref<engine::Image> m_ImageOfGlow;
    engine::Ref<engine::Image> m_ImageOfStar;
    void UpdateUI(bool isOpen, bool isPreview);
    bool IsOpen() const { return m_IsOpen; }
    bool IsPreview() const { return m_IsPreview; }

private:
    bool m_IsOpen = false;
    bool m_IsPreview = false;
};

// One stat row of the preview: what a step gives, or a value before and after.
class CharacterPreviewStatSlot : public SBehaviour {
public:
    engine::Ref<engine::Text> m_TextOfType;
    engine::Ref<engine::Text> m_TextOfBeforeStat;
    engine::Ref<engine::SceneObject> m_ObjectOfArrow;
    engine::Ref<engine::Text> m_TextOfAfterStat;
    // A stat of None hides the row.
    void UpdateStat(kSTAT stat, kVALUE_TYPE valueType, int value);
    void UpdateBeforeAfter(const std::string& typeText, int before, int after);
};

// One skill button of the skill tab.
class CharacterPreviewSkillSlot : public SBehaviour {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfOff;
    engine::Ref<engine::Image> m_ImageOfSkillIconOff;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::Image> m_ImageOfSkillIconOn;
    void UpdateUI(const UserEsperData& data, kSkillType skillType);
    void UpdateSelect(bool isOn);
    void SetCallback(std::function<void(kSkillType)> callback) { m_OnTouchCallback = std::move(callback); }
    void OnTouch();
    kSkillType SkillType() const { return m_Data; }

private:
    kSkillType m_Data = kSkillType::None;
    std::function<void(kSkillType)> m_OnTouchCallback;
};

// The growth preview popup: one growth track of an esper or a guide, a step at
// a time, with what the step costs and gives. It reads the tables and the
// player's counts and never sends a request.
class CharacterPreviewPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterPreviewPopup")
    enum class kTAB_TYPE { EsperPromotion = 0, EsperSkill = 1, EsperLimitBreak = 2, GuidePromotion = 3, GuideLimitBreak = 4 };
    static constexpr int kSTRING_PROMOTION_NEED_LEVEL = 310014;
    static constexpr int kSTRING_PROMOTION_DECOMPLETE = 310015;
    static constexpr int kSTRING_PROMOTION_COMPLETE = 310016;
    static constexpr int kSTRING_PROMOTION_PREVIEW = 310017;
    static constexpr int kSTRING_PROMOTION_MATERIAL = 310018;
    static constexpr int kSTRING_PROMOTION_INFO = 310019;
    static constexpr int kSTRING_PROMOTION_STEP = 310020;
    static constexpr int kSTRING_SKILL_PREVIEW = 313005;
    static constexpr int kSTRING_SKILL_LEVEL = 313006;
    static constexpr int kSTRING_SKILL_MATERIAL = 313007;
    static constexpr int kSTRING_SKILL_INFO = 313008;
    static constexpr int kSTRING_MEMORY_IMPRINT_LOCK = 314001;
    static constexpr int kSTRING_MEMORY_IMPRINT_UNLOCK = 314002;
    static constexpr int kSTRING_MEMORY_IMPRINT_COMPLETE = 314003;
    static constexpr int kSTRING_MEMORY_IMPRINT_STEP = 314004;
    static constexpr int kSTRING_MEMORY_IMPRINT_PREVIEW = 314005;
    static constexpr int kSTRING_MEMORY_IMPRINT_MATERIAL = 314006;
    static constexpr int kSTRING_MEMORY_IMPRINT_INFO = 314007;
    static constexpr int kSTRING_GUIDE_LIMIT_BREAK_STEP_1 = 320000;
    static constexpr int kSTRING_GUIDE_LIMIT_BREAK_PREVIEW = 323000;
    static constexpr int kSTRING_GUIDE_LIMIT_BREAK_MATERIAL = 323001;
    static constexpr int kSTRING_GUIDE_LIMIT_BREAK_INFO = 323002;
    static constexpr int kSTRING_GUIDE_LIMIT_BREAK_STEP_2 = 323003;
    static constexpr int kSTRING_GUIDE_LIMIT_BREAK_MAXUP = 323004;
    static constexpr int kSTRING_MATERIAL_ENOUGH = 311018;
    static constexpr int kSTRING_MATERIAL_NEED = 300029;
    static constexpr int kSOUND_CLOSE = 5;

    // Sections.
    engine::Ref<engine::SceneObject> m_ObjectOfPromotion;
    engine::Ref<engine::SceneObject> m_ObjectOfSkill;
    engine::Ref<engine::SceneObject> m_ObjectOfMemoryImprint;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideLimitBreak;
    // Promotion.
    std::vector<engine::Ref<CharacterPreviewStarSlot>> m_ListOfStarSlot;
    engine::Ref<engine::Text> m_TextOfCharacterName;
    // Skill.
    std::vector<engine::Ref<CharacterPreviewSkillSlot>> m_ListOfSkillSlot;
    // Memory imprint.
    engine::Ref<engine::Image> m_ImageOfMemoryImprintCharacterIcon;
    std::vector<engine::Ref<UIGradient>> m_ListOfMemoryImprintGradeGradients;
    engine::Ref<engine::Image> m_ImageOfMemoryImprintElementalType;
    engine::Ref<engine::Text> m_TextOfMemoryImprintCharacterName;
    std::vector<engine::Ref<CharacterPreviewStatSlot>> m_SkillSlots;
    // Guide limit break.
    engine::Ref<engine::Image> m_ImageOfGuideBanner;
    engine::Ref<engine::Text> m_TextOfGuideName;
    engine::Ref<engine::Image> m_ImageOfGuideName;
    engine::Ref<engine::Text> m_TextOfGuideSubTitle;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfGrade;
    engine::Ref<engine::Image> m_ImageOfLimitBreak;
    engine::Ref<engine::Text> m_TextOfLimitBreak;
    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    // Shared.
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::SceneObject> m_ObjectOfSubTitle;
    engine::Ref<engine::Text> m_TextOfSubTitle;
    engine::Ref<engine::SceneObject> m_ObjectOfLeftButton;
    engine::Ref<engine::SceneObject> m_ObjectOfRightButton;
    engine::Ref<engine::Text> m_TextOfPreviewTitle;
    engine::Ref<engine::Text> m_TextOfPreviewMaterial;
    engine::Ref<engine::Text> m_TextOfPreviewInfoTitle;
    engine::Ref<engine::Text> m_TextOfPreviewInfoDesc;
    std::vector<engine::Ref<CharacterInformationUpgradeMaterialSlot>> m_ListOfItemSlot;
    std::vector<engine::Ref<CharacterPreviewStatSlot>> m_ListOfStatUpgradeSlot;

    static void RegisterTemplate();

    // For EsperSkill `parameter` holds the skill type; the other tabs take none.
    void UpdateUI(kTAB_TYPE tab, std::shared_ptr<const UserEntityData> data, std::any parameter);
    using SUI::UpdateUI;
    void UpdateTabPage(int previewIndex, const std::any& parameter);
    void UpdateEsperPromotion(int previewIndex);
    void UpdateEsperSkill(kSkillType skillType, int previewIndex);
    void UpdateEsperMemoryImprint(int previewIndex);
    void UpdateGuidePromotion(int previewIndex);
    void UpdateGuideLimitBreak(int previewIndex);
    // True when the move (-1 left, 1 right) must be ignored.
    bool IsValidTouch(int pos) const;
    void OnTouchLeft();
    void OnTouchRight();
    static int GetSkillIndex(kSkillType skillType);
    static kSkillType GetSkillType(int index);

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;

    kTAB_TYPE Tab() const { return m_TabType; }
    const std::shared_ptr<const UserEntityData>& Data() const { return m_Data; }
    const std::any& Parameter() const { return m_Parameter; }
    int CurrentIndex() const { return m_CurrentIndex; }
    kSkillType CurrentSkillType() const { return m_SkillType; }
    // The guide limit-break tab's description rows: one per pair esper, then the guiding skill.
    const std::vector<engine::Ref<SBehaviour>>& GuideDescSlots() const { return m_ListOfGuideDescSlot; }

private:
    void DisposeGuideDescSlots();
    void UpdatePromotion(int previewIndex, const struct LevelLimit* limit, int nameText);
    void UpdateMaterial(size_t slot, int itemId, int quantity, int owned);
    // The guide itself as the one material of its limit break.
    void UpdateMaterial(size_t slot, const UserGuideData& guide, int owned);
    void HideMaterials();
    // The number of steps of the shown track, for the right button and its move.
    int StepCount() const;

    kTAB_TYPE m_TabType = kTAB_TYPE::EsperPromotion;
    std::shared_ptr<const UserEntityData> m_Data;
    std::any m_Parameter;
    int m_CurrentIndex = 0;
    kSkillType m_SkillType = kSkillType::None;
    bool m_IsDisposing = false;
    std::vector<engine::Ref<SBehaviour>> m_ListOfGuideDescSlot;
};
