#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

namespace engine {
class SceneObject;
}
class ContentsData;
class ContentsGroupData;
class EventData;
struct BannerListData;
enum class kCONTENTS_GROUP;

// The queries of the content unlocks, events and banners.
class ContentsQueries : public TableQuery<ContentsQueries> {
public:
    const ContentsData* GetContentsData(int contentsID) const;
    const ContentsGroupData* GetContentsGroupData(int contentsID) const;
    const BannerListData* GetBannerListData(int index) const;
    std::vector<const BannerListData*> GetAllBanners() const;
    // True when no row has the id.
    bool IsUnlockConditionAchieved(int contentsID) const;
    bool IsUnlockGroupConditionAchieved(int contentsID) const;
    bool TryGetContentsUnlockMessage(int contentsID, std::string& msg) const;
    // The locked message of a content button.
    std::string GetContentsGroupUnlockMessage(const ContentsGroupData& row) const;
    // "{type}:{value}".
    static std::string MakeEventKey(EventDataKeys::kEVENT_TYPE type, int value);
    // The last row of a key wins.
    void BuildEventIndex() const;
    const EventData* GetEvent(EventDataKeys::kEVENT_TYPE type, int typeValue) const;
    // The first row of that type and value in table order; null when none.
    const EventData* GetEventDataByType(EventDataKeys::kEVENT_TYPE type, int typeValue) const;
    // The window on the Korean wall-clock scale; false without both dates, with
    // a date that does not read, or when it does not open before it closes.
    static bool TryGetEventWindow(const EventData* ev, int64_t& openMs, int64_t& closeMs);
    // `now` is Korean wall-clock time; both ends of the window count as open.
    bool IsContentOpen(EventDataKeys::kEVENT_TYPE type, int typeValue, int64_t now) const;
    // The events of the type open now, in table order.
    std::vector<const EventData*> GetOpenEvents(EventDataKeys::kEVENT_TYPE type) const;
    // Shows, hides or dims a content button by its group row and sets its click.
    void BindContentButton(engine::SceneObject* button, kCONTENTS_GROUP group, std::function<void()> onClick);
    // How a dimmed button plays its interface sound (the sound manager sits
    // above the tables); installed by the runner's wiring. Without it the
    // click is silent.
    static void SetUISoundPlayer(std::function<void(int soundKey)> player);
};
