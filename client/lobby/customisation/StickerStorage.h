#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
class Transform;
}

// One placed sticker, the way the device keeps it.
struct StickerState {
    int ItemId = 0;
    engine::Vector2 AnchoredPos;
    engine::Vector2 SizeDelta;
    float RotationZ = 0;
    bool FlipX = false;
    int SiblingIndex = 0;
};

// The lobby's sticker layout, per account, in the preference store only.
class StickerStorage {
public:
    static constexpr const char* Key = "StickerSave";
    // A document holds at most this many stickers; more are dropped on load.
    static constexpr size_t kMAX_STICKERS = 10;

    struct Wrapper {
        std::string Uid;
        std::vector<StickerState> Items;
    };

    static std::string BuildKey(const std::string& uid) { return std::string(Key) + "_" + uid; }
    // Every sticker under the area (inactive ones too), in order, written and flushed.
    static void Save(engine::Transform* area, const std::string& uid);
    // The area's children replaced by the saved stickers; nothing without a readable document.
    static void Load(engine::Transform* area, const std::string& stickerTemplate, bool editable, const std::string& uid);

    // Every child of the area removed at once, last to first.
    static void RemoveAll(engine::Transform* area);

    static std::string ToJson(const Wrapper& wrapper);
    // False for a text that is not a document with "Items".
    static bool FromJson(const std::string& text, Wrapper& out);
};
