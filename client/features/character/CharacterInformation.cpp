#include "client/features/character/CharacterInformation.h"

#include "client/foundation/ui/ScreenTemplate.h"

void CharacterInformation::RegisterTemplate() { RegisterScreenTemplate<CharacterInformation>(); }

engine::Event<CharacterInformation::kANIMATION>& CharacterInformation::OnAnimationStart() {
    static engine::Event<kANIMATION> event;
    return event;
}

engine::Event<CharacterInformation::kANIMATION>& CharacterInformation::OnAnimationEnd() {
    static engine::Event<kANIMATION> event;
    return event;
}
