#pragma once
#include <string>

namespace engine {

class Transform;

// A text picture of the UI a player would see: one line per object, indented
// by depth, with what its widgets show (texts, sprites, toggle and slider
// values, whether buttons can be pressed). Inactive objects appear as one line
// marked "(inactive)" without their children.
class UIDump {
public:
    // The subtree under the root, or every active root canvas when null.
    static std::string Dump(const Transform* root = nullptr);
    // The same line Dump writes for one object, without indentation.
    static std::string Describe(const Transform* obj);
};

} // namespace engine
