#pragma once
#include "client/features/gacha/CollectionMenuFullPopup.h"
#include "client/foundation/ui/SUI.h"

class ActorData;
class ChapterGroupData;

// The story collection, on its main-story or side-story tab.
class CollectionStory : public SUI {
public:
    enum class kTAB_TYPE { MainStory = 0, SideStory = 1 };
    void UpdateUI(kTAB_TYPE tabType) { m_TabType = tabType; }
    using SUI::UpdateUI;
    kTAB_TYPE TabType() const { return m_TabType; }

private:
    kTAB_TYPE m_TabType = kTAB_TYPE::MainStory;
};

// The chapter list of one chapter group in the story collection.
class CollectionStoryChapterListPopup : public SUI {
public:
    void UpdateUI(const ChapterGroupData* data) { m_ChapterData = data; }
    using SUI::UpdateUI;
    const ChapterGroupData* ChapterData() const { return m_ChapterData; }

private:
    const ChapterGroupData* m_ChapterData = nullptr;
};

// One esper's guiding stories; it remembers the screen it returns to.
class GuidingStory : public SUI {
public:
    enum class kCALL_TYPE { Collection = 1, CharacterInformation = 2, Lobby = 3, Tutorial = 4 };
    void UpdateUI(const ActorData* data, kCALL_TYPE callType) {
        m_ActorData = data;
        m_CallType = callType;
    }
    using SUI::UpdateUI;
    const ActorData* Esper() const { return m_ActorData; }
    kCALL_TYPE CallType() const { return m_CallType; }

private:
    const ActorData* m_ActorData = nullptr;
    kCALL_TYPE m_CallType = kCALL_TYPE::Collection;
};

// The collection screens' templates.
void RegisterCollectionScreenTemplates();
