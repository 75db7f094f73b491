/*
 * Turns JSON text into the shared, name-indexed description that skeletons are posed from, and
 * answers the lookups on it. FromJson parses the text and hands the document to SkeletonJson,
 * which fills a new SkeletonData list by list: bones, slots, skins, events, then animations. That
 * order matters, because names are resolved against lists already read and stored as indices or
 * pointers. The first broken rule stops the read, puts one message in the caller's error string
 * and drops the half-filled data. The lookups are linear searches, so a caller that needs a result
 * repeatedly does well to keep it.
 */
#include "engine/spine/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

namespace engine::spine {

using Json = nlohmann::ordered_json;

// Refuses a second attachment with the same slot and name and then leaves the edit count alone. A
// successful add raises the count shared by all skins, since push_back may reallocate m_Entries
// and leave pointers handed out by GetAttachment dangling; a skeleton can compare the count to
// know when to look up again.
bool Skin::AddAttachment(int slotIndex, Attachment attachment) {
    if (GetAttachment(slotIndex, attachment.Name)) return false;
    ++s_Edits;
    m_Entries.push_back({slotIndex, std::move(attachment)});
    return true;
}

// The result points into m_Entries, so it holds only until the next AddAttachment on this skin.
// The same name may occur under several slots, hence both parts are compared.
const Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
    for (const auto& e : m_Entries)
        if (e.Slot == slotIndex && e.Value.Name == name) return &e.Value;
    return nullptr;
}

std::vector<const Attachment*> Skin::GetAttachments(int slotIndex) const {
    std::vector<const Attachment*> out;
    for (const auto& e : m_Entries)
        if (e.Slot == slotIndex) out.push_back(&e.Value);
    return out;
}

// One instance is built on first use and lives until the program ends, so its address is stable
// and callers may hold the reference.
const Animation& Animation::Empty() {
    static const Animation empty("<empty>", 0);
    return empty;
}

// Uses the index as a position in m_Bones. This works because ReadBones gives each bone the Index
// of the place it is pushed to; reordering the list would break it.
const BoneData* SkeletonData::FindBone(std::string_view name) const {
    int i = FindBoneIndex(name);
    return i < 0 ? nullptr : &m_Bones[static_cast<std::size_t>(i)];
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (const auto& b : m_Bones)
        if (b.Name == name) return b.Index;
    return -1;
}

// Relies on the same match of Index and list position as FindBone, kept by ReadSlots.
const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &m_Slots[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (const auto& s : m_Slots)
        if (s.Name == name) return s.Index;
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : m_Skins)
        if (s->Name() == name) return s.get();
    return nullptr;
}

// The address returned lies inside m_Events, and AnimationEvent::Data keeps it, so the list must
// not grow or be reordered once animations have been read.
const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& e : m_Events)
        if (e.Name == name) return &e;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : m_Animations)
        if (a->Name() == name) return a.get();
    return nullptr;
}

// Reads the format documented in SkeletonData.h. Every check names where the data went wrong.
class SkeletonJson {
public:
    // Keeps a reference to the caller's string, which must outlive the reader.
    explicit SkeletonJson(std::string& error) : m_Error(error) {}

    std::shared_ptr<SkeletonData> Read(const Json& doc, std::string name) {
        if (!doc.is_object()) return Fail("the document must be an object");
        auto data = std::make_shared<SkeletonData>(std::move(name));
        // The short-circuit keeps the order and stops at the first failure. Slots and animations
        // need the bones, skins need the slots, and animations also need the events.
        if (!ReadBones(doc, *data) || !ReadSlots(doc, *data) || !ReadSkins(doc, *data) || !ReadEvents(doc, *data) ||
            !ReadAnimations(doc, *data))
            return nullptr;
        return data;
    }

private:
    // For functions that return a pointer; Failed does the same for those that return bool. Both
    // store the message and yield the failure value, so a check can report and leave in one
    // statement.
    std::nullptr_t Fail(std::string message) {
        m_Error = std::move(message);
        return nullptr;
    }
    bool Failed(std::string message) {
        m_Error = std::move(message);
        return false;
    }

