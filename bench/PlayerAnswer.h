/*
 * Builds one long JSON string by appending four filled arrays in turn and an empty fifth. Ids,
 * levels and counts come from the loop index alone, so the text is identical in every run.
 */
#pragma once
// The large player answer the merge benchmarks use: 2,000 espers, 2,000
// guides, 5,000 chipsets and 1,000 items, as the "data" of an answer.
#include <string>

#include "platform/Format.h"

// The reference is to a function-local static: only the first call pays for the building, so a
// benchmark should make that call before its timed loop.
inline const std::string& PlayerAnswerText() {
    static const std::string text = [] {
        std::string out = "{\"esperList\":[";
        for (int i = 0; i < 2000; ++i) {
            if (i) out += ',';
            // Doubled braces stand for literal ones here because this text passes through Format,
            // unlike the pieces appended outside the loops. Index 1999 gives level 19 and exp
            // 13993.
            out += platform::Format(
                R"({{"esperId":"esper-{0}","tid":{1},"isFavorite":false,"isLock":true,"level":{2},"exp":{3},"limitBreak":2,"promotion":1,"equipGuideId":"guide-{0}","getCount":3,"skillLevel":[1,2,3,4],"equipChipsetList":["chip-{0}-1","chip-{0}-2","","","",""]}})",
                {i, 100000 + i, i % 90, i * 7});
        }
        out += "],\"guideList\":[";
        for (int i = 0; i < 2000; ++i) {
            if (i) out += ',';
            out += platform::Format(
                R"({{"guideId":"guide-{0}","tid":{1},"isFavorite":true,"isLock":false,"level":{2},"exp":{3},"limitBreak":0,"promotion":0,"equipEsperId":"esper-{0}"}})",
                {i, 200000 + i % 300, i % 60, i * 3});
        }
        out += "],\"chipsetList\":[";
        for (int i = 0; i < 5000; ++i) {
            if (i) out += ',';
            // Tids wrap after 500 entries, so ten chipsets share each tid while every chipsetId
            // stays unique.
            out += platform::Format(
                R"({{"chipsetId":"chip-{0}","tid":{1},"isLock":false,"level":{2},"exp":{3},"equipEsperId":"","subSlotData":[{{"optionTid":11,"value":{4},"isLock":false}},{{"optionTid":12,"value":5,"isLock":true}},{{"optionTid":13,"value":9,"isLock":false}}],"resetCount":1,"updateData":0}})",
                {i, 300000 + i % 500, i % 15, i, i % 100});
        }
        out += "],\"itemList\":[";
        for (int i = 0; i < 1000; ++i) {
            if (i) out += ',';
            out += platform::Format(R"({{"tid":{0},"count":{1},"updateDate":1714521600000}})", {1000000 + i, i * 11});
        }
        out += "],\"viewRewardList\":[]}";
        return out;
    }();
    return text;
}
