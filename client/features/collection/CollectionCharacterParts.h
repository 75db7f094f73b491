/*
 * Declares the widgets that the collection's character viewer is built from, and holds the tab
 * column template whole, since its code must be visible where it is instantiated. Public Ref
 * members are the scene links, while state and callbacks stay private, apart from the panel's
 * m_PositionCallback. The viewer passes data in through UpdateUI and registers setters' callbacks
 * to hear about touches. The custom panel is given its faces as a map of the kind
 * GetSpineAnimationName returns, which ties it to the standing without either holding the other.
 */
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// A forward declaration is enough, because this header only passes the type by pointer.
struct ConfigData;

// Back, Home and Help of the viewer's top bar.
class CollectionCharacterTopTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterTopTab")
    enum class kBUTTON { Back = 0, Home = 1, Help = 2 };
    engine::Ref<engine::SceneObject> m_ObjectOfBack;
    engine::Ref<engine::SceneObject> m_ObjectOfHome;
    engine::Ref<engine::SceneObject> m_ObjectOfHelp;
    // Hides all three, then shows those listed.
    void UpdateUI(const std::vector<kBUTTON>& buttons);
};

// A column of tab slots, one on at a time.
template <typename TAB>
class CollectionCharacterLeftTab : public SBehaviour {
public:
    // Two objects per tab, one drawn when it is selected and one when it is not. A slot whose tab
    // is left unset holds the enum's zero value, None.
    struct Slot {
        TAB tab{};
        engine::Ref<engine::SceneObject> on;
        engine::Ref<engine::SceneObject> off;
    };
    std::vector<Slot> m_ListOfSlot;

    // Every slot's touch marks its tab, then calls back with it.
    void SetOnTouchCallback(std::function<void(TAB)> callback) { m_Callback = std::move(callback); }
    void OnTouchSlot(TAB tab) {
        // Marked before the callback, so the column already shows the new tab while the callback
        // runs.
        UpdateUI(tab);
        if (m_Callback) m_Callback(tab);
    }
    // Changes only the marks and calls nobody, so the viewer can select a tab from code without
    // starting the touch path. A tab that no slot carries, such as None in a usual column, leaves
    // all slots off.
    void UpdateUI(TAB tab) {
        for (const Slot& slot : m_ListOfSlot) {
            if (engine::SceneObject* o = slot.on.Get()) o->SetActive(slot.tab == tab);
            if (engine::SceneObject* o = slot.off.Get()) o->SetActive(slot.tab != tab);
        }
    }

private:
    std::function<void(TAB)> m_Callback;
};

// Touches hand these values to the viewer. None is zero, so a value-initialised tab means that
// nothing is selected.
enum class kCOLLECTION_ESPER_TAB { None = 0, Profile = 1, Detail = 2, Skill = 3, MemoryImprint = 4 };
enum class kCOLLECTION_GUIDE_TAB { None = 0, Profile = 1, GuideList = 2 };

// Fixes the template to one tab enum, so a guide tab cannot be passed to this column by mistake.
class CollectionCharacterEsperLeftTab : public CollectionCharacterLeftTab<kCOLLECTION_ESPER_TAB> {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperLeftTab")
    using kTAB_TYPE = kCOLLECTION_ESPER_TAB;
};

class CollectionCharacterGuideLeftTab : public CollectionCharacterLeftTab<kCOLLECTION_GUIDE_TAB> {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterGuideLeftTab")
    using kTAB_TYPE = kCOLLECTION_GUIDE_TAB;
};

// The character's standing skeleton, playing a face over "Idle".
class CollectionCharacterStanding : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterStanding")
    enum class kPOS_TYPE { Default = 0, Custom = 1 };
    // Anchored x positions, not offsets: UpdatePosition moves to -130 or 10 whatever the current
    // place, a way of 140 units in half a second between the two.
    static constexpr float kDEFAULT_STANDING_POS = -130;
    static constexpr float kCOSTUME_STANDING_POS = 10;
    static constexpr float kMOVE_SECONDS = 0.5f;
    // Looked for anywhere in the animation name and case-sensitive, so "face_1" does not match.
    static constexpr const char* kANIMATION_FACE_CONTAINS = "Face";

    engine::Ref<engine::spine::SkeletonGraphic> m_SkeletonGraphic;

    // Loads and starts the character's skeleton and returns the face to 0. The art becomes visible
    // a frame later, and a null character switches the object off.
    void UpdateUI(const CharacterData* data);
    void UpdateFace(int face);
    // The art stays as it is: only the outfit button follows the costume.
    void UpdateCostume(int costume) {}
    // Slides to the place for the given mode. The face and costume toggles reach it through the
    // panel's position callback, where true stands for the costume page.
    void UpdatePosition(kPOS_TYPE pos);
    // The skeleton's face animations, numbered from 1 in skeleton order,
    // narrowed by the character's face-limit row when it has one.
    std::map<int, std::string> GetSpineAnimationName() const;
    // Static and free of scene state, so it can be run on any skeleton data. A null limit means no
    // narrowing.
    static std::map<int, std::string> FaceAnimations(const engine::spine::SkeletonData& data, const ConfigData* limit);

    int CurrentFace() const { return m_CurrentFace; }

private:
    engine::Routine FitAfterFrame();

    // Not owned; used again after UpdateUI to look up the face-limit row.
    const CharacterData* m_Data = nullptr;
    // Kept so that the next move can stop this one if it is still playing.
    engine::TweenPtr m_PositionTween;
    int m_CurrentFace = 0;
};