    // A member that may be absent must be a list when present.
    bool List(const Json& obj, const char* key, const Json*& out, const std::string& where) {
        // A shared empty array stands in for an absent member, so callers can loop over the result
        // without a null test. It is static because out keeps pointing at it after the return.
        static const Json kEMPTY = Json::array();
        auto it = obj.find(key);
        if (it == obj.end()) {
            out = &kEMPTY;
            return true;
        }
        if (!it->is_array()) return Failed(where + "'" + key + "' must be a list");
        out = &*it;
        return true;
    }

    // An absent member succeeds and leaves value untouched, so the caller's initial value acts as
    // the default. Where a member is mandatory the caller has to test for its presence itself, as
    // ReadKeyTime does.
    bool Number(const Json& obj, const char* key, float& value, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return Failed(where + "'" + key + "' must be a finite number");
        value = it->get<float>();
        return true;
    }

    bool Integer(const Json& obj, const char* key, int& value, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // Judged by how the number is written: 2 passes, while 2.0 is stored as a floating-point
        // value and is refused.
        if (!it->is_number_integer()) return Failed(where + "'" + key + "' must be a whole number");
        value = it->get<int>();
        return true;
    }

    // With required set, both an absent and an empty string fail. Otherwise absence keeps the
    // caller's value, and an empty string is accepted and overwrites it.
    bool Text(const Json& obj, const char* key, std::string& value, const std::string& where, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return required ? Failed(where + "needs '" + key + "'") : true;
        if (!it->is_string()) return Failed(where + "'" + key + "' must be a string");
        value = it->get<std::string>();
        if (required && value.empty()) return Failed(where + "'" + key + "' must not be empty");
        return true;
    }

    bool Object(const Json& item, const std::string& where) {
        return item.is_object() ? true : Failed(where + "must be an object");
    }

    // Builds the position prefix of a message, for example "slots[2]: ". Prefixes are chained for
    // nested lists, giving "skin 'default': attachments[0]: ".
    static std::string At(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]: "; }

