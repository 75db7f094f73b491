#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/DialogueTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/ui/common/TutorialButton.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

class SceneLoader;

// Marks an element of a screen that a tutorial step points at by its key.
class TutorialRect : public SBehaviour {
public:
    std::string Key;
    engine::Ref<engine::Transform> Rect;
};

// One step of a tutorial group: what the overlay shows (hole, bubble, line)
// and what the player must do before the runner moves on.
class TutorialData {
public:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;

    static constexpr const char* kKEY_ENTER_STAGE_BUTTON = "행동시작버튼";
    static constexpr const char* kKEY_ENEMY_WEEKNESS_RECT = "적군약점정보";
    static constexpr const char* kKEY_ENTER_BATTLE_BUTTON = "전투행동시작버튼";
    static constexpr const char* kKEY_FORMATION_ESPER_BUTTON = "에스퍼전투편성버튼";
    static constexpr const char* kKEY_FORMATION_GUIDE_BUTTON = "가이드전투편성버튼";
    static constexpr const char* kKEY_HOME_STAGEMAP_BUTTON = "스테이지맵홈버튼";
    static constexpr const char* kKEY_LOBBY_GACHA_BUTTON = "로비가챠버튼";
    static constexpr const char* kKEY_GACHA_BUTTONS_RECT = "가챠버튼요소";
    static constexpr const char* kKEY_GACHA_TEN_BUTTON = "가챠10번버튼";
    static constexpr const char* kKEY_GACHA_ESCAPE_RESULT_BUTTON = "가챠결과닫기버튼";
    static constexpr const char* kKEY_GACHA_PROGRESS_RECT = "가챠진행도요소";
    static constexpr const char* kKEY_GACHA_ESCAPE_BUTTON = "가챠뒤버튼";
    static constexpr const char* kKEY_LOBBY_CHARACTERINFORMATION_BUTTON = "로비캐릭터정보창버튼";
    static constexpr const char* kKEY_CHARACTERINFORMATION_STAT_RECT = "캐릭터정보창스탯요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_LEVELUP_BUTTON = "캐릭터정보창레벨업버튼";
    static constexpr const char* kKEY_CHARACTERINFORMATION_LEVELUP_ELEMENT_RECT = "캐릭터정보창레벨업요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_LEVELUP_STAT_ELEMENT_RECT = "캐릭터정보창스탯레벨업요소";
    static constexpr const char* kKEY_CHARACTERPROMOTION_STAT_ELEMENT_RECT = "캐릭터승급창스탯요소";
    static constexpr const char* kKEY_CHARACTERPROMOTION_GUIDINGSTORY_RECT = "캐릭터승급창가이딩스토리요소";
    static constexpr const char* kKEY_CHARACTERPROMOTION_PROMOTION_ELEMENT_RECT = "캐릭터승급창승급요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_GUIDINGSTORY_BUTTON = "캐릭터정보창가이딩스토리버튼";
    static constexpr const char* kKEY_GUIDINGSTORY_PLAY_BUTTON = "가이딩스토리보기버튼";
    static constexpr const char* kKEY_STAGE_INFORMATION_RECT = "스테이지정보창요소";
    static constexpr const char* kKEY_DAILYDUNGEON_STAGE_RECT = "일일던전스테이지요소";
    static constexpr const char* kKEY_DAILYDUNGEON_TEAM_BUTTON_RECT = "일일던전소속버튼요소";
    static constexpr const char* kKEY_DAILYDUNGEON_TEAM_BUFF_RECT = "일일던전소속버프요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_NAME_TIME_RECT = "챌린지던전이름기간요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_GRADE_RECT = "챌린지던전등급요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_MISSION_BUTTON_RECT = "챌린지던전보상버튼요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_UPGRADE_RECT = "챌린지던전강화정보요소";
    static constexpr const char* kKEY_GUIDING_PAIR_EFFECT_RECT = "가이드페어효과요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_LEVEL_LEVEL_RECT = "칩셋정보창레벨요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_LEVEL_OPTION_RECT = "칩셋정보창레벨업잠재력요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_OPTION_OPTION_RECT = "칩셋정보창장재력잠재력요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_OVERCLOCK_OPTION_RECT = "칩셋정보창오버클럭잠재력요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_OVERCLOCK_STAT = "캐릭터정보창기억각인스탯요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_OVERCLOCK_MATERIAL = "캐릭터정보창기억각인재료요소";
    static constexpr const char* kKEY_EXPLORATION_LIST = "탐험진행중요소";
    static constexpr const char* kKEY_EXPLORATION_CHARACTER = "탐험캐릭터편성요소";
    static constexpr const char* kKEY_EXPLORATION_RECOMAND = "탐험추천요소";
    static constexpr const char* kKEY_EXPLORATION_TIME = "탐험시간요소";
    static constexpr const char* kKEY_AICHATTING_LIST = "AI채팅리스트요소";
    static constexpr const char* kKEY_AICHATTING_CONNECT = "AI채팅접속버튼";
    static constexpr const char* kKEY_AICHATTING_CHARACTER = "AI채팅시점버튼";
    static constexpr const char* kKEY_AICHATTING_POPUP_CONNECT = "AI채팅팝업접속버튼";

