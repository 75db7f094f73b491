#pragma once
#include "engine/core/Math.h"
#include "engine/ui/ContentSizeFitter.h"

// A content size fitter whose fitted size stays within a range.
class ContentSizeFitterEx : public engine::ContentSizeFitter {
public:
    engine::Vector2 sizeMin{0, 0};
    engine::Vector2 sizeMax{1920, 1080};

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void Limit(int axis);
};
