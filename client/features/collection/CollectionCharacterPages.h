#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationWidgets.h"
#include "client/features/character/growth/CharacterGrowthWidgets.h"
#include "client/features/character/growth/CharacterInformationMemoryImprint.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/ui/common/InventoryGuideTeamType.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

struct CharacterData;
class GuideData;
class UserEsperData;
class UserGuideData;
class UIGradient;
class UIPanController;
class SliderJukebox;
class GuideCardSlot;
class CharacterInformationSkillTab;
class CharacterInformationMemoryImprintSlot;
namespace engine {
class Animation;
}

// The info clips the viewer plays for its skill and memory imprint pages.
enum class kCOLLECTION_ANIMATION {
    UI_CollectionSkillInfo_Show = 0, UI_CollectionSkillInfo_Hide = 1,
    UI_CollectionMemoryImprint_Show = 2, UI_CollectionMemoryImprint_Hide = 3,
};
// Plays a clip of the viewer, then the action once when it ends.
using CollectionAnimationPlayer = std::function<void(kCOLLECTION_ANIMATION, std::function<void()>)>;

// An esper's details at level 1, or at the highest level and promotion of its
// level-limit row, on a preview record.
class CollectionCharacterEsperDetail : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperDetail")
    static constexpr int kMAX_LEVEL_STRING = 330213;
    static constexpr int kRESET_LEVEL_STRING = 330215;

    CharacterInformationName m_EsperName;
    InventoryGuideTeamType m_EsperTeam;
    CharacterInformationPromotion m_EsperPromotion;
    CharacterInformationElemental m_EsperElemental;
    CharacterInformationLevel m_EsperLevel;
    CharacterInformationStat m_EsperStat;
    engine::Ref<engine::Text> m_TextOfMaxLevel;
    std::function<void()> m_OnTouchCutSceneCallback;

    void UpdateUI(const CharacterData* data);
    void UpdateRightTab();
    void OnTouchMaxLevel();
    void OnTouchElemental();
    void OnTouchCutScene();
    const CharacterData* Data() const { return m_Data; }
    const std::shared_ptr<UserEsperData>& PreviewData() const { return m_PreviewData; }

private:
    const CharacterData* m_Data = nullptr;
    std::shared_ptr<UserEsperData> m_PreviewData;
};

// An esper's four skills; the selected one's description now and at the next
// level, and its level raised to the highest on the preview record.
class CollectionCharacterEsperSkill : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperSkill")
    static constexpr int kMAX_LEVEL_STRING = 330213;
    static constexpr int kRESET_LEVEL_STRING = 330215;

    engine::Ref<CharacterInformationSkillTab> m_SkillTab;
    engine::Ref<engine::SceneObject> m_ObjectOfSkillInfo;
    CharacterInformationName m_EsperName;
    CharacterInformationElemental m_EsperElemental;
    engine::Ref<engine::Text> m_TextOfSkillName;
    CharacterInformationSkillPoint m_SkillPoint;
    CharacterInformationSkillDesc m_SkillDescBefore;
    CharacterInformationSkillDesc m_SkillDescAfter;
    engine::Ref<engine::Text> m_TextOfMaxLevel;

    void SetAnimationCallback(CollectionAnimationPlayer player) { m_PlayAnimation = std::move(player); }
    void UpdateUI(const CharacterData* data);
    void UpdateRightTab();
    void OnChangeSkillSlotSelectEvent(kSkillType type);
    // Nothing while no skill is selected: there is no level to raise.
    void OnTouchMaxLevel();
    bool IsHaveToClose() const;
    void OnTouchBack();
    // The highest level of a skill kind: the two values of its "Skill_MaxLevel_NN" row summed.
    static int MaxSkillLevel(kSkillType type);
    kSkillType SkillType() const { return m_SkillType; }
    const std::shared_ptr<UserEsperData>& PreviewData() const { return m_PreviewData; }

private:
    const CharacterData* m_Data = nullptr;
    std::shared_ptr<UserEsperData> m_PreviewData;
    kSkillType m_SkillType = kSkillType::None;
    CollectionAnimationPlayer m_PlayAnimation;
};