    // How long a step looks again for a target that is not on screen yet.
    static constexpr float kTARGET_SEARCH_SECONDS = 5.0f;

    TutorialData() = default;
    virtual ~TutorialData();
    TutorialData(const TutorialData&) = delete;
    TutorialData& operator=(const TutorialData&) = delete;

    virtual int ID() const = 0;
    // Finds the target, fills the hole and bubble fields and hooks what ends the step.
    virtual void UpdateUI() = 0;

    float WaitTime = 0.03f;
    engine::Rect MaskRect{};
    engine::Vector2 BubblePosition{-580, 325};
    engine::Vector2 BubblePivot{0, 0.5f};
    bool IsNoneTouchActive = false;
    bool IsNoneBlocker = false;
    int TableIndex = 0;

    // Drops every handler and routine the step has hooked and not yet spent.
    void ReleaseHooks();
    // The handlers and routines the step still holds.
    size_t HookCount() const;

    static void TutorialSave(kGROUP group, std::function<void()> callback);
    static void MoveToNext();
    static void SkipTo(int targetID);
    static void SetButtonAllActiveInScene(bool isOn);
    static void SetStageFullPopupScrollActive(bool isOn);
    // The target's rectangle in screen pixels, origin bottom left.
    static engine::Rect GetScreenRectFromRectTransform(const engine::Transform* target);
    // A screen point as a position on the tutorial canvas.
    static engine::Vector2 GetBubbleScreenPoint(engine::Vector2 screenPoint);

    // The rectangle of the first active component of type T in the loaded scenes that passes the test.
    template <typename T>
    static engine::Transform* GetObjectRectTransform(const std::function<bool(const T&)>& predicate) {
        T* found = FindComponent<T>(predicate);
        return found ? found->GetSceneObject()->GetTransform() : nullptr;
    }
    template <typename T>
    static T* FindComponent(const std::function<bool(const T&)>& predicate) {
        for (T* component : engine::FindObjectsOfType<T>())
            if (component && component->IsActiveAndEnabled() && predicate(*component)) return component;
        return nullptr;
    }

protected:
    // Calls back once at the next press anywhere on the screen, testing the frame it starts in too.
    void OnScreenTouch(std::function<void()> callback);
    // Runs the continuation once the condition holds, testing each frame from this one on.
    void Watch(std::function<bool()> condition, std::function<void()> continuation);
    // Finds the target now or, failing that, each frame for a while; the run ends when it never shows.
    void Seek(std::function<engine::Transform*()> find, std::function<void(engine::Transform&)> found);
    // A click handler that removes itself before it runs.
    void HookClick(engine::Button& button, std::function<void()> handler);
    // A one-shot handler of a scene loader's list, dropped by ReleaseHooks if it never fired.
    void HookLoader(engine::Event<> SceneLoader::*list, std::function<void()> handler);
    // A routine on the shared host that the step may leave running when it moves on.
    void StartDetached(engine::Routine routine);

private:
    struct ClickHook {
        engine::Ref<engine::Button> Button;
        int Id = 0;
    };
    struct LoaderHook {
        engine::Ref<SceneLoader> Loader;
        engine::Event<> SceneLoader::*List = nullptr;
    };
    void TrackRoutine(engine::RoutineHandle handle);

    std::vector<ClickHook> m_Clicks;
    std::vector<LoaderHook> m_LoaderHooks;
    std::vector<engine::RoutineHandle> m_Routines;
};
