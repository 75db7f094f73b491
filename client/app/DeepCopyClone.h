#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "platform/RecordMapping.h"

// Deep copies of record lists, through their JSON form.
class DeepCopyClone : public engine::Behaviour {
public:
    template <typename T>
    static std::vector<T> DeepCopy(const std::vector<T>& list) {
        std::vector<T> copy;
        platform::FromJSON(platform::ToJSON(list), copy);
        return copy;
    }

protected:
    bool WantsUpdate() const override { return false; }
};
