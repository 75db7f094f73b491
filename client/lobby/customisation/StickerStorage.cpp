/*
 * Keeps a sticker layout as a JSON text in the preference store, under a key built from the
 * account id. Save walks the area, captures each sticker's state and writes the whole document
 * anew. Load parses that document first and clears the area only when it is readable, then builds
 * one object per entry from the template. ToJson and FromJson share the field names, so a name
 * changed in one must change in the other.
 */
#include "client/lobby/customisation/StickerStorage.h"

#include <nlohmann/json.hpp>

#include "client/lobby/customisation/LobbySticker.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "platform/JSONNode.h"

namespace {
// Walks depth first, with a sticker ahead of those nested below it; this is the order of the saved
// entries.
void Collect(engine::Transform* parent, std::vector<LobbySticker*>& out) {
    for (engine::Transform* child : parent->Children()) {
        if (auto* sticker = child->GetSceneObject()->GetComponent<LobbySticker>()) out.push_back(sticker);
        Collect(child, out);
    }
}

engine::Vector2 ReadVector(const platform::JSONNode& node) { return {node["x"].AsFloat(), node["y"].AsFloat()}; }
} // namespace

std::string StickerStorage::ToJson(const Wrapper& wrapper) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const StickerState& s : wrapper.Items) {
        nlohmann::ordered_json item;
        item["ItemId"] = s.ItemId;
        item["AnchoredPos"] = {{"x", s.AnchoredPos.x}, {"y", s.AnchoredPos.y}};
        item["SizeDelta"] = {{"x", s.SizeDelta.x}, {"y", s.SizeDelta.y}};
        item["RotationZ"] = s.RotationZ;
        item["FlipX"] = s.FlipX;
        item["SiblingIndex"] = s.SiblingIndex;
        items.push_back(std::move(item));
    }
    nlohmann::ordered_json document;
    document["Uid"] = wrapper.Uid;
    document["Items"] = std::move(items);
    return document.dump();
}

bool StickerStorage::FromJson(const std::string& text, Wrapper& out) {
    platform::JSONNode document;
    if (!platform::JSONNode::TryParse(text, document) || !document.IsObject() || !document.HasKey("Items")) return false;
    const platform::JSONNode items = document["Items"];
    if (!items.IsArray()) return false;
    // Reset after the checks above, so a rejected text leaves the caller's wrapper untouched.
    out = {};
    out.Uid = document["Uid"].Value();
    for (const platform::JSONNode& item : items.Children()) {
        if (!item.IsObject()) continue;
        // Checked before an entry is read: of 12 valid entries ten are kept, and the eleventh logs
        // the warning and ends the loop. Entries that aren't objects don't count.
        if (out.Items.size() == kMAX_STICKERS) {
            engine::Log::Warning("stickers: the saved layout holds more than " + std::to_string(kMAX_STICKERS) + " stickers; the rest are dropped");
            break;
        }
        StickerState s;
        s.ItemId = item["ItemId"].AsInt();
        s.AnchoredPos = ReadVector(item["AnchoredPos"]);
        s.SizeDelta = ReadVector(item["SizeDelta"]);
        s.RotationZ = item["RotationZ"].AsFloat();
        s.FlipX = item["FlipX"].AsBool();
        s.SiblingIndex = item["SiblingIndex"].AsInt();
        out.Items.push_back(s);
    }
    return true;
}

void StickerStorage::Save(engine::Transform* area, const std::string& uid) {
    if (!area) return;
    std::vector<LobbySticker*> stickers;
    Collect(area, stickers);
    Wrapper wrapper{uid, {}};
    for (const LobbySticker* sticker : stickers) wrapper.Items.push_back(sticker->Capture());
    // An empty area is written too, as a document with no items. Loading that clears the area,
    // while a missing key leaves it alone.
    engine::Preferences::SetString(BuildKey(uid), ToJson(wrapper));
    engine::Preferences::Save();
}

void StickerStorage::RemoveAll(engine::Transform* area) {
    if (!area) return;
    // A copy, because destroying a child changes the parent's own list during the loop.
    const std::vector<engine::Transform*> children = area->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::DestroyImmediate((*it)->GetSceneObject());
}

void StickerStorage::Load(engine::Transform* area, const std::string& stickerTemplate, bool editable, const std::string& uid) {
    if (!area) return;
    const std::string key = BuildKey(uid);
    if (!engine::Preferences::HasKey(key)) return;
    Wrapper wrapper;
    if (!FromJson(engine::Preferences::GetString(key), wrapper)) {
        engine::Log::Warning("stickers: the saved layout under " + key + " is unreadable; the lobby keeps what it shows");
        return;
    }
    // Comes after parsing, so an unreadable document doesn't cost the player the stickers on show.
    RemoveAll(area);
    for (const StickerState& state : wrapper.Items) {
        engine::SceneObject* object = engine::Instantiate(stickerTemplate, area);
        LobbySticker* sticker = object ? object->GetComponent<LobbySticker>() : nullptr;
        if (!sticker) {
            engine::Log::Error("stickers: the sticker template " + stickerTemplate + " has no sticker");
            // The object without a sticker is removed, and loading stops, since the remaining
            // entries use the same template.
            if (object) engine::Object::DestroyImmediate(object);
            return;
        }
        sticker->SetEditable(editable);
        sticker->SetPanel(area);
        sticker->ItemId = state.ItemId;
        sticker->UpdateUI();
        // Applied after UpdateUI, so nothing set there can replace the saved state.
        sticker->Apply(state);
        sticker->ShowButtons(false);
    }
}
