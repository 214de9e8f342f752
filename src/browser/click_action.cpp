#include "browser/click_action.h"

#include <algorithm>

namespace atelier {

ClickEvent::Id ClickEvent::subscribe(ClickAction handler) {
    if (!handler) return 0;
    std::lock_guard lock(mutex_);
    const Id id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void ClickEvent::unsubscribe(Id id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void ClickEvent::raise(std::int32_t index) const {
    // Handlers run on a copy taken under the lock, so that one of them may change the list.
    std::vector<std::pair<Id, ClickAction>> current;
    {
        std::lock_guard lock(mutex_);
        current = handlers_;
    }
    for (const auto& entry : current)
        entry.second(index);
}

void ClickEvent::clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
}

std::size_t ClickEvent::handlerCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
}

}  // namespace atelier
