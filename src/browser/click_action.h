// ClickAction and ClickEvent: how the item list tells the rest of the game that a tile was tapped.
// The event hands each handler the tapped item's position in the open category. Any number of
// handlers may listen; subscribing and unsubscribing are safe from any thread, and a handler may
// unsubscribe itself (or others) while the event is being raised.
//
//     auto id = HorizontalMultyScroll::OnClicked.subscribe([this](int i) { itemClecked(i); });
//     ...
//     HorizontalMultyScroll::OnClicked.unsubscribe(id);   // when the listener goes away
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace atelier {

using ClickAction = std::function<void(std::int32_t)>;

class ClickEvent {
public:
    using Id = std::uint64_t;  // 0 is never handed out

    Id subscribe(ClickAction handler);
    void unsubscribe(Id id);  // an unknown id is ignored
    // Calls the handlers that were subscribed when it began, in the order they came; with none,
    // nothing happens.
    void raise(std::int32_t index) const;
    // Drops every handler: a new run of the game starts with none.
    void clear();
    std::size_t handlerCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Id, ClickAction>> handlers_;
    Id nextId_ = 1;
};

}  // namespace atelier
