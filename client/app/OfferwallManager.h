#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"
#include "platform/RecordMapping.h"

struct OfferwallSettingData {
    enum class kFLAG_OFFERWALL { TAPJOY = 1, CARROT = 2, TNK = 4, DT = 8 };
    kFLAG_OFFERWALL TYPE = kFLAG_OFFERWALL::TAPJOY;
    bool KOREAN = false;
    bool ETC = false;
    BRACKWEN_FIELDS(TYPE, KOREAN, ETC)
};

// The offerwalls offered per language, from the built-in asset "OfferwallSetting".
struct OfferwallSetting {
    static constexpr const char* kASSET_NAME = "OfferwallSetting";
    std::vector<OfferwallSettingData> m_ListOfOfferwallSettingData;
    OfferwallSettingData::kFLAG_OFFERWALL m_FlagOfOfferwall = OfferwallSettingData::kFLAG_OFFERWALL::TAPJOY;
    BRACKWEN_FIELDS(m_ListOfOfferwallSettingData, m_FlagOfOfferwall)

    // Empty when the asset is missing or unreadable (with one error).
    static const OfferwallSetting& Instance();
    static void Reload();
};

// An advertised app of the offerwalls.
struct BaseAdData {
    std::string AOS_URL;
    std::string IOS_URL;
    std::string IMAGE_NAME;
    std::string BANNER_NAME;
    std::string BUNDLE_NAME;
    std::string AOS_SCHEME;
    std::string IOS_SCHEME;
    int ITEM_CODE = 0;
    int ITEM_QTY = 0;
    BRACKWEN_FIELDS(AOS_URL, IOS_URL, IMAGE_NAME, BANNER_NAME, BUNDLE_NAME, AOS_SCHEME, IOS_SCHEME, ITEM_CODE, ITEM_QTY)
};

class OfferwallManager : public SingletonGameObject<OfferwallManager> {
public:
    BRACKWEN_CLASS_NAME("OfferwallManager")
    using kFLAG_OFFERWALL = OfferwallSettingData::kFLAG_OFFERWALL;

    static inline engine::Event<kFLAG_OFFERWALL> OnTouchOfferwallEvent;

    void Initialization() {}
    // Raises the touch event; a known offerwall answers later (never here), any other value with 0.
    void ShowOfferwall(kFLAG_OFFERWALL type, std::function<void(int)> callback);
    // The types offered in the current language, in the asset's order.
    std::vector<kFLAG_OFFERWALL> GetOfferwallList() const;

protected:
    bool WantsUpdate() const override { return false; }
};
