#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"

struct CharacterData;

// The archive's viewer of one character. For now it keeps the rows it was
// asked to show; the standing, tabs and pages come with the viewer itself.
class CollectionCharacter : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacter")
    void UpdateUI(const CharacterData* data) { m_ListOfData.push_back(data); }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    // Every row asked for, in order; the last is the one shown.
    const std::vector<const CharacterData*>& Requests() const { return m_ListOfData; }

private:
    std::vector<const CharacterData*> m_ListOfData;
};

// The archive of illustrations: chapters, guiding stories and events. It keeps the
// requests it was given until the archive itself is built.
class CollectionIllust : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionIllust")
    enum class kTAB_TYPE { Chapter = 0, Guiding = 1, Event = 2 };
    struct Request {
        kTAB_TYPE tabType;
        bool isProfile;
    };
    void UpdateUI(kTAB_TYPE tabType, bool isProfile) { m_Requests.push_back({tabType, isProfile}); }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    const std::vector<Request>& Requests() const { return m_Requests; }

private:
    std::vector<Request> m_Requests;
};
