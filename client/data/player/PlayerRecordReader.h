#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/JSONNode.h"
#include "platform/RecordMapping.h"

// Reads answer members and saved texts onto player records, as leniently as
// the server's data needs: a field whose value does not fit keeps its default
// and the rest of the record is read.
class PlayerRecordReader {
public:
    // Maps an object onto `out`. False, with `out` unchanged, when the node is
    // not an object. Members that do not fit their fields are left out; the
    // first reason goes to `dropped`.
    template <platform::MappedRecord T>
    static bool Read(const platform::JSONNode& node, T& out, std::string* dropped = nullptr) {
        if (!node.IsObject()) return false;
        T record = out;
        std::string error;
        if (platform::ReadRecord(platform::NodeReader(node), record, &error)) {
            out = std::move(record);
            return true;
        }
        if (dropped && dropped->empty()) *dropped = error;
        // Slow path, only for records with a bad member: each member is tried on its own.
        T lenient = out;
        node.ForEachMember([&](std::string_view key, const platform::JSONNode& value) {
            platform::JSONNode single = platform::JSONNode::NewObject();
            single.Set(key, value);
            T trial = lenient;
            if (platform::ReadRecord(platform::NodeReader(single), trial)) lenient = std::move(trial);
            return true;
        });
        out = std::move(lenient);
        return true;
    }

    // Read onto a record as it comes from T's defaults, in place: the same
    // result as Read without copying the record.
    template <platform::MappedRecord T>
    static bool ReadFresh(const platform::JSONNode& node, T& out, std::string* dropped = nullptr) {
        if (!node.IsObject()) return false;
        if (platform::ReadRecord(platform::NodeReader(node), out)) return true;
        out = T{};
        return Read(node, out, dropped);
    }

    // The same from a reading position, for loops over a whole list.
    template <platform::MappedRecord T>
    static bool ReadFresh(platform::JSONNode::View node, T& out, std::string* dropped = nullptr) {
        if (node.Type() != platform::kJSON_TYPE::Object) return false;
        if (platform::ReadRecord(platform::NodeReader(node), out)) return true;
        out = T{};
        return Read(node.Node(), out, dropped);
    }

    // Visits the element values of a list member as Elements lists them; false,
    // without a visit, for a value that is no list. The visitor returns false to stop.
    template <typename F>
    static bool ForEachElement(const platform::JSONNode& node, F&& visit) {
        if (node.IsArray()) {
            node.ForEachElement([&](const platform::JSONNode& element) { return visit(element); });
            return true;
        }
        if (node.IsObject()) {
            node.ForEachMember([&](std::string_view, const platform::JSONNode& element) { return visit(element); });
            return true;
        }
        return false;
    }

    // The same by reading positions, valid while `node` lives unchanged.
    template <typename F>
    static bool ForEachElementView(const platform::JSONNode& node, F&& visit) {
        const platform::JSONNode::View view = node.Look();
        if (node.IsArray()) {
            view.ForEachElement([&](platform::JSONNode::View element) { return visit(element); });
            return true;
        }
        if (node.IsObject()) {
            view.ForEachMember([&](std::string_view, platform::JSONNode::View element) { return visit(element); });
            return true;
        }
        return false;
    }

    // The element values of a list member: an array's elements or an object's
    // member values, in order. False for any other value.
    static bool Elements(const platform::JSONNode& node, std::vector<platform::JSONNode>& out) {
        if (node.IsArray()) {
            out.reserve(out.size() + static_cast<size_t>(node.Count()));
            node.ForEachElement([&](const platform::JSONNode& element) {
                out.push_back(element);
                return true;
            });
            return true;
        }
        if (node.IsObject()) {
            node.ForEachMember([&](std::string_view, const platform::JSONNode& element) {
                out.push_back(element);
                return true;
            });
            return true;
        }
        return false;
    }
};
