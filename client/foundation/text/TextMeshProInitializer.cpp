/*
 * Awake writes the text for m_TextCode through TMPExtension, from the table chosen by m_Type, then
 * disables the component; it does not follow later table loads.
 */
#include "client/foundation/text/TextMeshProInitializer.h"

#include "client/foundation/text/TMPExtension.h"

void TextMeshProInitializer::Awake() {
    if (m_Type == kTYPE::Bundle)
        TMPExtension::SetBundleText(m_Text.Get(), m_TextCode);
    else if (m_Type == kTYPE::Local)
        TMPExtension::SetLocalText(m_Text.Get(), m_TextCode);
    DisposeObject();
}

void TextMeshProInitializer::DisposeObject() { SetEnabled(false); }

void TextMeshProInitializer::Reset() { m_Text = GetComponent<engine::Text>(); }
