#pragma once

#include <functional>
#include <utility>
#include <vector>

// A list of actions run on Invoke (a button's onClick, a field's onEndEdit). Listeners are
// added in code; AddListener returns an id for RemoveListener. A listener may add or remove
// listeners while it runs: the call in progress uses the list as it was.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener l) {
        listeners_.push_back({++nextId_, std::move(l)});
        return nextId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, l] : copy)
            if (l) l(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};
