#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"

struct CharacterData;

// The viewer's growth pages. They keep the rows they were asked to show, and
// how often their back was asked, until the pages themselves are built.
class CollectionCharacterPage : public SBehaviour {
public:
    void UpdateUI(const CharacterData* data) { m_Requests.push_back(data); }
    // Whether the page's info panel is open and Back should close it first.
    bool IsHaveToClose() const { return m_IsInfoOpen; }
    void OnTouchBack() {
        ++m_BackCount;
        m_IsInfoOpen = false;
    }
    void SetInfoOpen(bool isOpen) { m_IsInfoOpen = isOpen; }
    // The player of the page's info clips: (clip value, callback at its end).
    void SetAnimationPlayer(std::function<void(int, std::function<void()>)> player) { m_AnimationPlayer = std::move(player); }

    const std::vector<const CharacterData*>& Requests() const { return m_Requests; }
    int BackCount() const { return m_BackCount; }

protected:
    std::function<void(int, std::function<void()>)> m_AnimationPlayer;

private:
    std::vector<const CharacterData*> m_Requests;
    int m_BackCount = 0;
    bool m_IsInfoOpen = false;
};

class CollectionCharacterEsperDetail : public CollectionCharacterPage {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperDetail")
};
class CollectionCharacterEsperSkill : public CollectionCharacterPage {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperSkill")
};
class CollectionCharacterEsperMemoryImprint : public CollectionCharacterPage {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterEsperMemoryImprint")
};
class CollectionCharacterGuideCardList : public CollectionCharacterPage {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterGuideCardList")
};

// The zoom viewer of a character's art; it keeps the rows it was asked to
// show until the viewer itself is built.
class CollectionCharacterRotation : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterRotation")
    void UpdateUI(const CharacterData* data) { m_Requests.push_back(data); }
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    const std::vector<const CharacterData*>& Requests() const { return m_Requests; }

private:
    std::vector<const CharacterData*> m_Requests;
};
