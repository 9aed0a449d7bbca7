#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kickvale {

class Component;

// Delayed tasks in game time, each owned by a component. Due tasks run at a step boundary in
// the order they fell due (ties in the order started); a task whose owner is gone is dropped.
class TaskScheduler {
public:
    void Add(Component& owner, double dueTime, std::function<void()> fn);
    void StopAll(const Component& owner);
    int CountFor(const Component& owner) const;
    // Runs the tasks due at time now that were waiting when the call began.
    void RunDue(double now);
    std::size_t Size() const { return tasks_.size(); }

private:
    struct Task {
        const Component* owner = nullptr;
        std::weak_ptr<void> alive;
        double dueTime = 0.0;
        std::uint64_t order = 0;
        std::function<void()> fn;
    };
    std::vector<Task> tasks_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace kickvale