// One face of the custom panel.
class CollectionFaceCustomSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionFaceCustomSlot")
    static constexpr const char* kFACE = "Collection_FaceType_{0:D2}";
    // Id of the caption for index 0; the others follow by index.
    static constexpr int kSTRING = 330100;

    engine::Ref<engine::Image> m_ImageOfFace;
    engine::Ref<engine::Text> m_TextOfFace;
    // Switched on and off together as the selection mark, and read back by IsSelected.
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfObject;

    void UpdateUI(int index);
    void UpdateSelect(bool isSelected);
    // Set again at each fill by the panel. The callback receives the slot's index, not the slot.
    void SetCallback(std::function<void(int)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    int Index() const { return m_Index; }
    bool IsSelected() const;

private:
    int m_Index = 0;
    std::function<void(int)> m_Callback;
};

// The custom mode's panel: faces to try on the standing and the costumes.
class CollectionCharacterCustom : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterCustom")
    engine::Ref<engine::SceneObject> m_ObjectOfFacePage;
    engine::Ref<engine::SceneObject> m_ObjectOfCostumePage;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfFace;
    // Resource name of the face cell, loaded as the list's template when the list has none yet.
    std::string m_ObjectOfFaceSlot;
    engine::Ref<engine::Toggle> m_ToggleOfFace;
    engine::Ref<engine::Toggle> m_ToggleOfCostume;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfCostumeChangeButton;
    // On only while the current costume has IsOutfit set. It is updated in SetCostume, not in
    // UpdateUI.
    engine::Ref<engine::SceneObject> m_ObjectOfButton;
    // Where the face and costume toggles tell the viewer to move the standing.
    std::function<void(bool isCustomPosition)> m_PositionCallback;

    // Takes the map by value and moves it in, so a caller can hand over a temporary without a
    // copy.
    void UpdateUI(const CharacterData* data, std::map<int, std::string> faces);
    void UpdateDefault();
    void SetFaceChangeCallback(std::function<void(int)> callback) { m_FaceChangeCallback = std::move(callback); }
    void SetCostumeChangeCallback(std::function<void(int)> callback) { m_CostumeChangeCallback = std::move(callback); }
    void UpdateFaceSlots();
    // Selects a face, reports it and remarks the live cells. It does not check the index against
    // the face count, so pass one that came from a cell.
    void OnTouchFaceSlot(int index);
    void OnTouchFaceButton(bool isOn);
    void OnTouchCostumeButton(bool isOn);
    // Steps one costume back or forward through SetCostume, which holds the index inside the row's
    // list.
    void OnTouchCostumeLeft();
    void OnTouchCostumeRight();

    int CurrentFaceIndex() const { return m_CurrentFaceIndex; }
    int CurrentCostumeIndex() const { return m_CurrentCostumeIndex; }
    const std::map<int, std::string>& Faces() const { return m_SpineAnimationName; }

private:
    void SetCostume(int index);

    const CharacterData* m_Data = nullptr;
    // Its number of entries is the number of face cells in the list.
    std::map<int, std::string> m_SpineAnimationName;
    // The one source for the face mark: fills and touches both compare cell indexes with it.
    int m_CurrentFaceIndex = 0;
    int m_CurrentCostumeIndex = 0;
    std::function<void(int)> m_FaceChangeCallback;
    std::function<void(int)> m_CostumeChangeCallback;
};

// The profile panel: name, description, the profile lines that have texts,
// team and element.
class CollectionCharacterProfile : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterProfile")
    // The ten profile lines, in this order.
    enum class kLINE { Title = 0, Age, Height, Birth, Team, Time, Ability, Break, Objective, Voice, Count };
    // The object is what gets hidden, the text what gets written. Either may be missing without
    // harm to the other.
    struct Line {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Text> text;
    };
    // Indexed by the kLINE value, so the entries must stand in the enum's order: Team is 4 and
    // therefore takes the fifth entry. A new line has to be added to both.
    std::vector<Line> m_ListOfLine;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfDesc;
    engine::Ref<engine::SceneObject> m_ObjectOfElemental;
    engine::Ref<engine::Image> m_ImageOfElemental;
    engine::Ref<engine::SceneObject> m_ObjectOfElementalText;
    engine::Ref<engine::Text> m_TextOfElemental;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideDeco;
    engine::Ref<engine::SceneObject> m_GachaIllustButton;

    void UpdateUI(const CharacterData* data);
    void SetOnRotationCallback(std::function<void()> callback) { m_RotationCallback = std::move(callback); }
    void SetOnHideUICallback(std::function<void()> callback) { m_HideUICallback = std::move(callback); }
    void SetOnFaceCallback(std::function<void()> callback) { m_FaceCallback = std::move(callback); }
    void OnTouchFace();
    void OnTouchHide();
    void OnTouchRotation();
    void OnTouchCutScene();

    bool IsLineShown(kLINE line) const;
    // Returns an empty string when the entry or its text widget is missing.
    std::string LineText(kLINE line) const;

private:
    // Not owned, and replaced even by null. The zoom and cutscene screens opened from here receive
    // this same pointer.
    const CharacterData* m_Data = nullptr;
    std::function<void()> m_RotationCallback;
    std::function<void()> m_HideUICallback;
    std::function<void()> m_FaceCallback;
};
