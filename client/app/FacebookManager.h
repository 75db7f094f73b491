#pragma once
#include <any>
#include <map>
#include <string>

#include "client/foundation/core/Singleton.h"

// The social SDK is not part of this client; the manager has no operations.
class FacebookManager : public SingletonGameObject<FacebookManager> {
public:
    BRACKWEN_CLASS_NAME("FacebookManager")

protected:
    bool WantsUpdate() const override { return false; }
};

struct FacebookLogData {
    std::string NAME;
    float VALUE = 0;
    std::map<std::string, std::any> PARAMS;
};
