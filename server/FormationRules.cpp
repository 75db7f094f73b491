#include <algorithm>
#include <string>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/LobbyHelpers.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int64_t kFORMATIONS = 10;

// A formation's slots hold esper table ids (0 or less for an empty slot), each
// once; an esper must be owned, while an id of no esper row (a character a stage
// lends) is kept as sent.
bool ChangeFormation(RuleContext& context) {
    int64_t num = 0;
    std::string name;
    std::vector<int64_t> form;
    if (!ReadInt(context, "num", num) || !ReadText(context, "name", name) || !IntArray(context, "form", form)) return false;
    if (num < 0 || num >= kFORMATIONS) return context.Fail(kERROR_VALIDATION, "\"num\" is out of range");
    if (form.size() > 4) return context.Fail(kERROR_VALIDATION, "\"form\" holds four slots at most");
    if (!name.empty() && !CheckName(context, name, "TeamNameLengthLimit", CodePoints(name).size())) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        if (form[i] <= 0) continue;
        if (context.World.Tables.HasRow("ActorData", form[i]) && !OwnsCharacter(context, kCLASS_ESPER, form[i])) return context.Fail(kERROR_NOT_OWNED, "the player does not own " + std::to_string(form[i]));
        if (std::count(form.begin(), form.end(), form[i]) > 1) return context.Fail(kERROR_VALIDATION, "an esper is in two slots");
    }
    JSONNode formation = JSONNode::NewObject();
    formation.Set("num", num);
    formation.Set("name", name);
    formation.Set("form", ToArray(form));
    JSONNode list = JSONNode::NewArray();
    bool placed = false;
    for (const JSONNode& earlier : context.Store.Member(context.UserId, "formationList").Children()) {
        const bool same = earlier["num"].AsLong() == num;
        list.Add(same ? formation : earlier);
        placed = placed || same;
    }
    if (!placed) list.Add(formation);
    if (!SaveMember(context, "formationList", list)) return false;
    // The client upserts formations by number.
    JSONNode changed = JSONNode::NewArray();
    changed.Add(formation);
    context.Data.Set("formationList", changed);
    return true;
}

} // namespace

void AddFormationRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["battle/changeFormation"] = ChangeFormation;
}

} // namespace server
