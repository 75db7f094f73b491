/*
 * Offers static shortcuts from a text id to a text component, for the Bundle and Local tables,
 * each plain or filled with format arguments.
 */
#pragma once
#include <initializer_list>

#include "engine/ui/Text.h"
#include "platform/Format.h"

// Sets a text component from a text id.
class TMPExtension {
public:
    static void SetBundleText(engine::Text* text, int id);
    static void SetBundleTextFormating(engine::Text* text, int id, std::initializer_list<platform::FormatArg> args);
    static void SetLocalText(engine::Text* text, int id);
    static void SetLocalTextFormating(engine::Text* text, int id, std::initializer_list<platform::FormatArg> args);
};
