#include "platform/core/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace kickvale {

void TaskScheduler::Add(Component& owner, double dueTime, std::function<void()> fn) {
    tasks_.push_back({&owner, owner.AliveToken(), dueTime, nextOrder_++, std::move(fn)});
}

void TaskScheduler::StopAll(const Component& owner) {
    std::erase_if(tasks_, [&](const Task& t) { return t.owner == &owner; });
}

int TaskScheduler::CountFor(const Component& owner) const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [&](const Task& t) {
        return t.owner == &owner && !t.alive.expired();
    }));
}

void TaskScheduler::RunDue(double now) {
    // Game time accumulates in float steps; a wait of 3 s at 1/60 s must end on frame 180.
    constexpr double kSlack = 1e-6;
    std::erase_if(tasks_, [](const Task& t) { return t.alive.expired(); });
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Task& t : tasks_) {
        if (t.dueTime <= now + kSlack) due.emplace_back(t.dueTime, t.order);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [time, order] : due) {
        // An earlier task may have stopped this one or destroyed its owner.
        auto it = std::find_if(tasks_.begin(), tasks_.end(),
                               [order = order](const Task& t) { return t.order == order; });
        if (it == tasks_.end() || it->alive.expired()) continue;
        std::function<void()> fn = std::move(it->fn);
        tasks_.erase(it);
        fn();
    }
}

}  // namespace kickvale