// An esper's memory imprint steps: the gauge and the slots unlocked up to the
// preview's limit break, and the bonuses up to the selected step.
class CollectionCharacterEsperMemoryImprint : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperMemoryImprint")
    static constexpr int kMAX_LEVEL_STRING = 330214;
    static constexpr int kRESET_LEVEL_STRING = 330216;

    engine::Ref<engine::Image> m_ImageOfFace;
    engine::Ref<engine::Image> m_ImageOfPolygon;
    std::vector<engine::Ref<CharacterInformationMemoryImprintSlot>> m_ListOfMemoryImprintSlots;
    engine::Ref<engine::Image> m_ImageOfGauge;
    // The gauge's fill by the number of steps reached, from 0.
    std::vector<float> kMEMORY_IMPRINT_GAUGE_VALUE;
    engine::Ref<engine::SceneObject> m_ObjectOfMemoryImprintInfo;
    CharacterInformationName m_EsperName;
    CharacterInformationElemental m_EsperElemental;
    CharacterInformationMemoryImprintStat m_MemoryImprintStat;
    engine::Ref<engine::Text> m_TextOfMaxLevel;

    void SetAnimationCallback(CollectionAnimationPlayer player) { m_PlayAnimation = std::move(player); }
    void UpdateUI(const CharacterData* data);
    void UpdateCenterTab();
    void UpdateRightTab();
    void OnSelectStep(int step);
    void OnTouchMaxLevel();
    bool IsHaveToClose() const;
    void OnTouchBack();
    int SelectLimitBreak() const { return m_SelectLimitBreak; }
    const std::shared_ptr<UserEsperData>& PreviewData() const { return m_PreviewData; }

private:
    const CharacterData* m_Data = nullptr;
    std::shared_ptr<UserEsperData> m_PreviewData;
    int m_SelectLimitBreak = 0;
    CollectionAnimationPlayer m_PlayAnimation;
};

// One guide card of a guide character's list.
class CollectionGuideCardListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionGuideCardListSlot")
    static constexpr const char* SSR_COLOR = "#FFCF4E";
    static constexpr const char* SSR_GRADE_COLOR[2] = {"#000000", "#FFCE3A"};
    static constexpr const char* SR_COLOR = "#A757FF";
    static constexpr const char* SR_GRADE_COLOR[2] = {"#000000", "#A14CFF"};
    static constexpr const char* R_COLOR = "#68A8FF";
    static constexpr const char* R_GRADE_COLOR[2] = {"#000000", "#388BFC"};
    static constexpr std::uint8_t kTOP_OPACITY = 0;
    static constexpr std::uint8_t kBOTTOM_OPACITY = 50;

    engine::Ref<engine::Image> m_ImageOfCard;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<UIGradient> m_GradientOfDeco;
    engine::Ref<engine::Image> m_ImageOfGradeDeco;

    void UpdateUI(const GuideData* data);
    // Grades other than R, SR and SSR keep the colours they have.
    void UpdateColor();
    void SetCallback(std::function<void(const GuideData*)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    const GuideData* Data() const { return m_Data; }

private:
    const GuideData* m_Data = nullptr;
    std::function<void(const GuideData*)> m_Callback;
};

// The guide cards of a guide character.
class CollectionCharacterGuideCardList : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterGuideCardList")
    engine::Ref<engine::RecyclingScrollList> m_ScrollRect;
    std::string m_ObjectOfSlot;

    void UpdateUI(const CharacterData* data);
    void UpdateSlots();
    // Stable: obtained guides first, then grade falling, then table id falling.
    static void SortGuideCard(std::vector<const GuideData*>& list, const std::vector<int>& obtained);
    void OnTouchSlotEvent(const GuideData* guide);
    const CharacterData* Data() const { return m_Data; }
    const std::vector<const GuideData*>& Guides() const { return m_Guides; }

private:
    const CharacterData* m_Data = nullptr;
    std::vector<const GuideData*> m_Guides;
};

