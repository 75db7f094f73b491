#pragma once
#include "engine/scene/Transform.h"

namespace Brackwen::Lobby {

class ChangePanel;

// The change panel's slot templates, under their pack paths.
void RegisterCustomisationTemplates();
// The change panel over the whole lobby, hidden.
ChangePanel* BuildChangePanel(engine::Transform* parent);

} // namespace Brackwen::Lobby
