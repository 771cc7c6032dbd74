#pragma once
// A list of handlers called in order of connection. A handler may throw to
// abort the action that raised the event; the exception reaches its caller.
#include <functional>
#include <utility>
#include <vector>

namespace visits::db {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int connect(Handler handler)
    {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void disconnect(int id)
    {
        std::erase_if(handlers_, [id](const auto &entry) { return entry.first == id; });
    }
    void operator()(Args... args) const
    {
        if (handlers_.empty())
            return;
        const auto snapshot = handlers_; // a handler may connect or disconnect others
        for (const auto &entry : snapshot)
            entry.second(args...);
    }
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace visits::db
