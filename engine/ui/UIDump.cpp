/*
 * Writes the UI tree as indented text, one line per object. Dump picks the starting transforms,
 * DumpTree walks each one depth first, and Describe builds the line from the object's name plus a
 * bracketed part for each component it recognises. Nothing is cached, so the output reflects the
 * state at the time of the call.
 */
#include "engine/ui/UIDump.h"

#include <cstdio>
#include <sstream>

#include "engine/assets/AssetTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {
// Escapes newlines, quotes and backslashes so that a multi-line text still takes one line of the
// dump. Other characters, including the remaining control characters, pass through unchanged.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

// %g keeps six significant digits and drops trailing zeros, so 1.0f prints as 1 and 0.5f as 0.5.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void DumpTree(const Transform* t, int depth, std::ostringstream& out) {
    out << std::string(depth * 2, ' ') << UIDump::Describe(t) << '\n';
    // Checking the object's own flag is enough below the root, since the walk never goes beneath
    // an inactive parent.
    if (!t->GetSceneObject()->ActiveSelf()) return;
    for (const Transform* child : t->Children()) DumpTree(child, depth + 1, out);
}
} // namespace

std::string UIDump::Describe(const Transform* t) {
    const SceneObject* o = t->GetSceneObject();
    std::string line = o->Name();
    if (!o->ActiveSelf()) return line + " (inactive)";
    auto add = [&line](const std::string& part) { line += " [" + part + "]"; };
    auto off = [](const Behaviour* b) { return b->Enabled() ? std::string{} : std::string(" disabled"); };
    // Each component adds at most one part, from the first cast that matches. A type derived from
    // another in this chain must therefore be tested before its base, or it is reported as the
    // base.
    for (auto& comp : o->Components()) {
        Component* c = comp.get();
        // Components waiting to be destroyed are left out, although they are still in the list.
        if (c->IsDestroyPending()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            add("canvas order=" + std::to_string(canvas->EffectiveSortingOrder()) + off(canvas));
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            // A group is listed only when it is enabled and changes something. Alpha 0.5 with
            // interaction off gives "[group alpha=0.5 not-interactable]", while alpha 1 with both
            // flags on gives nothing.
            if (group->Enabled() && (group->Alpha() < 1 || !group->Interactable() || !group->BlocksRaycasts()))
                add("group alpha=" + Number(group->Alpha()) + (group->Interactable() ? "" : " not-interactable") +
                    (group->BlocksRaycasts() ? "" : " no-raycast"));
        } else if (auto* text = dynamic_cast<Text*>(c)) {
            add("text " + Quote(text->GetText()) + off(text));
        } else if (auto* image = dynamic_cast<Image*>(c)) {
            const auto& s = image->ActiveSprite();
            std::string part = "image " + (s ? s->Name() : std::string("none"));
            // The fill amount is printed only for filled images, the type it belongs to.
            if (image->Type() == kIMAGE_TYPE::Filled) part += " fill=" + Number(image->FillAmount());
            add(part + off(image));
        } else if (auto* raw = dynamic_cast<RawImage*>(c)) {
            add("raw " + (raw->GetTexture() ? raw->GetTexture()->Name() : std::string("none")) + off(raw));
        } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
            add(std::string("toggle ") + (toggle->IsOn() ? "on" : "off") + (toggle->IsInteractable() ? "" : " not-interactable"));
        } else if (auto* slider = dynamic_cast<Slider*>(c)) {
            add("slider " + Number(slider->Value()) + (slider->IsInteractable() ? "" : " not-interactable"));
        } else if (auto* input = dynamic_cast<InputField*>(c)) {
            add("input " + Quote(input->GetText()) + (input->IsInteractable() ? "" : " not-interactable"));
        } else if (auto* dropdown = dynamic_cast<Dropdown*>(c)) {
            int v = dropdown->Value();
            const auto& opts = dropdown->Options();
            // The option text is added only when the value is a valid index; with three options, a
            // value of -1 or 3 prints the number alone.
            add("dropdown " + std::to_string(v) +
                (v >= 0 && v < static_cast<int>(opts.size()) ? " " + Quote(opts[v].Text) : std::string{}));
        } else if (auto* button = dynamic_cast<Button*>(c)) {
            add(std::string("button") + (button->Enabled() && button->IsInteractable() ? "" : " not-interactable"));
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
            add("scroll " + Number(scroll->HorizontalNormalizedPosition()) + "," + Number(scroll->VerticalNormalizedPosition()));
        }
    }
    return line;
}

std::string UIDump::Dump(const Transform* root) {
    std::ostringstream out;
    if (root) {
        DumpTree(root, 0, out);
        return out.str();
    }
    // Canvases that are not roots are skipped here, so that one nested under a root is not printed
    // a second time as its own tree.
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->IsRootCanvas()) DumpTree(c->GetTransform(), 0, out);
    return out.str();
}

} // namespace engine
