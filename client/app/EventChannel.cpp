/*
 * Keeps borrowed handler pointers in order and passes events to the enabled ones, either to one
 * handler through Send or to the whole list through Broadcast.
 */
#include "client/app/EventChannel.h"

#include <algorithm>

IEventHandler* EventChannel::AddHandler(IEventHandler* handler) {
    if (!handler) return nullptr;
    handlerList.push_back(handler);
    handlerCount = static_cast<int>(handlerList.size());
    handler->SetIsEnabled(true);
    return handler;
}

void EventChannel::RemoveHandler(IEventHandler* handler) {
    const auto found = std::find(handlerList.begin(), handlerList.end(), handler);
    if (found != handlerList.end()) handlerList.erase(found);
    handlerCount = static_cast<int>(handlerList.size());
}

bool EventChannel::Contains(IEventHandler* handler) const {
    return std::find(handlerList.begin(), handlerList.end(), handler) != handlerList.end();
}

void EventChannel::Reset() {
    handlerList.clear();
    handlerCount = 0;
}

// The target need not be on this channel; the list is not consulted.
void EventChannel::Send(IEventHandler* to, IBaseEvent& evt) {
    if (to && to->IsEnabled()) to->OnEvent(evt);
}

void EventChannel::Broadcast(IBaseEvent& evt) {
    // A handler may change the list while it runs.
    const std::vector<IEventHandler*> handlers = handlerList;
    // A handler removed during the loop is still called if enabled, so it must outlive the
    // broadcast.
    for (IEventHandler* handler : handlers)
        if (handler->IsEnabled()) handler->OnEvent(evt);
}
