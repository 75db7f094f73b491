/*
 * Declares the promotion screen and the two parts it drives, the chart cores and the right tab. A
 * core reports a tap through a stored callback that takes an int, and the tab reports the promote
 * request through one without arguments, so neither type has to know the screen. The screen and
 * the tab each keep a shared pointer to read-only esper data. The public Ref members are filled by
 * the builder behind RegisterTemplate, and the lists depend on the order in which that builder
 * appends to them.
 */
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationWidgets.h"
#include "client/features/character/growth/CharacterGrowthWidgets.h"
#include "client/foundation/ui/SUI.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// This header names these types only inside Ref and shared_ptr, so a source file that uses their
// members has to include the full definitions itself.
class CommonAssetSlot;
class CharacterInformationUpgradeMaterialSlot;
class UserEsperData;
class UserItemData;

// One core of the promotion chart: closed or open look, the mark of the next
// step, a decoration by its place on the chart and the two effects played when
// a promotion passes through it.
class CharacterPromotionCoreSlot : public SBehaviour {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfOff;
    engine::Ref<engine::Image> m_ImageOfOffStatIcon;
    engine::Ref<engine::Image> m_ImageOfOffPromotionStepIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::Image> m_ImageOfOnStatIcon;
    engine::Ref<engine::Image> m_ImageOfOnPromotionStepIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfActivated;
    engine::Ref<engine::SceneObject> m_ActivateBottomRight;
    engine::Ref<engine::SceneObject> m_ActivateTopRight;
    engine::Ref<engine::SceneObject> m_ActivateBottomLeft;
    engine::Ref<engine::SceneObject> m_ObjectOfAnimation;
    engine::Ref<engine::ParticleSystem> m_Start;
    engine::Ref<engine::ParticleSystem> m_End;

    void UpdateUI(int index, kSTAT statType, bool isOpen, bool isActivated);
    // Replaces the earlier callback. An empty std::function can be stored too, and calling an
    // empty one throws std::bad_function_call, so test it before use.
    void SetCallback(std::function<void(int)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    void PlayStartEffect();
    void PlayEndEffect();
    int Index() const { return m_Index; }

private:
    int m_Index = 0;
    std::function<void(int)> m_Callback;
};

// The right side of the promotion screen: the esper's summary, its cap and
// stats at this step and the next, the cost of the next step and the button.
class CharacterPromotionRightTab : public SBehaviour {
public:
    static constexpr const char* kSHORT_COLOR = "#D93131";
    static constexpr int kTEXT_SHORT = 311007;
    static constexpr int kTEXT_COUNT = 51100;

    // The m_Esper members are held by value, not by Ref: they live and die with the tab, and the
    // template sets the references inside them one by one.
    CharacterInformationName m_EsperName;
    CharacterInformationFavorite m_EsperFavorite;
    CharacterInformationPromotion m_EsperPromotion;
    CharacterInformationElemental m_EsperElemental;
    CharacterInformationPromotionLevel m_EsperPromotionLevel;
    CharacterInformationUpgradeExp m_EsperUpgradeExp;
    CharacterInformationPromotionStat m_EsperUpgradeStat;
    std::vector<engine::Ref<CharacterInformationUpgradeMaterialSlot>> m_ListOfItemSlot;
    engine::Ref<engine::SceneObject> m_ObjectOfCost;
    engine::Ref<engine::Image> m_ImageOfCost;
    engine::Ref<engine::Text> m_TextOfCost;
    engine::Ref<engine::SceneObject> m_ObjectOfButtonLock;

    void UpdateUI(std::shared_ptr<const UserEsperData> data, bool isWithGuide, bool isWithChipset);
    void SetPromotionCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    void SetLock(bool isLock);
    bool IsLocked() const;

    void OnTouchPromotion();
    void OnTouchCost();
    void OnSlotTouchEvent(std::shared_ptr<UserItemData> item);
    void OnTouchFavorite();
    void OnTouchElemental();

    // Returns a reference to the member, so what it shows changes when the tab gets other data.
    // Copy the shared pointer to keep one esper's data alive for longer.
    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }

private:
    void UpdateCost();
    std::shared_ptr<const UserEsperData> m_Data;
    std::function<void()> m_Callback;
};

// The esper promotion screen: six cores joined by lines, the guiding-story
// episodes the steps open, and the right tab. A success plays its effect on the
// chart, shows the result and closes the screen.
class CharacterPromotion : public SUI {
public:
    BRACKWEN_CLASS_NAME("CharacterPromotion")
    static constexpr std::array<int, 3> kPreviewMilestones = {1, 3, 6};
    // A vector owns heap memory, so this table is reached through a function and is not a
    // constexpr constant like the array above. The template builds four preview lines, so valid
    // line indexes run from 0 to 3.
    static const std::array<std::vector<int>, 3>& kPreviewLineGroups();
    static constexpr engine::Color32 kON = {176, 33, 31, 100};
    static constexpr engine::Color32 kOFF = {255, 255, 255, 30};
    static constexpr float kLINE_DELAY = 0.2f;
    static constexpr float kEND_DELAY = 0.3f;
    static constexpr float kRESULT_DELAY = 0.8f;

    // Entry 0 is step 1 and entry 5 is step 6, because the template appends the cores in step
    // order.
    std::vector<engine::Ref<CharacterPromotionCoreSlot>> m_ListOfPromotionSlots;
    // Five entries for six cores: entry i joins step i + 1 to step i + 2. The effect list below
    // uses the same index.
    std::vector<engine::Ref<engine::SceneObject>> m_ConnectLines;
    std::vector<engine::Ref<engine::SceneObject>> m_ConnectLinesEffect;
    // The lock, play and image lists run in parallel with one index per episode, so a change in
    // one needs the same change in the others.
    std::vector<engine::Ref<engine::SceneObject>> m_PreviewSlotsLock;
    std::vector<engine::Ref<engine::SceneObject>> m_PreviewSlotsPlay;
    std::vector<engine::Ref<engine::SceneObject>> m_PreviewLines;
    std::vector<engine::Ref<engine::Image>> m_PreviewImage;
    engine::Ref<CharacterPromotionRightTab> m_RightTab;
    engine::Ref<CommonAssetSlot> m_AssetSlot;

    static void RegisterTemplate();

    void Initialization() override;
    // This overload alone would hide the base class's UpdateUI, so the using line below keeps both
    // callable.
    void UpdateUI(std::shared_ptr<const UserEsperData> data);
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    void OnTouchHome();
    void OnTouchGuidingStory();
    void OnTouchSlot(int promotion);
    void OnPromotionEvent();

    const std::shared_ptr<const UserEsperData>& Data() const { return m_Data; }
    bool IsRequested() const { return m_IsRequested; }

private:
    void UpdateSlots();
    void UpdateLines();
    void UpdatePreview();
    void UpdateGuidingIllust(int episode);
    void PlayLineEffect(int line);
    engine::Routine PlayPromotionEffectCoroutine(int from, int to);
    engine::Routine PromotionCoroutine(int before, int tid);

    std::shared_ptr<const UserEsperData> m_Data;
    bool m_IsRequested = false;
};
