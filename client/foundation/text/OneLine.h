#pragma once
#include <string>
#include <utility>
#include <vector>

// An editor hint: draw several fields on one line, each taking its share of
// the width. It changes nothing at run time.
class OneLine {
public:
    struct NamePairRatio {
        std::string Name;
        float Ratio = 0;
    };

    // Equal shares.
    explicit OneLine(std::vector<std::string> names);
    OneLine(std::string name1, float ratio1, std::string name2, float ratio2);
    OneLine(std::string name1, float ratio1, std::string name2, float ratio2, std::string name3, float ratio3);
    OneLine(std::string name1, float ratio1, std::string name2, float ratio2, std::string name3, float ratio3,
            std::string name4, float ratio4);

    std::vector<NamePairRatio> Properties;
};
