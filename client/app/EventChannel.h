#pragma once
#include <string>
#include <vector>

// An event sent over a channel.
class IBaseEvent {
public:
    virtual ~IBaseEvent() = default;
    virtual int eventID() const = 0;
    virtual void SeteventID(int value) = 0;
};

// A receiver on a channel.
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual void OnEvent(IBaseEvent& evt) = 0;
};

// A channel of handlers in the order added; the channel does not own them.
class EventChannel {
public:
    EventChannel() = default;
    EventChannel(int id, std::string name) : ID(id), Name(std::move(name)) {}

    // Appends (duplicates allowed) and enables the handler.
    IEventHandler* AddHandler(IEventHandler* handler);
    // Removes the first occurrence.
    void RemoveHandler(IEventHandler* handler);
    bool Contains(IEventHandler* handler) const;
    void Reset();

    void Send(IEventHandler* to, IBaseEvent& evt);
    void Broadcast(IBaseEvent& evt);

    // Neither Send nor Broadcast consults it.
    bool IsEnabled() const { return isSendable; }
    void SetIsEnabled(bool value) { isSendable = value; }

    bool isSendable = true;
    int ID = 0;
    std::string Name = "EventChannel";
    int handlerCount = 0;
    std::vector<IEventHandler*> handlerList;
};
