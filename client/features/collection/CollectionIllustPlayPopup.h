#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/core/Edition.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

struct BookData;
class SkeletonGraphicMosaic;
namespace engine::spine {
class SkeletonGraphic;
class Slot;
}
namespace Brackwen::StoryMode {
BRACKWEN_EDITION_BEGIN
class StoryCharacterIllust;
BRACKWEN_EDITION_END
}

// Back and hide-UI of the illustration viewer's top bar.
class CollectionIllustTopTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionIllustTopTab")
    enum class kBUTTON { Back = 0, UIHide = 1 };
    engine::Ref<engine::SceneObject> m_ObjectOfBack;
    engine::Ref<engine::SceneObject> m_ObjectOfUIHide;
    // Hides both, then shows those listed.
    void UpdateUI(const std::vector<kBUTTON>& buttons);
};

// The archive's full-screen illustration viewer: a still image, a skeletal
// illustration played in numbered steps, or a story illustration object; in
// profile mode it chooses or clears the profile's representative illustration.
class CollectionIllustPlayPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionIllustPlayPopup")
    static constexpr int kUSER_PROFILE_EQUIP_ILLUST_STRING = 319033;
    static constexpr int kUSER_PROFILE_UNEQUIP_ILLUST_STRING = 319035;
    static constexpr const char* kCUTSCENE_SPINE_PATH = "UI/Story/Cutscene/Spine/";
    static constexpr float kVEIL_SECONDS = 1;
    static constexpr int kSOUND_TOUCH = 1;

    engine::Ref<engine::Image> m_Veil;
    engine::Ref<CollectionIllustTopTab> m_TopTab;
    engine::Ref<engine::SceneObject> m_ObjectOfBottom;
    engine::Ref<engine::SceneObject> m_ObjectOfForward;
    engine::Ref<engine::Transform> m_ObjectOfForwardParent;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfOfViewModeScreen;
    engine::Ref<engine::SceneObject> m_ObjectOfViewModeScreen;
    engine::Ref<engine::SceneObject> m_ObjectOfImage;
    engine::Ref<engine::Image> m_ImageOfIllust;
    engine::Ref<engine::SceneObject> m_ObjectOfSkeleton;
    engine::Ref<engine::spine::SkeletonGraphic> m_SkeletonGraphic;
    engine::Ref<SkeletonGraphicMosaic> m_SkeletonGraphicMosaic;
    engine::Ref<engine::SceneObject> m_ObjectOfPrefab;
    std::vector<engine::Ref<engine::Toggle>> m_ListOfStepToggle;
    engine::Ref<engine::Toggle> m_ToggleOfPlayPause;
    engine::Ref<engine::SceneObject> m_ObjectOfEquip;
    engine::Ref<engine::SceneObject> m_ObjectOfUnequip;
    engine::Ref<engine::SceneObject> m_ObjectOfLeft;
    engine::Ref<engine::SceneObject> m_ObjectOfRight;

    void Initialization() override;
    void DisposeObject() override;
    void UpdateUI(const BookData* data, bool isLobby);
    using SUI::UpdateUI;
    void OnTouchHideUI();
    void OnToggleChanged();
    void OnTouchPause(bool isPlay);
    void OnTouchLeftButton();
    void OnTouchRightButton();
    void OnTouchSetLobbyBackGround();
    void OnEscapeEvent() override;

    // Sizes the image to its sprite's own size scaled to fit inside `maxSize`, aspect
    // kept. An image without a sprite, or a sprite without a size, is left as it is.
    static void MakeMaxSize(engine::Image* image, engine::Vector2 maxSize);
    static bool CheckIllustOpen(int index);
    // (character, episode): the third and fourth "_" parts of a name, 0 where not a number.
    static std::pair<int, int> GetSpineAnimationIndex(const std::string& name);

    const BookData* Data() const { return m_Data; }
    bool IsViewMode() const { return m_IsViewMode; }
    const std::map<int, std::string>& StepNames() const { return m_DictOfSpineAnimationName; }
    Brackwen::StoryMode::StoryCharacterIllust* PrefabSlot() const;

private:
    void UpdateImage(bool profileImage);
    void UpdateSpineAnimationName();
    void PlayFirstAnimation();
    void RunStep(int step);
    engine::Routine UpdateSpineAnimation(int step);
    engine::Routine FitSkeletonNextFrame();

    const BookData* m_Data = nullptr;
    bool m_IsLobby = false;
    bool m_IsViewMode = false;
    std::map<int, std::string> m_DictOfSpineAnimationName;
    engine::Ref<engine::SceneObject> m_PrefabSlot;
    std::optional<engine::Vector2> m_IllustOriginSize;
    std::vector<engine::spine::Slot*> m_SilhouetteSlots;
    std::vector<engine::spine::Slot*> m_CutsceneSlots;
    engine::RoutineHandle m_UpdateSpineAnimation;
    bool m_IsSettingToggles = false;
};
