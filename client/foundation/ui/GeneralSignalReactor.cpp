/*
 * Applies one enabled state to each listed animator, skipping empty references.
 */
#include "client/foundation/ui/GeneralSignalReactor.h"

void GeneralSignalReactor::SetAnimatorsEnabled(bool isEnabled) {
    for (auto& animator : m_Animators)
        if (auto* a = animator.Get()) a->SetEnabled(isEnabled);
}
