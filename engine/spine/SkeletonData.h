#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/Math.h"

namespace engine::spine {

// Setup values of one bone. Bones are listed parents first; the first is the root.
struct BoneData {
    int Index = 0;
    std::string Name;
    int Parent = -1;  // index of the parent bone, -1 for the root
    std::vector<int> Children;
    float X = 0;
    float Y = 0;
    float Rotation = 0;  // degrees, counter-clockwise
    float ScaleX = 1;
    float ScaleY = 1;
};

struct SlotData {
    int Index = 0;
    std::string Name;
    int Bone = 0;
    Color SetupColor = Color::White();
    std::string AttachmentName;  // shown in the setup pose; empty for none
};

enum class kATTACHMENT_TYPE { Region, BoundingBox };

// What a slot shows: a rectangle (a region of the atlas) or an invisible polygon used for hits.
// Coordinates are in the slot's bone space.
struct Attachment {
    std::string Name;
    kATTACHMENT_TYPE Type = kATTACHMENT_TYPE::Region;
    // Region: centre offset, rotation in degrees and size.
    float X = 0;
    float Y = 0;
    float Rotation = 0;
    float Width = 0;
    float Height = 0;
    // Bounding box: the polygon's corners in order.
    std::vector<Vector2> Vertices;
};

// Attachments by (slot, name).
class Skin {
public:
    explicit Skin(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }

    // False when the slot already has an attachment of that name in this skin.
    bool AddAttachment(int slotIndex, Attachment attachment);
    // Counts the attachments added to any skin (what skeletons looked up may have moved).
    static uint64_t Edits() { return s_Edits; }
    // Null when absent.
    const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    // Every attachment of a slot, in the order they were added.
    std::vector<const Attachment*> GetAttachments(int slotIndex) const;

private:
    struct Entry {
        int Slot;
        Attachment Value;
    };
    std::string m_Name;
    std::vector<Entry> m_Entries;
    static inline uint64_t s_Edits = 0;
};

// An event the animations may fire, with its default values.
struct EventData {
    std::string Name;
    int Int = 0;
    float Float = 0;
    std::string String;
};

// One firing of an event inside an animation.
struct AnimationEvent {
    float Time = 0;
    const EventData* Data = nullptr;
    int Int = 0;
    float Float = 0;
    std::string String;

    const std::string& Name() const { return Data->Name; }
};

// Keys of one bone inside an animation; values between keys are linear.
struct BoneTimeline {
    struct RotateKey {
        float Time;
        float Angle;  // degrees added to the setup rotation
    };
    struct TranslateKey {
        float Time;
        float X;  // added to the setup position
        float Y;
    };
    int Bone = 0;
    std::vector<RotateKey> Rotate;
    std::vector<TranslateKey> Translate;
};

class Animation {
public:
    Animation(std::string name, float duration) : m_Name(std::move(name)), m_Duration(duration) {}

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    // Sorted by time.
    const std::vector<AnimationEvent>& Events() const { return m_Events; }
    const std::vector<BoneTimeline>& BoneTimelines() const { return m_BoneTimelines; }

    // The animation that holds nothing; tracks use it to fade out to the setup pose.
    static const Animation& Empty();

private:
    friend class SkeletonJson;
    std::string m_Name;
    float m_Duration;
    std::vector<AnimationEvent> m_Events;
    std::vector<BoneTimeline> m_BoneTimelines;
};

// A skeleton's shared description: bones, slots, skins, events and animations.
//
// Our JSON format (every list keeps its order; names are unique within a list, case matters):
//   {
//     "bones": [ { "name": "root" },
//                { "name": "hip", "parent": "root", "x": 0, "y": 10, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "body", "bone": "hip", "color": "ffffffff", "attachment": "body" } ],
//     "skins": [ { "name": "default",
//                  "attachments": [
//                    { "slot": "body", "name": "body", "type": "region",
//                      "x": 0, "y": 0, "rotation": 0, "width": 100, "height": 200 },
//                    { "slot": "body", "name": "hit", "type": "boundingbox",
//                      "vertices": [ x0, y0, x1, y1, x2, y2 ] } ] } ],
//     "events": [ { "name": "hit", "int": 0, "float": 0, "string": "" } ],
//     "animations": [
//       { "name": "Idle", "duration": 1.5,
//         "events": [ { "time": 0.5, "name": "hit", "int": 2 } ],
//         "bones": [ { "bone": "hip",
//                      "rotate": [ { "time": 0, "angle": 0 }, { "time": 1.5, "angle": 30 } ],
//                      "translate": [ { "time": 0, "x": 0, "y": 0 } ] } ] } ]
//   }
// Only "bones" is required, with at least the root; every other member may be left out. Numbers
// default to 0 (scales and colours to 1), "type" to "region". The first bone has no parent and
// every later one names a parent listed before it. "color" is RRGGBB or RRGGBBAA in hexadecimal.
// A bounding box has at least three corners. An animation's "duration" defaults to its last key
// or event; keys and events lie between 0 and the duration, and an event names an entry of
// "events" (its values default to that entry's). A skin named "default" is the default skin,
// whose attachments serve every other skin that lacks them.
class SkeletonData : public AssetObject {
public:
    // Null, with the reason, when the text is not valid JSON or breaks the format above.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view text, std::string name, std::string& error);

    explicit SkeletonData(std::string name) : AssetObject(std::move(name)) {}

    const std::vector<BoneData>& Bones() const { return m_Bones; }
    const std::vector<SlotData>& Slots() const { return m_Slots; }
    const std::vector<std::shared_ptr<Skin>>& Skins() const { return m_Skins; }
    const std::vector<EventData>& Events() const { return m_Events; }
    const std::vector<std::shared_ptr<Animation>>& Animations() const { return m_Animations; }

    // The skin named "default", or null.
    const Skin* DefaultSkin() const { return m_DefaultSkin; }

    // Exact, case-sensitive lookups; null (or -1) when absent.
    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

private:
    friend class SkeletonJson;
    std::vector<BoneData> m_Bones;
    std::vector<SlotData> m_Slots;
    std::vector<std::shared_ptr<Skin>> m_Skins;
    const Skin* m_DefaultSkin = nullptr;
    // Stable addresses: animations point into this list.
    std::vector<EventData> m_Events;
    std::vector<std::shared_ptr<Animation>> m_Animations;
};

// Registers the loader of skeleton assets (kind "skeleton", a file in the format above) as
// SkeletonData. Call once at start-up, before packs are read; calling again is harmless.
void RegisterSpineAssetLoaders();

} // namespace engine::spine
