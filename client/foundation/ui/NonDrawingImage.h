#pragma once
#include "engine/ui/Graphic.h"

// A graphic that draws nothing and still takes touches: an invisible hit area.
class NonDrawingImage : public engine::MaskableGraphic {};
