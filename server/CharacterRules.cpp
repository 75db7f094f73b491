/*
 * Handles the requests that flag a player's espers, guides and chipsets and that pair guides and
 * chipsets with espers. A pairing is stored on both sides, in the esper's record and in the item's
 * "equipEsperId", so EquipGuide and EquipChipset update the new partners and release the former
 * ones together. The request handlers open the Records, let these helpers edit them in memory, and
 * save only after every step has succeeded. The single-item handlers turn a repeated request into
 * a removal, which the pair-list handlers do not.
 */
#include <cstdio>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int64_t kCHIPSET_SLOTS = 6;

// Member names the stored list. IdKey does double duty: it is the id field within each record and,
// in UpdateFlag, the name of the request parameter.
struct OwnedKind {
    const char* Member;
    const char* IdKey;
};
constexpr OwnedKind kESPERS{"esperList", "esperId"};
constexpr OwnedKind kGUIDES{"guideList", "guideId"};
constexpr OwnedKind kCHIPSETS{"chipsetList", "chipsetId"};

// A flag of an owned record: "isFavorite" or "isLock".
bool UpdateFlag(RuleContext& context, OwnedKind kind, const char* flag) {
    std::string id;
    bool value = false;
    if (!ReadText(context, kind.IdKey, id) || !ReadBool(context, flag, value)) return false;
    Records records(context, kind.Member, kind.IdKey);
    JSONNode record;
    if (!records.Owned(id, record)) return false;
    record.Set(flag, value);
    records.Touch();
    return records.Save();
}

// Pairs a guide with an esper; an empty guide id takes the esper's guide off.
// A guide paired with another esper leaves it; an esper has one guide.
bool EquipGuide(Records& espers, Records& guides, const std::string& esperId, const std::string& guideId) {
    // guide stays none when guideId is empty, and that is what tells taking off from putting on
    // below.
    JSONNode esper, guide;
    if (!espers.Owned(esperId, esper)) return false;
    // Both ownership checks come before the first change, so a refusal here leaves the records as
    // they were.
    if (!guideId.empty() && !guides.Owned(guideId, guide)) return false;
    // The old guide is released before the new link is written. If the esper already holds this
    // guide, old and guide are the same record, and clearing it later would wipe the fresh link.
    // Example: E1 holds G1 and E2 holds G2; giving G2 to E1 clears G1's esper and E2's guide, then
    // links G2 and E1 to each other.
    if (JSONNode old = guides.Find(esper["equipGuideId"].Text()); !old.IsNone()) old.Set("equipEsperId", "");
    if (!guide.IsNone()) {
        if (JSONNode other = espers.Find(guide["equipEsperId"].Text()); !other.IsNone()) other.Set("equipGuideId", "");
        guide.Set("equipEsperId", esperId);
    }
    esper.Set("equipGuideId", guideId);
    espers.Touch();
    guides.Touch();
    return true;
}

// Naming the guide the esper already holds takes it off: the character screen's
// remove mark sends the current guide id.
bool EsperEquipGuide(RuleContext& context) {
    std::string esperId, guideId;
    if (!ReadText(context, "esperId", esperId) || !ReadText(context, "guideId", guideId)) return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    Records guides(context, kGUIDES.Member, kGUIDES.IdKey);
    JSONNode esper;
    if (!espers.Owned(esperId, esper)) return false;
    if (!guideId.empty() && esper["equipGuideId"].Text() == guideId) guideId.clear();
    return EquipGuide(espers, guides, esperId, guideId) && espers.Save() && guides.Save();
}

// Pairs apply in list order to the same Records, so each sees the effect of those before it: (E1,
// G1) then (E2, G1) leaves G1 with E2 and E1 without a guide. A refused pair returns before either
// Save. Naming the guide an esper already holds keeps it.
bool EsperEquipGuidePairs(RuleContext& context) {
    JSONNode pairs;
    if (!ReadArray(context, "pairList", pairs)) return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    Records guides(context, kGUIDES.Member, kGUIDES.IdKey);
    for (const JSONNode& pair : pairs.Children()) {
        // CheckRequestBody has no entry for "pairList", so the types of its elements are checked
        // here.
        if (!pair["esperId"].IsString() || !pair["guideId"].IsString())
            return context.Fail(kERROR_VALIDATION, "each pair needs \"esperId\" and \"guideId\" strings");
        if (!EquipGuide(espers, guides, pair["esperId"].Value(), pair["guideId"].Value())) return false;
    }
    return espers.Save() && guides.Save();
}

