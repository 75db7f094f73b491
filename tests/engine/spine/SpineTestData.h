/*
 * Holds one small character as JSON text and a helper that parses it, for tests that need ready
 * skeleton data. In the setup pose the hip stands at (0, 100), the head at (0, 150) and the hand
 * at (30, 100). The tests spell out values that follow from this text, such as bounds 100 wide and
 * 200 high, so an edit here can break them.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/spine/SkeletonData.h"

namespace spinetest {

// A small character: a body region on the hip, a face only in the costume skin, a touch box,
// a hand that "Raise" turns by 90 degrees, and timed events.
inline const char* kSKELETON_JSON = R"({
  "bones": [
    { "name": "root" },
    { "name": "hip", "parent": "root", "y": 100 },
    { "name": "head", "parent": "hip", "y": 50, "rotation": 90 },
    { "name": "hand", "parent": "hip", "x": 30 }
  ],
  "slots": [
    { "name": "body", "bone": "hip", "attachment": "body" },
    { "name": "face", "bone": "head", "color": "ff000080", "attachment": "face" },
    { "name": "touch", "bone": "hip", "attachment": "touch" }
  ],
  "skins": [
    { "name": "default", "attachments": [
      { "slot": "body", "name": "body", "width": 100, "height": 200 },
      { "slot": "touch", "name": "touch", "type": "boundingbox", "vertices": [ -10, -10, 10, -10, 10, 10, -10, 10 ] } ] },
    { "name": "cos_000", "attachments": [ { "slot": "face", "name": "face", "width": 20, "height": 20 } ] },
    { "name": "cos_001" }
  ],
  "events": [ { "name": "hit", "int": 1 }, { "name": "step" } ],
  "animations": [
    { "name": "Idle", "duration": 1, "events": [ { "time": 0.5, "name": "step" } ] },
    { "name": "Attack", "duration": 1, "events": [ { "time": 0.25, "name": "hit", "int": 7 } ] },
    { "name": "Raise", "bones": [ { "bone": "hand", "rotate": [ { "time": 0, "angle": 90 }, { "time": 2, "angle": 90 } ] } ] }
  ]
})";

// Reports a parse failure with EXPECT rather than ASSERT, because a gtest ASSERT returns without a
// value and cannot stand in a function that returns one. A caller may therefore receive null and
// should check before using it.
inline std::shared_ptr<const engine::spine::SkeletonData> LoadSample() {
    std::string error;
    auto data = engine::spine::SkeletonData::FromJson(kSKELETON_JSON, "Hero", error);
    EXPECT_TRUE(data) << error;
    return data;
}

} // namespace spinetest