// A guide card on its own: the card at level 1, and beside it the guide at
// level 1 or its highest level and promotion, at limit break 0 or 6.
class CollectionCharacterGuideInfo : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterGuideInfo")
    static constexpr int kMAX_LEVEL_STRING = 330213;
    static constexpr int kRESET_LEVEL_STRING = 330215;
    static constexpr int kMAX_LIMIT_BREAK_STRING = 330214;
    static constexpr int kRESET_LIMIT_BREAK_STRING = 330216;
    static constexpr int kMAX_PROMOTION = 6;
    static constexpr int kMAX_LIMIT_BREAK = 6;

    engine::Ref<GuideCardSlot> m_GuideCard;
    CharacterInformationName m_GuideName;
    CharacterInformationSubName m_GuideSubName;
    CharacterInformationPromotion m_GuidePromotion;
    CharacterInformationLevel m_GuideLevel;
    CharacterInformationLimitBreak m_GuideLimitBreak;
    CharacterInformationStat m_GuideStat;
    InventoryGuideDesc m_GuideDesc;
    engine::Ref<engine::Text> m_TextOfMaxLevel;
    engine::Ref<engine::Text> m_TextOfMaxLimitBreak;

    void UpdateUI(const GuideData* data);
    using SUI::UpdateUI;
    void UpdateRightTab();
    void OnTouchMaxLevel();
    void OnTouchMaxLimitBreak();
    void OnTouchCutScene();
    void OnTouchRotation();
    void OnTouchHome();
    void OnEscapeEvent() override;
    const GuideData* Data() const { return m_Data; }
    const std::shared_ptr<UserGuideData>& PreviewData() const { return m_PreviewData; }

private:
    const GuideData* m_Data = nullptr;
    std::shared_ptr<UserGuideData> m_PreviewData;
};

// One piece of character art on its own: a standing art zoomed in fixed steps
// and dragged within the screen, or a guide card's illustration at a fixed size.
class CollectionCharacterRotation : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterRotation")
    static constexpr const char* kSIZE_CONFIG = "Book_LD_ResoureSize";
    static constexpr float kSCREEN_WIDTH = 1560;
    static constexpr float kSCREEN_HEIGHT = 720;
    static constexpr int kSOUND_CLOSE = 7;

    engine::Ref<engine::Image> m_ImageOfCharacter;
    engine::Ref<engine::Slider> m_SliderOfSize;
    engine::Ref<SliderJukebox> m_SoundOfSlider;
    engine::Ref<UIPanController> m_UIPan;
    engine::Ref<engine::SceneObject> m_ObjectOfViewModeRoot;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfViewModeObject;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfGuideObject;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow;
    std::string m_AnimationNameHide;

    void Initialization() override;
    void UpdateUI(const CharacterData* data);
    void UpdateUI(const GuideData* data);
    using SUI::UpdateUI;
    void OnSliderChanged(float value);
    void OnTouchMinus();
    void OnTouchPlus();
    void OnTouchHideUI();
    void OnTouchBack() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();
    // The zoom stop nearest to `value`, halves going to the even stop.
    double FindClosestValue(double value) const;

    double ValueOfSize() const { return m_ValueOfSize; }
    bool IsViewMode() const { return m_IsViewMode; }
    double Step() const { return kSTEP; }
    double OneStep() const { return kONE_STEP; }
    double MinSize() const { return kMIN_SIZE; }
    double MaxSize() const { return kMAX_SIZE; }
    const CharacterData* Data() const { return m_Data; }
    const GuideData* GuideRow() const { return m_Guide; }

private:
    void UpdateImageSize(double value);
    void SetSliderValueSilently(double value);

    const CharacterData* m_Data = nullptr;
    const GuideData* m_Guide = nullptr;
    double m_ValueOfSize = 1;
    bool m_IsViewMode = false;
    bool m_IsClosing = false;
    double kSTEP = 0;
    double kMIN_SIZE = 1;
    double kMAX_SIZE = 1;
    double kONE_STEP = 0;
};
