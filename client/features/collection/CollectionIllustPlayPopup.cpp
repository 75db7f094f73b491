/*
 * Shows one illustration full screen: UpdateUI picks a still image, a story prefab or a skeleton
 * by the row's type, while profile mode shows the still image whatever the type. For a skeleton,
 * the step names are built first, then PlayFirstAnimation raises the veil and RunStep starts a
 * routine that waits a frame, fits the graphic, plays the step and fades the veil. Step toggles
 * re-enter at RunStep, which keeps one step routine live at a time. Initialization moves the
 * forward object to another canvas, and DisposeObject must bring it back. Moving to a neighbouring
 * illustration is left to CollectionIllust through Notify.
 */
#include "client/features/collection/CollectionIllustPlayPopup.h"

#include <algorithm>
#include <cstdlib>

#include "client/foundation/content/BundleKind.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/foundation/core/Constants.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/render/URPManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/StoryData.h"
#include "engine/assets/AssetTypes.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}
UserStateData* State() {
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    return user && user->userState ? user->userState.get() : nullptr;
}
// Zero means no illustration is chosen; OnTouchSetLobbyBackGround writes the same value when it
// clears the choice.
int RepresentativeImage() {
    const UserStateData* state = State();
    return state ? state->representativeImage : 0;
}
bool IsCensoredRow(const BookData& row) { return row.IsPrevent && Constants::IsCensored(); }
} // namespace

