#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

// Fills a text from a text id when it is created, then switches itself off.
// The fields are set by the template that carries it.
class TextMeshProInitializer : public SBehaviour {
public:
    enum class kTYPE { Local = 0, Bundle = 1 };

    engine::Ref<engine::Text> m_Text;
    int m_TextCode = 0;
    kTYPE m_Type = kTYPE::Bundle;

    // Only disables the component.
    void DisposeObject() override;
    // Editor step: takes the text component of the same object.
    void Reset();

protected:
    void Awake() override;
};