    bool ReadBones(const Json& doc, SkeletonData& data) {
        auto it = doc.find("bones");
        if (it == doc.end() || !it->is_array() || it->empty()) return Failed("'bones' must be a list holding the root bone");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& item = (*it)[i];
            std::string where = At("bones", i);
            if (!Object(item, where)) return false;
            BoneData bone;
            bone.Index = static_cast<int>(i);
            if (!Text(item, "name", bone.Name, where, true)) return false;
            where = "bone '" + bone.Name + "': ";
            // The bone itself is not in the list yet, so a hit here is an earlier bone of the same
            // name.
            if (data.FindBoneIndex(bone.Name) >= 0) return Failed(where + "the name is used twice");
            std::string parent;
            if (!Text(item, "parent", parent, where, false)) return false;
            if (i == 0 && !parent.empty()) return Failed(where + "the first bone is the root and has no parent");
            if (i > 0) {
                if (parent.empty()) return Failed(where + "only the first bone may lack a parent");
                // Searches only the bones read so far. A bone that names itself or a later one
                // gets -1 and fails, which rules out cycles and guarantees parents come before
                // children.
                bone.Parent = data.FindBoneIndex(parent);
                if (bone.Parent < 0) return Failed(where + "parent '" + parent + "' is not listed before it");
            }
            if (!Number(item, "x", bone.X, where) || !Number(item, "y", bone.Y, where) ||
                !Number(item, "rotation", bone.Rotation, where) || !Number(item, "scaleX", bone.ScaleX, where) ||
                !Number(item, "scaleY", bone.ScaleY, where))
                return false;
            // The parent is already stored, so its child list can grow now. Children are kept as
            // indices because pushing to m_Bones may move the bones.
            if (bone.Parent >= 0) data.m_Bones[static_cast<std::size_t>(bone.Parent)].Children.push_back(bone.Index);
            data.m_Bones.push_back(std::move(bone));
        }
        return true;
    }

    // Gives 0 to 15 for a digit of either case and -1 for any other character.
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool ReadColor(const Json& item, Color& color, const std::string& where) {
        std::string text;
        if (!Text(item, "color", text, where, false)) return false;
        // An absent or empty colour leaves the one passed in, which for a slot is its white
        // default.
        if (text.empty()) return true;
        if (text.size() != 6 && text.size() != 8) return Failed(where + "'color' must be RRGGBB or RRGGBBAA");
        // Alpha starts at 1 and stays so when only six digits are given. "ff8000" fills three
        // channels: 255/255 = 1, 128/255 = about 0.502 and 0.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t c = 0; c < text.size() / 2; ++c) {
            int hi = HexDigit(text[c * 2]);
            int lo = HexDigit(text[c * 2 + 1]);
            if (hi < 0 || lo < 0) return Failed(where + "'color' must be hexadecimal digits");
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }

    bool ReadSlots(const Json& doc, SkeletonData& data) {
        const Json* list = nullptr;
        if (!List(doc, "slots", list, "")) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            std::string where = At("slots", i);
            if (!Object(item, where)) return false;
            SlotData slot;
            slot.Index = static_cast<int>(i);
            if (!Text(item, "name", slot.Name, where, true)) return false;
            where = "slot '" + slot.Name + "': ";
            if (data.FindSlotIndex(slot.Name) >= 0) return Failed(where + "the name is used twice");
            std::string bone;
            if (!Text(item, "bone", bone, where, true)) return false;
            // Resolved to an index here, so an unknown bone is reported at load time. The
            // attachment name below is only stored, not checked against the skins, which are read
            // later.
            slot.Bone = data.FindBoneIndex(bone);
            if (slot.Bone < 0) return Failed(where + "bone '" + bone + "' does not exist");
            if (!ReadColor(item, slot.SetupColor, where) || !Text(item, "attachment", slot.AttachmentName, where, false))
                return false;
            data.m_Slots.push_back(std::move(slot));
        }
        return true;
    }

    bool ReadAttachment(const Json& item, const SkeletonData& data, Skin& skin, const std::string& where) {
        if (!Object(item, where)) return false;
        std::string slotName;
        Attachment a;
        if (!Text(item, "slot", slotName, where, true) || !Text(item, "name", a.Name, where, true)) return false;
        int slot = data.FindSlotIndex(slotName);
        if (slot < 0) return Failed(where + "slot '" + slotName + "' does not exist");
        // Set before the read, so that an attachment without a type counts as a region.
        std::string type = "region";
        if (!Text(item, "type", type, where, false)) return false;
        if (type == "region") {
            a.Type = kATTACHMENT_TYPE::Region;
            if (!Number(item, "x", a.X, where) || !Number(item, "y", a.Y, where) ||
                !Number(item, "rotation", a.Rotation, where) || !Number(item, "width", a.Width, where) ||
                !Number(item, "height", a.Height, where))
                return false;
            // Zero is allowed, and is also what an absent width or height leaves.
            if (a.Width < 0 || a.Height < 0) return Failed(where + "a region's size must not be negative");
        } else if (type == "boundingbox") {
            a.Type = kATTACHMENT_TYPE::BoundingBox;
            auto v = item.find("vertices");
            // Six numbers are three corners, the smallest polygon. Seven would leave an x without
            // its y, so odd counts fail too.
            if (v == item.end() || !v->is_array() || v->size() < 6 || v->size() % 2 != 0)
                return Failed(where + "'vertices' must list x, y pairs of at least three corners");
            for (std::size_t k = 0; k < v->size(); k += 2) {
                const Json& x = (*v)[k];
                const Json& y = (*v)[k + 1];
                if (!x.is_number() || !y.is_number() || !std::isfinite(x.get<double>()) || !std::isfinite(y.get<double>()))
                    return Failed(where + "'vertices' must be finite numbers");
                a.Vertices.push_back({x.get<float>(), y.get<float>()});
            }
        } else {
            return Failed(where + "unknown attachment type '" + type + "'");
        }
        // Copied because a is moved into the call below, and the message for a duplicate still
        // needs the name.
        std::string name = a.Name;
        if (!skin.AddAttachment(slot, std::move(a)))
            return Failed(where + "slot '" + slotName + "' has two attachments named '" + name + "'");
        return true;
    }

    bool ReadSkins(const Json& doc, SkeletonData& data) {
        const Json* list = nullptr;
        if (!List(doc, "skins", list, "")) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            std::string where = At("skins", i);
            if (!Object(item, where)) return false;
            std::string name;
            if (!Text(item, "name", name, where, true)) return false;
            where = "skin '" + name + "': ";
            if (data.FindSkin(name)) return Failed(where + "the name is used twice");
            auto skin = std::make_shared<Skin>(name);
            const Json* attachments = nullptr;
            if (!List(item, "attachments", attachments, where)) return false;
            for (std::size_t k = 0; k < attachments->size(); ++k)
                if (!ReadAttachment((*attachments)[k], data, *skin, where + At("attachments", k))) return false;
            // The raw pointer stays good after the move on the next line: that hands over
            // ownership of the Skin without relocating it, and m_Skins then keeps it alive. Names
            // are unique, so this is set at most once.
            if (name == "default") data.m_DefaultSkin = skin.get();
            data.m_Skins.push_back(std::move(skin));
        }
        return true;
    }

    bool ReadEvents(const Json& doc, SkeletonData& data) {
        const Json* list = nullptr;
        if (!List(doc, "events", list, "")) return false;
        // Reserves the full count up front, so the pushes below never relocate entries that
        // animations will later point at.
        data.m_Events.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            std::string where = At("events", i);
            if (!Object(item, where)) return false;
            EventData e;
            if (!Text(item, "name", e.Name, where, true)) return false;
            where = "event '" + e.Name + "': ";
            if (data.FindEvent(e.Name)) return Failed(where + "the name is used twice");
            if (!Integer(item, "int", e.Int, where) || !Number(item, "float", e.Float, where) ||
                !Text(item, "string", e.String, where, false))
                return false;
            data.m_Events.push_back(std::move(e));
        }
        return true;
    }

    // Checks one key against the time of the key before it and then advances last. The caller
    // starts last at 0 for each list. Equal times pass, so 0, 0.5, 0.5 is accepted and 0, 0.5, 0.4
    // is not.
    bool ReadKeyTime(const Json& key, float& time, float& last, const std::string& where) {
        if (!Object(key, where)) return false;
        // Needed because Number accepts an absent member, which would silently place the key at 0.
        if (key.find("time") == key.end()) return Failed(where + "needs 'time'");
        if (!Number(key, "time", time, where)) return false;
        if (time < 0) return Failed(where + "'time' must not be negative");
        if (time < last) return Failed(where + "keys must be in time order");
        last = time;
        return true;
    }

    // Fills one bone's keys and raises latest to the greatest key time seen. latest is shared by
    // the whole animation and only grows, which lets ReadAnimation derive the duration from it.
    bool ReadBoneTimeline(const Json& item, const SkeletonData& data, BoneTimeline& timeline, float& latest,
                          const std::string& where) {
        if (!Object(item, where)) return false;
        std::string bone;
        if (!Text(item, "bone", bone, where, true)) return false;
        timeline.Bone = data.FindBoneIndex(bone);
        if (timeline.Bone < 0) return Failed(where + "bone '" + bone + "' does not exist");
        const Json* rotate = nullptr;
        const Json* translate = nullptr;
        if (!List(item, "rotate", rotate, where) || !List(item, "translate", translate, where)) return false;
        float last = 0;
        for (std::size_t k = 0; k < rotate->size(); ++k) {
            BoneTimeline::RotateKey key{0, 0};
            std::string at = where + At("rotate", k);
            if (!ReadKeyTime((*rotate)[k], key.Time, last, at) || !Number((*rotate)[k], "angle", key.Angle, at)) return false;
            timeline.Rotate.push_back(key);
        }
        latest = std::max(latest, last);
        // Rotate and translate keys are ordered separately, so the first translate key may be
        // earlier than the last rotate key.
        last = 0;
        for (std::size_t k = 0; k < translate->size(); ++k) {
            BoneTimeline::TranslateKey key{0, 0, 0};
            std::string at = where + At("translate", k);
            if (!ReadKeyTime((*translate)[k], key.Time, last, at) || !Number((*translate)[k], "x", key.X, at) ||
                !Number((*translate)[k], "y", key.Y, at))
                return false;
            timeline.Translate.push_back(key);
        }
        latest = std::max(latest, last);
        return true;
    }

    bool ReadAnimation(const Json& item, SkeletonData& data, const std::string& at) {
        if (!Object(item, at)) return false;
        std::string name;
        if (!Text(item, "name", name, at, true)) return false;
        std::string where = "animation '" + name + "': ";
        if (data.FindAnimation(name)) return Failed(where + "the name is used twice");
        // Created with duration 0; the real value is set at the end, once all keys and events have
        // been seen.
        auto animation = std::make_shared<Animation>(name, 0.0f);

        float latest = 0;
        const Json* events = nullptr;
        const Json* bones = nullptr;
        if (!List(item, "events", events, where) || !List(item, "bones", bones, where)) return false;
        for (std::size_t k = 0; k < events->size(); ++k) {
            const Json& e = (*events)[k];
            std::string ew = where + At("events", k);
            if (!Object(e, ew)) return false;
            AnimationEvent fired;
            std::string eventName;
            if (!Text(e, "name", eventName, ew, true)) return false;
            // Points into the finished events list of the same SkeletonData, so an animation's
            // events are usable only while that data lives.
            fired.Data = data.FindEvent(eventName);
            if (!fired.Data) return Failed(ew + "event '" + eventName + "' is not listed in 'events'");
            // The defaults are copied before the optional members are read, so whatever the firing
            // leaves out keeps the event's value. With a default int of 0 and a firing that says
            // "int": 2, Int becomes 2 while Float and String stay as listed.
            fired.Int = fired.Data->Int;
            fired.Float = fired.Data->Float;
            fired.String = fired.Data->String;
            if (e.find("time") == e.end()) return Failed(ew + "needs 'time'");
            if (!Number(e, "time", fired.Time, ew) || !Integer(e, "int", fired.Int, ew) ||
                !Number(e, "float", fired.Float, ew) || !Text(e, "string", fired.String, ew, false))
                return false;
            if (fired.Time < 0) return Failed(ew + "'time' must not be negative");
            latest = std::max(latest, fired.Time);
            animation->m_Events.push_back(std::move(fired));
        }
        // Unlike keys, events may be listed in any order. The stable sort keeps file order among
        // events with equal times.
        std::stable_sort(animation->m_Events.begin(), animation->m_Events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
        for (std::size_t k = 0; k < bones->size(); ++k) {
            BoneTimeline timeline;
            if (!ReadBoneTimeline((*bones)[k], data, timeline, latest, where + At("bones", k))) return false;
            animation->m_BoneTimelines.push_back(std::move(timeline));
        }
        // Without a "duration" the last key or event decides: an event at 0.5 and a key at 1.5
        // give 1.5, and an animation with neither gets 0. A stated duration may be longer, leaving
        // a pause at the end, but 1.0 would fail here because 1.5 lies after it.
        float duration = latest;
        if (item.find("duration") != item.end()) {
            if (!Number(item, "duration", duration, where)) return false;
            if (duration < 0) return Failed(where + "'duration' must not be negative");
            if (latest > duration) return Failed(where + "a key or event lies after the duration");
        }
        animation->m_Duration = duration;
        // Added only when complete, so the duplicate-name check above sees just the animations
        // before this one.
        data.m_Animations.push_back(std::move(animation));
        return true;
    }

    bool ReadAnimations(const Json& doc, SkeletonData& data) {
        const Json* list = nullptr;
        if (!List(doc, "animations", list, "")) return false;
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!ReadAnimation((*list)[i], data, At("animations", i))) return false;
        return true;
    }

    std::string& m_Error;
};

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string name, std::string& error) {
    // The last two arguments mean no parser callback and no exceptions: malformed text yields a
    // discarded value, tested below, instead of a throw.
    auto document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    return SkeletonJson(error).Read(document, std::move(name));
}

void RegisterSpineAssetLoaders() {
    // The asset's name is copied into a string that the new SkeletonData takes over. A failed read
    // returns null, with the reason passed on through error.
    AssetLoaders::Register<SkeletonData>(kASSET_KIND::Skeleton, [](const AssetBytes& asset, std::string& error) {
        return SkeletonData::FromJson(asset.Text(), std::string(asset.Name), error);
    });
}

} // namespace engine::spine