void CollectionIllustTopTab::UpdateUI(const std::vector<kBUTTON>& buttons) {
    auto shown = [&buttons](kBUTTON b) { return std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
    SetShown(m_ObjectOfBack, shown(kBUTTON::Back));
    SetShown(m_ObjectOfUIHide, shown(kBUTTON::UIHide));
}

void CollectionIllustPlayPopup::MakeMaxSize(engine::Image* image, engine::Vector2 maxSize) {
    if (!image || !image->GetSprite()) return;
    const engine::Sprite& sprite = *image->GetSprite();
    if (sprite.Width() <= 0 || sprite.Height() <= 0) return;
    const float width = static_cast<float>(sprite.Width());
    const float height = static_cast<float>(sprite.Height());
    // The smaller ratio makes both sides fit. A 2000x1000 sprite in a 1000x800 box gives 0.5 and
    // 0.8, so it becomes 1000x500; a 100x100 sprite in the same box grows to 800x800.
    const float ratio = std::min(maxSize.x / width, maxSize.y / height);
    image->GetTransform()->SetSizeDelta({width * ratio, height * ratio});
}

bool CollectionIllustPlayPopup::CheckIllustOpen(int index) { return CollectionIllust::CheckIllustOpen(CollectionIllust::kTAB_TYPE::Chapter, index); }

// Splits on each underscore and keeps empty parts, so later positions don't shift: "a_b_03_12"
// gives (3, 12), while "a_b" gives (0, 0) because it has no third or fourth part.
std::pair<int, int> CollectionIllustPlayPopup::GetSpineAnimationIndex(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('_', start);
        parts.push_back(name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    auto number = [&parts](size_t i) {
        if (i >= parts.size() || parts[i].empty()) return 0;
        char* end = nullptr;
        const long value = std::strtol(parts[i].c_str(), &end, 10);
        // The whole part has to parse: for "12x" strtol stops at the "x", end is not at the
        // terminator, and the result is 0 rather than 12.
        return *end == '\0' ? static_cast<int>(value) : 0;
    };
    return {number(2), number(3)};
}

void CollectionIllustPlayPopup::Initialization() {
    SUI::Initialization();
    if (engine::SceneObject* forward = m_ObjectOfForward.Get()) {
        // Remembered before the move, since afterwards Parent() would give the popup canvas and
        // DisposeObject could not put the object back.
        m_ObjectOfForwardParent = forward->GetTransform()->Parent();
        if (CanvasManager::HasInstance())
            if (engine::Canvas* popupCanvas = CanvasManager::Instance()->GetCanvas(kTAG::PopupCanvas))
                forward->GetTransform()->SetParent(popupCanvas->GetTransform(), false);
    }
    // The listeners hold a Ref and look it up at each call, so a toggle that outlives the popup
    // finds null instead of a dangling pointer.
    engine::Ref<CollectionIllustPlayPopup> self(this);
    for (const auto& ref : m_ListOfStepToggle)
        if (engine::Toggle* toggle = ref.Get())
            toggle->OnValueChanged().AddListener([self](bool) {
                if (CollectionIllustPlayPopup* popup = self.Get()) popup->OnToggleChanged();
            });
    if (engine::Toggle* play = m_ToggleOfPlayPause.Get())
        play->OnValueChanged().AddListener([self](bool isPlay) {
            if (CollectionIllustPlayPopup* popup = self.Get()) popup->OnTouchPause(isPlay);
        });
}

void CollectionIllustPlayPopup::DisposeObject() {
    // Done before the base disposal, because the forward object hangs under the popup canvas,
    // outside this popup's own hierarchy.
    if (engine::SceneObject* forward = m_ObjectOfForward.Get())
        if (engine::Transform* parent = m_ObjectOfForwardParent.Get()) forward->GetTransform()->SetParent(parent, false);
    if (SkeletonGraphicMosaic* mosaic = m_SkeletonGraphicMosaic.Get()) mosaic->DisposeObject();
    // The handle is set only while a step routine is pending or running, because that routine
    // resets it at its end.
    if (m_UpdateSpineAnimation) {
        StopRoutine(m_UpdateSpineAnimation);
        m_UpdateSpineAnimation.reset();
    }
    SUI::DisposeObject();
}

Brackwen::StoryMode::StoryCharacterIllust* CollectionIllustPlayPopup::PrefabSlot() const {
    engine::SceneObject* obj = m_PrefabSlot.Get();
    return obj ? obj->GetComponent<Brackwen::StoryMode::StoryCharacterIllust>() : nullptr;
}

void CollectionIllustPlayPopup::UpdateUI(const BookData* data, bool isLobby) {
    m_Data = data;
    m_IsLobby = isLobby;
    if (!data) return;
    // Counts the open rows of the same resource group, this one included when it is open. At
    // exactly one there is nothing to step to, so both arrows are hidden.
    int open = 0;
    for (const BookData* row : TableManager::Instance()->GetBookDatas())
        if (row && row->BookResourceGroup == data->BookResourceGroup && row->IsOpenData()) ++open;
    SetShown(m_ObjectOfLeft, open != 1);
    SetShown(m_ObjectOfRight, open != 1);
    // Emptied here because only the skeleton branch refills it; StepNames would otherwise keep the
    // steps of the previous illustration.
    m_DictOfSpineAnimationName.clear();

    using B = CollectionIllustTopTab::kBUTTON;
    // Profile mode returns before any skeleton or prefab is loaded. Equip and Unequip are opposite
    // tests of the same index, so exactly one of them shows.
    if (isLobby) {
        if (CollectionIllustTopTab* top = m_TopTab.Get()) top->UpdateUI({B::Back});
        SetShown(m_ObjectOfEquip, RepresentativeImage() != data->Index);
        SetShown(m_ObjectOfUnequip, RepresentativeImage() == data->Index);
        SetShown(m_ObjectOfBottom, false);
        SetShown(m_ObjectOfImage, true);
        SetShown(m_ObjectOfSkeleton, false);
        SetShown(m_ObjectOfPrefab, false);
        UpdateImage(true);
        return;
    }
    if (CollectionIllustTopTab* top = m_TopTab.Get()) top->UpdateUI({B::Back, B::UIHide});
    SetShown(m_ObjectOfEquip, false);
    SetShown(m_ObjectOfUnequip, false);
    SetShown(m_ObjectOfBottom, data->Type == BookData::kTYPE::Spine);
    SetShown(m_ObjectOfImage, data->Type == BookData::kTYPE::Image);
    SetShown(m_ObjectOfSkeleton, data->Type == BookData::kTYPE::Spine);
    SetShown(m_ObjectOfPrefab, data->Type == BookData::kTYPE::Prefab);

    if (data->Type == BookData::kTYPE::Image) {
        UpdateImage(false);
    } else if (data->Type == BookData::kTYPE::Prefab) {
        auto prefab = ResourcesLoad::LoadObject<engine::Template>(
            kBUNDLE::Prefabs, std::string(ResourcesLoad::PATH_PREFAB_STORY_CHARACTER_ILLUST) + "/" + data->Image, ".prefab");
        if (prefab && m_ObjectOfPrefab.Get()) {
            if (engine::SceneObject* previous = m_PrefabSlot.Get()) engine::Object::Destroy(previous);
            engine::SceneObject* copy = engine::Instantiate(*prefab, m_ObjectOfPrefab->GetTransform());
            m_PrefabSlot = copy;
            if (Brackwen::StoryMode::StoryCharacterIllust* illust = PrefabSlot()) {
                Brackwen::StoryMode::CharacterData direction;
                direction.PartsValueA = direction.PartsValueB = direction.PartsValueC = direction.PartsValueD = true;
                illust->PlayGuidingAnimation(direction);
                copy->SetActive(true);
                illust->StartRoutine(illust->SetSkeletonFullScreen());
            }
        }
        if (URPManager::HasInstance()) URPManager::Instance()->UpdateGuidingMosaicRenderFeatureUI();
    } else if (data->Type == BookData::kTYPE::Spine) {
        std::shared_ptr<engine::spine::SkeletonData> skeletonData;
        // Cutscene skeletons are loaded by path, the others by numbers cut from the name: an Image
        // of "a_b_2_3" asks for character 2, episode 3.
        if (data->LobbyBackGroundGroup == BookData::LOBBY_BACKGROUND_GROUP::StoryCutscene) {
            skeletonData = ResourcesLoad::LoadObject<engine::spine::SkeletonData>(kBUNDLE::Cutscene, kCUTSCENE_SPINE_PATH + data->Image, ".asset");
        } else {
            const auto [character, episode] = GetSpineAnimationIndex(data->Image);
            skeletonData = ResourcesLoad::LoadSpineGuidingStory(character, episode);
        }
        engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
        if (!graphic) return;
        graphic->SetSkeletonDataAsset(skeletonData);
        graphic->Initialize(true);
        // These lists hold raw pointers to a skeleton's slots, so those of the replaced skeleton
        // are dropped even when the new data yields no skeleton.
        m_SilhouetteSlots.clear();
        m_CutsceneSlots.clear();
        if (const engine::spine::Skeleton* skeleton = graphic->Skeleton()) {
            m_SilhouetteSlots = SpineAnimationExtension::SilhouetteSlots(*skeleton);
            m_CutsceneSlots = SpineAnimationExtension::CutsceneSlots(*skeleton);
        }
        // Fully transparent until UpdateSpineAnimation sets it to white a frame later, which keeps
        // the skeleton out of sight before it is fitted and animated.
        graphic->SetColor({0, 0, 0, 0});
        StartRoutine(FitSkeletonNextFrame());
        StartRoutine(SpineAnimationExtension::MakeFullScreen(graphic, nullptr));
        UpdateSpineAnimationName();
        PlayFirstAnimation();
    }
}

engine::Routine CollectionIllustPlayPopup::FitSkeletonNextFrame() {
    co_await engine::NextFrame();
    if (engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get()) graphic->MatchRectTransformWithBounds();
}

void CollectionIllustPlayPopup::UpdateImage(bool profileImage) {
    engine::Image* image = m_ImageOfIllust.Get();
    if (!image || !m_Data) return;
    // Taken once, before the first resize. Later calls fit against this size, so a picture shrunk
    // for one illustration does not become the box for the next.
    if (!m_IllustOriginSize) m_IllustOriginSize = image->GetTransform()->SizeDelta();
    if (profileImage && m_Data->IsPrevent && Constants::IsCensoredOrQPX()) {
        ResourcesLoad::UpdateCollectionPrevent(image);
        MakeMaxSize(image, *m_IllustOriginSize);
        return;
    }
    ResourcesLoad::UpdateCollectionIllustSlot(image, *m_Data);
    // Cutscene pictures keep their own aspect within the original box; the rest take the box's
    // exact size, which also undoes an earlier MakeMaxSize.
    if (m_Data->LobbyBackGroundGroup == BookData::LOBBY_BACKGROUND_GROUP::StoryCutscene && image->GetSprite())
        MakeMaxSize(image, *m_IllustOriginSize);
    else
        image->GetTransform()->SetSizeDelta(*m_IllustOriginSize);
}

// Maps step numbers, starting at 1, to animation names and shows as many toggles as there are
// steps: with n at 3, the toggles at index 1 and 2 turn on beside the first, which is left alone.
void CollectionIllustPlayPopup::UpdateSpineAnimationName() {
    m_DictOfSpineAnimationName.clear();
    const engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    const engine::spine::SkeletonData* data = graphic ? graphic->SkeletonDataAsset().get() : nullptr;
    // A missing graphic or missing data counts as zero animations, so none of the branches below
    // dereferences a null data.
    int n = data ? static_cast<int>(data->Animations().size()) : 0;
    auto configured = [](const char* format, int i) {
        // With i at 3 the key ends in "_03". A key without a config row still fills its step, with
        // an empty name.
        const ConfigData* row = TableManager::Instance()->GetConfigData(platform::Format(format, {i}));
        return row ? row->StringValue : std::string();
    };
    if (m_Data && IsCensoredRow(*m_Data)) {
        n = std::min(n, 1);
        if (n == 1) m_DictOfSpineAnimationName[1] = data->Animations().front()->Name();
    } else if (n == 5) {
        // Skeletons with exactly five or six animations take their step names from config, so the
        // order of animations in the asset does not matter for them.
        for (int i = 1; i <= 5; ++i) m_DictOfSpineAnimationName[i] = configured("Book_GU_EP2_Button_{0:D2}", i);
    } else if (n == 6) {
        for (int i = 1; i <= 6; ++i) m_DictOfSpineAnimationName[i] = configured("Book_GU_EP3_Button_{0:D2}", i);
    } else {
        for (int i = 1; i <= n; ++i) m_DictOfSpineAnimationName[i] = data->Animations()[static_cast<size_t>(i - 1)]->Name();
    }
    // The first toggle is always there; the others show up to the number of steps.
    for (int k = static_cast<int>(m_ListOfStepToggle.size()) - 1; k >= 1; --k)
        if (engine::Toggle* toggle = m_ListOfStepToggle[static_cast<size_t>(k)].Get()) toggle->GetSceneObject()->SetActive(k < n);
}

void CollectionIllustPlayPopup::PlayFirstAnimation() {
    // SetIsOn can fire the listeners added in Initialization. The flag makes them return at once,
    // so opening plays no touch sound and step 1 is started once, by the RunStep below.
    m_IsSettingToggles = true;
    if (!m_ListOfStepToggle.empty())
        if (engine::Toggle* first = m_ListOfStepToggle.front().Get()) first->SetIsOn(true);
    if (engine::Toggle* play = m_ToggleOfPlayPause.Get()) play->SetIsOn(true);
    m_IsSettingToggles = false;
    if (engine::Image* veil = m_Veil.Get()) veil->SetColor({0, 0, 0, 1});
    RunStep(1);
}

void CollectionIllustPlayPopup::RunStep(int step) {
    // A step routine that has not finished is dropped, so touching 2 and then 3 within one frame
    // plays step 3 alone.
    if (m_UpdateSpineAnimation) StopRoutine(m_UpdateSpineAnimation);
    m_UpdateSpineAnimation = StartRoutine(UpdateSpineAnimation(step));
}

engine::Routine CollectionIllustPlayPopup::UpdateSpineAnimation(int step) {
    co_await engine::NextFrame();
    engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    if (graphic && graphic->Skeleton() && m_Data) {
        graphic->SetColor({1, 1, 1, 1});
        graphic->MatchRectTransformWithBounds();
        SpineAnimationExtension::MakeFullScreenImmediately(*graphic, nullptr);
        const bool censored = Constants::IsCensored();
        SpineAnimationExtension::SetSilhouette(m_SilhouetteSlots, censored);
        SpineAnimationExtension::SetCutscene(m_CutsceneSlots, censored);
        if (censored) {
            if (SkeletonGraphicMosaic* mosaic = m_SkeletonGraphicMosaic.Get()) mosaic->StopMosaic();
            if (engine::spine::AnimationState* state = graphic->AnimationState()) state->SetEmptyAnimation(0, 0);
        } else {
            if (URPManager::HasInstance()) URPManager::Instance()->UpdateGuidingMosaicRenderFeatureUI();
            const auto name = m_DictOfSpineAnimationName.find(step);
            if (name != m_DictOfSpineAnimationName.end()) SpineAnimationExtension::PlayGuidingAnimation(*graphic, name->second, 0, true);
            if (Constants::StorePlatform() == kSTORE_PLATFORM::QPX) {
                // The mosaic is attached at the end of the frame in which the new animation was
                // started. The earlier one is disposed first, and the graphic is read again
                // because it may have gone during the wait.
                co_await engine::EndOfFrame();
                if (SkeletonGraphicMosaic* mosaic = m_SkeletonGraphicMosaic.Get()) {
                    mosaic->DisposeObject();
                    if (engine::spine::SkeletonGraphic* g = m_SkeletonGraphic.Get()) mosaic->PlayMosaic(*g);
                }
            }
        }
    }
    // Kept outside the check above so the veil lifts even when there is no skeleton to show;
    // otherwise the screen would stay black.
    if (engine::Image* veil = m_Veil.Get()) engine::DOFade(veil, 0, kVEIL_SECONDS)->SetEase(engine::kEASE::OutExpo);
    m_UpdateSpineAnimation.reset();
}

void CollectionIllustPlayPopup::OnToggleChanged() {
    if (m_IsSettingToggles) return;
    // A toggle turning off comes with another turning on; the one on picks the step.
    for (size_t k = 0; k < m_ListOfStepToggle.size(); ++k) {
        engine::Toggle* toggle = m_ListOfStepToggle[k].Get();
        if (toggle && toggle->IsOn()) {
            SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
            // Steps count from 1 while the list counts from 0: the third toggle, k at 2, runs step
            // 3.
            RunStep(static_cast<int>(k) + 1);
            return;
        }
    }
}

void CollectionIllustPlayPopup::OnTouchPause(bool isPlay) {
    if (m_IsSettingToggles) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    if (engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get()) graphic->SetFreeze(!isPlay);
}

void CollectionIllustPlayPopup::OnTouchHideUI() {
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    m_IsViewMode = !m_IsViewMode;
    SetShown(m_ObjectOfViewModeScreen, m_IsViewMode);
    for (const auto& obj : m_ListOfOfViewModeScreen) SetShown(obj, !m_IsViewMode);
    // The bottom bar comes back for a skeleton only, the same rule UpdateUI applies outside
    // profile mode; an image or prefab has no steps for it to drive.
    SetShown(m_ObjectOfBottom, !m_IsViewMode && m_Data && m_Data->Type == BookData::kTYPE::Spine);
}

void CollectionIllustPlayPopup::OnTouchLeftButton() { UIInstanceManager::Instance()->Notify<CollectionIllust>(CollectionIllust::kNOTIFY::OnTouchLeft); }

void CollectionIllustPlayPopup::OnTouchRightButton() { UIInstanceManager::Instance()->Notify<CollectionIllust>(CollectionIllust::kNOTIFY::OnTouchRight); }

void CollectionIllustPlayPopup::OnTouchSetLobbyBackGround() {
    if (!m_Data) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
    UserStateData* state = State();
    const int index = m_Data->Index;
    // The server takes the chosen index sent again as clearing it.
    NetworkManager::Instance()->ReqChangeImage(index, nullptr);
    // Compared before the local state changes, or the choice would always look equipped. With 12
    // stored, touching 12 stores 0 and shows the unequip toast; touching 15 stores 15.
    const bool isEquipped = RepresentativeImage() == index;
    // Set without waiting for a reply, as the request above carries no callback.
    if (state) state->representativeImage = isEquipped ? 0 : index;
    UIToastCanvas::Instance()->ShowToast(isEquipped ? kUSER_PROFILE_UNEQUIP_ILLUST_STRING : kUSER_PROFILE_EQUIP_ILLUST_STRING, false);
    UIInstanceManager::Instance()->Destroy<CollectionIllustPlayPopup>();
    UIInstanceManager::Instance()->Destroy<CollectionIllust>();
}

void CollectionIllustPlayPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CollectionIllustPlayPopup>(); }
