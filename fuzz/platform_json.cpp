// The JSON node over any text: parsing never throws, a text is taken exactly
// when the reference parser takes it and reads as it reads it, every lenient
// read of every value is safe, and what the node writes parses back to the
// same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/JSONNode.h"
#include "platform/RecordMapping.h"

using platform::JSONNode;

namespace {

void ReadAll(const JSONNode& node, int depth) {
    (void)node.AsInt();
    (void)node.AsLong();
    (void)node.AsDouble();
    (void)node.AsFloat();
    (void)node.AsBool();
    (void)node.Value();
    (void)node.Text();
    (void)node.IsInteger();
    (void)node[0];
    (void)node[-1];
    (void)node["a"];
    (void)node.HasKey("");
    const int count = node.Count();
    if (node.IsObject()) {
        for (const auto& [key, child] : node.Members()) {
            fuzz::Check(node.HasKey(key), "a member's key is not found", key);
            ReadAll(child, depth + 1);
        }
    } else if (node.IsArray()) {
        for (int i = 0; i < count; ++i) ReadAll(node[i], depth + 1);
        (void)node[count];
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONNode node;
    std::string error;
    const bool parsed = JSONNode::TryParse(text, node, &error);
    // Blank text is an empty object, and nodes refuse nesting the reference takes.
    if (!platform::mapping::IsBlank(text) && error != "nesting deeper than 512 levels") {
        nlohmann::ordered_json reference;
        const bool referenceParsed = platform::mapping::ParseForMapping(text, reference, nullptr);
        fuzz::Check(parsed == referenceParsed, "a text is taken exactly when the reference takes it", text);
        if (parsed)
            fuzz::Check(node.ToString() == JSONNode::FromJson(reference).ToString(), "a text reads as the reference reads it", text);
    }
    if (!parsed) {
        fuzz::Check(node.IsObject() && node.Count() == 0, "a refused text does not leave an empty object");
        return 0;
    }
    ReadAll(node, 0);

    const std::string written = node.ToString();
    JSONNode again;
    fuzz::Check(JSONNode::TryParse(written, again, &error), "the node's own text does not parse", written + ": " + error);
    fuzz::Check(again.ToString() == written, "write, parse, write changes the text", written);
    fuzz::Check(node.Clone().ToString() == written, "a clone writes differently", written);
    JSONNode indented;
    fuzz::Check(JSONNode::TryParse(node.ToString(2), indented) && indented.ToString() == written,
                "the indented text reads back differently", written);

    // Taking members out leaves the others as they were.
    if (node.IsObject() && node.Count() > 0) {
        const std::string first = node.Keys().front();
        JSONNode rest = node.Clone();
        rest.Remove(first);
        fuzz::Check(rest.Count() == node.Count() - 1, "a removal took more than one member");
        for (const auto& [key, child] : rest.Members())
            fuzz::Check(child.ToString() == node[key].ToString(), "a removal changed another member", key);
    }
    return 0;
}