// Puts a chipset in a slot (1 to 6) of an esper; an empty chipset id empties the slot.
// A chipset worn by another esper, or in another slot, leaves it.
bool EquipChipset(RuleContext& context, Records& espers, Records& chipsets, JSONNode& esper, const std::string& chipsetId,
                  int64_t slotNumber) {
    // Comes first because the slot number is later narrowed to int and used as an index.
    if (slotNumber < 1 || slotNumber > kCHIPSET_SLOTS) return context.Fail(kERROR_VALIDATION, "\"slotNumber\" must be 1 to 6");
    JSONNode chipset;
    if (!chipsetId.empty() && !chipsets.Owned(chipsetId, chipset)) return false;
    if (!chipset.IsNone()) {
        // A slot takes the type group of its "Item_Chipset_SlotType_{n}" row.
        char key[32];
        // With slotNumber at 1 to 6 the key is 23 characters and a terminator, which fits the 32
        // bytes.
        std::snprintf(key, sizeof key, "Item_Chipset_SlotType_%d", static_cast<int>(slotNumber));
        const auto slotGroup = static_cast<int64_t>(ConfigValue(context.World.Tables, key, 0, -1));
        if (context.World.Tables.Row("Chipset", chipset["tid"].AsLong())["ChipsetTypeGroup"].AsLong() != slotGroup)
            return context.Fail(kERROR_VALIDATION, "chipset " + chipsetId + " does not fit slot " + std::to_string(slotNumber));
    }
    // A missing list is created and then read back from the esper, so that the edits below work on
    // the list the esper holds. Padding with empty texts up to six entries makes every index from
    // 0 to 5 valid; slot 6 is index 5.
    JSONNode slots = esper["equipChipsetList"];
    if (!slots.IsArray()) {
        slots = JSONNode::NewArray();
        esper.Set("equipChipsetList", slots);
        slots = esper["equipChipsetList"];
    }
    while (slots.Count() < kCHIPSET_SLOTS) slots.Add("");
    const int slot = static_cast<int>(slotNumber - 1);
    if (JSONNode old = chipsets.Find(slots[slot].Text()); !old.IsNone()) old.Set("equipEsperId", "");
    if (!chipset.IsNone()) {
        // The wearer found here may be this same esper, when a chipset moves between its slots.
        // Moving C1 from slot 1 to slot 2 over C2 frees C2, clears slot 1 in the loop, and then
        // stores C1 at index 1.
        if (JSONNode other = espers.Find(chipset["equipEsperId"].Text()); !other.IsNone()) {
            JSONNode worn = other["equipChipsetList"];
            for (int i = 0; i < worn.Count(); ++i)
                if (worn[i].Text() == chipsetId) worn.SetAt(i, "");
        }
        chipset.Set("equipEsperId", esper["esperId"].Value());
    }
    // Must follow the loop above, which empties every slot holding chipsetId and would clear the
    // new entry too if the wearer is this esper.
    slots.SetAt(slot, chipsetId);
    espers.Touch();
    chipsets.Touch();
    return true;
}

bool EsperEquipChipset(RuleContext& context) {
    std::string esperId, chipsetId;
    int64_t slotNumber = 0;
    if (!ReadText(context, "esperId", esperId) || !ReadText(context, "chipsetId", chipsetId) ||
        !ReadInt(context, "slotNumber", slotNumber))
        return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    JSONNode esper;
    if (!espers.Owned(esperId, esper)) return false;
    // Naming the chipset the slot already holds takes it off, as the client does at once.
    const JSONNode worn = esper["equipChipsetList"];
    // The list may be absent or shorter than six, hence the bounds test before indexing. An
    // out-of-range slot number passes through unchanged and is refused by EquipChipset.
    if (!chipsetId.empty() && worn.IsArray() && slotNumber >= 1 && slotNumber <= worn.Count() &&
        worn[static_cast<int>(slotNumber - 1)].Text() == chipsetId)
        chipsetId.clear();
    return EquipChipset(context, espers, chipsets, esper, chipsetId, slotNumber) && espers.Save() && chipsets.Save();
}

// Every pair concerns the one esper named in the request. They apply in order, so a chipset named
// for two slots it fits ends in the later one, and a refusal on any pair returns before anything
// is saved.
bool EsperEquipChipsetPairs(RuleContext& context) {
    std::string esperId;
    JSONNode pairs;
    if (!ReadArray(context, "pairList", pairs) || !ReadText(context, "esperId", esperId)) return false;
    Records espers(context, kESPERS.Member, kESPERS.IdKey);
    Records chipsets(context, kCHIPSETS.Member, kCHIPSETS.IdKey);
    JSONNode esper;
    if (!espers.Owned(esperId, esper)) return false;
    for (const JSONNode& pair : pairs.Children()) {
        if (!pair["slotNumber"].IsInteger() || !pair["chipsetId"].IsString())
            return context.Fail(kERROR_VALIDATION, "each pair needs an integer \"slotNumber\" and a string \"chipsetId\"");
        if (!EquipChipset(context, espers, chipsets, esper, pair["chipsetId"].Value(), pair["slotNumber"].AsLong())) return false;
    }
    return espers.Save() && chipsets.Save();
}

} // namespace

// The lambdas bind a record kind and a flag name to the shared UpdateFlag. Chipsets have a lock
// but no favourite route.
void AddCharacterRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["esper/updateFavorite"] = [](RuleContext& context) { return UpdateFlag(context, kESPERS, "isFavorite"); };
    rules["esper/updateLock"] = [](RuleContext& context) { return UpdateFlag(context, kESPERS, "isLock"); };
    rules["guide/updateFavorite"] = [](RuleContext& context) { return UpdateFlag(context, kGUIDES, "isFavorite"); };
    rules["guide/updateLock"] = [](RuleContext& context) { return UpdateFlag(context, kGUIDES, "isLock"); };
    rules["chipset/updateLock"] = [](RuleContext& context) { return UpdateFlag(context, kCHIPSETS, "isLock"); };
    rules["esper/equipGuide"] = EsperEquipGuide;
    rules["esper/equipGuidePairs"] = EsperEquipGuidePairs;
    rules["esper/equipChipset"] = EsperEquipChipset;
    rules["esper/equipChipsetPairs"] = EsperEquipChipsetPairs;
}

} // namespace server
