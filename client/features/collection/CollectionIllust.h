#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "client/features/collection/CollectionCharacterParts.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"

struct BookData;

// One illustration of the archive: its thumbnail, or the locked look; marks
// for a withheld scene, the profile's choice and an animated illustration.
class CollectionIllustListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionIllustListSlot")
    engine::Ref<engine::SceneObject> m_ObjectOfEnable;
    engine::Ref<engine::Image> m_ImageOfIllust;
    engine::Ref<engine::SceneObject> m_ObjectOfPlayIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfCensored;
    engine::Ref<engine::SceneObject> m_ObjectOfProfileEquip;

    void UpdateUI(const BookData* data, bool isOpen, bool isProfile);
    void SetCallback(std::function<void(const BookData*)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    const BookData* Data() const { return m_Data; }

private:
    const BookData* m_Data = nullptr;
    std::function<void(const BookData*)> m_Callback;
    std::optional<engine::Vector2> m_IllustOriginSize;
};

class CollectionIllustLeftTabSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionIllustLeftTabSlot")
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOn;
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOff;
    int m_TabType = 0;
    void UpdateUI(int tab);
    void SetCallback(std::function<void(int)> callback) { m_Callback = std::move(callback); }
    void OnTouch();

private:
    std::function<void(int)> m_Callback;
};

// The archive's tabs: a touch marks its tab, then tells the archive.
class CollectionIllustLeftTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionIllustLeftTab")
    std::vector<engine::Ref<CollectionIllustLeftTabSlot>> m_ListOfSlot;
    void InitOnTouchCallback(std::function<void(int)> callback);
    void UpdateUI(int tab);
};

// The archive of illustrations, by tab; opened from the player profile it
// also chooses the profile's representative illustration.
class CollectionIllust : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionIllust")
    enum class kTAB_TYPE { Chapter = 0, Guiding = 1, Event = 2 };
    enum class kNOTIFY { OnTouchLeft = 0, OnTouchRight = 1 };
    static constexpr int kLOCK_ILLUST_STRING = 330220;
    static constexpr int kSOUND_OPEN = 2;
    static constexpr int kSOUND_LOCKED = 13;
    static constexpr int kSOUND_STEP = 1;
    static constexpr int kSOUND_CLOSE = 7;

    engine::Ref<CollectionCharacterTopTab> m_TopTab;
    engine::Ref<CollectionIllustLeftTab> m_LeftTab;
    engine::Ref<engine::RecyclingScrollList> m_ScrollRect;
    std::string m_ObjectOfSlot;

    void Initialization() override;
    void UpdateUI(kTAB_TYPE tabType, bool isLobby);
    using SUI::UpdateUI;
    void Notify(const std::any& notice) override;
    void OnTouchLeftTab(int tab);
    void OnTouchSlotEvent(const BookData* data);
    void OnEscapeEvent() override;
    void OnTouchHome();
    // Whether the player has opened the row (a cleared stage or an owned item of it).
    static bool CheckIllustOpen(kTAB_TYPE type, int index);
    // Whether a guiding story's illustration is open: the player owns the esper whose
    // side stories hold it, has cleared its stage, and the esper's promotion opens it.
    static bool CheckGuidingIllustOpen(int index);

    kTAB_TYPE TabType() const { return m_TabType; }
    bool IsLobby() const { return m_IsLobby; }
    const std::vector<const BookData*>& Rows() const { return m_ListOfResourcesDatas; }
    const BookData* SelectedData() const { return m_SelectedData; }

private:
    void UpdateDatas();
    void UpdateSlots();

    kTAB_TYPE m_TabType = kTAB_TYPE::Chapter;
    bool m_IsLobby = false;
    std::vector<const BookData*> m_ListOfResourcesDatas;
    const BookData* m_SelectedData = nullptr;
};
