#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"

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
