#pragma once
#include <string>
#include <utility>
#include <vector>

#include <tsl/ordered_set.h>

#include "engine/core/Math.h"
#include "platform/RecordMapping.h"

// The stage-map file of a chapter, as the stage-map editor writes it.
namespace Brackwen::StageNodeTool {

class StageBackgroundData {
public:
    StageBackgroundData() = default;
    StageBackgroundData(int order, std::string path) : Order(order), Path(std::move(path)) {}

    int Order = 0;
    // Inside the packs' resource root, with the extension.
    std::string Path;
    // The pack holding the picture; compared in lower case.
    std::string AssetBundle;
    BRACKWEN_FIELDS(Order, Path, AssetBundle)
};

class StageNodeData {
public:
    class Vec2Data {
    public:
        Vec2Data() = default;
        explicit Vec2Data(engine::Vector2 vector) : X(vector.x), Y(vector.y) {}

        float X = 0;
        float Y = 0;
        BRACKWEN_FIELDS(X, Y)

        engine::Vector2 ToVector2() const { return {X, Y}; }
    };

    // Index of the chapter's stage-group row the node shows.
    int StageIndex = 0;
    // StageIndex of each following node, in the order they were linked.
    tsl::ordered_set<int> NextStageIndex;
    Vec2Data AnchoredPosition;
    BRACKWEN_FIELDS(StageIndex, NextStageIndex, AnchoredPosition)
};

class StageJsonData {
public:
    // From the left end of the map to the right end.
    std::vector<StageBackgroundData> Background;
    std::vector<StageNodeData> Node;
    BRACKWEN_FIELDS(Background, Node)
};

} // namespace Brackwen::StageNodeTool
